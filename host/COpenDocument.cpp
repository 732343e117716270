/*
 * Creates a document by class name and registers a file model for it with the app; destruction
 * removes both.
 */
#include "COpenDocument.h"

#include "CDocument.h"
#include "CHostError.h"
#include "CHostText.h"
#include "CMVHostApp.h"
#include "CreateByName.h"
#include "HostStringIds.h"

COpenDocument::COpenDocument(CMVHostApp& app, const char* className)
    : m_app(app), m_document(CreateByName<CDocument>(className))
{
    // Throwing here skips the destructor, so nothing is removed that was never added.
    if (!m_document)
        throw CHostError(
            CHostText::Format(HostString::NoClass, CHostText::Wide(className).c_str()));
    m_file = &m_app.AddDocument(m_document.get());
}

COpenDocument::~COpenDocument()
{
    m_app.RemoveDocument(m_document.get());
}

CDocument& COpenDocument::GetDocument() const
{
    return *m_document;
}

CMVFileModel& COpenDocument::GetFile() const
{
    return *m_file;
}
