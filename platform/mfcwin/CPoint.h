/*
 * A point over POINT, zero by default, compared member by member.
 */
#pragma once

#include "WinGdiTypes.h"

// A point in window coordinates.
class CPoint : public POINT
{
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};
