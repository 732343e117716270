/*
 * Runs the borderless full-screen dialog: it sizes itself to the primary screen and passes
 * painting, timers and layout to its own renderer. Mouse clicks, Escape, Space and Enter become
 * closing, pausing and custom-LCD switches, which are mirrored in the application. Each path that
 * ends the dialog first pauses the renderer with SetPause(true, false). The close message also
 * takes the renderer off the decoder and waits closeDelayMs before the dialog ends.
 */
#include "CFullScreenDlg.h"

#include "CLcdView.h"
#include "CViewerSettings.h"
#include "CVistrelApp.h"
#include "ISleeper.h"
#include "VistrelCommands.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace {

// After the renderer left the decoder, a frame already on its way may still arrive.
constexpr int closeDelayMs = 100;

}

CFullScreenDlg::CFullScreenDlg() : CDialog(VistrelResource::FullScreenDialog), m_renderer(this) {}

CFullScreenDlg::~CFullScreenDlg()
{
    m_renderer.SetPause(true, false);
    DestroyWindow();
}

BOOL CFullScreenDlg::OnInitDialog()
{
    QDialog* dialog = GetDialog();
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_OpaquePaintEvent);
    dialog->setAttribute(Qt::WA_NoSystemBackground);
    dialog->setAttribute(Qt::WA_ShowWithoutActivating, false);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the window covers 1024 by 768 from the top left.
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    MoveWindow(0, 0, desktop.width(), desktop.height());
    // The renderer lays out again for the size the window now has.
    m_renderer.Layout();
    return TRUE;
}

void CFullScreenDlg::OnPaint()
{
    m_renderer.Paint();
}

void CFullScreenDlg::OnTimer(UINT_PTR id)
{
    m_renderer.OnTimer(id);
}

void CFullScreenDlg::OnSize(UINT, int, int)
{
    m_renderer.Layout();
}

void CFullScreenDlg::OnLButtonDown(UINT, CPoint)
{
    Close(IDOK);
}

void CFullScreenDlg::OnRButtonDown(UINT, CPoint)
{
    Close(IDOK);
}

void CFullScreenDlg::OnCancel()
{
    Close(IDCANCEL);
}

// Pausing comes before EndDialog, so that no frame is drawn into a window that is closing.
void CFullScreenDlg::Close(int result)
{
    m_renderer.SetPause(true, false);
    EndDialog(result);
}

// Acts only on the Space release flag, and only when the application reports a device type other
// than 0. While a custom LCD is shown, Space turns it off in both the renderer and the application
// instead of pausing.
void CFullScreenDlg::OnKeyUp(UINT, UINT, UINT nFlags)
{
    CVistrelApp* application = CVistrelApp::Current();
    if (nFlags != CLcdView::spaceUp || !application || application->GetDeviceType() == 0)
        return;
    if (m_renderer.IsCustomLcd()) {
        m_renderer.SetCustomLcd(false, true);
        application->SetCustomLcd(false);
        return;
    }
    // Read before the application toggles, so the renderer gets the opposite of the pause it had.
    const bool paused = !m_renderer.IsPaused();
    application->TogglePause();
    m_renderer.SetPause(paused, true);
}

void CFullScreenDlg::OnOK()
{
    CVistrelApp* application = CVistrelApp::Current();
    if (!application)
        return;
    // Enter while paused without a custom LCD only leaves the pause; in every other state it
    // switches the custom LCD.
    if (m_renderer.IsPaused() && !m_renderer.IsCustomLcd()) {
        m_renderer.SetPause(false, true);
        application->TogglePause();
        return;
    }
    ToggleCustomLcd();
}

void CFullScreenDlg::ToggleCustomLcd()
{
    CVistrelApp* application = CVistrelApp::Current();
    const bool customLcd = !m_renderer.IsCustomLcd();
    const QString path = CViewerSettings::GetInstance()->GetCustomLcdBitmap();
    CBitmap picture;
    // An empty setting, or a bitmap that fails to load, turns the custom LCD off in both places,
    // whatever state it was in.
    if (path.isEmpty() || !picture.LoadFromFile(path.toStdWString())) {
        application->SetCustomLcd(false);
        m_renderer.SetCustomLcd(false, true);
    } else {
        // Paused without a custom LCD was handled as leaving the pause.
        application->ToggleCustomLcd();
        m_renderer.SetCustomLcd(customLcd, true);
    }
}

LRESULT CFullScreenDlg::WindowProc(UINT message, WPARAM, LPARAM)
{
    // Only the close message is handled here; every other message returns 0.
    if (message != VistrelMessage::CloseFullScreen)
        return 0;
    // Leaving the decoder first stops new frames from being sent to this renderer; the delay then
    // lets a frame already under way arrive before the dialog ends.
    if (CVistrelApp* application = CVistrelApp::Current())
        application->RemoveRendererFromDecoder(&m_renderer);
    m_renderer.SetPause(true, false);
    VistrelSleep(closeDelayMs);
    EndDialog(IDOK);
    return 0;
}
