#pragma once

#include "WindowsTypes.h"

// The module-instance interface of a module library. The order of the
// operations is part of the interface: the host library calls a module's
// instance object through it (the HTML view loads the module's language
// texts through it), so it is declared here, in the host library.
class CMVModuleInstance
{
public:
    virtual ~CMVModuleInstance() = default;
    virtual BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) = 0;
    virtual BOOL Init() = 0;
    virtual BOOL FreeLanguageModule() = 0;
    virtual HINSTANCE LoadLanguageModule() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual int GetLockCount() = 0;
    virtual const wchar_t* GetModuleName() = 0;
    virtual HINSTANCE GetInstanceHandle() = 0;
    virtual HINSTANCE GetResourceHandle() = 0;
};

// The module library's one module instance (each module's shell defines
// it); never null.
CMVModuleInstance* GetModuleInstance();
