#pragma once

#include "WindowsTypes.h"

struct AFX_EXTENSION_MODULE;
struct CRuntimeClass;

// One extension library's entry in the process's chain: its classes (found by
// name after the host's own) and its resources (searched after the host's).
// Building one links it into the chain; destroying it unlinks it.
class CDynLinkLibrary
{
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HINSTANCE m_hResource; // the resources as they were when the entry was built
    CRuntimeClass* m_classList;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL = nullptr;
};
