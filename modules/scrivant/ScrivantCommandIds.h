#pragma once

#include "WindowsTypes.h"

// The module's commands (WM_COMMAND ids) and the host's command of the
// storage backup extension.
namespace ScrivantCommand
{
// The welcome view's command that reloads its page.
inline constexpr UINT Refresh = 33960;
inline constexpr UINT FileBackup = 33961;
inline constexpr UINT FileOpen = 33962;
inline constexpr UINT FilePrint = 33963;
inline constexpr UINT FilePrintPreview = 33964;
// The host's command that opens its options.
inline constexpr UINT HostOptions = 33407;
// The module's menu and accelerator table.
inline constexpr UINT Menu = 9201;
// The toolbar: its window id, its bitmaps (five 16x16 button images, and a
// second strip) and the host's events that create it and rebuild its buttons.
inline constexpr UINT Toolbar = 59399;
inline constexpr UINT ToolbarImages = 9215;
inline constexpr UINT ToolbarSecondImages = 9200;
inline constexpr int ToolbarCreate = 32837;
inline constexpr int ToolbarRebuild = 32838;
// The backup extension's event that backs up the device storage.
inline constexpr int StorageBackup = 33955;
} // namespace ScrivantCommand
