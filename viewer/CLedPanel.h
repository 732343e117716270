#pragma once

#include "CBrush.h"
#include "CPen.h"
#include "CRect.h"
#include "IFrameObserver.h"

class CDC;

// The five LEDs of device kind 1 under the LCD: red, yellow, green and two
// blue ones, the last round. An LED is off (state 0), on (2) or blinking (any
// other state); a blinking LED changes between its colour and grey once per
// frame, not per repaint. The base of the renderer: as an observer it only
// takes LED states.
class CLedPanel : public IFrameObserver
{
public:
    static constexpr int ledCount = 5;

    CLedPanel();

    void OnFrame(const unsigned char* pixels, std::size_t size) override;
    // Ignores an index outside 0 to 4.
    void OnLed(int index, int state) override;
    void OnKey(int code, int state) override;

    // A new frame came: decides what each LED shows until the next one.
    void AdvanceBlink();
    // Draws the LEDs as the last frame decided, from (x, y).
    void DrawLeds(CDC& dc, int x, int y);
    // The area the LEDs cover from (x, y).
    static CRect LedArea(int x, int y);

    int GetLedState(int index) const;
    bool IsLedLit(int index) const;

private:
    int m_states[ledCount] = {};
    bool m_phases[ledCount] = {};
    bool m_lit[ledCount] = {};
    CBrush m_brushes[ledCount];
    CBrush m_offBrush;
    CPen m_invisiblePen;
};
