#pragma once

// Ids of the report module's English string table (ScrivantStrings.cpp).
namespace ScrivantString
{
// The title of the open dialog's filter of files that have a report.
inline constexpr unsigned ReportFilesFilter = 9203;
// The toolbar's title, as it is created and as its buttons are rebuilt.
inline constexpr unsigned ToolbarTitle = 9204;
inline constexpr unsigned ToolbarCreatedTitle = 9233;
// Tooltips of the toolbar's backup and open buttons.
inline constexpr unsigned ToolbarBackupTip = 9222;
inline constexpr unsigned ToolbarOpenTip = 9228;
// The welcome page's file box: its heading, the report's title (%s: the
// file) and the hint below it.
inline constexpr unsigned WelcomeFile = 9219;
inline constexpr unsigned WelcomeReportTitle = 9223;
inline constexpr unsigned WelcomeReportHint = 9224;
// The welcome page's news box, offline and online.
inline constexpr unsigned WelcomeOffline = 9227;
inline constexpr unsigned WelcomeOnline = 9229;
// A file could not be opened for its report; %s is its path.
inline constexpr unsigned ReportFileNotOpened = 9230;
} // namespace ScrivantString
