#include "CWnd.h"

#include "CPaintDC.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWidget>

// The widget hands its events to its window.
class CWnd::Widget : public QWidget
{
public:
    Widget(CWnd& window, QWidget* parent) : QWidget(parent), m_window(window) {}

protected:
    void paintEvent(QPaintEvent*) override { m_window.Paint(); }
    void timerEvent(QTimerEvent* event) override { m_window.Tick(event->timerId()); }
    void resizeEvent(QResizeEvent* event) override
    {
        m_window.OnSize(SIZE_RESTORED, event->size().width(), event->size().height());
    }

private:
    CWnd& m_window;
};

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    DestroyWindow();
}

BOOL CWnd::Create(const RECT& rect, CWnd* parent)
{
    if (m_widget || (parent && !parent->m_widget))
        return FALSE;
    m_widget = new Widget(*this, parent ? parent->m_widget.data() : nullptr);
    m_widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    m_timers.clear();
    if (!m_widget)
        return FALSE;
    delete m_widget.data();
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
    const bool wasVisible = m_widget->isVisible();
    m_widget->setVisible(command != SW_HIDE);
    return wasVisible ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_widget)
        return;
    m_widget->setGeometry(x, y, width, height);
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
    const QPoint origin = parent ? parent->mapToGlobal(frame.topLeft()) : frame.topLeft();
    *rect = RECT{origin.x(), origin.y(), origin.x() + frame.width(), origin.y() + frame.height()};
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
    KillTimer(id);
    const int qtId = m_widget->startTimer(static_cast<int>(elapse));
    if (qtId == 0)
        return 0;
    m_timers[id] = Timer{qtId, elapse};
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto timer = m_timers.find(id);
    if (timer == m_timers.end())
        return FALSE;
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
    m_painting = true;
    OnPaint();
    m_painting = false;
}

void CWnd::Tick(int qtId)
{
    for (const auto& [id, timer] : m_timers) {
        if (timer.qtId == qtId) {
            OnTimer(id);
            return;
        }
    }
}

void CWnd::OnPaint()
{
    CPaintDC dc(this);
}

void CWnd::OnTimer(UINT_PTR)
{
}

void CWnd::OnSize(UINT, int, int)
{
}
