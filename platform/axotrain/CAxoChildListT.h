#pragma once

#include "CAxoError.h"
#include "CAxoListT.h"
#include "CAxoObject.h"

// The children of one kind that a host object owns, in order. It takes only
// free objects (see CAxoObject) and deletes them with itself; a copy of the
// list holds copies of the children.
template <class T>
class CAxoChildListT
{
public:
    CAxoChildListT() = default;
    CAxoChildListT(const CAxoChildListT& other) { CopyFrom(other); }
    CAxoChildListT& operator=(const CAxoChildListT& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // CAxoError::ErrorInvalidObject, and the child not taken, for null and
    // for an object that is not free; the index as CAxoListT::InsertAt.
    int Add(T* child) { return InsertAt(GetCount(), child); }
    int InsertAt(int index, T* child)
    {
        if (!CAxoObject::Adopt(child))
            return CAxoError::ErrorInvalidObject;
        m_items.InsertAt(index, child);
        return CAxoError::ErrorOK;
    }
    int GetCount() const { return m_items.GetCount(); }
    T* GetAt(int index) const { return m_items.GetAt(index); }
    // -1 for a child not in the list (null included).
    int IndexOf(const T* child) const
    {
        for (int i = 0; i < GetCount(); ++i)
        {
            if (child && GetAt(i) == child)
                return i;
        }
        return -1;
    }
    void RemoveAt(int index) { m_items.RemoveAt(index); }
    void RemoveAll() { m_items.RemoveAll(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void CopyFrom(const CAxoChildListT& other)
    {
        m_items.RemoveAll();
        for (const T* child : other)
        {
            T* copy = static_cast<T*>(child->Clone());
            CAxoObject::Adopt(copy);
            m_items.Add(copy);
        }
    }

    CAxoListT<T> m_items;
};
