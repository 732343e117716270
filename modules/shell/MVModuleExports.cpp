// Compiled into each module library itself (not taken from the shell's
// archive, whose symbols the module keeps hidden), with the module's file
// name in MV_MODULE_FILE_NAME.
#include "MVModuleExports.h"

#include "AFX_MODULE_STATE.h"
#include "CMVModuleInstanceDll.h"

namespace
{
// The raw entry hook runs before any static object of the library is built,
// so that the classes the library registers collect in a list of its own.
__attribute__((constructor(101))) void RawEntryHook()
{
    AfxRawDllMain(DLL_PROCESS_ATTACH);
}

// Built before, and destroyed after, every other static object of the library.
CMVModuleInstanceDll theModuleInstance __attribute__((init_priority(102))) (MV_MODULE_FILE_NAME);
} // namespace

CMVModuleInstance* GetModuleInstance()
{
    return &theModuleInstance;
}

DWORD MVGetModuleVersion()
{
    return MV_MODULE_VERSION;
}

BOOL MVCanUnloadNow()
{
    return GetModuleInstance()->GetLockCount() == 0 ? 1 : 0;
}

BOOL MVDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    return GetModuleInstance()->DllMain(instance, reason, reserved);
}
