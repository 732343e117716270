#pragma once

#include "WindowsTypes.h"

#include <string>

class CMVModuleInstance;

// Paths of the test libraries.
std::string TestLibraryPath(const char* name);
std::wstring WideTestLibraryPath(const char* name);
// Whether the library is loaded in the process, without loading it.
bool IsLoaded(const char* name);

// The exports and test hooks of a loaded test module.
struct TestModule
{
    explicit TestModule(HINSTANCE library);

    HINSTANCE handle;
    DWORD (*getModuleVersion)();
    BOOL (*canUnloadNow)();
    BOOL (*dllMain)(HINSTANCE, DWORD, LPVOID);
    CMVModuleInstance* instance;
    void (*raiseModelWarning)();
    const char* (*languageFolder)();
    void (*useModelSingletons)();
    int (*modelSingletons)();
};
