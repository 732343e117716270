/*
 * Answers as a host without storages: the open dialog chooses no file, its follow-up fails and a
 * path change is ignored.
 */
#include "CMVStorageFileModel.h"

IMPLEMENT_DYNAMIC(CMVStorageFileModel, CObject)

CMVString CMVStorageFileModel::OpenFileDialog(CFrameWnd* frame, const CMVString& name,
                                              DWORD dialog, DWORD flags, int kinds,
                                              const CMVString& filter)
{
    // An empty path tells the caller that no file was chosen.
    return {};
}

BOOL CMVStorageFileModel::AfterFileDialog(CFrameWnd* frame, const CMVString& path)
{
    return FALSE;
}

void CMVStorageFileModel::OnPathChanged(CFrameWnd* frame, const CMVString& oldPath) {}
