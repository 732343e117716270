#pragma once

#include "AfxStringResource.h"

#include <QString>

// The viewer's string-table ids, one table for every text it shows or logs.
namespace VistrelString
{
enum : UINT
{
    ChooseReconnect = 61208,       // after three failed tries to open
    ScreenshotsReceiving = 61206,  // the first data of a receiver run
    CannotOpen = 61213,            // one try to open failed
    TryingToOpen = 61215,
    Opened = 61216,
    CheckCable = 61234,            // no free device of the kind
    StartOnDevice = 61235,         // older firmware must be started by hand
    InstallDriver = 61236,         // the USB library is missing
    LibraryNotLoaded = 61250,      // which library, and the loader's reason
    BroughtForward = 61251,        // a second start found the first
    RunningElsewhere = 61252,      // a second start could not reach the first
    FirmwareTooOld = 61239,        // version below 1
    FirmwareTooNew = 61240,        // version above 2
    OtherApplication = 61241,      // another program may hold the device
    WaitingForData = 61245,
    SaveFailed = 61237,            // a screenshot file was not written
    OverwriteFile = 61238,         // a screenshot file exists already
    ChooseScreenshotFolder = 61248,
    SelectBackground = 61247,      // OK in the configuration without a background
    BitmapFilter = 61249,          // the file dialog's filter of pictures
    Title = 128,                   // the main window's title
    AppTitle = 57344,              // the application's name
    HelpFile = 61243,
    OtherProgramRuns = 61244,      // the desktop alignment program holds the device
    LowColourDepth = 61230,
    PauseSuffix = 61246,           // after the title while paused
};
} // namespace VistrelString

// The viewer's English string table.
const AFX_STRING_TABLE* VistrelStringTable();

// The text of that id in the viewer's table; a null string for an id it
// does not hold.
QString LoadVistrelString(UINT id);
