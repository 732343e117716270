#pragma once

#include "WindowsGeometry.h"

#include <cstdint>

class QImage;

// The GDI types and constants the viewer uses, with their Windows values.

using COLORREF = std::uint32_t; // 0x00BBGGRR
using UINT_PTR = std::uintptr_t;
using HICON = const QImage*;    // an icon of the process's picture table

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF colour) { return colour & 0xFF; }
constexpr int GetGValue(COLORREF colour) { return (colour >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF colour) { return (colour >> 16) & 0xFF; }

struct POINT
{
    LONG x;
    LONG y;
};

using LPRECT = RECT*;

// Raster operation of BitBlt and StretchBlt: only plain copies are used.
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Stretch modes: HALFTONE averages (a smooth transform), the others pick pixels.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// OnSize kinds.
inline constexpr UINT SIZE_RESTORED = 0;
