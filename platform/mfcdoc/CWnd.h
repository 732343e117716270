#pragma once

#include "CCmdTarget.h"
#include "DocMessages.h"

#include <vector>

class CFrameWnd;

// A window of the host without a screen: it has a parent, takes messages
// sent to it at once and messages posted to it from the process's queue
// (PumpPostedMessages), and turns WM_COMMAND into its command routing.
class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    // Drops the messages still queued for the window, leaves its parent and
    // leaves its children without one.
    ~CWnd() override;

    void SetParent(CWnd* parent);
    CWnd* GetParent() const;
    // The nearest frame among the parents, null for none.
    CFrameWnd* GetParentFrame() const;
    // The window as a handle, for the calls that take one.
    HWND GetSafeHwnd() const;

    // SW_HIDE hides the window, any other command shows it; answers whether
    // it was visible before. A new window is visible.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    // Sees a message before the window it is meant for; TRUE swallows it.
    // The base swallows nothing.
    virtual BOOL PreTranslateMessage(MSG* message);

    // Hands the message to WindowProc now and answers its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for WindowProc; TRUE.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs the queued messages in the order they were posted, those posted
    // meanwhile included; answers how many ran.
    static int PumpPostedMessages();

protected:
    // The handler table beside the message handler of the same name.
    using CCmdTarget::OnCommand;

    // WM_COMMAND goes to OnCommand; every other message answers 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Routes the command (OnCmdMsg); TRUE when someone handled it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

private:
    CWnd* m_pParent = nullptr;
    // Kept so that no child keeps a parent that is gone.
    std::vector<CWnd*> m_children;
    bool m_visible = true;
};
