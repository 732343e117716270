#pragma once

#include "CAxoError.h"
#include "CAxoObject.h"

#include <memory>

// One child that a host object may own (a coupling of an element, the
// preparation of a coupling). It takes only free objects (see CAxoObject);
// a copy holds a copy of the child.
template <class T>
class CAxoChildT
{
public:
    CAxoChildT() = default;
    CAxoChildT(const CAxoChildT& other) { CopyFrom(other); }
    CAxoChildT& operator=(const CAxoChildT& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // Replaces the child (null removes it). CAxoError::ErrorInvalidObject,
    // and nothing changed, for an object that is not free.
    int Set(T* child)
    {
        if (child && !CAxoObject::Adopt(child))
            return CAxoError::ErrorInvalidObject;
        m_child.reset(child);
        return CAxoError::ErrorOK;
    }
    T* Get() const { return m_child.get(); }

private:
    void CopyFrom(const CAxoChildT& other)
    {
        T* copy = other.m_child ? static_cast<T*>(other.m_child->Clone()) : nullptr;
        if (copy)
            CAxoObject::Adopt(copy);
        m_child.reset(copy);
    }

    std::unique_ptr<T> m_child;
};
