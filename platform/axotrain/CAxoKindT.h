#pragma once

#include "CAxoObject.h"

// What every concrete class of the model repeats: its kind id, the kind test
// through its bases, its factory and its free copy. A class derives from
// CAxoKindT<itself, its base, its kind>.
template <class Derived, class Base, int Kind>
class CAxoKindT : public Base
{
public:
    using Base::Base;

    static int GetKind() { return Kind; }
    // A new free object (see CAxoObject).
    static Derived* CreateInstance()
    {
        Derived* object = new Derived();
        CAxoObject::MarkFree(object);
        return object;
    }

    int GetKindId() const override { return Kind; }
    bool IsKind(int kind) const override { return kind == Kind || Base::IsKind(kind); }
    CAxoObject* Clone() const override
    {
        Derived* copy = new Derived(static_cast<const Derived&>(*this));
        CAxoObject::MarkFree(copy);
        return copy;
    }
};
