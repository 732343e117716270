#pragma once

#include "CDeviceRenderer.h"
#include "CDialog.h"

// The full-screen window: a borderless modal window over the whole desktop
// with a renderer of its own. A mouse click (OK) or Escape (Cancel) closes
// it; Space pauses, Enter leaves the pause or switches the custom LCD. Its
// renderer is paused before the window goes, so that no frame is drawn into
// a window that is closing.
class CFullScreenDlg : public CDialog
{
public:
    CFullScreenDlg();
    ~CFullScreenDlg() override;

    CDeviceRenderer& GetRenderer() { return m_renderer; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int width, int height) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Close(int result);
    void ToggleCustomLcd();

    CDeviceRenderer m_renderer;
};
