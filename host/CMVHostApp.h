#pragma once

#include "CMVApp.h"
#include "CHostReportServices.h"
#include "CMVHostRegistry.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class CMVFileModel;

// The stand-in host's application object: the process's current
// application while it lives. Its own string table is the first resource
// of the process; it keeps the file model of every document it opened and
// the registry of open documents, and tells the modules where the language
// files lie.
class CMVHostApp : public CMVApp
{
public:
    CMVHostApp();
    ~CMVHostApp() override;

    void SetLanguageFolder(const QString& folder);
    CMVString GetLanguageFolder() override;
    // Null for a document the host did not add.
    CMVFileModel* GetFileModel(CDocument* document) override;
    CMVDocumentRegistry* GetDocumentRegistry() override;

    // A new, empty file model for the document, kept until it is removed.
    CMVFileModel& AddDocument(CDocument* document);
    // Tells the registry that the document is closed and drops its file model.
    void RemoveDocument(CDocument* document);

    // The report module's services (CHostReportServices).
    CHostReportServices& GetReportServices();
    CMVProperties* GetGlobalSettings() override;
    CMVDocManager* GetDocManager() override;
    CMVEditorList* GetEditorList() override;
    CMVString GetDocumentUIName(CDocument* document) override;
    // The host shows no messages: a failure is its one line on stderr.
    int ShowMessage(const CMVString& text, UINT type) override;
    // Help and options pages are not shown: each request is kept as a line
    // for the command to print.
    void WinHelp(DWORD data, UINT command) override;
    HRESULT OpenOptionsPage(CDocument* document, const CMVString& className, int page,
                            int flags) override;
    // The request lines so far; they are gone afterwards.
    QStringList TakeRequests();

private:
    void* m_program;
    CMVString m_languageFolder;
    CMVHostRegistry m_registry;
    std::map<CDocument*, std::unique_ptr<CMVFileModel>> m_files;
    CHostReportServices m_reportServices;
    QStringList m_requests;
};
