#pragma once

struct CRuntimeClass;

// Class tests of the host library by runtime class name.
class CMVClass
{
public:
    // True when the runtime class is exactly the class of that name (a derived
    // class does not count); false for a null class or name.
    static bool IsClass(const CRuntimeClass* runtimeClass, const wchar_t* className);
};
