#pragma once

#include "AfxCommandIds.h"
#include "WinMessages.h"

// The viewer's command ids (menu 128, toolbar 186) and private messages.
namespace VistrelCommand
{
enum : UINT
{
    CopyLcd = 32771,
    CopyDevice = 32772,
    FullScreen = 32777,
    Configuration = 32778,
    HelpContents = 32780,
    Reconnect = 32789,
    LogWindow = 32792,
    SaveLcd = 32806,
    SaveDevice = 32807,
    Pause = 32817,
    ViewNormal = 32818,
    ViewLcdOnly = 32820,
    ViewZoomed = 32822,
    HomePage = 32823,
    Print = ID_FILE_PRINT,
    Exit = ID_APP_EXIT,
    About = ID_APP_ABOUT,
    ViewToolBar = ID_VIEW_TOOLBAR,
    ViewStatusBar = ID_VIEW_STATUS_BAR,
};
} // namespace VistrelCommand

// The viewer's resource ids.
namespace VistrelResource
{
enum : UINT
{
    MainFrame = 128,  // menu, icon and title string of the main window
    ToolBar = 186,
    LogDialog = 139,
    FullScreenDialog = 131,
};
} // namespace VistrelResource

// The viewer's private messages.
namespace VistrelMessage
{
enum : UINT
{
    ReconnectRequest = WM_USER + 7,   // to the main frame: the receiver ended for lack of data
    CloseFullScreen = WM_USER + 110,  // to the full-screen window
    LogWindowClosed = WM_USER + 120,  // to the main frame
};
} // namespace VistrelMessage
