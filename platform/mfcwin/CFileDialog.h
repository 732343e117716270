#pragma once

#include "WindowsTypes.h"

#include <functional>
#include <string>

class CWnd;

// The file must exist (an open dialog accepts no new name).
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;

// What a file dialog is asked.
struct OPENFILENAME
{
    HWND hwndOwner;          // null for a dialog without owner
    std::wstring lpstrFilter; // "description|patterns|...|" as given
    DWORD Flags;
    bool openDialog;

    bool operator==(const OPENFILENAME&) const = default;
};

// Chooses a file in the user's place: its path, or an empty text to cancel.
using AfxFileDialogResponder = std::function<std::wstring(const OPENFILENAME&)>;

// The file-open (or save-as) dialog. The filter holds pairs of a description
// and its patterns, each followed by "|" and the whole by a second "|"; the
// patterns of one pair are separated by ";". While a responder is set, the
// responder chooses and no window shows.
class CFileDialog
{
public:
    explicit CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt = nullptr,
                         const wchar_t* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY, const wchar_t* filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK with a path chosen (an existing file under OFN_FILEMUSTEXIST),
    // otherwise IDCANCEL.
    int DoModal();
    std::wstring GetPathName() const { return m_path; }

    OPENFILENAME m_ofn;

private:
    std::wstring m_fileName;
    std::wstring m_path;
};

// An empty responder shows the real dialog again.
void AfxSetFileDialogResponder(AfxFileDialogResponder responder);

// The filter in Qt's form: "description (patterns)" entries joined by ";;".
std::wstring AfxQtFileFilter(const std::wstring& filter);
