/*
 * Keeps a soft-foot record: the feet distance and the tolerance as CAxoValue, a time, and for each
 * foot a stored measurement plus a table of feeler-gauge readings and flags. Measurements are
 * stored per millimetre of feet distance, so SetMeasuredValue and GetMeasuredValue convert through
 * the feet distance in base units. Changing that distance later therefore rescales every height
 * that is read back.
 */
#include "CAxoSoftFoot.h"

#include "CAxoDump.h"

void CAxoSoftFoot::SetFirstValue(float value, bool base)
{
    m_first.SetValue(value, base);
}

CAxoValue& CAxoSoftFoot::GetFirstValue()
{
    return m_first;
}

const CAxoValue& CAxoSoftFoot::GetFirstValue() const
{
    return m_first;
}

void CAxoSoftFoot::SetSecondValue(float value, bool base)
{
    m_second.SetValue(value, base);
}

CAxoValue& CAxoSoftFoot::GetSecondValue()
{
    return m_second;
}

const CAxoValue& CAxoSoftFoot::GetSecondValue() const
{
    return m_second;
}

void CAxoSoftFoot::SetTime(std::time_t time)
{
    m_time = time;
}

std::time_t CAxoSoftFoot::GetTime() const
{
    return m_time;
}

void CAxoSoftFoot::SetMeasuredValue(int foot, float value, bool raw, bool measured)
{
    const float distance = m_first.GetValue(true);
    float stored = value;
    if (!raw)
    {
        const bool known = CAxoSettings::IsDefined(value) && CAxoSettings::IsDefined(distance) &&
                           distance != 0.0f;
        // For example, a height of 0.05 with a feet distance of 250 stores 0.0002. An undefined or
        // zero distance stores undefined instead of dividing.
        stored = known ? value / distance : CAxoSettings::UNDEFINED;
    }
    m_raw[foot] = stored;
    m_measured[foot] = measured;
}

float CAxoSoftFoot::GetMeasuredValue(int foot, bool raw) const
{
    const float value = m_raw[foot];
    if (raw)
        return value;
    const float distance = m_first.GetValue(true);
    if (CAxoSettings::IsUndefined(value) || CAxoSettings::IsUndefined(distance))
        return CAxoSettings::UNDEFINED;
    // Multiplies back, so 0.0002 times 250 gives 0.05. A zero distance is not checked here, so any
    // defined value gives 0.
    return value * distance;
}

bool CAxoSoftFoot::IsMeasured(int foot) const
{
    return m_measured[foot];
}

void CAxoSoftFoot::SetFeelerGageValue(int foot, int gauge, float value, bool, bool valid)
{
    // The base flag is unused, so the reading is stored as given.
    m_gauges[foot][gauge] = value;
    m_gaugeValid[foot][gauge] = valid;
}

float CAxoSoftFoot::GetFeelerGageValue(int foot, int gauge) const
{
    return m_gauges[foot][gauge];
}

bool CAxoSoftFoot::IsFeelerGageValid(int foot, int gauge) const
{
    return m_gaugeValid[foot][gauge];
}

void CAxoSoftFoot::Dump(CAxoDump& dump) const
{
    dump.Value(L"firstValue", m_first);
    dump.Value(L"secondValue", m_second);
    dump.Integer(L"time", m_time);
    for (int foot = 0; foot < FEET; ++foot)
    {
        // The dump holds the stored per-millimetre value, not the height.
        dump.Number(CAxoDump::Indexed(L"measured", foot), m_raw[foot]);
        dump.Flag(CAxoDump::Indexed(L"isMeasured", foot), m_measured[foot]);
        for (int gauge = 0; gauge < GAUGES; ++gauge)
        {
            dump.Number(CAxoDump::Indexed(L"feelerGage", foot, gauge), m_gauges[foot][gauge]);
            dump.Flag(CAxoDump::Indexed(L"feelerGageValid", foot, gauge),
                      m_gaugeValid[foot][gauge]);
        }
    }
}
