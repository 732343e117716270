#pragma once

#include "CMVString.h"
#include "CObject.h"

class CFrameWnd;

// The host's model of the files of its storages (the connected devices and
// the backups), which documents create by name ("Carrowby.CMVStorageFileModel")
// for their open dialog. The host registers its own class of that name;
// the base answers as a host that has no storages.
class CMVStorageFileModel : public CObject
{
    DECLARE_DYNAMIC(CMVStorageFileModel)

public:
    CMVStorageFileModel() = default;

    // The file the user chose in the storages' open dialog; empty when none.
    // `name`, `dialog`, `flags`, `kinds` and `filter` (a CMVFileFilter's
    // string) shape the dialog.
    virtual CMVString OpenFileDialog(CFrameWnd* frame, const CMVString& name, DWORD dialog,
                                     DWORD flags, int kinds, const CMVString& filter);
    // The dialog's follow-up for the chosen file; TRUE when it succeeded.
    virtual BOOL AfterFileDialog(CFrameWnd* frame, const CMVString& path);
    // A document's file was saved under a new name; `oldPath` is the name
    // it had.
    virtual void OnPathChanged(CFrameWnd* frame, const CMVString& oldPath);
};
