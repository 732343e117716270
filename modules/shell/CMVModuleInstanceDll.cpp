/*
 * Runs a module library's attach and detach and answers the handles and the count the host reads.
 * Attach installs the debug log first, then hands over the language folder, joins the extension
 * chain and only then loads the language library through Init, so the library's resources are
 * found through that chain. Detach runs in nearly the reverse order and removes the debug log
 * last. The resource handle is the module's own except while a language library is loaded.
 */
#include "CMVModuleInstanceDll.h"

#include "AFX_MODULE_STATE.h"
#include "CDynLinkLibrary.h"
#include "CBBusinessSettings.h"
#include "CILanguage.h"
#include "CITranslator.h"
#include "CMVApp.h"

#include <QString>

namespace
{
// Base name passed to the host's LoadLanguageLibrary.
const wchar_t languageLibraryName[] = L"Lang";
}

CMVModuleInstanceDll::CMVModuleInstanceDll(const wchar_t* moduleName) : m_moduleName(moduleName) {}

BOOL CMVModuleInstanceDll::DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason)
    {
    case DLL_PROCESS_ATTACH:
        m_debugLog.Attach();
        TakeLanguageFolder();
        // A failed initialisation answers FALSE before anything joins the chain or any language
        // library is loaded.
        if (!AfxInitExtensionModule(m_extensionModule, instance))
            return FALSE;
        // Built before the language library is loaded, so that the library's
        // entry in the resource chain carries its own instance.
        m_pDynLinkLibrary = new CDynLinkLibrary(m_extensionModule, FALSE);
        Init();
        return TRUE;
    case DLL_PROCESS_DETACH:
        // Freed before the extension module terminates, and the resource handle is put back to the
        // module's own.
        FreeLanguageModule();
        AfxTermExtensionModule(m_extensionModule, FALSE);
        m_pDynLinkLibrary = nullptr;
        // The model's singletons are deleted while the debug log is still attached.
        ReleaseModelSingletons();
        m_debugLog.Detach();
        return TRUE;
    default:
        return TRUE;
    }
}

BOOL CMVModuleInstanceDll::Init()
{
    LoadLanguageModule();
    return TRUE;
}

BOOL CMVModuleInstanceDll::FreeLanguageModule()
{
    // With no language library loaded, the resource handle is already the module's own.
    if (!m_languageLibrary.m_hInstance)
        return TRUE;
    m_languageLibrary.Free();
    // The freed handle must not stay the resource handle.
    m_extensionModule.hResource = m_extensionModule.hModule;
    return TRUE;
}

HINSTANCE CMVModuleInstanceDll::LoadLanguageModule()
{
    // A host application that is not an MVApp cannot load a language library.
    auto* application = dynamic_cast<CMVApp*>(AfxGetApp());
    if (!application)
        return nullptr;
    if (!application->LoadLanguageLibrary(m_extensionModule.hModule, languageLibraryName,
                                          &m_languageLibrary))
        return nullptr;
    m_extensionModule.hResource = m_languageLibrary.m_hInstance;
    return m_languageLibrary.m_hInstance;
}

void CMVModuleInstanceDll::TakeLanguageFolder()
{
    auto* application = dynamic_cast<CMVApp*>(AfxGetApp());
    // An empty folder, which is also what a host that is no CMVApp gives, leaves the model's
    // language folder as it was.
    const CMVString folder = application ? application->GetLanguageFolder() : CMVString();
    if (!folder.empty())
        CILanguage::SetLanguageFolder(QString::fromStdWString(folder));
}

void CMVModuleInstanceDll::ReleaseModelSingletons()
{
    delete CBBusinessSettings::PeekInstance();
    delete CITranslator::PeekInstance();
}

void CMVModuleInstanceDll::Lock()
{
    // Read by MVCanUnloadNow, which allows unloading only at zero.
    ++m_lockCount;
}

void CMVModuleInstanceDll::Unlock()
{
    --m_lockCount;
}

int CMVModuleInstanceDll::GetLockCount()
{
    return m_lockCount;
}

const wchar_t* CMVModuleInstanceDll::GetModuleName()
{
    return m_moduleName;
}

HINSTANCE CMVModuleInstanceDll::GetInstanceHandle()
{
    return m_extensionModule.hModule;
}

HINSTANCE CMVModuleInstanceDll::GetResourceHandle()
{
    return m_extensionModule.hResource;
}
