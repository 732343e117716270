// This program compiles the module's sources in: it stands for the library's
// module instance, so that what locks the module counts here.
#include "CMVModuleInstanceDll.h"

CMVModuleInstance* GetModuleInstance()
{
    static CMVModuleInstanceDll instance(L"MVDevCaldrix.dll");
    return &instance;
}
