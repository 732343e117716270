/*
 * Describes the main window's menu and toolbar as constant tables and registers both with the
 * window library under resources 128 and 186. The menu is one flat list read in order: each
 * MF_POPUP entry with id 0 names a top-level menu and is followed by the entries under it.
 * Separators carry neither id nor text.
 */
#include "VistrelMenus.h"

#include "AfxMenuResource.h"
#include "VistrelCommands.h"

#include <iterator>

namespace
{
using namespace VistrelCommand;

// Log window and Normal are the only entries that start checked; Normal, Zoomed With Keyboard and
// LCD Only are the three view modes.
const AFX_MENU_ITEM mainMenu[] = {
    {0, L"&File", MF_POPUP},
    {SaveLcd, L"Save L&CD", 0},
    {SaveDevice, L"Save d&evice", 0},
    {0, nullptr, MF_SEPARATOR},
    {Print, L"Print...", 0},
    {0, nullptr, MF_SEPARATOR},
    {Exit, L"E&xit", 0},
    {0, L"&Edit", MF_POPUP},
    // The shortcut runs the command, as the label says.
    {CopyLcd, L"Copy &LCD\tCtrl+C", 0},
    {CopyDevice, L"Copy &device", 0},
    {0, L"&View", MF_POPUP},
    {FullScreen, L"&Full screen", 0},
    {0, nullptr, MF_SEPARATOR},
    {ViewToolBar, L"&Toolbar", 0},
    {ViewStatusBar, L"&Status Bar", 0},
    {LogWindow, L"Log window", MF_CHECKED},
    {0, nullptr, MF_SEPARATOR},
    {Pause, L"&Pause", 0},
    {0, nullptr, MF_SEPARATOR},
    {ViewNormal, L"&Normal", MF_CHECKED},
    {ViewZoomed, L"Zoomed With Keyboard", 0},
    {ViewLcdOnly, L"LCD Only", 0},
    {0, L"&Options", MF_POPUP},
    {Configuration, L"&Configuration", 0},
    {Reconnect, L"&Reconnect", 0},
    {0, L"&Help", MF_POPUP},
    {HelpContents, L"&Contents", 0},
    // No address is known for it: without a handler it stays disabled.
    {HomePage, L"&QUORVANE Alignment Home Page", 0},
    {0, nullptr, MF_SEPARATOR},
    {About, L"&About QUORVANE remote Vistrel...", 0},
};

// A single entry: the main frame's resource id, the item array and its count, which std::size
// keeps in step with the array.
const AFX_MENU_RESOURCE menus[] = {
    {VistrelResource::MainFrame, mainMenu, std::size(mainMenu)},
};

// Every button id here also appears in the menu, so a button and its menu entry send the same
// command.
const UINT toolBarButtons[] = {FullScreen, CopyDevice, CopyLcd, SaveDevice, SaveLcd, Reconnect, Configuration};

const AFX_TOOLBAR_RESOURCE toolBars[] = {
    {VistrelResource::ToolBar, toolBarButtons, std::size(toolBarButtons)},
};
} // namespace

void RegisterVistrelMenus()
{
    // Both tables have static storage, so the pointers passed here stay valid for the whole run of
    // the program.
    AfxRegisterMenuResources(menus, std::size(menus));
    AfxRegisterToolBarResources(toolBars, std::size(toolBars));
}
