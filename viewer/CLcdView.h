#pragma once

#include "CDeviceRenderer.h"
#include "CWnd.h"

// The main frame's view: shows the instrument through its renderer, which
// paints, runs the key display's timers and follows the size; copies, saves
// and prints the picture. Space pauses; Enter switches the custom LCD.
class CLcdView : public CWnd
{
public:
    CLcdView();
    // Takes the renderer off the decoder first, so that it gets no more frames.
    ~CLcdView() override;

    BOOL Create(CWnd* parent);
    CDeviceRenderer& GetRenderer() { return m_renderer; }

    // The key-up flags words the view knows: Space and the main keyboard's
    // Enter, released.
    static constexpr UINT spaceUp = 0xC039;
    static constexpr UINT enterUp = 0xC01C;

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int width, int height) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    void ToggleCustomLcd();

    CDeviceRenderer m_renderer;
};
