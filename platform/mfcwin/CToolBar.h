#pragma once

#include "WindowsTypes.h"

#include <QPointer>

#include <vector>

class CFrameWnd;
class QMainWindow;
class QToolBar;

// A frame's toolbar: one button per command id of a toolbar table, sharing
// the command's action with its menu item (label, prompt, tooltip, state).
class CToolBar
{
public:
    CToolBar() = default;
    ~CToolBar();
    CToolBar(const CToolBar&) = delete;
    CToolBar& operator=(const CToolBar&) = delete;

    // A flat toolbar of the frame, with gripper and tooltips; the frame's
    // toolbar from now on.
    BOOL CreateEx(CFrameWnd* frame);
    // The buttons of that table; FALSE without one or before CreateEx.
    BOOL LoadToolBar(UINT resourceId);

    // Command ids of the buttons in order, 0 for a separator.
    std::vector<UINT> GetButtonIds() const { return m_buttons; }
    bool IsBarVisible() const;
    void ShowBar(bool visible);

private:
    friend class CFrameWnd;
    void DockIn(QMainWindow& window);

    CFrameWnd* m_frame = nullptr;
    QPointer<QToolBar> m_bar;
    std::vector<UINT> m_buttons;
};
