#pragma once

#include "AFX_EXTENSION_MODULE.h"
#include "CDynamicLib.h"
#include "CMVModuleInstance.h"
#include "CModuleDebugLog.h"

#include <cstdint>

class CDynLinkLibrary;

// The module shell of a module library: one static object per library, built
// before any other static object of the library. It makes the library an
// extension library of the host on attach, loads its language library through
// the host, counts the host-visible objects alive, and holds the module's
// debug log while attached.
class CMVModuleInstanceDll : public CMVModuleInstance
{
public:
    explicit CMVModuleInstanceDll(const wchar_t* moduleName);
    CMVModuleInstanceDll(const CMVModuleInstanceDll&) = delete;
    CMVModuleInstanceDll& operator=(const CMVModuleInstanceDll&) = delete;

    // Attach: installs the debug log, takes the host's language folder for
    // the module's model, joins the host's class and resource chain and
    // loads the language library; FALSE when the extension module
    // cannot be initialised. Detach: frees the language library, leaves the
    // chain, deletes the model's singletons and removes the debug log. Other
    // reasons: nothing.
    BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) override;
    BOOL Init() override;
    BOOL FreeLanguageModule() override;
    // The language library's handle, which becomes the resource handle; null
    // when the process has no host application or the host loaded none.
    HINSTANCE LoadLanguageModule() override;
    void Lock() override;
    void Unlock() override;
    int GetLockCount() override;
    const wchar_t* GetModuleName() override;
    HINSTANCE GetInstanceHandle() override;
    HINSTANCE GetResourceHandle() override;

private:
    // The module's model looks for its language files where the host says.
    void TakeLanguageFolder();
    // The settings and translator singletons of the module's own model,
    // made on first use, live as long as the library: nothing outside it can
    // reach them, and the host unloads it only when no object of it is left.
    void ReleaseModelSingletons();

    // Deleted by the extension module's termination, never by the shell.
    CDynLinkLibrary* m_pDynLinkLibrary = nullptr;
    AFX_EXTENSION_MODULE m_extensionModule;
    const wchar_t* const m_moduleName;
    std::int32_t m_lockCount = 0;
    CDynamicLib m_languageLibrary;
    CModuleDebugLog m_debugLog;
};
