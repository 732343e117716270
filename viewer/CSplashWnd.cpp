/*
 * Keeps at most one splash window in file-level state. ShowSplash creates it and marks it as
 * shown; the timer or a press seen by PreTranslateAppMessage hides it. Hiding queues a deletion on
 * the event loop, which runs only if no new splash shows by then. The destructor clears the state
 * only for the recorded splash, so both the queued deletion and DestroySplash leave splashObject
 * null.
 */
#include "CSplashWnd.h"

#include "AFX_MODULE_STATE.h"
#include "CPaintDC.h"
#include "CWinApp.h"
#include "CWndWidget.h"
#include "ViewerPictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

bool splashEnabled = false;
// The splash object, shown or waiting for its deletion.
CSplashWnd* splashObject = nullptr;
bool splashShown = false;

bool IsInput(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

}

CSplashWnd::~CSplashWnd()
{
    // Only the recorded splash clears the state; deleting any other object leaves it untouched.
    if (splashObject == this) {
        splashObject = nullptr;
        splashShown = false;
    }
}

void CSplashWnd::EnableSplash(bool enable)
{
    splashEnabled = enable;
}

void CSplashWnd::ShowSplash(CWnd* owner)
{
    if (!splashEnabled || splashShown)
        return;
    // Deletes a hidden splash that is still waiting for its queued deletion, so only one object
    // exists at a time.
    DestroySplash();
    auto* splash = new CSplashWnd;
    if (!splash->CreateSplash(owner)) {
        // The picture did not load or the window could not be made. The state stays at none shown,
        // since DestroySplash has just cleared it.
        delete splash;
        return;
    }
    splashObject = splash;
    splashShown = true;
}

CSplashWnd* CSplashWnd::GetCurrent()
{
    return splashShown ? splashObject : nullptr;
}

void CSplashWnd::DestroySplash()
{
    // Deleting null does nothing, and the destructor sets splashObject back to null.
    delete splashObject;
}

bool CSplashWnd::PreTranslateAppMessage(const MSG* message)
{
    // Anything but a key or button press passes through. A press hides the splash and answers
    // true, so the press is swallowed.
    if (!splashShown || !message || !IsInput(message->message))
        return false;
    splashObject->HideSplash();
    return true;
}

QWidget* CSplashWnd::CreateWidget(QWidget* parent)
{
    // Owned by the frame, yet a window of its own.
    auto* widget = new CWndWidget<QWidget>(*this, parent,
                                           Qt::SplashScreen | Qt::FramelessWindowHint);
    widget->setCursor(Qt::ArrowCursor);
    return widget;
}

BOOL CSplashWnd::CreateSplash(CWnd* owner)
{
    if (!m_picture.LoadBitmap(ViewerPicture::Splash))
        return FALSE;
    {
        // The placeholder picture carries the program's name.
        QPainter painter(&m_picture.Image());
        painter.drawText(m_picture.Image().rect(), Qt::AlignCenter,
                         QStringLiteral("QUORVANE remote Vistrel"));
    }
    const QSize size = m_picture.Image().size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the centre is half the picture's size, which puts the window at
    // (0,0). With a 400x300 picture on a 1920x1080 screen the centre is (960,540), giving left 760
    // and top 390.
    const QPoint centre = screen ? screen->geometry().center() : QPoint(size.width(), size.height()) / 2;
    const int left = centre.x() - size.width() / 2;
    const int top = centre.y() - size.height() / 2;
    if (!Create(RECT{left, top, left + size.width(), top + size.height()}, owner))
        return FALSE;
    ShowWindow(SW_SHOW);
    SetTimer(timerId, displayMs);
    return TRUE;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC source;
    source.CreateCompatibleDC(&dc);
    // The previous bitmap is selected back after the copy, so the memory DC does not keep the
    // picture selected.
    CBitmap* previous = source.SelectObject(&m_picture);
    const QSize size = m_picture.Image().size();
    dc.BitBlt(0, 0, size.width(), size.height(), &source, 0, 0, SRCCOPY);
    source.SelectObject(previous);
}

void CSplashWnd::OnTimer(UINT_PTR)
{
    HideSplash();
}

void CSplashWnd::HideSplash()
{
    // Cleared first, so GetCurrent and PreTranslateAppMessage stop seeing the splash at once.
    splashShown = false;
    KillTimer(timerId);
    ShowWindow(SW_HIDE);
    if (const CWinApp* application = AfxGetApp(); application && application->m_pMainWnd)
        application->m_pMainWnd->UpdateWindow();
    // Deletion is queued rather than done here, because HideSplash runs inside the splash's own
    // timer or input handling. The queued call skips deletion when a new splash shows by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (!splashShown)
                DestroySplash();
        },
        Qt::QueuedConnection);
}
