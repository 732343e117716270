/*
 * Frees a module's loaded library and forgets its handle and path.
 */
#include "CDynamicLib.h"

#include "AfxLibrary.h"

CDynamicLib::~CDynamicLib()
{
    Free();
}

void CDynamicLib::Free()
{
    if (!m_hInstance)
        return;
    AfxFreeLibrary(m_hInstance);
    // Emptying the handle makes a second Free, or the destructor's, do nothing.
    m_hInstance = nullptr;
    m_path.clear();
}
