/*
 * Stores one tolerance row: an RPM, and for each of the two levels a first and a second value, all
 * unconverted. Dump writes the RPM, then both values level by level.
 */
#include "CAxoTolElement.h"

#include "CAxoDump.h"

void CAxoTolElement::SetRPM(float rpm)
{
    m_rpm = rpm;
}

float CAxoTolElement::GetRPM() const
{
    return m_rpm;
}

void CAxoTolElement::SetValues(int level, float first, float second)
{
    m_first[level] = first;
    m_second[level] = second;
}

float CAxoTolElement::GetFirstValue(int level) const
{
    return m_first[level];
}

float CAxoTolElement::GetSecondValue(int level) const
{
    return m_second[level];
}

void CAxoTolElement::Dump(CAxoDump& dump) const
{
    dump.Number(L"rpm", m_rpm);
    for (int level = 0; level < m_first.Size(); ++level)
    {
        dump.Number(CAxoDump::Indexed(L"first", level), m_first[level]);
        dump.Number(CAxoDump::Indexed(L"second", level), m_second[level]);
    }
}
