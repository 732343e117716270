/*
 * Holds a pen's style, width and colour for drawing code to read. CreatePen only stores them and
 * always answers TRUE, and a default pen is solid, one unit wide and black.
 */
#pragma once

#include "WinGdiTypes.h"

// A pen that outlines rectangles and ellipses; PS_NULL draws no outline.
class CPen
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

    BOOL CreatePen(int style, int width, COLORREF colour)
    {
        m_style = style;
        m_width = width;
        m_colour = colour;
        return TRUE;
    }
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Colour() const { return m_colour; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_colour = RGB(0, 0, 0);
};
