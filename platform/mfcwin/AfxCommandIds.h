#pragma once

#include "WindowsTypes.h"

// The standard command and window ids, with their MFC values.
inline constexpr UINT ID_FILE_PRINT = 0xE107;      // 57607
inline constexpr UINT ID_APP_ABOUT = 0xE140;       // 57664
inline constexpr UINT ID_APP_EXIT = 0xE141;        // 57665
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800;    // 59392
inline constexpr UINT ID_VIEW_STATUS_BAR = 0xE801; // 59393
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900; // 59648, the view of a frame
inline constexpr UINT ID_SEPARATOR = 0;            // the status bar's message pane
