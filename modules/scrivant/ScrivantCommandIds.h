#pragma once

#include "WindowsTypes.h"

// The report document's commands (WM_COMMAND ids) and the host's command of
// the storage backup extension.
namespace ScrivantCommand
{
inline constexpr UINT FileBackup = 33961;
inline constexpr UINT FileOpen = 33962;
inline constexpr UINT FilePrint = 33963;
inline constexpr UINT FilePrintPreview = 33964;
// The backup extension's event that backs up the device storage.
inline constexpr int StorageBackup = 33955;
} // namespace ScrivantCommand
