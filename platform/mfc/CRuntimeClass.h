#pragma once

#include "WindowsTypes.h"

class CObject;

// The run-time description of a class: its name, size, schema, how to create
// it and its base. Classes registered with AfxClassInit can be found and
// created by name, first among the host's own, then in every loaded library.
struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF for classes that are not serialisable
    CObject* (*m_pfnCreateObject)(); // null when the class cannot be created by name
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // link in the class list it is registered in

    // A new object of the class, or null when the class has no creation function.
    CObject* CreateObject() const;
    // True for the class itself and every class derived from baseClass.
    BOOL IsDerivedFrom(const CRuntimeClass* baseClass) const;

    // The registered class of that exact name, or null.
    static CRuntimeClass* FromName(const char* className);
    static CRuntimeClass* FromName(const wchar_t* className);
    // A new object of the registered class of that name, or null.
    static CObject* CreateObject(const char* className);
    static CObject* CreateObject(const wchar_t* className);
};

// Registers a class in the current module state's class list when a static
// object of this type is built (the serial declaration builds one per class).
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

// Adds the class at the head of the current module state's class list.
void AfxClassInit(CRuntimeClass* newClass);
