/*
 * Runs the new, open and save steps of a device document in a fixed order around the subclass's
 * virtual hooks. The host application's file model and document registry are used when they exist
 * and are skipped outside a host. Each document holds a module lock for its lifetime.
 */
#include "CDeviceDocument.h"

#include "AFX_MODULE_STATE.h"
#include "CBObject.h"
#include "CMVApp.h"
#include "CMVDocumentRegistry.h"
#include "CMVFileModel.h"
#include "CMVModuleInstance.h"
#include "CTraceLine.h"

#include <QString>

IMPLEMENT_DYNAMIC(CDeviceDocument, CDocument)

namespace
{
// The host application; null in a process without one.
CMVApp* HostApp()
{
    // Null when the running application is not a CMVApp.
    return dynamic_cast<CMVApp*>(AfxGetApp());
}

CMVFileModel* FileModel(CDocument* document)
{
    CMVApp* application = HostApp();
    return application ? application->GetFileModel(document) : nullptr;
}

CMVDocumentRegistry* Registry()
{
    CMVApp* application = HostApp();
    return application ? application->GetDocumentRegistry() : nullptr;
}
} // namespace

CDeviceDocument::CDeviceDocument()
{
    GetModuleInstance()->Lock();
}

CDeviceDocument::~CDeviceDocument()
{
    GetModuleInstance()->Unlock();
}

CMVFileModel* CDeviceDocument::GetFileModel()
{
    return FileModel(this);
}

// The root is replaced before the base empties the rest.
void CDeviceDocument::DeleteContents()
{
    ResetRoot();
    CDocument::DeleteContents();
}

BOOL CDeviceDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    DeleteContents();
    // After the contents went, which may take the settings with them.
    RequireSettings();
    // A subclass whose new documents hold no root skips StartRoot, but RootReady still runs.
    if (NewHoldsRoot())
        StartRoot();
    SetModifiedFlag(FALSE);
    RootReady();
    if (CMVDocumentRegistry* registry = Registry())
        registry->OnDocumentNew(this, GetPathName().c_str());
    return TRUE;
}

BOOL CDeviceDocument::OnOpenDocument(const wchar_t* pathName)
{
    // A null path becomes an empty string, so the base, QString and the registry always get a
    // valid pointer.
    const wchar_t* path = pathName ? pathName : L"";
    CMVFileModel* file = FileModel(this);
    // Asked before the base, which marks the document unmodified.
    const BOOL replacesUnsaved = IsModified();
    // A missing file model stops the open only when the subclass needs one. Either failure returns
    // before anything is emptied.
    if ((!file && NeedsFileModel()) || !CDocument::OnOpenDocument(path))
        return FALSE;
    if (replacesUnsaved)
        CTraceLine::Write(GetTraceSwitch(), CTraceLine::Warning,
                          L"OnOpenDocument replaces an unsaved document.");
    DeleteContents();
    // Set before loading, so a failed load leaves the document modified.
    SetModifiedFlag(TRUE);
    RequireSettings();
    StartRoot();
    CMVDocumentRegistry* registry = Registry();
    if (!GetRoot() || !GetRoot()->Load(QString::fromWCharArray(path)))
    {
        // Failed loads reach the registry with the failure flag TRUE, and only when DropFailedLoad
        // agrees.
        if (DropFailedLoad() && registry)
            registry->OnDocumentOpened(this, path, TRUE);
        return FALSE;
    }
    // The header fills the file's properties before RootReady and the file's AfterOpen see the
    // document.
    if (file)
        CopyHeaderToProperties(file->GetProperties());
    RootReady();
    if (file)
        file->AfterOpen(path);
    SetModifiedFlag(FALSE);
    if (registry)
        registry->OnDocumentOpened(this, path, FALSE);
    CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Info,
                               L"%s: %s: %s: File \"%s\" opened succesfully.\n", path);
    return TRUE;
}

// Order: settings, then the file's BeforeSave, then the properties into the header, then the
// root's own save. The modified flag is cleared only after the root saved.
BOOL CDeviceDocument::OnSaveDocument(const wchar_t* pathName)
{
    const wchar_t* path = pathName ? pathName : L"";
    RequireSettings();
    CMVFileModel* file = FileModel(this);
    if ((!file && NeedsFileModel()) || !GetRoot())
        return FALSE;
    try
    {
        if (file)
        {
            file->BeforeSave(path);
            CopyPropertiesToHeader(file->GetProperties());
        }
        if (!GetRoot()->Save(QString::fromWCharArray(path)))
            return FALSE;
        SetModifiedFlag(FALSE);
    }
    catch (...)
    {
        CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Error,
                                   L"%s: %s: %s: EXCEPTION: While saving file \"%s\".\n", path);
        return FALSE;
    }
    // The registry hears only of saves that succeeded.
    if (CMVDocumentRegistry* registry = Registry())
        registry->OnDocumentSaved(this, path);
    return TRUE;
}
