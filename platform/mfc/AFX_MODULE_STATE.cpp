/*
 * Keeps one shared module state, reached through AfxGetModuleState. The other functions read or
 * update its fields.
 */
#include "AFX_MODULE_STATE.h"

#include "CRuntimeClass.h"

AFX_MODULE_STATE* AfxGetModuleState()
{
    // A function-local static is built on first use, and C++ makes that construction thread-safe.
    static AFX_MODULE_STATE state;
    return &state;
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resources)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}

void AfxClassInit(CRuntimeClass* newClass)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // The new class is pushed to the front, so the list runs newest first.
    newClass->m_pNextClass = state->m_classList;
    state->m_classList = newClass;
}

// Registers the class while static objects are being built.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass)
{
    AfxClassInit(newClass);
}

void AfxRawDllMain(DWORD reason)
{
    if (reason != DLL_PROCESS_ATTACH)
        return;
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // The host's list is set aside, and m_classList then collects only this library's classes.
    state->m_pClassInit = state->m_classList;
    state->m_classList = nullptr;
    state->m_bCollectingClasses = TRUE;
}
