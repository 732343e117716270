#pragma once

#include "WindowsTypes.h"

struct CRuntimeClass;

// What an extension library keeps of its own registration; all zero until
// AfxInitExtensionModule.
struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HINSTANCE hResource = nullptr;
    CRuntimeClass* pFirstSharedClass = nullptr;
};

// Takes over the classes the library registered since its raw entry hook and
// gives the host its class list back. Fails for a library without a module
// handle; the host's class list is given back then too, so that it never
// points into a library that is refused.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);

// Removes and deletes the library's entries in the process's chain (all
// entries when all is true). Does nothing for a module never initialised.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);
