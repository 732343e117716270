/*
 * Works together with AfxRawDllMain. Init ends the class collection, gives the host its class list
 * back and keeps the library's collected classes in the state. Term deletes entries in the library
 * chain.
 */
#include "AFX_EXTENSION_MODULE.h"

#include "AFX_MODULE_STATE.h"
#include "CDynLinkLibrary.h"

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    CRuntimeClass* collected = nullptr;
    // The host's list is restored before the module check, so it comes back even when the library
    // is refused.
    if (moduleState->m_bCollectingClasses)
    {
        collected = moduleState->m_classList;
        moduleState->m_classList = moduleState->m_pClassInit;
        moduleState->m_pClassInit = nullptr;
        moduleState->m_bCollectingClasses = FALSE;
    }
    if (!module)
        return FALSE;
    // A repeated init keeps the first registration, and the classes collected by this call are not
    // stored.
    if (state.bInitialized)
        return TRUE;
    state.bInitialized = TRUE;
    state.hModule = module;
    state.hResource = module;
    state.pFirstSharedClass = collected;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all)
{
    if (!state.bInitialized)
        return;
    CDynLinkLibrary* library = AfxGetModuleState()->m_libraryList;
    while (library)
    {
        // The next link is read before the delete, since the entry is gone afterwards.
        CDynLinkLibrary* next = library->m_pNextDLL;
        // Entries are matched by module handle unless all is true.
        if (all || library->m_hModule == state.hModule)
            delete library;
        library = next;
    }
}
