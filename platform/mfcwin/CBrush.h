#pragma once

#include "WinGdiTypes.h"

// A solid brush that fills rectangles and ellipses.
class CBrush
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }

    BOOL CreateSolidBrush(COLORREF colour)
    {
        m_colour = colour;
        return TRUE;
    }
    COLORREF Colour() const { return m_colour; }

private:
    COLORREF m_colour = RGB(255, 255, 255);
};
