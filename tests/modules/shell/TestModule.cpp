/*
 * Finds the test libraries in the build's module folder, tells whether one is already mapped
 * without loading it, and binds a loaded module's exports and test hooks into a TestModule. The
 * constructor resolves each symbol from the given handle and calls TestModuleInstance at once, so
 * the library must be loaded and export that hook before a TestModule is built.
 */
#include "TestModule.h"

#include "AfxLibrary.h"
#include "module/TestHooks.h"

#include <QString>

#include <dlfcn.h>

std::string TestLibraryPath(const char* name)
{
    return std::string(TEST_MODULE_DIR "/") + name + ".so";
}

std::wstring WideTestLibraryPath(const char* name)
{
    return QString::fromStdString(TestLibraryPath(name)).toStdWString();
}

bool IsLoaded(const char* name)
{
    // RTLD_NOLOAD returns a handle only for a library already mapped, and that handle counts as a
    // reference, so it is closed again at once.
    void* handle = dlopen(TestLibraryPath(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

namespace
{
template <typename Function> Function Symbol(HINSTANCE library, const char* name)
{
    return reinterpret_cast<Function>(AfxGetLibrarySymbol(library, name));
}
} // namespace

TestModule::TestModule(HINSTANCE library)
    : handle(library),
      getModuleVersion(Symbol<decltype(getModuleVersion)>(library, "MVGetModuleVersion")),
      canUnloadNow(Symbol<decltype(canUnloadNow)>(library, "MVCanUnloadNow")),
      dllMain(Symbol<decltype(dllMain)>(library, "MVDllMain")),
      instance(Symbol<decltype(&TestModuleInstance)>(library, "TestModuleInstance")()),
      raiseModelWarning(Symbol<decltype(raiseModelWarning)>(library, "TestRaiseModelWarning")),
      languageFolder(Symbol<decltype(languageFolder)>(library, "TestLanguageFolder")),
      useModelSingletons(Symbol<decltype(useModelSingletons)>(library, "TestUseModelSingletons")),
      modelSingletons(Symbol<decltype(modelSingletons)>(library, "TestModelSingletons"))
{
}
