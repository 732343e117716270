/*
 * Builds and drives the main window. The constructor binds the three view-mode commands, Zoomed's
 * enabling and Pause. OnCreate creates the view, the splash, the toolbar and a one-pane status
 * bar, and OnClose logs the closing lines before stopping the receiver. The application calls
 * SetPause, SetCustomLcd and SetZoomAllowed to pass changes on to the renderer or the command
 * state, and a view-mode change ends in OnSettingsChanged redrawing the view. Reconnect requests
 * from the receiver thread are posted to the window's thread.
 */
#include "CMainFrame.h"

#include "AfxHtmlHelp.h"
#include "CCmdUI.h"
#include "CLogger.h"
#include "CScreenReceiver.h"
#include "CSplashWnd.h"
#include "CVistrelApp.h"
#include "VistrelCommands.h"
#include "VistrelPrompts.h"
#include "VistrelStrings.h"

#include <QMainWindow>

namespace {

using namespace VistrelCommand;

// The view-mode items in the order of their modes.
constexpr UINT viewModeCommands[] = {ViewNormal, ViewZoomed, ViewLcdOnly};

constexpr int separatorLength = 36;

}

CMainFrame::CMainFrame()
{
    // Mode numbers are indexes into viewModeCommands: 0 Normal, 1 Zoomed, 2 LCD only; each lambda
    // captures its own mode.
    for (int mode = 0; mode < 3; ++mode)
        OnCommand(viewModeCommands[mode], [this, mode] { SetViewMode(mode); });
    OnUpdateCommand(ViewZoomed, [this](CCmdUI* ui) { ui->Enable(m_zoomAllowed); });
    // Pause does nothing without a connected device, even if it is invoked while its item is still
    // enabled.
    OnCommand(Pause, [] {
        if (CVistrelApp::DeviceConnected())
            CVistrelApp::Current()->TogglePause();
    });
    OnUpdateCommand(Pause, [](CCmdUI* ui) { ui->Enable(CVistrelApp::DeviceConnected()); });
}

QString CMainFrame::GetMessageString(UINT id) const
{
    return VistrelCommandPrompt(id);
}

int CMainFrame::OnCreate()
{
    // The view comes first so that it can become the active view and take the focus at the end;
    // any failure returns -1.
    if (!m_view.Create(this))
        return -1;
    SetActiveView(&m_view);
    CSplashWnd::ShowSplash(this);
    GetMainWindow()->setContentsMargins(0, 0, 0, 0);
    // A single ID_SEPARATOR pane gives the status bar only its message pane.
    const UINT panes[] = {ID_SEPARATOR};
    if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(VistrelResource::ToolBar))
        return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(panes, 1))
        return -1;
    EnableDocking(0);
    DockControlBar(&m_toolBar);
    m_view.SetFocus();
    return 0;
}

QStringList CMainFrame::ClosingLines()
{
    // 36 dashes, written above and below the closing message, after a line holding one blank.
    const QString separator(separatorLength, QLatin1Char('-'));
    return {QStringLiteral(" "), separator,
            QStringLiteral("Closing QUORVANE remote Vistrel application... Please wait..."),
            separator};
}

void CMainFrame::OnClose()
{
    // Each line is logged with show true, so the log window comes up before the receiver is
    // stopped.
    for (const QString& line : ClosingLines())
        CLogger::Log(line, true);
    CScreenReceiver::GetInstance()->Stop();
    AfxCloseAllHelp();
    CFrameWnd::OnClose();
}

BOOL CMainFrame::OnHelpInfo()
{
    AfxHtmlHelp(LoadVistrelString(VistrelString::HelpFile) +
                QStringLiteral("::/main_application_window.htm#device_diagram"));
    return TRUE;
}

void CMainFrame::SetViewMode(int mode)
{
    // Exactly one of the three items ends up checked.
    for (int other = 0; other < 3; ++other)
        CheckMenuItem(viewModeCommands[other], other == mode);
    if (CVistrelApp* application = CVistrelApp::Current())
        application->SetViewMode(mode);
    OnSettingsChanged();
}

void CMainFrame::SetPause(bool on)
{
    m_view.GetRenderer().SetPause(on, true);
    CheckMenuItem(Pause, on);
}

void CMainFrame::SetCustomLcd(bool on)
{
    m_view.GetRenderer().SetCustomLcd(on, true);
}

void CMainFrame::SetZoomAllowed(bool allowed)
{
    m_zoomAllowed = allowed;
    CVistrelApp* application = CVistrelApp::Current();
    // Mode 1 is Zoomed; going through the ViewNormal command runs SetViewMode, so the check marks,
    // the application's mode and the layout all follow.
    if (!allowed && application && application->GetViewMode() == 1)
        ExecuteCommand(ViewNormal);
    // Refreshes Zoomed's enabled state, which reads m_zoomAllowed.
    UpdateCommandUI();
}

void CMainFrame::OnSettingsChanged()
{
    CDeviceRenderer& renderer = m_view.GetRenderer();
    renderer.Layout();
    renderer.ReloadBackground();
    m_view.Invalidate(TRUE);
    m_view.UpdateWindow();
}

void CMainFrame::PostReconnectRequest(std::thread::id receiverThread)
{
    QWidget* widget = GetQWidget();
    // Without a widget the request is dropped.
    if (!widget)
        return;
    // The thread id is captured by value, so the request holds nothing of the receiver thread once
    // that thread ends; the call runs later on the widget's thread.
    QMetaObject::invokeMethod(
        widget,
        [receiverThread] {
            if (CVistrelApp* application = CVistrelApp::Current())
                application->ReconnectAfterReceiver(receiverThread);
        },
        Qt::QueuedConnection);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM, LPARAM)
{
    // Every message returns 0; only the log window's closing is acted on.
    if (message == VistrelMessage::LogWindowClosed)
        CheckMenuItem(LogWindow, false);
    return 0;
}
