/*
 * Stores a trend point's reading time and trend-screen flag as plain fields and adds both to the
 * measured point's dump.
 */
#include "CAxoHollinTrendPoint.h"

#include "CAxoDump.h"

void CAxoHollinTrendPoint::SetTime(std::int64_t time)
{
    m_time = time;
}

std::int64_t CAxoHollinTrendPoint::GetTime() const
{
    return m_time;
}

void CAxoHollinTrendPoint::SetCollectedInTrendScreen(bool collected)
{
    m_collected = collected;
}

bool CAxoHollinTrendPoint::IsCollectedInTrendScreen() const
{
    return m_collected;
}

void CAxoHollinTrendPoint::Dump(CAxoDump& dump) const
{
    // The base point's readings, angle and enabled flag are written first, so time and flag follow
    // them.
    CAxoMeasPoint::Dump(dump);
    dump.Time(L"time", m_time);
    dump.Flag(L"collectedInTrendScreen", m_collected);
}
