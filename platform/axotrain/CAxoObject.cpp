/*
 * Keeps the model's ownership state and root kind: a factory marks an object free with MarkFree, a
 * parent takes it with Adopt, and ReleaseInstance deletes it only while it is still free.
 */
#include "CAxoObject.h"

// The empty body leaves m_ownership at its member default, Plain, so ReleaseInstance never deletes
// a copy.
CAxoObject::CAxoObject(const CAxoObject&)
{
}

CAxoObject& CAxoObject::operator=(const CAxoObject&)
{
    return *this;
}

CAxoObject::~CAxoObject() = default;

int CAxoObject::GetKind()
{
    return CAxoKind::Object;
}

int CAxoObject::GetKindId() const
{
    return CAxoKind::Object;
}

bool CAxoObject::IsKind(int kind) const
{
    return kind == CAxoKind::Object;
}

bool CAxoObject::IsKindOf(int kind) const
{
    // Forwards to the virtual IsKind, so a derived class's override decides the answer.
    return IsKind(kind);
}

void CAxoObject::ReleaseInstance()
{
    if (m_ownership == EOwnership::Free)
        delete this;
}

bool CAxoObject::IsOwned() const
{
    return m_ownership == EOwnership::Owned;
}

void CAxoObject::Dump(CAxoDump&) const
{
}

bool CAxoObject::Adopt(CAxoObject* child)
{
    if (!child || child->m_ownership != EOwnership::Free)
        return false;
    child->m_ownership = EOwnership::Owned;
    return true;
}

void CAxoObject::MarkFree(CAxoObject* object)
{
    object->m_ownership = EOwnership::Free;
}
