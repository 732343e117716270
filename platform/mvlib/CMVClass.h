#pragma once

#include "CMVString.h"

class CObject;
struct CRuntimeClass;

// A class of the host's class lists by its absolute name ("Namespace.Class"):
// the runtime class of the name after the last dot creates its objects.
class CMVClass
{
public:
    CMVClass() = default;
    explicit CMVClass(const CMVString& absoluteName);

    const CMVString& GetClassAbsName() const;
    // The name after the last dot; the whole name without one.
    CMVString GetClassName() const;
    // A new object of the registered class of that name, null when none is
    // registered or it cannot be created. `aggregate` is the host's and
    // changes nothing here.
    CObject* CreateInstance(bool aggregate) const;

    // True when the runtime class is exactly the class of that name (a derived
    // class does not count); false for a null class or name.
    static bool IsClass(const CRuntimeClass* runtimeClass, const wchar_t* className);

private:
    CMVString m_absoluteName;
};
