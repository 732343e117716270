/*
 * Stores the laser type unchecked and dumps it as one integer.
 */
#include "CAxoLaserInfo.h"

#include "CAxoDump.h"

void CAxoLaserInfo::SetType(int type)
{
    m_type = type;
}

int CAxoLaserInfo::GetType() const
{
    return m_type;
}

void CAxoLaserInfo::Dump(CAxoDump& dump) const
{
    dump.Integer(L"type", m_type);
}
