/*
 * A rectangle over RECT whose width and height are plain differences of its edges, so
 * {10,20,30,25} is 20 by 5. A side of zero or less makes it empty, and OffsetRect moves all four
 * edges.
 */
#pragma once

#include "WinGdiTypes.h"

// A rectangle whose right and bottom edges are outside it, as GDI counts.
class CRect : public RECT
{
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    constexpr void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr bool operator==(const CRect& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};
