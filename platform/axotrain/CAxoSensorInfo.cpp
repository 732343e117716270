/*
 * Stores a sensor's type and its averaging index as plain integers, with no checks, and dumps them
 * in that order.
 */
#include "CAxoSensorInfo.h"

#include "CAxoDump.h"

void CAxoSensorInfo::SetType(int type)
{
    m_type = type;
}

int CAxoSensorInfo::GetType() const
{
    return m_type;
}

void CAxoSensorInfo::SetAveraging(int index)
{
    m_averaging = index;
}

int CAxoSensorInfo::GetAveraging() const
{
    return m_averaging;
}

void CAxoSensorInfo::Dump(CAxoDump& dump) const
{
    dump.Integer(L"type", m_type);
    dump.Integer(L"averaging", m_averaging);
}
