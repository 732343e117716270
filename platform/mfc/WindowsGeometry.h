#pragma once

#include "WindowsTypes.h"

// Sizes and rectangles with their Windows layout.
struct SIZE
{
    LONG cx;
    LONG cy;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
