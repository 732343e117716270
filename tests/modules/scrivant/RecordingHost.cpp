/*
 * Provides the recording host that the module tests run against. It is an app object whose host,
 * UI-service and document-registry callbacks each append one text line to `calls`, returning
 * results taken from its fields. The host classes the module looks up by name, a file model and a
 * backup UI extension, are registered through runtime-class records and created only while the
 * matching host flag is set. A document's name in these lines comes from Name, or is "innerN" the
 * first time an unnamed one is seen. Current() finds the host through AfxGetApp, so a
 * RecordingHost must be the app while these classes run.
 */
#include "RecordingHost.h"

#include "AFX_MODULE_STATE.h"
#include "CDocument.h"
#include "CMVEditorObject.h"
#include "CMVReport.h"
#include "CMVStorageFileModel.h"
#include "CMVUIExtension.h"

#include <QString>

namespace
{
std::string Text(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

std::string Hex(HRESULT value)
{
    // Printed as unsigned, so a negative value shows all its bits, e.g. -1 as "ffffffff".
    return QString::number(static_cast<std::uint32_t>(value), 16).toStdString();
}

// The host's editor object: its display text names the editor.
class RecordingEditorObject : public CMVEditorObject
{
public:
    explicit RecordingEditorObject(const CMVString& editor) : m_editor(editor) {}
    CMVString GetDisplayText(const CMVString& path, CFrameWnd* frame) override
    {
        // E.g. the path "object" with the editor "Shaft" gives "object (Shaft)", as seen in the
        // AttachDocument lines.
        return path + L" (" + m_editor + L")";
    }

private:
    CMVString m_editor;
};

class RecordingEditor : public CMVEditor
{
public:
    using CMVEditor::CMVEditor;
    std::unique_ptr<CMVEditorObject> CreateEditorObject() const override
    {
        // Records which editor made the object, then names that editor in the object it returns.
        RecordingHost::Current().Record("CreateEditorObject " + Text(GetName()));
        return std::make_unique<RecordingEditorObject>(GetName());
    }
};

class RecordingFileModel : public CMVStorageFileModel
{
public:
    CMVString OpenFileDialog(CFrameWnd* frame, const CMVString& name, DWORD dialog, DWORD flags,
                             int kinds, const CMVString& filter) override
    {
        RecordingHost& host = RecordingHost::Current();
        // Records whether the frame is the host's (1 or 0) and the flags in hex; the path returned
        // is whatever the host's dialogPath holds.
        host.Record("OpenFileDialog frame=" + std::to_string(frame == &host.frame) + " name=" +
                    Text(name) + " " + std::to_string(dialog) + " " + Hex(flags) + " " +
                    std::to_string(kinds) + " " + Text(filter));
        return host.dialogPath;
    }
    BOOL AfterFileDialog(CFrameWnd* frame, const CMVString& path) override
    {
        RecordingHost& host = RecordingHost::Current();
        host.Record("AfterFileDialog " + Text(path));
        // The host's afterDialogResult decides what the caller sees.
        return host.afterDialogResult;
    }
    void OnPathChanged(CFrameWnd* frame, const CMVString& oldPath) override
    {
        RecordingHost::Current().Record("OnPathChanged " + Text(oldPath));
    }
    ~RecordingFileModel() override { RecordingHost::Current().Record("delete file model"); }
};

class RecordingBackupExtension : public CMVUIExtension
{
public:
    HRESULT Init(CFrameWnd* frame, LPARAM reserved) override
    {
        RecordingHost& host = RecordingHost::Current();
        host.Record("extension Init frame=" + std::to_string(frame == &host.frame) + " " +
                    std::to_string(reserved));
        return S_OK;
    }
    HRESULT Release() override
    {
        RecordingHost::Current().Record("extension Release");
        return S_OK;
    }
    HRESULT MergeMenu(CMenu*) override { return S_OK; }
    HRESULT OnEvent(int event) override
    {
        RecordingHost& host = RecordingHost::Current();
        host.Record("extension OnEvent " + std::to_string(event));
        // The recorded event number is the one the mv:B link test checks; the result is taken from
        // the host's backupResult.
        return host.backupResult;
    }
    HRESULT SetFlag(UINT) override { return S_OK; }
    HRESULT Activate() override { return S_OK; }
    HRESULT CanClose() override { return 1; }
    ~RecordingBackupExtension() override { RecordingHost::Current().Record("delete extension"); }
};

// The host's classes by the names the report module asks for; none while
// the host is told not to have them.
CObject* CreateFileModel()
{
    // While the flag is off the factory returns nullptr, so the module finds no object of that
    // class.
    return RecordingHost::Current().hasFileModel ? new RecordingFileModel : nullptr;
}

CObject* CreateBackupExtension()
{
    return RecordingHost::Current().hasBackupExtension ? new RecordingBackupExtension : nullptr;
}

// Each record gives the class name the module asks for, the object size, a factory and the base
// class, so an object can be created from the name.
CRuntimeClass fileModelClass = {"CMVStorageFileModel", sizeof(RecordingFileModel), 0xFFFF,
                                CreateFileModel, RUNTIME_CLASS(CMVStorageFileModel), nullptr};
// Registers the record during static initialisation, before any test looks the name up.
const AFX_CLASSINIT fileModelInit(&fileModelClass);
CRuntimeClass backupClass = {"CUIExtensionStorageBackup", sizeof(RecordingBackupExtension), 0xFFFF,
                             CreateBackupExtension, RUNTIME_CLASS(CMVUIExtension), nullptr};
const AFX_CLASSINIT backupInit(&backupClass);
} // namespace

// A document class of the host's editors.
class CHostTestDocument : public CDocument
{
    // Declared serial, so the document can be created from its runtime class.
    DECLARE_SERIAL(CHostTestDocument)

public:
    void OnCloseDocument() override
    {
        // Recorded before the base close, so the line comes ahead of anything the base close
        // causes.
        RecordingHost::Current().Record("close " + RecordingHost::Current().NameOf(this));
        CDocument::OnCloseDocument();
    }
    ~CHostTestDocument() override
    {
        RecordingHost::Current().Record("delete " + RecordingHost::Current().NameOf(this));
        // Forgotten so that a later document at the same address gets a fresh name rather than
        // this one's.
        RecordingHost::Current().Forget(this);
    }
};
IMPLEMENT_SERIAL(CHostTestDocument, CDocument, 1)

// A report class of the host's editors: it records each operation and
// answers a value of its own for each.
class CHostTestReport : public CMVReport
{
    DECLARE_SERIAL(CHostTestReport)

public:
    CHostTestReport() { RecordingHost::Current().Record("new report"); }
    ~CHostTestReport() override { RecordingHost::Current().Record("delete report"); }

    HRESULT WriteReport(CDocument* document, CMVString& html, DWORD flags) override
    {
        const std::string name = RecordingHost::Current().NameOf(document);
        RecordingHost::Current().Record("report 1 " + name + " " + std::to_string(flags));
        // Appends the document's name as a paragraph, e.g. "<p>report</p>".
        html += QString::fromStdString("<p>" + name + "</p>").toStdWString();
        return S_OK;
    }
    HRESULT GetPageCount(LONG* pages) override
    {
        RecordingHost::Current().Record("report 2");
        *pages = 3;
        // From GetPageCount on, each operation returns ten times the number in its line, e.g.
        // "report 3" returns 30, so a test can tell whose result was passed on.
        return 20;
    }
    HRESULT DrawPage(LPVOID, LONG page, LONG width, LONG height) override
    {
        RecordingHost::Current().Record("report 3 " + std::to_string(page) + " " +
                                        std::to_string(width) + " " + std::to_string(height));
        return 30;
    }
    HRESULT BeginPrinting(LPVOID, LONG first, LONG last) override
    {
        RecordingHost::Current().Record("report 4 " + std::to_string(first) + " " +
                                        std::to_string(last));
        return 40;
    }
    HRESULT EndPrinting(LPVOID, DWORD flags) override
    {
        RecordingHost::Current().Record("report 5 " + std::to_string(flags));
        return 50;
    }
    HRESULT CanPrintPage(LONG page, DWORD flags) override
    {
        RecordingHost::Current().Record("report 6 " + std::to_string(page) + " " +
                                        std::to_string(flags));
        return 60;
    }
};
IMPLEMENT_SERIAL(CHostTestReport, CMVReport, 1)

BOOL RecordingFrame::Print(DWORD flags, int page)
{
    // Records the call and reports success without running the base print.
    RecordingHost::Current().Record("frame Print " + std::to_string(flags) + " " +
                                    std::to_string(page));
    return TRUE;
}

BOOL RecordingFrame::PrintPreview(DWORD flags, int page)
{
    RecordingHost::Current().Record("frame PrintPreview " + std::to_string(flags) + " " +
                                    std::to_string(page));
    return TRUE;
}

void RecordingFrame::EnableDocking(DWORD sides)
{
    // The sides are recorded in hex, e.g. 0xF000 as "f000", then passed to the base.
    RecordingHost::Current().Record("frame EnableDocking " +
                                    QString::number(sides, 16).toStdString());
    CMVFrameWnd::EnableDocking(sides);
}

void RecordingFrame::DockControlBar(CWnd* bar, UINT dockBarId, const RECT* rect)
{
    // "none" when no rectangle is given; the bar is docked by the base afterwards.
    RecordingHost::Current().Record("frame DockControlBar " + std::to_string(dockBarId) + " " +
                                    (rect ? "rect" : "none"));
    CMVFrameWnd::DockControlBar(bar, dockBarId, rect);
}

RecordingHost::RecordingHost()
{
    // The host's own view is active in its frame for the host's lifetime, and the destructor
    // clears it again.
    frame.SetActiveView(&view);
}

RecordingHost::~RecordingHost()
{
    frame.SetActiveView(nullptr);
}

RecordingHost& RecordingHost::Current()
{
    // Requires the app object to be a RecordingHost, since the cast result is dereferenced.
    return *dynamic_cast<RecordingHost*>(AfxGetApp());
}

void RecordingHost::AddEditor(const wchar_t* name, const wchar_t* extension,
                              const wchar_t* documentClass,
                              std::vector<const wchar_t*> reportClasses)
{
    auto editor = std::make_unique<RecordingEditor>(name, extension);
    // A null document class adds none; report classes are added in the order given.
    if (documentClass)
        editor->GetDocumentClasses().Add(CMVClass(documentClass));
    for (const wchar_t* reportClass : reportClasses)
        editor->GetReportClasses().Add(CMVClass(reportClass));
    editors.Add(std::move(editor));
}

void RecordingHost::Name(const CDocument* document, const std::string& name)
{
    m_names[document] = name;
}

std::string RecordingHost::NameOf(const CDocument* document)
{
    // A null document is "none"; an unknown one is named "inner1", "inner2" and so on, and the
    // counter keeps rising after Forget.
    if (!document)
        return "none";
    const auto found = m_names.find(document);
    if (found != m_names.end())
        return found->second;
    return m_names[document] = "inner" + std::to_string(++m_innerDocuments);
}

void RecordingHost::Forget(const CDocument* document)
{
    m_names.erase(document);
}

void RecordingHost::Record(const std::string& line)
{
    calls.push_back(line);
}

void RecordingHost::Show(CDocument& document)
{
    // Adds the host's own view to the document.
    document.AddView(&view);
}

CMVString RecordingHost::GetDocumentUIName(CDocument* document)
{
    // The same UI name for every document.
    return L"Scrivant";
}

int RecordingHost::ShowMessage(const CMVString& text, UINT type)
{
    Record("message " + Text(text));
    // Answers 0 for any message type.
    return 0;
}

HRESULT RecordingHost::SaveDocument(const wchar_t* path, CDocument* document)
{
    Record("SaveDocument " + Text(path) + " " + NameOf(document));
    // The result comes from the host's saveResult.
    return saveResult;
}

CMVUIService* RecordingHost::GetUIService(CFrameWnd* frame)
{
    Record("GetUIService frame=" + std::to_string(frame == &this->frame));
    // The host is its own UI service, for any frame.
    return this;
}

HRESULT RecordingHost::Update(int what, const CMVString& text)
{
    Record("UIService Update " + std::to_string(what) + " \"" + Text(text) + "\"");
    return S_OK;
}

void RecordingHost::AddDocument(CDocument* document)
{
    Record("AddDocument " + NameOf(document));
}

void RecordingHost::AttachDocument(CDocument* document, CMVEditorObject* editorObject, BOOL attach)
{
    // The editor object's display text for the path "object", or "none" when there is no object.
    const std::string object =
        editorObject ? Text(editorObject->GetDisplayText(L"object", nullptr)) : "none";
    Record("AttachDocument " + NameOf(document) + " " + object + " " + std::to_string(attach));
}

int RecordingHost::GetDocumentIndex(CDocument* document)
{
    Record("GetDocumentIndex " + NameOf(document));
    // A fixed index of 7 for any document.
    return 7;
}

void RecordingHost::SetDocumentIndex(CDocument* document, int index)
{
    Record("SetDocumentIndex " + NameOf(document) + " " + std::to_string(index));
}

HRESULT RecordingHost::OpenDocumentFile(const wchar_t* path, CDocument* document, DWORD flags)
{
    // The path is set before recording, so the document keeps it even when openResult is a
    // failure.
    document->SetPathName(path);
    Record("OpenDocumentFile " + Text(path) + " " + NameOf(document) + " " + std::to_string(flags));
    return openResult;
}

void RecordingHost::OnDocumentOpened(CDocument* document, const wchar_t* path, BOOL failed)
{
    Record("registry opened " + NameOf(document));
}

void RecordingHost::OnDocumentSaved(CDocument* document, const wchar_t* path)
{
    Record("registry saved " + NameOf(document) + " " + Text(path));
}

void RecordingHost::OnDocumentNew(CDocument* document, const wchar_t* path)
{
    Record("registry new " + NameOf(document) + " " + Text(path));
}

void RecordingHost::OnDocumentClosed(CDocument* document, const wchar_t* path)
{
    Record("registry closed " + NameOf(document) + " " + Text(path));
}
