#pragma once

#include "WindowsTypes.h"

#include <string>

// The loader of libraries. A module library does on attach and detach what a
// Windows library does in its entry function; Linux has none, so the library
// exports it under this name and the loader calls it.
inline constexpr char MV_DLL_MAIN_SYMBOL[] = "MVDllMain";
using MVDllMainFunction = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Loads the library (dlopen with RTLD_NOW | RTLD_LOCAL). On its first load the
// library's MVDllMain, when it has one, is called for attach; a library that
// refuses the attach is detached and unloaded again and the load answers null.
// A library already loaded is counted once more and not attached again.
HINSTANCE AfxLoadLibrary(const wchar_t* path);

// Releases one load of a library loaded with AfxLoadLibrary. The last release
// calls MVDllMain for detach, then unloads the library. FALSE for a handle
// that AfxLoadLibrary does not hold (never loaded, or already freed).
BOOL AfxFreeLibrary(HINSTANCE library);

// The symbol that the library itself defines under that name, or null; a
// symbol of one of the libraries it depends on does not count.
void* AfxGetLibrarySymbol(HINSTANCE library, const char* name);

// The path the library was loaded from; empty for a null handle.
std::wstring AfxGetModuleFileName(HINSTANCE library);
