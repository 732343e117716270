#pragma once

#include "WindowsTypes.h"

#include <functional>
#include <string>

// What the shell's folder dialog is asked.
struct BROWSEINFO
{
    HWND hwndOwner;       // null for a dialog without owner
    std::wstring lpszTitle;
    // The folder selected when the dialog opens; empty for the current
    // directory. The current directory itself never changes.
    std::wstring initialFolder;

    bool operator==(const BROWSEINFO&) const = default;
};

// Chooses a folder in the user's place: its path, or an empty text to cancel.
using AfxFolderDialogResponder = std::function<std::wstring(const BROWSEINFO&)>;

// The shell's folder dialog, opened on the initial folder: the path of the
// folder chosen, without a trailing separator (but "/" itself), or an empty
// text when the user cancels. Nothing is left for the caller to free. While a
// responder is set, the responder chooses and no window shows.
std::wstring SHBrowseForFolder(const BROWSEINFO& info);

// An empty responder shows the real dialog again.
void AfxSetFolderDialogResponder(AfxFolderDialogResponder responder);
