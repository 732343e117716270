/*
 * Connects the LCD view's window to its renderer. The constructor binds the copy, save and print
 * commands to the renderer and enables them only while a device is connected. The window's paint,
 * timer and size messages go straight to the renderer. Create makes the widget take the focus and
 * skip background erasing, and key releases pause the device or switch the custom LCD.
 */
#include "CLcdView.h"

#include "CCmdUI.h"
#include "CViewerSettings.h"
#include "CVistrelApp.h"
#include "VistrelCommands.h"

#include <QWidget>

CLcdView::CLcdView() : m_renderer(this)
{
    using namespace VistrelCommand;
    OnCommand(CopyLcd, [this] { m_renderer.CopyLcd(); });
    OnCommand(CopyDevice, [this] { m_renderer.CopyDevice(); });
    OnCommand(SaveLcd, [this] { m_renderer.SaveLcd(); });
    OnCommand(SaveDevice, [this] { m_renderer.SaveDevice(); });
    OnCommand(Print, [this] { m_renderer.PrintDevice(); });
    // The five commands share one rule: each is greyed out whenever no device is connected.
    for (UINT id : {CopyLcd, CopyDevice, SaveLcd, SaveDevice, Print})
        OnUpdateCommand(id, [](CCmdUI* ui) { ui->Enable(CVistrelApp::DeviceConnected()); });
}

CLcdView::~CLcdView()
{
    if (CVistrelApp* application = CVistrelApp::Current())
        application->RemoveRendererFromDecoder(&m_renderer);
    DestroyWindow();
}

BOOL CLcdView::Create(CWnd* parent)
{
    // The 1 by 1 rectangle is only a start size; the real size comes later through OnSize, which
    // lays the renderer out again.
    if (!CWnd::Create(RECT{0, 0, 1, 1}, parent))
        return FALSE;
    QWidget* widget = GetQWidget();
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setCursor(Qt::ArrowCursor);
    // The renderer's canvas covers everything: no background erase.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CLcdView::OnPaint()
{
    m_renderer.Paint();
}

void CLcdView::OnTimer(UINT_PTR id)
{
    m_renderer.OnTimer(id);
}

void CLcdView::OnSize(UINT, int, int)
{
    m_renderer.Layout();
}

void CLcdView::OnKeyUp(UINT, UINT, UINT nFlags)
{
    CVistrelApp* application = CVistrelApp::Current();
    if (!application)
        return;
    // Only these two exact flags words count; Space is ignored without a connected device, Enter
    // is not.
    if (nFlags == spaceUp && CVistrelApp::DeviceConnected())
        application->TogglePause();
    else if (nFlags == enterUp)
        ToggleCustomLcd();
}

void CLcdView::ToggleCustomLcd()
{
    CVistrelApp* application = CVistrelApp::Current();
    const QString path = CViewerSettings::GetInstance()->GetCustomLcdBitmap();
    // With no custom bitmap set, the custom LCD is forced off in both the application and the
    // renderer rather than toggled.
    if (path.isEmpty()) {
        application->SetCustomLcd(false);
        m_renderer.SetCustomLcd(false, true);
        return;
    }
    CBitmap picture;
    // The bitmap is loaded only to show that the file can be read, and the picture is then
    // dropped; a file that fails to load switches the custom LCD off instead of toggling it.
    if (picture.LoadFromFile(path.toStdWString()))
        application->ToggleCustomLcd();
    else
        application->SetCustomLcd(false);
}
