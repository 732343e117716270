#pragma once

#include "WindowsTypes.h"

#include <functional>
#include <string>

// Message-box buttons and icons beyond those of WindowsTypes.h.
inline constexpr UINT MB_OK = 0;
inline constexpr UINT MB_YESNO = 4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;

// What a message box shows.
struct AFX_MESSAGE_BOX
{
    std::wstring text;
    std::wstring caption; // the application's name
    UINT type;            // buttons | icon

    bool operator==(const AFX_MESSAGE_BOX&) const = default;
};

// Answers a message box in the user's place (IDOK, IDCANCEL, IDYES, IDNO).
using AfxMessageBoxResponder = std::function<int(const AFX_MESSAGE_BOX&)>;

// Shows `text` modally with the buttons and icon of `type`, captioned with the
// application's name, over the active window; answers the button chosen.
// While a responder is set, the responder answers and no window shows.
int AfxMessageBox(const std::wstring& text, UINT type = MB_OK, UINT helpId = 0);

// The same with a caption of the caller's, over `owner` (null: the active
// window).
int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// An empty responder shows real message boxes again.
void AfxSetMessageBoxResponder(AfxMessageBoxResponder responder);
