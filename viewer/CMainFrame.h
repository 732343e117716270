#pragma once

#include "CFrameWnd.h"
#include "CLcdView.h"
#include "CStatusBar.h"
#include "CToolBar.h"

#include <thread>

// The viewer's main window: menu 128, toolbar 186, the status bar's message
// pane and the LCD view. It carries the view-mode and pause commands, the
// receiver's reconnect request and the log window's closing.
class CMainFrame : public CFrameWnd
{
public:
    CMainFrame();

    CLcdView& GetView() { return m_view; }

    // The view's renderer and the check mark of Pause.
    void SetPause(bool on);
    void SetCustomLcd(bool on);
    // Zoomed mode is allowed except for device type 2; leaving it allowed
    // off while zoomed goes back to Normal.
    void SetZoomAllowed(bool allowed);
    bool IsZoomAllowed() const { return m_zoomAllowed; }
    // Lays out and redraws the view after the view mode or the settings changed.
    void OnSettingsChanged();

    // From the receiver thread, which ends right after: queued to the
    // user-interface thread, where the frame waits for that thread to end
    // and reconnects.
    void PostReconnectRequest(std::thread::id receiverThread);

    QString GetMessageString(UINT id) const override;

    // The four lines the close writes to the log window, in order.
    static QStringList ClosingLines();

protected:
    int OnCreate() override;
    void OnClose() override;
    BOOL OnHelpInfo() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetViewMode(int mode);

    CLcdView m_view;
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    bool m_zoomAllowed = true;
};
