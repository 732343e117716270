/*
 * Maps each command id to its status-bar prompt and tooltip, held as one wide string with a
 * newline between the two parts. The lookup returns that whole string as a QString. It searches a
 * small constant table from its first entry to its last.
 */
#include "VistrelPrompts.h"

#include "VistrelCommands.h"

namespace
{
using namespace VistrelCommand;

// "prompt\ntooltip" of each command.
const AFX_STRING_RESOURCE prompts[] = {
    {SaveLcd, L"Saves the LCD picture to a file.\nSave LCD"},
    {SaveDevice, L"Saves the picture of the whole device to a file.\nSave device"},
    {Print, L"Prints the picture of the whole device.\nPrint"},
    {Exit, L"Quits the application.\nExit"},
    {CopyLcd, L"Copies the LCD picture to the clipboard.\nCopy LCD"},
    {CopyDevice, L"Copies the picture of the whole device to the clipboard.\nCopy device"},
    {FullScreen, L"Shows the device on the whole screen.\nFull screen"},
    {ViewToolBar, L"Shows or hides the toolbar.\nToggle toolbar"},
    {ViewStatusBar, L"Shows or hides the status bar.\nToggle status bar"},
    {LogWindow, L"Shows or hides the log window.\nLog window"},
    {Pause, L"Switches pause mode of view.\nSwitches pause mode"},
    {ViewNormal, L"Shows the whole device.\nNormal"},
    {ViewZoomed, L"Shows a large LCD beside the keyboard.\nZoomed with keyboard"},
    {ViewLcdOnly, L"Shows the LCD alone.\nLCD only"},
    {Configuration, L"Changes the screenshot, background and custom LCD settings.\nConfiguration"},
    {Reconnect, L"Opens the connection to the device again.\nReconnect"},
    {HelpContents, L"Opens the help contents.\nHelp"},
    {HomePage, L"Opens the home page of QUORVANE Alignment.\nHome page"},
    {About, L"Shows the program's version.\nAbout"},
};
} // namespace

QString VistrelCommandPrompt(UINT id)
{
    // The first entry with a matching id wins, so a repeated id would hide the later entry. Ids
    // absent from the table, such as the 0 of popups and separators, fall through to the end.
    for (const AFX_STRING_RESOURCE& entry : prompts)
    {
        if (entry.nID == id)
            return QString::fromWCharArray(entry.lpszText);
    }
    // A null QString, not merely an empty one, tells the caller that the command has no prompt.
    return QString();
}
