/*
 * Stores a fixation's position and fixed flag. Dump lists the position and then the flag, and
 * derived fixations such as CAxoFlange call it before writing their own fields.
 */
#include "CAxoFixation.h"

#include "CAxoDump.h"

void CAxoFixation::SetPosition(float value, bool base)
{
    m_position.SetValue(value, base);
}

CAxoValue& CAxoFixation::GetPosition()
{
    return m_position;
}

const CAxoValue& CAxoFixation::GetPosition() const
{
    return m_position;
}

void CAxoFixation::SetFixed(bool fixed)
{
    m_fixed = fixed;
}

bool CAxoFixation::IsFixed() const
{
    return m_fixed;
}

void CAxoFixation::Dump(CAxoDump& dump) const
{
    dump.Value(L"position", m_position);
    dump.Flag(L"fixed", m_fixed);
}
