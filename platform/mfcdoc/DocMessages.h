#pragma once

#include "WindowMessage.h"

// The window messages the documents, views and frames exchange, with their
// Windows values.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
// MFC's own: which help context a point of the window has.
inline constexpr UINT WM_HELPHITTEST = 0x0365;

// ShowWindow's commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// The command id a WM_COMMAND carries in the low word of its wParam.
constexpr UINT LOWORD(WPARAM value)
{
    return static_cast<UINT>(value & 0xFFFF);
}

constexpr UINT HIWORD(WPARAM value)
{
    return static_cast<UINT>((value >> 16) & 0xFFFF);
}
