/*
 * Stores a flatness plane's reference type, returns it and writes it to a dump.
 */
#include "CAxoFlatPlane.h"

#include "CAxoDump.h"

void CAxoFlatPlane::SetReferenceType(int type)
{
    m_referenceType = type;
}

int CAxoFlatPlane::GetReferenceType() const
{
    return m_referenceType;
}

void CAxoFlatPlane::Dump(CAxoDump& dump) const
{
    dump.Integer(L"referenceType", m_referenceType);
}
