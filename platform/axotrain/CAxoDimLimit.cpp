/*
 * Holds one limit's bounds and test flags, all fixed by the constructor, plus display value info
 * that is set later. Check clamps a value into the millimetre range.
 */
#include "CAxoDimLimit.h"

#include "CAxoError.h"
#include "CAxoSettings.h"

CAxoDimLimit::CAxoDimLimit(int id, float minimum, float maximum, float minimumInch,
                           float maximumInch, float threshold, bool checkMinimum,
                           bool checkMaximum)
    : m_id(id)
    , m_min(minimum)
    , m_max(maximum)
    , m_minInch(minimumInch)
    , m_maxInch(maximumInch)
    , m_threshold(threshold)
    , m_checkMin(checkMinimum)
    , m_checkMax(checkMaximum)
{
}

int CAxoDimLimit::GetId() const
{
    return m_id;
}

float CAxoDimLimit::GetMin() const
{
    return m_min;
}

float CAxoDimLimit::GetMax() const
{
    return m_max;
}

float CAxoDimLimit::GetMinInch() const
{
    return m_minInch;
}

float CAxoDimLimit::GetMaxInch() const
{
    return m_maxInch;
}

float CAxoDimLimit::GetThreshold() const
{
    return m_threshold;
}

bool CAxoDimLimit::IsMinChecked() const
{
    return m_checkMin;
}

bool CAxoDimLimit::IsMaxChecked() const
{
    return m_checkMax;
}

void CAxoDimLimit::SetValueInfo(int valueType, int valueSize)
{
    m_valueType = valueType;
    m_valueSize = valueSize;
}

int CAxoDimLimit::GetValueType() const
{
    return m_valueType;
}

int CAxoDimLimit::GetValueSize() const
{
    return m_valueSize;
}

// Only the millimetre bounds take part here; the inch bounds are never read.
int CAxoDimLimit::Check(float value, float* out) const
{
    int code = CAxoError::ErrorOK;
    float kept = value;
    if (CAxoSettings::IsDefined(value))
    {
        // The lower bound is tested first, so a value below it reports 12 even if it also exceeds
        // a reversed upper bound. Comparisons are strict: with min 0 and max 10, the value 10
        // passes with 0, while 12 gives 13 and out 10.
        if (m_checkMin && value < m_min)
        {
            code = CAxoError::ErrorBelowLimit;
            kept = m_min;
        }
        else if (m_checkMax && value > m_max)
        {
            code = CAxoError::ErrorAboveLimit;
            kept = m_max;
        }
    }
    // out may be null when only the code is wanted.
    if (out)
        *out = kept;
    return code;
}
