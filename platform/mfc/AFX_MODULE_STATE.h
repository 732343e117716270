#pragma once

#include "WindowsTypes.h"

class CDynLinkLibrary;
class CWinApp;
struct CRuntimeClass;

// The state the host and every module library share (one per process, as the
// host's MFC keeps it): the current application, the host's own resources,
// the host's class list and the chain of loaded extension libraries.
struct AFX_MODULE_STATE
{
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr; // the host's own resources
    CRuntimeClass* m_classList = nullptr;
    // The host's class list, set aside while a library being loaded collects
    // its own classes in m_classList.
    CRuntimeClass* m_pClassInit = nullptr;
    BOOL m_bCollectingClasses = FALSE;
    CDynLinkLibrary* m_libraryList = nullptr; // newest first
};

AFX_MODULE_STATE* AfxGetModuleState();

// The current application object, or null when the process has none.
CWinApp* AfxGetApp();

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);

// The raw entry hook of an extension library, called before the library's
// static objects are built: it sets the host's class list aside, so that the
// classes the library registers collect in a list of their own until
// AfxInitExtensionModule takes them over. Nothing happens on detach.
void AfxRawDllMain(DWORD reason);
