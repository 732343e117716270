/*
 * Links each CDynLinkLibrary at the head of the module state's library list when it is built, and
 * unlinks it when it is destroyed.
 */
#include "CDynLinkLibrary.h"

#include "AFX_EXTENSION_MODULE.h"
#include "AFX_MODULE_STATE.h"

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_classList(state.pFirstSharedClass),
      m_bSystem(system)
{
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    m_pNextDLL = moduleState->m_libraryList;
    // Insertion at the head makes the newest library the first one searched.
    moduleState->m_libraryList = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    CDynLinkLibrary** link = &AfxGetModuleState()->m_libraryList;
    // Walking a pointer to the link lets removal work at the head or in the middle; an entry not
    // in the list leaves the list unchanged.
    while (*link && *link != this)
        link = &(*link)->m_pNextDLL;
    if (*link)
        *link = m_pNextDLL;
}
