#pragma once

#include "WinGdiTypes.h"

#include <QPainter>

class CBitmap;
class CBrush;
class CPen;
class QPaintDevice;

// A device context: draws into the bitmap selected into it (a memory context
// from CreateCompatibleDC) or into a window while it paints (CPaintDC).
// Copies go pixel for pixel; a context is a source of BitBlt and StretchBlt
// through the bitmap selected into it.
class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL CreateCompatibleDC(CDC* dc);

    // Each answers what was selected before (null at first); selecting null
    // lets go of the bitmap.
    CBitmap* SelectObject(CBitmap* bitmap);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    int SetStretchBltMode(int mode);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                    int sourceWidth, int sourceHeight, DWORD rop);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    void FillSolidRect(const RECT* rect, COLORREF colour);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL DrawIcon(int x, int y, HICON icon);

protected:
    // Draws into `device` until the context goes or another target comes.
    void BeginOn(QPaintDevice* device);

private:
    void EndDrawing();
    // Filled with the brush, outlined with the pen.
    BOOL DrawShape(int left, int top, int right, int bottom, bool ellipse);

    QPainter m_painter;
    bool m_memory = false;
    CBitmap* m_bitmap = nullptr;
    CBrush* m_brush = nullptr;
    CPen* m_pen = nullptr;
    int m_stretchMode = BLACKONWHITE;
};
