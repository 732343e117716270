/*
 * Holds a flatness point's flags, description and target offset as plain members, and hands its
 * measurements to a CAxoChildListT, which does the adding, counting and lookup. Dump writes the
 * members and then each measurement in list order.
 */
#include "CAxoFlatPoint.h"

#include "CAxoDump.h"

void CAxoFlatPoint::SetFixed(bool fixed)
{
    m_fixed = fixed;
}

bool CAxoFlatPoint::IsFixed() const
{
    return m_fixed;
}

void CAxoFlatPoint::SetVisible(bool visible)
{
    m_visible = visible;
}

bool CAxoFlatPoint::IsVisible() const
{
    return m_visible;
}

void CAxoFlatPoint::SetDescription(const std::wstring& description)
{
    m_description = description;
}

const std::wstring& CAxoFlatPoint::GetDescription() const
{
    return m_description;
}

// The base flag is not used here; the offset is stored as given.
void CAxoFlatPoint::SetTargetOffset(const CAxoValue& offset, bool)
{
    m_targetOffset = offset;
}

const CAxoValue& CAxoFlatPoint::GetTargetOffset(bool) const
{
    return m_targetOffset;
}

// The result is whatever the child list's Add returns.
int CAxoFlatPoint::AddMeasurement(CAxoFlatMeasurement* measurement)
{
    return m_measurements.Add(measurement);
}

int CAxoFlatPoint::GetMeasurementCount() const
{
    return m_measurements.GetCount();
}

CAxoFlatMeasurement* CAxoFlatPoint::GetMeasurement(int index) const
{
    return m_measurements.GetAt(index);
}

void CAxoFlatPoint::Dump(CAxoDump& dump) const
{
    dump.Flag(L"fixed", m_fixed);
    dump.Flag(L"visible", m_visible);
    dump.Text(L"description", m_description);
    dump.Value(L"targetOffset", m_targetOffset);
    for (const CAxoFlatMeasurement* measurement : m_measurements)
        dump.Object(*measurement);
}
