/*
 * Stores the full-bearing flag and owns the bearing's support points in a child list; Dump writes
 * the fixation base fields first.
 */
#include "CAxoBearing.h"

#include "CAxoDump.h"

void CAxoBearing::SetFullBearing(bool full)
{
    m_fullBearing = full;
}

bool CAxoBearing::IsFullBearing() const
{
    return m_fullBearing;
}

void CAxoBearing::UpdateNumbers()
{
}

// Neither flag is read: the point is appended at the end, and the child list's Add result is
// returned.
int CAxoBearing::AddBearingPoint(CAxoBearingPoint* point, bool, bool)
{
    return m_points.Add(point);
}

int CAxoBearing::GetBearingPointCount() const
{
    return m_points.GetCount();
}

CAxoBearingPoint* CAxoBearing::GetBearingPoint(int index) const
{
    return m_points.GetAt(index);
}

void CAxoBearing::Dump(CAxoDump& dump) const
{
    CAxoFixation::Dump(dump);
    dump.Flag(L"fullBearing", m_fullBearing);
    // Points are dumped in the order added.
    for (const CAxoBearingPoint* point : m_points)
        dump.Object(*point);
}
