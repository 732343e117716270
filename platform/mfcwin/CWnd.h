#pragma once

#include "CRect.h"
#include "WinGdiTypes.h"

#include <QPointer>
#include <QWidget>

#include <map>

// A window over a Qt widget. The handlers (OnPaint, OnTimer, OnSize) run on
// the user-interface thread from the widget's events, and every call of a
// window belongs to that thread too.
class CWnd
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

protected:
    virtual void OnPaint();
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSize(UINT type, int width, int height);

private:
    class Widget;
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
