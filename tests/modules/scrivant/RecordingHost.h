#pragma once

#include "CMVApp.h"
#include "CMVFrameWnd.h"
#include "CMVDocManager.h"
#include "CMVDocumentRegistry.h"
#include "CMVEditorList.h"
#include "CMVProperties.h"
#include "CMVUIService.h"
#include "CView.h"

#include <map>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

// The host's frame: print and preview are recorded with the document the
// host's document manager has attached at that moment, and so is docking.
class RecordingFrame : public CMVFrameWnd
{
public:
    BOOL Print(DWORD flags, int page) override;
    BOOL PrintPreview(DWORD flags, int page) override;
    void EnableDocking(DWORD sides) override;
    void DockControlBar(CWnd* bar, UINT dockBarId, const RECT* rect) override;
};

// The host as the report module sees it, recording every call it gets as a
// line: its application services, document manager and registry, a frame
// with a view for the report document, and the host classes it creates by
// name (documents, reports, the storage file model, the backup extension),
// and its user-interface service of the frames. While it lives it is the
// current application.
class RecordingHost : public CMVApp,
                      public CMVDocManager,
                      public CMVDocumentRegistry,
                      public CMVUIService
{
public:
    RecordingHost();
    ~RecordingHost() override;

    static RecordingHost& Current();

    // An editor of the list: its document class and its report classes.
    void AddEditor(const wchar_t* name, const wchar_t* extension, const wchar_t* documentClass,
                   std::vector<const wchar_t*> reportClasses);
    // Names a document in the lines ("report", "inner1", ...).
    void Name(const CDocument* document, const std::string& name);
    std::string NameOf(const CDocument* document);
    // A deleted document's name goes, so that its address can name another.
    void Forget(const CDocument* document);
    void Record(const std::string& line);
    // The view and frame the document is shown in from now on.
    void Show(CDocument& document);

    CMVFileModel* GetFileModel(CDocument*) override { return nullptr; }
    CMVDocumentRegistry* GetDocumentRegistry() override { return this; }
    CMVProperties* GetGlobalSettings() override { return &settings; }
    CMVDocManager* GetDocManager() override { return this; }
    CMVEditorList* GetEditorList() override { return &editors; }
    CMVString GetDocumentUIName(CDocument* document) override;
    int ShowMessage(const CMVString& text, UINT type) override;
    HRESULT SaveDocument(const wchar_t* path, CDocument* document) override;
    CMVUIService* GetUIService(CFrameWnd* frame) override;
    HRESULT Update(int what, const CMVString& text) override;

    void AddDocument(CDocument* document) override;
    void AttachDocument(CDocument* document, CMVEditorObject* editorObject, BOOL attach) override;
    int GetDocumentIndex(CDocument* document) override;
    void SetDocumentIndex(CDocument* document, int index) override;
    HRESULT OpenDocumentFile(const wchar_t* path, CDocument* document, DWORD flags) override;

    void OnDocumentOpened(CDocument* document, const wchar_t* path, BOOL failed) override;
    void OnDocumentSaved(CDocument* document, const wchar_t* path) override;
    void OnDocumentNew(CDocument* document, const wchar_t* path) override;
    void OnDocumentClosed(CDocument* document, const wchar_t* path) override;

    Calls calls;
    CMVProperties settings;
    CMVEditorList editors;
    HRESULT openResult = 0;
    HRESULT saveResult = 0;
    // Whether the host has the storage file model and the backup extension.
    bool hasFileModel = true;
    bool hasBackupExtension = true;
    HRESULT backupResult = 0;
    // The path the open dialog answers.
    CMVString dialogPath;
    BOOL afterDialogResult = TRUE;
    RecordingFrame frame;
    CView view;

private:
    std::map<const CDocument*, std::string> m_names;
    int m_innerDocuments = 0;
};
