/*
 * A document that shows a report for a file through another editor. OpenWithReport picks the first
 * compatible editor with reports whose document class can be created, closes the current report,
 * creates an editor object, copies that editor's precision settings to this document's name, then
 * registers, attaches and opens an inner document. Printing and preview attach this document to
 * the editor object only for the duration of the frame call. The constructor registers the command
 * and update handlers. OnNewDocument opens the report path kept in the global settings, and
 * OnFileOpen asks for a path through the storage file model.
 */
#include "CScrivantDoc.h"

#include "AFX_MODULE_STATE.h"
#include "CFrameWnd.h"
#include "CMVApp.h"
#include "CMVClassList.h"
#include "CMVCompatibleEditorList.h"
#include "CMVDocManager.h"
#include "CMVDocumentRegistry.h"
#include "CMVEditorList.h"
#include "CMVEditorObject.h"
#include "CMVFileFilter.h"
#include "CMVModuleInstance.h"
#include "CMVOpenFileFormatList.h"
#include "CMVPath.h"
#include "CMVProperties.h"
#include "CMVStorageFileModel.h"
#include "CPrecisionKeys.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "ScrivantCommandIds.h"
#include "ScrivantStringIds.h"

#include "CCmdUI.h"

IMPLEMENT_SERIAL(CScrivantDoc, CMVDocEx, 0x80000001)

namespace
{
const wchar_t fileModelClass[] = L"Carrowby.CMVStorageFileModel";
const wchar_t backupExtensionClass[] = L"Carrowby.CUIExtensionStorageBackup";
// Global setting holding the report path that OnNewDocument opens; an empty value opens nothing.
const wchar_t reportFileSetting[] = L"f";
// OnFileOpen writes the remembered storage here before the dialog is shown.
const wchar_t lastStorageSetting[] = L"Carrowby.dlg.opensave.lastStorage.1";
// The open dialog of the storage file model: every storage, files to open.
constexpr DWORD openDialogFlags = 0x80000000;
// Fallback when reading a source precision; it is read only for keys that exist.
constexpr LONG defaultPrecision = 2;

// Null when the application is not a CMVApp, and every helper below then answers null.
CMVApp* App()
{
    return dynamic_cast<CMVApp*>(AfxGetApp());
}

CMVDocManager* DocManager()
{
    CMVApp* app = App();
    return app ? app->GetDocManager() : nullptr;
}

CMVProperties* GlobalSettings()
{
    CMVApp* app = App();
    return app ? app->GetGlobalSettings() : nullptr;
}

CMVDocumentRegistry* Registry()
{
    CMVApp* app = App();
    return app ? app->GetDocumentRegistry() : nullptr;
}

const CMVEditor* EditorAt(int index)
{
    CMVApp* app = App();
    const CMVEditorList* editors = app ? app->GetEditorList() : nullptr;
    return editors ? editors->GetAt(index) : nullptr;
}

// A new document of the editor's first document class; null when it has
// none or the host cannot create it.
std::unique_ptr<CDocument> CreateDocument(const CMVEditor& editor)
{
    const CMVClass* documentClass = editor.GetDocumentClasses().GetAt(0);
    // The unique_ptr owns the instance, so an object that is not a CDocument is deleted on return.
    std::unique_ptr<CObject> created(documentClass ? documentClass->CreateInstance(false) : nullptr);
    auto* document = dynamic_cast<CDocument*>(created.get());
    if (!document)
        return nullptr;
    // Ownership moves to the returned pointer under its CDocument type; no object is freed twice.
    created.release();
    return std::unique_ptr<CDocument>(document);
}
} // namespace

CScrivantDoc::CScrivantDoc()
{
    // Locked here and unlocked in the destructor, once per document.
    GetModuleInstance()->Lock();
    // When the class cannot be created, the file model stays null and the update handler disables
    // FileOpen.
    m_fileModel.reset(CMVClassList::CreateInstance(fileModelClass, false));
    OnCommand(ScrivantCommand::FileBackup, [this] { OnFileBackup(); });
    OnCommand(ScrivantCommand::FileOpen, [this] { OnFileOpen(); });
    OnCommand(ScrivantCommand::FilePrint, [this] { OnFilePrint(); });
    OnCommand(ScrivantCommand::FilePrintPreview, [this] { OnFilePrintPreview(); });
    OnUpdateCommand(ScrivantCommand::FileBackup,
                    [this](CCmdUI* ui) { ui->Enable(m_backupExtension.Get() != nullptr); });
    OnUpdateCommand(ScrivantCommand::FileOpen,
                    [this](CCmdUI* ui) { ui->Enable(m_fileModel != nullptr); });
    OnUpdateCommand(ScrivantCommand::FilePrint, [this](CCmdUI* ui) { ui->Enable(HasReport()); });
    OnUpdateCommand(ScrivantCommand::FilePrintPreview,
                    [this](CCmdUI* ui) { ui->Enable(HasReport()); });
}

CScrivantDoc::~CScrivantDoc()
{
    // The report closes first, before the file model is released and the module unlocked.
    CloseReport();
    m_fileModel.reset();
    GetModuleInstance()->Unlock();
    m_backupExtension.Release();
}

void CScrivantDoc::CloseReport()
{
    if (m_innerDocument)
    {
        // The inner document is detached from the editor object before it is closed.
        if (CMVDocManager* manager = DocManager())
            manager->AttachDocument(m_innerDocument.get(), nullptr, FALSE);
        CDocument* inner = m_innerDocument.release();
        // Read before OnCloseDocument, because an MFC document with m_bAutoDelete deletes itself
        // there and must not be touched afterwards.
        const bool deletesItself = inner->m_bAutoDelete != FALSE;
        inner->OnCloseDocument();
        if (!deletesItself)
            delete inner;
    }
    m_editorObject.reset();
    // -1 marks that no editor is selected.
    m_editorIndex = -1;
}

void CScrivantDoc::DeleteContents()
{
    CloseReport();
    CMVDocEx::DeleteContents();
}

BOOL CScrivantDoc::OnNewDocument()
{
    if (!CMVDocEx::OnNewDocument())
        return FALSE;
    // The backup extension is created once, on the first new document, and reused after that.
    if (!m_backupExtension.Get())
        m_backupExtension.Create(backupExtensionClass, GetParentFrame());
    DeleteContents();
    SetModifiedFlag(TRUE);
    const CMVProperties* settings = GlobalSettings();
    const CMVString path =
        settings ? settings->GetStringProperty(reportFileSetting, L"") : CMVString();
    if (!path.empty())
        OpenWithReport(path);
    // The document ends unmodified whether or not the report opened.
    SetModifiedFlag(FALSE);
    if (CMVDocumentRegistry* registry = Registry())
        registry->OnDocumentNew(this, GetPathName().c_str());
    return TRUE;
}

BOOL CScrivantDoc::OnSaveDocument(const wchar_t* path)
{
    CMVApp* app = App();
    if (!app || app->SaveDocument(path, this) < 0)
        return FALSE;
    SetModifiedFlag(FALSE);
    const CMVString oldPath = GetPathName();
    CMVStorageFileModel* fileModel = GetStorageFileModel();
    // The file model is told only when a known earlier path differs from the path just saved.
    if (fileModel && !oldPath.empty() && !CMVPath::IsPathEqual(oldPath, path))
        fileModel->OnPathChanged(GetParentFrame(), oldPath);
    if (CMVDocumentRegistry* registry = Registry())
        registry->OnDocumentSaved(this, path);
    CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Info,
                               L"%s: %s: %s: File \"%s\" saved succesfully.\n", path);
    return TRUE;
}

void CScrivantDoc::OnCloseDocument()
{
    if (CMVDocumentRegistry* registry = Registry())
        registry->OnDocumentClosed(this, GetPathName().c_str());
    CMVDocEx::OnCloseDocument();
}

void CScrivantDoc::Serialize(CArchive& archive) {}

// Returns true only when OpenDocumentFile answers 0; with no app, no manager or no suitable
// editor, the current report stays as it was and false is returned.
bool CScrivantDoc::OpenWithReport(const CMVString& path)
{
    CMVApp* app = App();
    CMVDocManager* manager = DocManager();
    if (!app || !manager)
        return false;
    const CMVString documentName = app->GetDocumentUIName(this);
    // Editors are offered by the file's extension; those without a report are skipped.
    const CMVCompatibleEditorList editors(CMVPath::GetExtension(path), 0);
    for (int i = 0; i < editors.GetCount(); ++i)
    {
        const CMVEditor* editor = editors.GetAt(i);
        if (!editor || editor->GetReportCount() <= 0)
            continue;
        CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Info,
                                   L"%s: %s: %s: The editor \"%s\" has a report configured\n",
                                   editor->GetName().c_str());
        // The inner document first: a class the host cannot create leaves
        // the report shown so far as it was.
        std::unique_ptr<CDocument> inner = CreateDocument(*editor);
        if (!inner)
        {
            const CMVClass* documentClass = editor->GetDocumentClasses().GetAt(0);
            const CMVString className = documentClass ? documentClass->GetClassAbsName() : CMVString();
            CTraceLine::WriteFormatted(
                GetTraceSwitch(), CTraceLine::Error,
                L"%s: %s: %s: Failed to create instance of document of class \"%s\"\n",
                className.c_str());
            continue;
        }
        // The current report is closed only once the new inner document exists.
        DeleteContents();
        // Stores the global editor index that EditorAt and HasReport look up, not the position in
        // this list.
        m_editorIndex = editors.GetEditorIndex(i);
        m_editorObject = editor->CreateEditorObject();
        // Precisions are copied before the file opens, so the report is shown with them.
        CopyPrecisionSettings(editor->GetName(), documentName);
        m_innerDocument = std::move(inner);
        manager->AddDocument(m_innerDocument.get());
        manager->AttachDocument(m_innerDocument.get(), m_editorObject.get(), TRUE);
        // The inner document takes this document's index in the manager.
        manager->SetDocumentIndex(m_innerDocument.get(), manager->GetDocumentIndex(this));
        const HRESULT opened = manager->OpenDocumentFile(path.c_str(), m_innerDocument.get(), 0);
        // Only a negative result shows a message; any other result than 0 still discards the
        // report and returns false.
        if (opened < 0)
        {
            CMVString format;
            format.LoadString(ScrivantString::ReportFileNotOpened);
            CMVString message;
            message.Format(format.c_str(), path.c_str());
            app->ShowMessage(message, 0);
        }
        // A file that did not open leaves nothing to print.
        if (opened != 0)
            DeleteContents();
        return opened == 0;
    }
    return false;
}

// Copies each precision row from the editor's name to the document's name, only where the source
// key exists. Example: "mv.opt.precision.Ed.temperature.0" is copied to
// "mv.opt.precision.Doc.temperature.0".
void CScrivantDoc::CopyPrecisionSettings(const CMVString& from, const CMVString& to)
{
    CMVProperties* settings = GlobalSettings();
    if (!settings)
        return;
    const std::vector<CMVString> sources = CPrecisionKeys::For(from);
    const std::vector<CMVString> targets = CPrecisionKeys::For(to);
    for (std::size_t row = 0; row < sources.size(); ++row)
        if (settings->HasKey(sources[row]))
            settings->SetLongProperty(
                targets[row], settings->GetLongProperty(sources[row], defaultPrecision, 10), 10);
}

// True only when an inner document exists and the selected editor still has reports.
bool CScrivantDoc::HasReport() const
{
    const CMVEditor* editor = EditorAt(m_editorIndex);
    return m_innerDocument && editor && editor->GetReportCount() != 0;
}

int CScrivantDoc::GetEditorIndex() const
{
    return m_editorIndex;
}

CDocument* CScrivantDoc::GetInnerDocument() const
{
    return m_innerDocument.get();
}

CMVString CScrivantDoc::GetReportTitle() const
{
    if (!m_innerDocument)
        return {};
    const CMVString path = m_innerDocument->GetPathName();
    // The editor object's display text for the path is preferred; without one the bare path is the
    // title.
    return m_editorObject ? m_editorObject->GetDisplayText(path, GetParentFrame()) : path;
}

void CScrivantDoc::SetLastStorage(const CMVString& storage)
{
    m_lastStorage = storage;
}

void CScrivantDoc::PostPrintPreview()
{
    // Posted rather than sent, so the preview runs after the current command has returned.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_COMMAND, ScrivantCommand::FilePrintPreview);
}

// Lists each openable extension for which at least one compatible editor has a report; the break
// adds an extension only once.
CMVString CScrivantDoc::GetReportFileFilter() const
{
    CMVString title;
    title.LoadString(ScrivantString::ReportFilesFilter);
    CMVFileFilter filter(title);
    const CMVOpenFileFormatList formats(1, -1, 1);
    for (const CMVOpenFileFormatList::SFormat& format : formats.GetFormats())
    {
        const CMVCompatibleEditorList editors(format.extension, 0);
        for (int i = 0; i < editors.GetCount(); ++i)
            if (editors.GetAt(i)->GetReportCount() > 0)
            {
                filter.AddExtension(format.extension);
                break;
            }
    }
    return filter.ToString();
}

Diagnostics::CSwitch& CScrivantDoc::GetTraceSwitch()
{
    // A function-local static, created on first use and shared by every document.
    static Diagnostics::CSwitch traceSwitch(L"CScrivantDoc", L"", 0, 1);
    return traceSwitch;
}

void CScrivantDoc::OnFileBackup()
{
    CMVUIExtension* extension = m_backupExtension.Get();
    if (!extension)
        return;
    if (FAILED(extension->OnEvent(ScrivantCommand::StorageBackup)))
        CTraceLine::Write(GetTraceSwitch(), CTraceLine::Warning,
                          L"The storage backup extension command failed.");
}

void CScrivantDoc::OnFileOpen()
{
    CMVStorageFileModel* fileModel = GetStorageFileModel();
    if (!fileModel)
        return;
    const CMVString filter = GetReportFileFilter();
    // The remembered storage is written to the settings once, then cleared so it is not written
    // again.
    if (!m_lastStorage.empty())
    {
        if (CMVProperties* settings = GlobalSettings())
            settings->SetStringProperty(lastStorageSetting, m_lastStorage);
        m_lastStorage.clear();
    }
    CFrameWnd* frame = GetParentFrame();
    const CMVString path = fileModel->OpenFileDialog(frame, L"", 0, openDialogFlags, 1, filter);
    // An empty path means the dialog was cancelled, and the file model is not told.
    if (path.empty())
        return;
    // On success the document takes the report's path and posts a preview.
    if (OpenWithReport(path))
    {
        SetPathName(path.c_str());
        PostPrintPreview();
    }
    else
        CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Error,
                                   L"%s: %s: %s: Failed to open the file \"%s\" for preview.\n",
                                   path.c_str());
    // Runs whether or not the report opened; the views are updated when it answers true.
    if (fileModel->AfterFileDialog(frame, path))
        UpdateAllViews(nullptr);
}

void CScrivantDoc::OnFilePrint()
{
    PrintThroughFrame(&CFrameWnd::Print);
}

void CScrivantDoc::OnFilePrintPreview()
{
    PrintThroughFrame(&CFrameWnd::PrintPreview);
}

// Attaches this document to the editor object around the frame call and detaches it afterwards, so
// it is bound to the editor only while printing.
void CScrivantDoc::PrintThroughFrame(BOOL (CFrameWnd::*print)(DWORD, int))
{
    CMVDocManager* manager = DocManager();
    if (manager)
        manager->AttachDocument(this, m_editorObject.get(), TRUE);
    if (CFrameWnd* frame = GetParentFrame())
        (frame->*print)(0, -1);
    if (manager)
        manager->AttachDocument(this, nullptr, FALSE);
}

CMVStorageFileModel* CScrivantDoc::GetStorageFileModel() const
{
    // Null when no file model was created or when the object is not a storage file model.
    return dynamic_cast<CMVStorageFileModel*>(m_fileModel.get());
}
