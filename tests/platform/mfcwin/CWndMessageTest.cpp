/*
 * Checks how CWnd turns Qt input events into its message handlers and how it delivers posted and
 * sent messages. InputWnd records every key, click, help request and raw message it receives. Send
 * delivers a synthetic key event straight to the window's widget. Key handlers receive a virtual
 * key code and a flags word. F1 calls OnHelpInfo and goes on to the parent when the handler
 * returns FALSE. PostMessage queues a message that runs only when posted events are processed on
 * the user interface thread.
 */
#include "CWnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
struct Key
{
    UINT virtualKey;
    UINT flags;
};

class InputWnd : public CWnd
{
public:
    std::vector<Key> keysUp;
    std::vector<Key> keysDown;
    std::vector<CPoint> leftClicks;
    std::vector<CPoint> rightClicks;
    std::vector<UINT> messages;
    // Holds one entry per WindowProc call, recording whether that call ran on the application's
    // main thread.
    std::vector<bool> onUiThread;
    int helps = 0;
    bool givesHelp = false;

protected:
    void OnKeyUp(UINT key, UINT, UINT flags) override { keysUp.push_back({key, flags}); }
    void OnKeyDown(UINT key, UINT, UINT flags) override { keysDown.push_back({key, flags}); }
    void OnLButtonDown(UINT, CPoint point) override { leftClicks.push_back(point); }
    void OnRButtonDown(UINT, CPoint point) override { rightClicks.push_back(point); }
    BOOL OnHelpInfo() override
    {
        ++helps;
        return givesHelp;
    }
    // Returns wParam, so the result of SendMessage shows which value reached the handler.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        messages.push_back(message);
        onUiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        return static_cast<LRESULT>(wParam);
    }
};

void Send(CWnd& window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
          bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(window.GetQWidget(), &event);
}

TEST(CWndMessageTest, KeyUpCarriesTheFlagsWordOfItsKey)
{
    struct Case
    {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        UINT virtualKey;
        UINT flags;
    };
    // In each flags word the low byte is the scan code and 0x100 marks an extended key such as
    // keypad Enter. 0xC000 holds the previous-state and transition bits, which are set only on
    // release. For example, Space released is 0xC039, so its press carries 0x0039.
    const Case cases[] = {
        {"Space", Qt::Key_Space, {}, VK_SPACE, 0xC039},
        {"Return", Qt::Key_Return, {}, VK_RETURN, 0xC01C},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN, 0xC11C},
        {"Escape", Qt::Key_Escape, {}, VK_ESCAPE, 0xC001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputWnd window;
        ASSERT_TRUE(window.Create(RECT{0, 0, 10, 10}));
        Send(window, QEvent::KeyPress, c.qtKey, c.modifiers);
        Send(window, QEvent::KeyRelease, c.qtKey, c.modifiers);
        ASSERT_EQ(window.keysUp.size(), 1u);
        EXPECT_EQ(window.keysUp[0].virtualKey, c.virtualKey);
        EXPECT_EQ(window.keysUp[0].flags, c.flags);
        ASSERT_EQ(window.keysDown.size(), 1u);
        EXPECT_EQ(window.keysDown[0].flags, c.flags & ~0xC000u);
    }
}

TEST(CWndMessageTest, AnAutoRepeatedKeyIsReleasedOnce)
{
    InputWnd window;
    ASSERT_TRUE(window.Create(RECT{0, 0, 10, 10}));
    Send(window, QEvent::KeyPress, Qt::Key_Space);
    // Qt reports auto-repeat as a release followed by a press. The repeated release is swallowed,
    // so only the final real release reaches OnKeyUp.
    Send(window, QEvent::KeyRelease, Qt::Key_Space, {}, true);
    Send(window, QEvent::KeyPress, Qt::Key_Space, {}, true);
    Send(window, QEvent::KeyRelease, Qt::Key_Space);
    ASSERT_EQ(window.keysDown.size(), 2u);
    // The repeated press adds 0x4000, the key-was-already-down bit, to the scan code 0x39.
    EXPECT_EQ(window.keysDown[1].flags, 0x4039u) << "down before";
    ASSERT_EQ(window.keysUp.size(), 1u);
}

TEST(CWndMessageTest, MouseButtonsReachTheirHandlers)
{
    InputWnd window;
    ASSERT_TRUE(window.Create(RECT{0, 0, 100, 100}));
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // The press at (7,9) names the same button as both the changed button and the held
        // buttons.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), button,
                          button, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GetQWidget(), &press);
    }
    ASSERT_EQ(window.leftClicks.size(), 1u);
    EXPECT_EQ(window.leftClicks[0], CPoint(7, 9));
    ASSERT_EQ(window.rightClicks.size(), 1u);
}

TEST(CWndMessageTest, HelpNobodyGaveGoesToTheParent)
{
    InputWnd parent;
    InputWnd child;
    ASSERT_TRUE(parent.Create(RECT{0, 0, 100, 100}));
    ASSERT_TRUE(child.Create(RECT{0, 0, 10, 10}, &parent));
    parent.givesHelp = true;
    // F1 asks the child first. Only because the child returns FALSE is the parent asked as well.
    Send(child, QEvent::KeyPress, Qt::Key_F1);
    EXPECT_EQ(child.helps, 1);
    EXPECT_EQ(parent.helps, 1);

    child.givesHelp = true;
    Send(child, QEvent::KeyPress, Qt::Key_F1);
    EXPECT_EQ(child.helps, 2);
    EXPECT_EQ(parent.helps, 1) << "the child gave it";
}

TEST(CWndMessageTest, PostedMessagesRunLaterOnTheUserInterfaceThreadInOrder)
{
    InputWnd window;
    // Posting fails while there is no window to receive the message.
    EXPECT_FALSE(window.PostMessage(WM_USER + 1)) << "no window";
    ASSERT_TRUE(window.Create(RECT{0, 0, 10, 10}));
    // Posting from another thread must not run the handler on that thread, so both messages wait
    // in the queue of the user interface thread.
    std::thread poster([&] {
        window.PostMessage(WM_USER + 1);
        window.PostMessage(WM_USER + 2);
    });
    poster.join();
    EXPECT_TRUE(window.messages.empty()) << "queued, not run on the poster";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.messages, std::vector<UINT>({WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(window.onUiThread, std::vector<bool>({true, true}));
    // SendMessage calls WindowProc at once and returns its result, here the wParam of 5.
    EXPECT_EQ(window.SendMessage(WM_USER + 3, 5), 5);
}

TEST(CWndMessageTest, AMessagePostedToAWindowThatWentIsDropped)
{
    auto window = std::make_unique<InputWnd>();
    ASSERT_TRUE(window->Create(RECT{0, 0, 10, 10}));
    // The message is still queued when its window is destroyed and freed. Flushing the queue must
    // drop it without touching the freed object.
    window->PostMessage(WM_USER + 1);
    window->DestroyWindow();
    window.reset();
    QCoreApplication::sendPostedEvents();
    SUCCEED();
}
} // namespace
