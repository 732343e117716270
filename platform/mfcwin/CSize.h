/*
 * A width and height over SIZE, zero by default, compared field by field.
 */
#pragma once

#include "WinGdiTypes.h"

// A width and a height.
class CSize : public SIZE
{
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
};
