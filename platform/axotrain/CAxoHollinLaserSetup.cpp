/*
 * Holds a laser setup's selection flag, time, direction and drift limit, and owns its trend points
 * and up to three measuring units through child containers. Those containers decide whether an
 * object may be taken, and their result codes are passed back as they are. The setters store
 * values without range checks. Dump writes the element fields, then these values, then each
 * present unit under its role, then every trend point.
 */
#include "CAxoHollinLaserSetup.h"

#include "CAxoDump.h"

CAxoHollinLaserSetup::CAxoHollinLaserSetup()
{
    // Set in the constructor so that each new setup starts with type 2 rather than the element's
    // 0.
    SetType(2);
}

void CAxoHollinLaserSetup::Select(bool selected)
{
    m_selected = selected;
}

bool CAxoHollinLaserSetup::IsSelected() const
{
    return m_selected;
}

void CAxoHollinLaserSetup::SetTime(std::int64_t time)
{
    m_time = time;
}

std::int64_t CAxoHollinLaserSetup::GetTime() const
{
    return m_time;
}

int CAxoHollinLaserSetup::AddTrendPoint(CAxoHollinTrendPoint* point)
{
    // The child list's result is passed back unchanged, so a point the list refuses leaves the
    // caller still responsible for it.
    return m_trendPoints.Add(point);
}

int CAxoHollinLaserSetup::GetTrendPointCount() const
{
    return m_trendPoints.GetCount();
}

CAxoHollinTrendPoint* CAxoHollinLaserSetup::GetTrendPoint(int index) const
{
    return m_trendPoints.GetAt(index);
}

void CAxoHollinLaserSetup::RemoveAllTrendPoints()
{
    m_trendPoints.RemoveAll();
}

int CAxoHollinLaserSetup::SetLaser(CAxoMeasuringUnit* unit)
{
    return m_laser.Set(unit);
}

CAxoMeasuringUnit* CAxoHollinLaserSetup::GetLaser() const
{
    return m_laser.Get();
}

int CAxoHollinLaserSetup::SetSensor(CAxoMeasuringUnit* unit)
{
    return m_sensor.Set(unit);
}

CAxoMeasuringUnit* CAxoHollinLaserSetup::GetSensor() const
{
    return m_sensor.Get();
}

int CAxoHollinLaserSetup::SetControlSensor(CAxoMeasuringUnit* unit)
{
    return m_controlSensor.Set(unit);
}

CAxoMeasuringUnit* CAxoHollinLaserSetup::GetControlSensor() const
{
    return m_controlSensor.Get();
}

void CAxoHollinLaserSetup::SetControlSensorEnabled(bool enabled)
{
    m_controlSensorEnabled = enabled;
}

bool CAxoHollinLaserSetup::IsControlSensorEnabled() const
{
    return m_controlSensorEnabled;
}

void CAxoHollinLaserSetup::SetDirection(int direction)
{
    m_direction = direction;
}

int CAxoHollinLaserSetup::GetDirection() const
{
    return m_direction;
}

void CAxoHollinLaserSetup::SetDriftErrorLimit(float value, bool base)
{
    // base is handed to the value unchanged; the limit starts as an undefined length result.
    m_driftErrorLimit.SetValue(value, base);
}

const CAxoValue& CAxoHollinLaserSetup::GetDriftErrorLimit() const
{
    return m_driftErrorLimit;
}

void CAxoHollinLaserSetup::Dump(CAxoDump& dump) const
{
    CAxoHollinElement::Dump(dump);
    dump.Flag(L"selected", m_selected);
    dump.Time(L"time", m_time);
    dump.Flag(L"controlSensorEnabled", m_controlSensorEnabled);
    dump.Integer(L"direction", m_direction);
    dump.Value(L"driftErrorLimit", m_driftErrorLimit);
    // Pairing each unit with its role name lets one loop skip the missing units; the array order
    // is also the dump order.
    const std::pair<const wchar_t*, const CAxoMeasuringUnit*> units[] = {
        {L"laser", m_laser.Get()},
        {L"sensor", m_sensor.Get()},
        {L"controlSensor", m_controlSensor.Get()}};
    for (const auto& [role, unit] : units)
    {
        if (unit)
            dump.Object(*unit, role);
    }
    // Trend points are dumped without a name, in the order the list holds them.
    for (const CAxoHollinTrendPoint* point : m_trendPoints)
        dump.Object(*point);
}
