#pragma once

#include <memory>

class CDocument;
class CMVFileModel;
class CMVHostApp;

// A document the host created by name, with the file model the host keeps
// for it. When this goes the document is closed: the registry is told, the
// file model dropped and the document deleted.
class COpenDocument
{
public:
    // Throws CHostError when no document of that class can be created.
    COpenDocument(CMVHostApp& app, const char* className);
    ~COpenDocument();
    COpenDocument(const COpenDocument&) = delete;
    COpenDocument& operator=(const COpenDocument&) = delete;

    CDocument& GetDocument() const;
    CMVFileModel& GetFile() const;

private:
    CMVHostApp& m_app;
    std::unique_ptr<CDocument> m_document;
    CMVFileModel* m_file;
};
