/*
 * Records what the module tells the host, one wide-text line a call, so tests can check the order
 * and the paths. DocumentHost gives each document its own file model, made on first request, and
 * has one registry for all documents.
 */
#include "DocumentHost.h"

#include <QString>

#include <stdexcept>

void RecordingFileModel::BeforeSave(const wchar_t* path)
{
    calls.push_back(std::wstring(L"before save ") + path);
    // The call is recorded before the throw, so a failing save still shows in calls.
    if (throwBeforeSave)
        throw std::runtime_error("the host cannot prepare the save");
}

void RecordingFileModel::AfterOpen(const wchar_t* path)
{
    calls.push_back(std::wstring(L"after open ") + path);
}

void RecordingRegistry::OnDocumentOpened(CDocument*, const wchar_t* path, BOOL failed)
{
    calls.push_back((failed ? L"open failed " : L"opened ") + std::wstring(path));
}

void RecordingRegistry::OnDocumentSaved(CDocument*, const wchar_t* path)
{
    calls.push_back(L"saved " + std::wstring(path));
}

void RecordingRegistry::OnDocumentNew(CDocument*, const wchar_t* path)
{
    calls.push_back(L"new " + std::wstring(path));
}

void RecordingRegistry::OnDocumentClosed(CDocument*, const wchar_t* path)
{
    calls.push_back(L"closed " + std::wstring(path));
}

CMVFileModel* DocumentHost::GetFileModel(CDocument* document)
{
    return &File(document);
}

CMVDocumentRegistry* DocumentHost::GetDocumentRegistry()
{
    return &registry;
}

CMVString DocumentHost::GetLanguageFolder()
{
    return QString::fromUtf8(LANGUAGE_DATA_DIR).toStdWString();
}

RecordingFileModel& DocumentHost::File(CDocument* document)
{
    // operator[] inserts an empty pointer for an unseen document, which the check below fills; the
    // model stays in m_files, so every call for one document returns the same model.
    std::unique_ptr<RecordingFileModel>& file = m_files[document];
    if (!file)
        file = std::make_unique<RecordingFileModel>();
    return *file;
}
