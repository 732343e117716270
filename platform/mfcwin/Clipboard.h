#pragma once

#include "WindowsTypes.h"

class CBitmap;

// The clipboard format of a bitmap.
inline constexpr UINT CF_BITMAP = 2;

// The system clipboard, open for one window at a time, on the user-interface
// thread. Opening fails while it is open already or when the process has no
// GUI application.
BOOL OpenClipboard(HWND owner);
// Only while open.
BOOL EmptyClipboard();
// Puts a CF_BITMAP on the open clipboard; the clipboard takes the bitmap's
// picture over and leaves the bitmap null. Fails for other formats, a null
// bitmap or a closed clipboard.
BOOL SetClipboardData(UINT format, CBitmap* bitmap);
BOOL CloseClipboard();
