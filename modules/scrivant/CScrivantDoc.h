#pragma once

#include "CMVDocEx.h"
#include "CMVPropertiesChangeListener.h"
#include "CMVString.h"
#include "CUIExtensionHolder.h"

#include <memory>

class CMVApp;
class CMVEditorObject;
class CMVStorageFileModel;

namespace Diagnostics
{
class CSwitch;
}

// The report module's document. It reads no file itself: it opens a file in
// the document of the first host editor of the file's type that has a
// report, keeps that inner document and the editor's object, and carries the
// welcome page's commands (open for a report, backup, print, preview).
class CScrivantDoc : public CMVDocEx, public CMVPropertiesChangeListener
{
    DECLARE_SERIAL(CScrivantDoc)

public:
    CScrivantDoc();
    // Empties the document first, so that the inner document and the
    // editor object go with it even when it was never closed.
    ~CScrivantDoc() override;

    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnSaveDocument(const wchar_t* path) override;
    void OnCloseDocument() override;
    void Serialize(CArchive& archive) override;

    // Opens the file in the first editor of its type with a report. True
    // exactly when the host opened it; any other answer of the host leaves
    // the document empty. Nothing changes when no editor can take the file.
    bool OpenWithReport(const CMVString& path);
    // Copies the precision settings of `from` that exist to `to`.
    void CopyPrecisionSettings(const CMVString& from, const CMVString& to);
    bool HasReport() const;
    int GetEditorIndex() const;
    CDocument* GetInnerDocument() const;
    CMVString GetReportTitle() const;
    void SetLastStorage(const CMVString& storage);
    // Posts the print-preview command to the parent frame.
    void PostPrintPreview();
    // The open dialog's filter of the formats some editor with a report opens.
    CMVString GetReportFileFilter() const;

    static Diagnostics::CSwitch& GetTraceSwitch();

    void OnFileBackup();
    void OnFileOpen();
    void OnFilePrint();
    void OnFilePrintPreview();

private:
    // Runs the frame's print or preview with this document attached to the
    // editor object.
    void PrintThroughFrame(BOOL (CFrameWnd::*print)(DWORD, int));
    // Closes the inner document and forgets the editor.
    void CloseReport();
    CMVStorageFileModel* GetStorageFileModel() const;

    int m_editorIndex = -1;
    std::unique_ptr<CMVEditorObject> m_editorObject;
    std::unique_ptr<CDocument> m_innerDocument;
    std::unique_ptr<CObject> m_fileModel;
    CUIExtensionHolder m_backupExtension;
    CMVString m_lastStorage;
};
