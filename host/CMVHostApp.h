#pragma once

#include "CMVApp.h"
#include "CMVHostRegistry.h"

#include <QString>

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

private:
    void* m_program;
    CMVString m_languageFolder;
    CMVHostRegistry m_registry;
    std::map<CDocument*, std::unique_ptr<CMVFileModel>> m_files;
};
