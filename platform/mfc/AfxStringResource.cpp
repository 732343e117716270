/*
 * Finds the text of a string id in one library's exported string table, and across the resource
 * chain: the current resource handle first, then each linked extension library.
 */
#include "AfxStringResource.h"

#include "AFX_MODULE_STATE.h"
#include "AfxLibrary.h"
#include "CDynLinkLibrary.h"

const wchar_t* AfxFindStringInLibrary(HINSTANCE library, UINT id)
{
    const auto getTable = reinterpret_cast<decltype(&MVGetStringTable)>(
        AfxGetLibrarySymbol(library, AFX_STRING_TABLE_SYMBOL));
    const AFX_STRING_TABLE* table = getTable ? getTable() : nullptr;
    if (!table)
        return nullptr;
    for (std::size_t i = 0; i < table->count; ++i)
    {
        // Linear scan where the first entry with the id wins, so a duplicate id later in a table
        // is never returned.
        if (table->strings[i].nID == id)
            return table->strings[i].lpszText;
    }
    return nullptr;
}

const wchar_t* AfxFindString(UINT id)
{
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (const wchar_t* text = AfxFindStringInLibrary(state->m_hCurrentResourceHandle, id))
        return text;
    for (const CDynLinkLibrary* library = state->m_libraryList; library;
         library = library->m_pNextDLL)
    {
        if (const wchar_t* text = AfxFindStringInLibrary(library->m_hResource, id))
            return text;
    }
    return nullptr;
}
