/*
 * Maps a Qt widget's life and events onto window calls. Create makes the widget through the
 * virtual CreateWidget, or AttachWidget adopts one made elsewhere. HandleEvent, fed the widget's
 * events, turns paint, timer, resize, key, mouse, close and show events into the On handlers.
 * Geometry, visibility, title and focus calls forward to the widget. Timers live in a map from the
 * window's ids to Qt's timer ids. m_widget is a QPointer, so every call checks it, and a widget
 * deleted elsewhere leaves the window empty.
 */
#include "CWnd.h"

#include "CPaintDC.h"
#include "CWndWidget.h"
#include "WinKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    DestroyWindow();
}

BOOL CWnd::Create(const RECT& rect, CWnd* parent)
{
    // Refuses a second Create and a parent with no widget yet, since the child's widget is made
    // inside the parent's.
    if (m_widget || (parent && !parent->m_widget))
        return FALSE;
    m_widget = CreateWidget(parent ? parent->m_widget.data() : nullptr);
    if (!m_widget)
        return FALSE;
    // RECT {10,20,110,70} becomes a widget at (10,20), 100 wide and 50 high.
    m_widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    // The map is emptied even without a widget; the Qt timers themselves end with the widget.
    m_timers.clear();
    if (!m_widget)
        return FALSE;
    // The QPointer turns null when the widget dies, so a second DestroyWindow answers FALSE; child
    // widgets go with it.
    delete m_widget.data();
    return TRUE;
}

QWidget* CWnd::CreateWidget(QWidget* parent)
{
    return new CWndWidget<QWidget>(*this, parent);
}

BOOL CWnd::AttachWidget(QWidget* widget)
{
    if (m_widget || !widget)
        return FALSE;
    m_widget = widget;
    return TRUE;
}

HWND CWnd::GetSafeHwnd() const
{
    return m_widget.data();
}

QWidget* CWnd::GetQWidget() const
{
    return m_widget.data();
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_widget)
        return FALSE;
    // ShowWindow answers whether the window was visible before this call, not after.
    const bool wasVisible = m_widget->isVisible();
    switch (command) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        // Without a window manager nothing else gives the window its size.
        if (const QScreen* screen = m_widget->screen())
            m_widget->setGeometry(screen->availableGeometry());
        m_widget->showMaximized();
        break;
    case SW_MINIMIZE:
        m_widget->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        m_widget->showNormal();
        break;
    default:
        m_widget->show();
        break;
    }
    return wasVisible ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_widget)
        return;
    m_widget->setGeometry(x, y, width, height);
    // update only queues a paint; it runs later from the event loop.
    if (repaint)
        m_widget->update();
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect)
        return;
    *rect = m_widget ? RECT{0, 0, m_widget->width(), m_widget->height()} : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!rect)
        return;
    if (!m_widget) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    const QRect frame = m_widget->frameGeometry();
    const QWidget* parent = m_widget->parentWidget();
    // A child's frame geometry is in its parent's coordinates and is mapped to the screen; a
    // top-level one already is in screen coordinates.
    const QPoint origin = parent ? parent->mapToGlobal(frame.topLeft()) : frame.topLeft();
    *rect = RECT{origin.x(), origin.y(), origin.x() + frame.width(), origin.y() + frame.height()};
}

BOOL CWnd::IsIconic() const
{
    return m_widget && m_widget->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible() ? TRUE : FALSE;
}

void CWnd::SetWindowText(const QString& text)
{
    if (m_widget)
        m_widget->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    return m_widget ? m_widget->windowTitle() : QString();
}

void CWnd::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool CWnd::HasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return m_widget && focus && (focus == m_widget || m_widget->isAncestorOf(focus));
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is read on the calling thread; the call runs only while
    // the widget lives, since it goes with its widget.
    QWidget* widget = m_widget.data();
    if (!widget)
        return FALSE;
    QMetaObject::invokeMethod(
        widget, [this, message, wParam, lParam] { WindowProc(message, wParam, lParam); },
        Qt::QueuedConnection);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL)
{
    if (!m_widget)
        return;
    if (rect)
        m_widget->update(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    else
        m_widget->update();
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::UpdateWindow()
{
    if (m_widget)
        QCoreApplication::sendPostedEvents(m_widget->window(), QEvent::UpdateRequest);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    if (!m_widget)
        return 0;
    // Killing the old timer first makes a repeated id replace its Qt timer instead of leaving it
    // running.
    KillTimer(id);
    const int qtId = m_widget->startTimer(static_cast<int>(elapse));
    // startTimer answers 0 when Qt could not start one.
    if (qtId == 0)
        return 0;
    // SetTimer(7, 250) stores {qtId, 250} under 7; Tick(qtId) later calls OnTimer(7).
    m_timers[id] = Timer{qtId, elapse};
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto timer = m_timers.find(id);
    if (timer == m_timers.end())
        return FALSE;
    // Without a widget, only the entry is removed.
    if (m_widget)
        m_widget->killTimer(timer->second.qtId);
    m_timers.erase(timer);
    return TRUE;
}

UINT CWnd::GetTimerElapse(UINT_PTR id) const
{
    auto timer = m_timers.find(id);
    return timer == m_timers.end() ? 0 : timer->second.elapse;
}

void CWnd::Paint()
{
    // The flag lets a CPaintDC bind to the widget only during this call.
    m_painting = true;
    OnPaint();
    m_painting = false;
}

void CWnd::Tick(int qtId)
{
    // A Qt timer that is not in the map calls nothing, yet HandleEvent still reports the event
    // taken.
    for (const auto& [id, timer] : m_timers) {
        if (timer.qtId == qtId) {
            OnTimer(id);
            return;
        }
    }
}

bool CWnd::HandleEvent(QEvent* event)
{
    // false lets the widget go on with its own handling; resize, show and hide always do.
    switch (event->type()) {
    case QEvent::Paint:
        Paint();
        return true;
    case QEvent::Timer:
        Tick(static_cast<QTimerEvent*>(event)->timerId());
        return true;
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // The type is SIZE_RESTORED for every resize, maximised or not.
        OnSize(SIZE_RESTORED, size.width(), size.height());
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const WIN_KEY win = TranslateKeyEvent(*key);
        // F1 goes to OnHelpInfo and never reaches OnKeyDown.
        if (win.virtualKey == VK_F1) {
            // Unanswered help goes on to the parent, as an ignored key does.
            key->setAccepted(OnHelpInfo() != FALSE);
            return key->isAccepted();
        }
        // The repeat count is always 1; auto-repeated presses arrive as separate calls.
        OnKeyDown(win.virtualKey, 1, win.flags);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Windows sends one key-up at the end of a repeat, none between.
        if (key->isAutoRepeat())
            return true;
        const WIN_KEY win = TranslateKeyEvent(*key);
        OnKeyUp(win.virtualKey, 1, win.flags);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Position in widget coordinates, rounded to whole pixels; the flags word is always 0.
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton)
            OnLButtonDown(0, CPoint(at.x(), at.y()));
        else if (mouse->button() == Qt::RightButton)
            OnRButtonDown(0, CPoint(at.x(), at.y()));
        // Other buttons are taken too, with no handler called.
        return true;
    }
    case QEvent::Close:
        // Ignoring the event keeps Qt from closing the widget itself; OnClose decides.
        event->ignore();
        OnClose();
        return true;
    case QEvent::Show:
        OnShowWindow(TRUE);
        return false;
    case QEvent::Hide:
        OnShowWindow(FALSE);
        return false;
    default:
        return false;
    }
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    // By default every message answers 0, so posted and sent messages do nothing until a subclass
    // overrides this.
    return 0;
}

void CWnd::OnPaint()
{
    // Opens a paint context on the widget and draws nothing.
    CPaintDC dc(this);
}

void CWnd::OnTimer(UINT_PTR)
{
}

void CWnd::OnSize(UINT, int, int)
{
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
}

BOOL CWnd::OnHelpInfo()
{
    return FALSE;
}

void CWnd::OnClose()
{
    // Not now: the widget is in the middle of its own event.
    if (m_widget) {
        // Hidden at once, deleted once the event loop returns; m_widget turns null then.
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void CWnd::OnShowWindow(BOOL)
{
}
