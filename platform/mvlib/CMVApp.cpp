/*
 * Gives the host application's services: it loads a module's language library beside the module
 * file, and every other service answers as a host without it (null, empty, 0 or E_NOTIMPL).
 */
#include "CMVApp.h"

#include "AfxLibrary.h"
#include "CDynamicLib.h"

BOOL CMVApp::LoadLanguageLibrary(HINSTANCE module, const CMVString& name, CDynamicLib* library)
{
    // A library object that already holds a handle is refused, so its loaded library is not
    // replaced.
    if (!library || library->m_hInstance)
        return FALSE;
    const std::wstring modulePath = AfxGetModuleFileName(module);
    if (modulePath.empty())
        return FALSE;
    // With no slash, npos + 1 wraps to 0 and the name starts the path. A dot only in a folder
    // name, as in "a.b/file", does not count: the name is appended, giving "a.b/fileLang".
    // "dir/MVDevTolvane.so" with "Lang" gives "dir/MVDevTolvaneLang.so".
    const std::size_t nameStart = modulePath.find_last_of(L'/') + 1;
    std::size_t dot = modulePath.rfind(L'.');
    if (dot == std::wstring::npos || dot < nameStart)
        dot = modulePath.size();
    const std::wstring path = modulePath.substr(0, dot) + name + modulePath.substr(dot);
    HINSTANCE loaded = AfxLoadLibrary(path.c_str());
    if (!loaded)
        return FALSE;
    library->m_hInstance = loaded;
    library->m_path = path;
    return TRUE;
}

CMVString CMVApp::GetLanguageFolder()
{
    return {};
}

CMVProperties* CMVApp::GetGlobalSettings()
{
    return nullptr;
}

CMVDocManager* CMVApp::GetDocManager()
{
    return nullptr;
}

CMVEditorList* CMVApp::GetEditorList()
{
    return nullptr;
}

CMVString CMVApp::GetDocumentUIName(CDocument* document)
{
    return {};
}

int CMVApp::ShowMessage(const CMVString& text, UINT type)
{
    return 0;
}

HRESULT CMVApp::SaveDocument(const wchar_t* path, CDocument* document)
{
    return E_NOTIMPL;
}

HRESULT CMVApp::OpenOptionsPage(CDocument* document, const CMVString& className, int page,
                                int flags)
{
    return E_NOTIMPL;
}

CMVUIService* CMVApp::GetUIService(CFrameWnd* frame)
{
    return nullptr;
}
