/*
 * Models windows as objects in a parent/child tree, with one process-wide queue of posted
 * messages. SendMessage calls WindowProc at once, while PostMessage stores the window pointer with
 * the message until PumpPostedMessages delivers it. The destructor takes the window out of that
 * queue and out of the tree, so neither holds a pointer to it afterwards.
 */
#include "CWnd.h"

#include "CFrameWnd.h"

#include <deque>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace
{
struct PostedMessage
{
    CWnd* window;
    MSG message;
};

// The host's windows live on one thread: the queue is that thread's.
std::deque<PostedMessage>& Queue()
{
    // A function-local static, so the queue exists before the first window posts to it.
    static std::deque<PostedMessage> queue;
    return queue;
}
} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // Queued messages hold the raw window pointer; dropping them keeps the pump from calling a
    // destroyed window.
    std::erase_if(Queue(), [this](const PostedMessage& posted) { return posted.window == this; });
    SetParent(nullptr);
    // The children go on living with no parent; they are not destroyed here.
    for (CWnd* child : m_children)
        child->m_pParent = nullptr;
}

void CWnd::SetParent(CWnd* parent)
{
    // Setting the same parent again would push a second entry into its children; the early return
    // prevents that.
    if (parent == m_pParent)
        return;
    if (m_pParent)
        std::erase(m_pParent->m_children, this);
    m_pParent = parent;
    if (parent)
        parent->m_children.push_back(this);
}

CWnd* CWnd::GetParent() const
{
    return m_pParent;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // The walk starts at the parent, so a frame never finds itself.
    for (CWnd* parent = m_pParent; parent; parent = parent->m_pParent)
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

HWND CWnd::GetSafeHwnd() const
{
    // The handle is the window's own address.
    return const_cast<CWnd*>(this);
}

BOOL CWnd::ShowWindow(int command)
{
    const BOOL wasVisible = m_visible ? TRUE : FALSE;
    m_visible = command != SW_HIDE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_visible ? TRUE : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* message)
{
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    Queue().push_back({this, {GetSafeHwnd(), message, wParam, lParam}});
    return TRUE;
}

int CWnd::PumpPostedMessages()
{
    int ran = 0;
    while (!Queue().empty())
    {
        // The message is copied and popped before it runs, so a handler that posts more sees a
        // consistent queue, and those new messages run in this same loop.
        const PostedMessage posted = Queue().front();
        Queue().pop_front();
        posted.window->WindowProc(posted.message.message, posted.message.wParam,
                                  posted.message.lParam);
        ++ran;
    }
    return ran;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    return 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the low word, the command id, is routed; the high word and lParam are dropped, and no
    // CCmdUI is passed.
    return OnCmdMsg(LOWORD(wParam), nullptr);
}
