/*
 * Holds one support point's value, an angle with its unit type, and its shim count.
 */
#include "CAxoBearingPoint.h"

#include "CAxoDump.h"

void CAxoBearingPoint::SetValue(const CAxoValue& value)
{
    m_value = value;
}

// The non-const reference lets callers change the value in place.
CAxoValue& CAxoBearingPoint::GetValue()
{
    return m_value;
}

const CAxoValue& CAxoBearingPoint::GetValue() const
{
    return m_value;
}

void CAxoBearingPoint::SetShimCount(int count)
{
    // Any count is kept, a negative one included.
    m_shimCount = count;
}

int CAxoBearingPoint::GetShimCount() const
{
    return m_shimCount;
}

void CAxoBearingPoint::Dump(CAxoDump& dump) const
{
    dump.Value(L"value", m_value);
    dump.Integer(L"shimCount", m_shimCount);
}
