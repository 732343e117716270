/*
 * Keeps and draws the LED states of device kind 1. OnLed stores each state, and AdvanceBlink turns
 * states and blink phases into what each LED shows. DrawLeds paints that with one brush per
 * colour, and grey for an LED that is not lit. Frame and key events are ignored here.
 */
#include "CLedPanel.h"

#include "CDC.h"

namespace {

// Relative to the LED origin; the last LED is an ellipse.
constexpr CRect ledRects[CLedPanel::ledCount] = {
    {0, 0, 17, 17}, {27, 0, 44, 17}, {55, 0, 72, 17}, {83, 0, 100, 17}, {192, 8, 203, 19},
};
constexpr COLORREF ledColours[CLedPanel::ledCount] = {
    RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 255),
};
constexpr COLORREF offColour = RGB(210, 210, 210);

constexpr int stateOff = 0;
constexpr int stateOn = 2;

// Any state other than 0 and 2 counts as blinking, for example 1 or 3.
bool Blinking(int state)
{
    return state != stateOff && state != stateOn;
}

}

CLedPanel::CLedPanel() : m_offBrush(offColour), m_invisiblePen(PS_NULL, 1, offColour)
{
    for (int i = 0; i < ledCount; ++i)
        m_brushes[i].CreateSolidBrush(ledColours[i]);
}

void CLedPanel::OnFrame(const unsigned char*, std::size_t)
{
}

void CLedPanel::OnLed(int index, int state)
{
    if (index < 0 || index >= ledCount)
        return;
    m_states[index] = state;
    // Steady states reset the phase, so a later switch to blinking starts lit after on and grey
    // after off.
    if (state == stateOff)
        m_phases[index] = false;
    else if (state == stateOn)
        m_phases[index] = true;
}

void CLedPanel::OnKey(int, int)
{
}

void CLedPanel::AdvanceBlink()
{
    for (int i = 0; i < ledCount; ++i) {
        // Lit is taken from the phase before it flips: a blinking LED whose phase is false shows
        // grey for this frame and its colour on the next.
        m_lit[i] = m_states[i] == stateOn || (Blinking(m_states[i]) && m_phases[i]);
        if (Blinking(m_states[i]))
            m_phases[i] = !m_phases[i];
    }
}

void CLedPanel::DrawLeds(CDC& dc, int x, int y)
{
    // The null pen draws no outline, so each shape is only its brush fill; the old pen and brush
    // are put back at the end.
    CPen* oldPen = dc.SelectObject(&m_invisiblePen);
    CBrush* oldBrush = dc.SelectObject(&m_offBrush);
    for (int i = 0; i < ledCount; ++i) {
        dc.SelectObject(m_lit[i] ? &m_brushes[i] : &m_offBrush);
        CRect rect = ledRects[i];
        rect.OffsetRect(x, y);
        // Index 4, the last, is the round one.
        if (i == ledCount - 1)
            dc.Ellipse(rect.left, rect.top, rect.right, rect.bottom);
        else
            dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

CRect CLedPanel::LedArea(int x, int y)
{
    // Spans from the first LED's top-left to the last LED's bottom-right: 0,0 to 203,19 before the
    // offset.
    CRect area(ledRects[0].left, ledRects[0].top, ledRects[ledCount - 1].right,
               ledRects[ledCount - 1].bottom);
    area.OffsetRect(x, y);
    return area;
}

int CLedPanel::GetLedState(int index) const
{
    // Out-of-range indexes read as off here and as unlit below rather than failing.
    return index >= 0 && index < ledCount ? m_states[index] : stateOff;
}

bool CLedPanel::IsLedLit(int index) const
{
    return index >= 0 && index < ledCount && m_lit[index];
}
