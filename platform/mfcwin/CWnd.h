#pragma once

#include "CCmdTarget.h"
#include "CPoint.h"
#include "CRect.h"
#include "WinGdiTypes.h"
#include "WinMessages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>

class QEvent;

// A window over a Qt widget. The handlers (OnPaint, OnTimer, OnSize, the key
// and mouse handlers, OnClose, WindowProc) run on the user-interface thread
// from the widget's events, and every call of a window belongs to that
// thread too, but PostMessage.
class CWnd : public CCmdTarget
{
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A child of `parent` (a top-level window without one) at `rect`, hidden.
    BOOL Create(const RECT& rect, CWnd* parent = nullptr);
    BOOL DestroyWindow();
    HWND GetSafeHwnd() const;
    // The widget behind the window, for Qt code that hosts it; null before Create.
    QWidget* GetQWidget() const;

    BOOL ShowWindow(int command);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    BOOL IsWindowVisible() const;
    // Minimised.
    BOOL IsIconic() const;
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    void SetFocus();
    // Whether the window or one of its children has the keyboard focus.
    bool HasFocus() const;

    // Queues the message to the window's WindowProc; any thread. FALSE
    // without a window.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Hands the message to WindowProc now.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Marks the area (the whole client area for null) for the next paint.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE);
    // Paints what is marked, now.
    void UpdateWindow();

    // OnTimer(id) follows every `elapse` ms until KillTimer; setting an id
    // again restarts it. Answers the id, 0 without a window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // The period of a running timer, 0 for one that does not run.
    UINT GetTimerElapse(UINT_PTR id) const;

    // True while the paint handler runs.
    bool IsPainting() const { return m_painting; }

    // The widget's events, in the window's terms; true when the window took
    // the event.
    bool HandleEvent(QEvent* event);

protected:
    // The widget of a new window; frames and dialogs make richer ones.
    virtual QWidget* CreateWidget(QWidget* parent);
    // Takes over a widget made outside Create (a dialog's, a frame's); FALSE
    // while the window has one.
    BOOL AttachWidget(QWidget* widget);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnPaint();
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSize(UINT type, int width, int height);
    // nFlags is the key message's flags word (WinMessages.h).
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    // F1: TRUE when the window gave help; otherwise its parent is asked.
    virtual BOOL OnHelpInfo();
    // The close box; by default the window goes.
    virtual void OnClose();
    virtual void OnShowWindow(BOOL show);

private:
    struct Timer
    {
        int qtId;
        UINT elapse;
    };

    void Paint();
    void Tick(int qtId);

    // Null once gone, also when a parent window took it along.
    QPointer<QWidget> m_widget;
    std::map<UINT_PTR, Timer> m_timers;
    bool m_painting = false;
};
