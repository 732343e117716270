/*
 * Holds the application state that modules reach through CMVApp: the program's own handle as
 * resource handle, the language folder, the document registry and one file model per document.
 * AddDocument and RemoveDocument bracket a document's life. Help and options-page calls only queue
 * formatted lines, which TakeRequests hands out and clears.
 */
#include "CMVHostApp.h"

#include "AFX_MODULE_STATE.h"
#include "CHostText.h"
#include "CMVFileModel.h"
#include "HostStringIds.h"

#include <dlfcn.h>

#include <utility>

// dlopen with a null path answers the running program's own handle, which becomes the resource
// handle.
CMVHostApp::CMVHostApp() : m_program(dlopen(nullptr, RTLD_NOW)), m_reportServices(*this)
{
    AfxSetResourceHandle(m_program);
}

CMVHostApp::~CMVHostApp()
{
    // Cleared before the handle is closed.
    AfxSetResourceHandle(nullptr);
    if (m_program)
        dlclose(m_program);
}

void CMVHostApp::SetLanguageFolder(const QString& folder)
{
    m_languageFolder = folder.toStdWString();
}

CMVString CMVHostApp::GetLanguageFolder()
{
    return m_languageFolder;
}

CMVFileModel* CMVHostApp::GetFileModel(CDocument* document)
{
    const auto found = m_files.find(document);
    return found == m_files.end() ? nullptr : found->second.get();
}

CMVDocumentRegistry* CMVHostApp::GetDocumentRegistry()
{
    return &m_registry;
}

CMVFileModel& CMVHostApp::AddDocument(CDocument* document)
{
    // operator[] adds the entry when it is absent; a document added twice gets a fresh model, and
    // the old one is deleted.
    std::unique_ptr<CMVFileModel>& file = m_files[document];
    file = std::make_unique<CMVFileModel>();
    return *file;
}

void CMVHostApp::RemoveDocument(CDocument* document)
{
    // The registry is told first, while the path can still be looked up; an unknown document
    // passes an empty path.
    m_registry.OnDocumentClosed(document, m_registry.GetPath(document).c_str());
    m_files.erase(document);
}

CHostReportServices& CMVHostApp::GetReportServices()
{
    return m_reportServices;
}

CMVProperties* CMVHostApp::GetGlobalSettings()
{
    return &m_reportServices.GetSettings();
}

CMVDocManager* CMVHostApp::GetDocManager()
{
    return &m_reportServices;
}

CMVEditorList* CMVHostApp::GetEditorList()
{
    return &m_reportServices.GetEditors();
}

CMVString CMVHostApp::GetDocumentUIName(CDocument* document)
{
    return L"Report";
}

int CMVHostApp::ShowMessage(const CMVString& text, UINT type)
{
    // Every message counts as answered OK.
    return IDOK;
}

void CMVHostApp::WinHelp(DWORD data, UINT command)
{
    m_requests << CHostText::Format(HostString::HelpRequested, data, command);
}

HRESULT CMVHostApp::OpenOptionsPage(CDocument* document, const CMVString& className, int page,
                                    int flags)
{
    m_requests << CHostText::Format(HostString::OptionsPageRequested, className.c_str(), page,
                                    flags);
    return S_OK;
}

QStringList CMVHostApp::TakeRequests()
{
    return std::exchange(m_requests, {});
}
