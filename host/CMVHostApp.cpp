#include "CMVHostApp.h"

#include "AFX_MODULE_STATE.h"
#include "CMVFileModel.h"

#include <dlfcn.h>

CMVHostApp::CMVHostApp() : m_program(dlopen(nullptr, RTLD_NOW)), m_reportServices(*this)
{
    AfxSetResourceHandle(m_program);
}

CMVHostApp::~CMVHostApp()
{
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
    std::unique_ptr<CMVFileModel>& file = m_files[document];
    file = std::make_unique<CMVFileModel>();
    return *file;
}

void CMVHostApp::RemoveDocument(CDocument* document)
{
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
    return IDOK;
}
