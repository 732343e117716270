#pragma once

#include "WindowsTypes.h"

#include <cstdint>

// A window message's parameters and the message as a message loop sees it.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
