#pragma once

#include "WindowsTypes.h"

#include <QPointer>
#include <QString>

#include <vector>

class CFrameWnd;
class QLabel;
class QStatusBar;

// A frame's status bar: the message pane (ID_SEPARATOR), which shows the
// prompt of the item under the mouse and otherwise its own text.
class CStatusBar
{
public:
    CStatusBar() = default;
    ~CStatusBar();
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    // The frame's status bar from now on.
    BOOL Create(CFrameWnd* frame);
    // The panes; only the message pane is known. FALSE before Create or for
    // other ids.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;

    bool IsBarVisible() const;
    void ShowBar(bool visible);

private:
    CFrameWnd* m_frame = nullptr;
    QPointer<QStatusBar> m_bar;
    QPointer<QLabel> m_message;
    std::vector<UINT> m_panes;
};
