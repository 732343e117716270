#pragma once

#include "CMVApp.h"
#include "CMVDocumentRegistry.h"
#include "CMVFileModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A host file model that records the notifications it is given; told to,
// it throws from BeforeSave, as a failing host might.
class RecordingFileModel : public CMVFileModel
{
public:
    void BeforeSave(const wchar_t* path) override;
    void AfterOpen(const wchar_t* path) override;

    std::vector<std::wstring> calls;
    bool throwBeforeSave = false;
};

// A document registry that records what it is told, one line a call:
// "opened <path>", "open failed <path>", "saved <path>", "new <path>",
// "closed <path>".
class RecordingRegistry : public CMVDocumentRegistry
{
public:
    void OnDocumentOpened(CDocument* document, const wchar_t* path, BOOL failed) override;
    void OnDocumentSaved(CDocument* document, const wchar_t* path) override;
    void OnDocumentNew(CDocument* document, const wchar_t* path) override;
    void OnDocumentClosed(CDocument* document, const wchar_t* path) override;

    std::vector<std::wstring> calls;
};

// The host application as the device documents see it: one file model a
// document, made when first asked for, the recording registry, and the
// project's language files for the module's model. Built before the module
// is loaded, which takes the language folder when it attaches.
class DocumentHost : public CMVApp
{
public:
    CMVFileModel* GetFileModel(CDocument* document) override;
    CMVDocumentRegistry* GetDocumentRegistry() override;
    CMVString GetLanguageFolder() override;

    RecordingFileModel& File(CDocument* document);

    RecordingRegistry registry;

private:
    std::map<CDocument*, std::unique_ptr<RecordingFileModel>> m_files;
};
