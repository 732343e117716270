/*
 * Wraps one QPainter that draws either into the bitmap selected into a memory context or into a
 * device that a derived class passes to BeginOn. Each new target ends the painting on the old one,
 * and the destructor ends the last. Brushes, pens and the stretch mode are only remembered, and
 * they are applied at each draw. Draw calls do nothing, or answer FALSE, while no painter is
 * active.
 */
#include "CDC.h"

#include "CBitmap.h"
#include "CBrush.h"
#include "CPen.h"

#include <QColor>
#include <QImage>

namespace {

QColor ToColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}

CDC::CDC() = default;

CDC::~CDC()
{
    EndDrawing();
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    EndDrawing();
    // Only a memory context takes bitmaps; SelectObject on any other context answers null and
    // keeps nothing.
    m_memory = true;
    m_bitmap = nullptr;
    return TRUE;
}

void CDC::BeginOn(QPaintDevice* device)
{
    EndDrawing();
    if (device && m_painter.begin(device))
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
}

void CDC::EndDrawing()
{
    if (m_painter.isActive())
        m_painter.end();
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_bitmap;
    if (!m_memory)
        return nullptr;
    m_bitmap = bitmap;
    // A null or empty bitmap still replaces the old one, but it leaves no painter active, so later
    // draws into this context do nothing.
    BeginOn(bitmap && !bitmap->IsNull() ? &bitmap->Image() : nullptr);
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* previous = m_brush;
    m_brush = brush;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_pen;
    m_pen = pen;
    return previous;
}

int CDC::SetStretchBltMode(int mode)
{
    const int previous = m_stretchMode;
    m_stretchMode = mode;
    return previous;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                 DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                     int sourceWidth, int sourceHeight, DWORD rop)
{
    // Only plain copies are done; any other raster operation, or a source without a bitmap,
    // answers FALSE and draws nothing.
    if (rop != SRCCOPY || !m_painter.isActive() || !source || !source->m_bitmap ||
        source->m_bitmap->IsNull())
        return FALSE;
    // HALFTONE smooths scaled copies; every other mode scales by the nearest pixels.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, m_stretchMode == HALFTONE);
    m_painter.drawImage(QRect(x, y, width, height), source->m_bitmap->Image(),
                        QRect(xSource, ySource, sourceWidth, sourceHeight));
    return TRUE;
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    if (m_painter.isActive())
        m_painter.fillRect(x, y, width, height, ToColor(colour));
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    // Right and bottom are exclusive, so {2, 3, 10, 7} fills 8 by 4 pixels from (2, 3).
    if (rect)
        FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                      colour);
}

BOOL CDC::DrawShape(int left, int top, int right, int bottom, bool ellipse)
{
    if (!m_painter.isActive())
        return FALSE;
    const CBrush white;
    const CPen black;
    const CBrush& brush = m_brush ? *m_brush : white;
    const CPen& pen = m_pen ? *m_pen : black;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(ToColor(brush.Colour()));
    if (pen.Style() == PS_NULL)
        m_painter.setPen(Qt::NoPen);
    else
        m_painter.setPen(QPen(ToColor(pen.Colour()), pen.Width()));
    const QRect rect(left, top, right - left, bottom - top);
    if (ellipse)
        m_painter.drawEllipse(rect);
    else
        m_painter.drawRect(rect);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return DrawShape(left, top, right, bottom, false);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return DrawShape(left, top, right, bottom, true);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_painter.isActive() || !icon)
        return FALSE;
    m_painter.drawImage(x, y, *icon);
    return TRUE;
}
