#pragma once

#include "WindowMessage.h"

// The window messages the viewer's windows exchange and the input messages
// the application sees first, with their Windows values.

inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
// The first message number a program may give a meaning of its own.
inline constexpr UINT WM_USER = 0x0400;

// Virtual keys.
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_F1 = 0x70;

// The flags word of a key message (the high word of its lParam): the scan
// code in bits 0-7, bit 8 for the extended keys (keypad Enter among them),
// bit 14 when the key was down before, bit 15 when it is being released.
inline constexpr UINT KF_EXTENDED = 0x0100;
inline constexpr UINT KF_REPEAT = 0x4000;
inline constexpr UINT KF_UP = 0x8000;
