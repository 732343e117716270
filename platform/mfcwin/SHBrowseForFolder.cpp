/*
 * Chooses a folder through the set responder, or through Qt's folder dialog when none is set; the
 * responder lives in one function-local static that AfxSetFolderDialogResponder replaces.
 */
#include "SHBrowseForFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

namespace {

AfxFolderDialogResponder& Responder()
{
    static AfxFolderDialogResponder responder;
    return responder;
}

std::wstring Show(const BROWSEINFO& info)
{
    // The owner HWND is cast to a QWidget pointer, so it must be one or null.
    const QString folder = QFileDialog::getExistingDirectory(
        static_cast<QWidget*>(info.hwndOwner), QString::fromStdWString(info.lpszTitle),
        info.initialFolder.empty() ? QDir::currentPath()
                                   : QString::fromStdWString(info.initialFolder));
    // cleanPath drops a trailing separator, so "/data/" becomes "/data".
    return folder.isEmpty() ? std::wstring() : QDir::cleanPath(folder).toStdWString();
}

}

std::wstring SHBrowseForFolder(const BROWSEINFO& info)
{
    const AfxFolderDialogResponder& responder = Responder();
    return responder ? responder(info) : Show(info);
}

void AfxSetFolderDialogResponder(AfxFolderDialogResponder responder)
{
    Responder() = std::move(responder);
}
