/*
 * Drives an application run from start to end with a scripted application. InitInstance creates a
 * window and queues a lambda that sends input to it and then quits the loop, after which
 * ExitInstance supplies the run's result. Each input message is first handed to
 * PreTranslateMessage, which records it and, when swallow is set, keeps it from the window's
 * handlers.
 */
#include "AfxWinMain.h"
#include "CWinApp.h"
#include "CWnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class KeyWnd : public CWnd
{
public:
    std::vector<UINT> keys;

protected:
    void OnKeyDown(UINT key, UINT, UINT) override { keys.push_back(key); }
};

// Runs a script inside its own event loop, then ends it.
class ScriptApp : public CWinApp
{
public:
    bool start = true;
    std::vector<std::string> steps;
    std::vector<MSG> offered;
    bool swallow = false;
    KeyWnd window;

    BOOL InitInstance() override
    {
        steps.push_back("init");
        // Returning FALSE is how the second test reaches exit with no loop step; its run still
        // returns ExitInstance's 7.
        if (!start)
            return FALSE;
        window.Create(RECT{0, 0, 10, 10});
        // Queued so that it runs from inside the event loop that the run starts once InitInstance
        // returns TRUE.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                steps.push_back("loop");
                Input();
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
        return TRUE;
    }
    int ExitInstance() override
    {
        steps.push_back("exit");
        return 7;
    }
    BOOL PreTranslateMessage(MSG* message) override
    {
        offered.push_back(*message);
        return swallow;
    }

private:
    void Input()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GetQWidget(), &key);
        // Alt with a key press is expected to arrive as WM_SYSKEYDOWN rather than WM_KEYDOWN.
        QKeyEvent altKey(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier);
        QCoreApplication::sendEvent(window.GetQWidget(), &altKey);
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GetQWidget(), &click);
    }
};

TEST(AfxWinMainTest, TheRunIsInitLoopExit)
{
    ScriptApp application;
    EXPECT_EQ(AfxRunApplication(application), 7);
    EXPECT_EQ(application.steps, std::vector<std::string>({"init", "loop", "exit"}));
}

TEST(AfxWinMainTest, AFailedInitSkipsTheLoop)
{
    ScriptApp application;
    application.start = false;
    EXPECT_EQ(AfxRunApplication(application), 7);
    EXPECT_EQ(application.steps, std::vector<std::string>({"init", "exit"}));
}

TEST(AfxWinMainTest, InputIsOfferedFirstAndMayBeSwallowed)
{
    for (bool swallow : {false, true}) {
        SCOPED_TRACE(swallow);
        ScriptApp application;
        application.swallow = swallow;
        AfxRunApplication(application);
        ASSERT_EQ(application.offered.size(), 3u);
        EXPECT_EQ(application.offered[0].message, WM_KEYDOWN);
        EXPECT_EQ(application.offered[0].wParam, VK_SPACE);
        EXPECT_EQ(application.offered[0].hwnd, application.window.GetSafeHwnd());
        EXPECT_EQ(application.offered[1].message, WM_SYSKEYDOWN);
        EXPECT_EQ(application.offered[2].message, WM_RBUTTONDOWN);
        // The click packs y into the high word and x into the low word of lParam: (4 << 16) | 3 is
        // 262147.
        EXPECT_EQ(application.offered[2].lParam, (4 << 16) | 3);
        // Only the two key presses reach OnKeyDown; the click is not counted, and with swallow set
        // neither key arrives.
        EXPECT_EQ(application.window.keys.size(), swallow ? 0u : 2u);
    }
}
} // namespace
