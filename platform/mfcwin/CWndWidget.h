#pragma once

#include "CWnd.h"

#include <QEvent>

#include <utility>

// The widget behind a window, of any widget kind (a plain widget, a main
// window, a dialog): it hands its events to its window first; what the
// window leaves goes to the widget kind's own handling.
template <class Base> class CWndWidget : public Base
{
public:
    template <class... Args>
    explicit CWndWidget(CWnd& window, Args&&... args)
        : Base(std::forward<Args>(args)...), m_window(window)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        return m_window.HandleEvent(event) || Base::event(event);
    }

private:
    CWnd& m_window;
};
