/*
 * Keeps the fields that every bore measurement shares; subclasses set their mode in their
 * constructors and call this Dump first. The laser setup is held by a link that watches the
 * setup's life token.
 */
#include "CAxoHollinMeasurement.h"

#include "CAxoDump.h"
#include "CAxoHollinLaserSetup.h"

void CAxoHollinMeasurement::SetMeasurementMode(int mode)
{
    m_mode = mode;
}

int CAxoHollinMeasurement::GetMeasurementMode() const
{
    return m_mode;
}

void CAxoHollinMeasurement::SetTime(std::int64_t time)
{
    m_time = time;
}

std::int64_t CAxoHollinMeasurement::GetTime() const
{
    return m_time;
}

void CAxoHollinMeasurement::Select(bool selected)
{
    m_selected = selected;
}

bool CAxoHollinMeasurement::IsSelected() const
{
    return m_selected;
}

void CAxoHollinMeasurement::SetLaserSetup(CAxoHollinLaserSetup* setup)
{
    // Because the link watches the setup, no owner needs to clear this pointer when the setup is
    // deleted.
    m_laserSetup.Set(setup);
}

CAxoHollinLaserSetup* CAxoHollinMeasurement::GetLaserSetup() const
{
    return m_laserSetup.Get();
}

void CAxoHollinMeasurement::RemapLinks(const CAxoHollinLinkMap& map)
{
    // The laser setup is the only link here; a setup that is not in the map, or is already
    // deleted, stays as it is.
    m_laserSetup.Remap(map);
}

void CAxoHollinMeasurement::Dump(CAxoDump& dump) const
{
    dump.Integer(L"measurementMode", m_mode);
    dump.Time(L"time", m_time);
    dump.Flag(L"selected", m_selected);
    // Dumped as a link, not as an object, because the measurement does not own the setup.
    dump.Link(L"laserSetup", m_laserSetup.Get());
}
