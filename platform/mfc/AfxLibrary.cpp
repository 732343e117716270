/*
 * Wraps dlopen so that each handle carries a per-process load count. A library's exported
 * MVDllMain runs for attach only on its first load and for detach only on its last release.
 * AfxGetLibrarySymbol restricts dlsym to symbols the library itself defines, so each library's own
 * entry function is found rather than one from a dependency or the host.
 */
#include "AfxLibrary.h"

#include <QString>

#include <dlfcn.h>
#include <link.h>

#include <map>

namespace
{
// Loads held through AfxLoadLibrary, by handle.
std::map<HINSTANCE, int>& LoadCounts()
{
    // A function-local static is built on its first call, so the map exists even when a load
    // happens during static initialisation.
    static std::map<HINSTANCE, int> counts;
    return counts;
}

MVDllMainFunction EntryOf(HINSTANCE library)
{
    return reinterpret_cast<MVDllMainFunction>(AfxGetLibrarySymbol(library, MV_DLL_MAIN_SYMBOL));
}
} // namespace

HINSTANCE AfxLoadLibrary(const wchar_t* path)
{
    if (!path)
        return nullptr;
    HINSTANCE library =
        dlopen(QString::fromWCharArray(path).toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    int& count = LoadCounts()[library];
    // dlopen answers the same handle for a library that is already loaded, so a count above 1
    // means an earlier call already attached it; a second load of one path takes the count from 1
    // to 2 and returns without calling the entry.
    if (++count > 1)
        return library;
    MVDllMainFunction entry = EntryOf(library);
    if (entry && !entry(library, DLL_PROCESS_ATTACH, nullptr))
    {
        // A refused attach still gets a detach call, and its count entry is removed, so a later
        // AfxFreeLibrary on that handle answers FALSE.
        entry(library, DLL_PROCESS_DETACH, nullptr);
        LoadCounts().erase(library);
        dlclose(library);
        return nullptr;
    }
    return library;
}

BOOL AfxFreeLibrary(HINSTANCE library)
{
    auto held = LoadCounts().find(library);
    if (held == LoadCounts().end())
        return FALSE;
    if (--held->second == 0)
    {
        LoadCounts().erase(held);
        if (MVDllMainFunction entry = EntryOf(library))
            entry(library, DLL_PROCESS_DETACH, nullptr);
    }
    // Runs on every release, matching the one dlopen of each successful load; the library stays
    // mapped until the last one.
    dlclose(library);
    return TRUE;
}

void* AfxGetLibrarySymbol(HINSTANCE library, const char* name)
{
    if (!library || !name)
        return nullptr;
    void* symbol = dlsym(library, name);
    if (!symbol)
        return nullptr;
    Dl_info info;
    link_map* owner = nullptr;
    link_map* self = nullptr;
    // dladdr1 with RTLD_DL_LINKMAP gives the link map of the object that defines the symbol;
    // comparing it with the handle's own link map rejects a symbol that dlsym found through a
    // dependency.
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
        dlinfo(library, RTLD_DI_LINKMAP, &self) != 0)
        return nullptr;
    return owner == self ? symbol : nullptr;
}

std::wstring AfxGetModuleFileName(HINSTANCE library)
{
    link_map* map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map->l_name)
        return {};
    return QString::fromUtf8(map->l_name).toStdWString();
}
