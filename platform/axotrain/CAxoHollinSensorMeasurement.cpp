/*
 * Keeps the sensor readings of a measurement in plain fields behind setters and getters, and owns
 * its trend points through a child list. The drift check is derived from that list's count alone.
 * Dump writes the base measurement first, then each field, then every trend point in list order.
 */
#include "CAxoHollinSensorMeasurement.h"

#include "CAxoDump.h"

void CAxoHollinSensorMeasurement::SetTemperature(float value, bool base)
{
    m_temperature.SetValue(value, base);
}

const CAxoValue& CAxoHollinSensorMeasurement::GetTemperature() const
{
    return m_temperature;
}

void CAxoHollinSensorMeasurement::SetTrainBasementAngle(float value, bool base)
{
    m_trainBasementAngle.SetValue(value, base);
}

const CAxoValue& CAxoHollinSensorMeasurement::GetTrainBasementAngle() const
{
    return m_trainBasementAngle;
}

void CAxoHollinSensorMeasurement::SetExtend(bool extend)
{
    m_extend = extend;
}

bool CAxoHollinSensorMeasurement::IsExtend() const
{
    return m_extend;
}

void CAxoHollinSensorMeasurement::SetExtendVector(const CAxoMeasPoint& vector)
{
    m_extendVector = vector;
}

const CAxoMeasPoint& CAxoHollinSensorMeasurement::GetExtendVector() const
{
    return m_extendVector;
}

int CAxoHollinSensorMeasurement::AddTrendPoint(CAxoHollinTrendPoint* point)
{
    // The child list's result is passed back unchanged, so an error code from Add reaches the
    // caller as is.
    return m_trendPoints.Add(point);
}

int CAxoHollinSensorMeasurement::GetTrendPointCount() const
{
    return m_trendPoints.GetCount();
}

CAxoHollinTrendPoint* CAxoHollinSensorMeasurement::GetTrendPoint(int index) const
{
    return m_trendPoints.GetAt(index);
}

void CAxoHollinSensorMeasurement::RemoveAllTrendPoints()
{
    // Afterwards the count is 0, so IsLaserDriftEnabled reads false until two points have been
    // added again.
    m_trendPoints.RemoveAll();
}

bool CAxoHollinSensorMeasurement::IsLaserDriftEnabled() const
{
    // Example: one point gives 1 >= 2, false; a start point and an end point give true, and
    // further points keep it true.
    return GetTrendPointCount() >= 2;
}

void CAxoHollinSensorMeasurement::SetAveraging(int index)
{
    // Stored as given, without a range check; 4 until set.
    m_averaging = index;
}

int CAxoHollinSensorMeasurement::GetAveraging() const
{
    return m_averaging;
}

void CAxoHollinSensorMeasurement::SetSerialNumber(const std::wstring& serialNumber)
{
    m_serialNumber = serialNumber;
}

const std::wstring& CAxoHollinSensorMeasurement::GetSerialNumber() const
{
    return m_serialNumber;
}

void CAxoHollinSensorMeasurement::Dump(CAxoDump& dump) const
{
    CAxoHollinMeasurement::Dump(dump);
    dump.Value(L"temperature", m_temperature);
    dump.Value(L"trainBasementAngle", m_trainBasementAngle);
    dump.Flag(L"extend", m_extend);
    dump.Object(m_extendVector, L"extendVector");
    dump.Integer(L"averaging", m_averaging);
    dump.Text(L"serialNumber", m_serialNumber);
    // Trend points come last, one object each, in the order they were added.
    for (const CAxoHollinTrendPoint* point : m_trendPoints)
        dump.Object(*point);
}
