/*
 * Looks up typed, named resources in a library's exported table, and walks the module state's
 * resource chain to find which library holds one: the current resource handle first, then each
 * extension library entry from m_libraryList.
 */
#include "AfxResource.h"

#include "AFX_MODULE_STATE.h"
#include "AfxLibrary.h"
#include "CDynLinkLibrary.h"

#include <QString>

namespace
{
bool SameName(const wchar_t* a, const std::wstring& b)
{
    return a && QString::fromWCharArray(a).compare(QString::fromStdWString(b),
                                                   Qt::CaseInsensitive) == 0;
}
} // namespace

const AFX_RESOURCE* AfxFindResource(HINSTANCE library, const std::wstring& name,
                                    const std::wstring& type)
{
    // The table function is found only among the library's own symbols, so a library without one
    // yields null rather than the host's table.
    const auto getTable = reinterpret_cast<decltype(&MVGetResourceTable)>(
        AfxGetLibrarySymbol(library, AFX_RESOURCE_TABLE_SYMBOL));
    const AFX_RESOURCE_TABLE* table = getTable ? getTable() : nullptr;
    if (!table)
        return nullptr;
    for (std::size_t i = 0; i < table->count; ++i)
    {
        const AFX_RESOURCE& resource = table->resources[i];
        // Linear scan comparing name and type ignoring case; the first match wins, and an entry
        // with a null name or type never matches.
        if (SameName(resource.lpszName, name) && SameName(resource.lpszType, type))
            return &resource;
    }
    return nullptr;
}

std::wstring AfxResourceName(UINT id)
{
    // For id 9201 this gives "#9201".
    return L"#" + std::to_wstring(id);
}

HINSTANCE AfxFindResourceHandle(const std::wstring& name, const std::wstring& type)
{
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (AfxFindResource(state->m_hCurrentResourceHandle, name, type))
        return state->m_hCurrentResourceHandle;
    for (const CDynLinkLibrary* library = state->m_libraryList; library;
         library = library->m_pNextDLL)
    {
        if (AfxFindResource(library->m_hResource, name, type))
            return library->m_hResource;
    }
    return nullptr;
}
