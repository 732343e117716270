/*
 * Holds the viewer's English texts in one constexpr table of id and wide string, checked at
 * compile time for repeated ids. VistrelStringTable gives the whole table to the window library,
 * while LoadVistrelString looks up a single text in the same array. Some texts carry %1 and %2
 * placeholders that callers fill in. BitmapFilter keeps the pipe-separated form of a file dialog
 * filter, ended by a double pipe.
 */
#include "VistrelStrings.h"

#include <iterator>

namespace
{
using namespace VistrelString;

// Title and AppTitle hold the same text under different ids; only the ids must differ. For
// LoadVistrelString the order of entries does not matter, since it matches by id alone.
constexpr AFX_STRING_RESOURCE strings[] = {
    {ScreenshotsReceiving, L"Screenshots receiving..."},
    {ChooseReconnect, L"Choose Options->Reconnect from the menu."},
    {CannotOpen, L"Cannot open USB connection."},
    {TryingToOpen, L"Trying to open USB connection..."},
    {Opened, L"USB connection opened successfully."},
    {CheckCable, L"Make sure that QUORVANE device is connected to the PC using the USB cable."},
    {StartOnDevice, L"In case of older firmware version, please start Vistrel on device. "
                    L"Otherwise communication should start shortly..."},
    {InstallDriver, L"Did you install USB driver for QUORVANE devices?"},
    {LibraryNotLoaded, L"The USB library %1 could not be loaded: %2"},
    {BroughtForward, L"vistrel: QUORVANE remote Vistrel is running already (%1); its window "
                     L"was brought to the front."},
    {RunningElsewhere, L"vistrel: QUORVANE remote Vistrel is running already (%1) but does "
                       L"not answer."},
    {FirmwareTooOld, L"Version of Vistrel is later than firmware. Please check for updates."},
    {FirmwareTooNew, L"Version of Vistrel is earlier than firmware. Please check for updates."},
    {OtherApplication, L"Make sure that QUORVANE device is not communicating with other "
                       L"QUORVANE application."},
    {WaitingForData, L"Waiting for data coming from device..."},
    {SaveFailed, L"Failed to save image. Please check destination path."},
    {OverwriteFile, L"Destination file already exist. Do you want to overwrite it?"},
    {ChooseScreenshotFolder, L"Select screenshot destination folder:"},
    {SelectBackground, L"Please select file or select default background bitmap."},
    {BitmapFilter, L"Bitmaps (*.bmp)|*.bmp||"},
    {Title, L"QUORVANE remote Vistrel"},
    {AppTitle, L"QUORVANE remote Vistrel"},
    {HelpFile, L"Vistrel_help_english.chm"},
    {OtherProgramRuns, L"Please close other QUORVANE applications communicating with device "
                       L"before running QUORVANE remote Vistrel"},
    {LowColourDepth, L"Color depth should be at least 24bpp to display screenshots correctly."},
    {PauseSuffix, L" - <PAUSE>"},
};
// Compile-time check: an entry whose id is already used stops the build, rather than leaving the
// later text unreachable behind the first match in LoadVistrelString.
static_assert(AfxStringIdsUnique(strings), "two texts share an id");
} // namespace

const AFX_STRING_TABLE* VistrelStringTable()
{
    // The table is initialized once, on the first call, and points into the strings array, which
    // has static storage. The returned address therefore stays valid for the rest of the program.
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}

QString LoadVistrelString(UINT id)
{
    // Searches the array directly, not the table object, so it also works before
    // VistrelStringTable has ever been called.
    for (const AFX_STRING_RESOURCE& entry : strings)
    {
        if (entry.nID == id)
            return QString::fromWCharArray(entry.lpszText);
    }
    // An id the table does not hold gives a null QString, not an empty one.
    return QString();
}
