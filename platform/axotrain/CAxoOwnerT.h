#pragma once

// The pointer from a child back to the parent that owns it. The parent sets
// it when it takes the child; a copy of the child belongs to no parent yet,
// so copying leaves it null, and assigning keeps the child's own parent.
template <class T>
class CAxoOwnerT
{
public:
    CAxoOwnerT() = default;
    CAxoOwnerT(const CAxoOwnerT&) {}
    CAxoOwnerT& operator=(const CAxoOwnerT&) { return *this; }

    void Set(T* owner) { m_owner = owner; }
    T* Get() const { return m_owner; }

private:
    T* m_owner = nullptr;
};
