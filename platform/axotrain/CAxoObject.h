#pragma once

#include "CAxoKind.h"

class CAxoDump;

// The root of the host's alignment model. Every object tells its kind and
// recognises the kinds of its bases. Objects that a parent will own come
// from the factories (CreateInstance) or from Clone: such an object is free
// until one parent takes it, and from then on the parent deletes it. A free
// object that no parent took is handed back with ReleaseInstance. Objects
// on the stack or held as members are never taken by a parent and never
// deleted by ReleaseInstance.
//
// Setters of numbers take a flag "base": the value is in base units (true)
// or in display units (false). The stand-in host is metric and shows base
// units, so both read the same.
class CAxoObject
{
public:
    CAxoObject() = default;
    // A copy is a new object: not free, not owned.
    CAxoObject(const CAxoObject&);
    // Keeps this object's ownership as it is.
    CAxoObject& operator=(const CAxoObject&);
    virtual ~CAxoObject();

    static int GetKind();
    virtual int GetKindId() const;
    virtual bool IsKind(int kind) const;
    bool IsKindOf(int kind) const;

    // A free copy of the whole object with its children.
    virtual CAxoObject* Clone() const = 0;
    // Deletes a free object; an owned one (its parent deletes it) or one that
    // did not come from a factory stays.
    void ReleaseInstance();
    bool IsOwned() const;

    // Writes the object's own fields and its children (see CAxoDump).
    virtual void Dump(CAxoDump& dump) const;

protected:
    // Marks a new object as free; the factories call it.
    static void MarkFree(CAxoObject* object);

private:
    template <class>
    friend class CAxoChildListT;
    template <class>
    friend class CAxoChildT;

    // Makes a free object owned: false for null and for an object that is
    // not free, which the caller then must not keep.
    static bool Adopt(CAxoObject* child);

    enum class EOwnership
    {
        Plain, // a member, a stack object, a copy
        Free,  // from a factory, not taken yet
        Owned  // taken by its parent
    };
    EOwnership m_ownership = EOwnership::Plain;
};

// The object as the class T when it is of that kind (IsKind), else null; null
// stays null.
template <class T>
T* KindCast(CAxoObject* object)
{
    return object && object->IsKind(T::GetKind()) ? static_cast<T*>(object) : nullptr;
}

template <class T>
const T* KindCast(const CAxoObject* object)
{
    return object && object->IsKind(T::GetKind()) ? static_cast<const T*>(object) : nullptr;
}
