/*
 * Checks when the splash window appears, how it looks, and which messages close it. The fixture
 * switches the splash on for each test. On teardown it switches it off, destroys any splash left
 * and requires that none remains. Messages reach the splash through the static
 * PreTranslateAppMessage, which returns true when it closed the splash and swallowed the message.
 * The last test runs a whole application whose PreTranslateMessage sends every message to the
 * splash first, and checks that the key that closes the splash never reaches the window.
 */
#include "CSplashWnd.h"

#include "AfxWinMain.h"
#include "CWinApp.h"
#include "ViewerPictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Every splash shown is deleted at the end of each test.
class CSplashWndTest : public testing::Test
{
protected:
    // Registers the pictures before any splash is shown.
    void SetUp() override
    {
        RegisterViewerPictures();
        CSplashWnd::EnableSplash(true);
    }
    void TearDown() override
    {
        CSplashWnd::EnableSplash(false);
        CSplashWnd::DestroySplash();
        EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    }
};

TEST_F(CSplashWndTest, TheSplashIsAFramelessPictureInTheMiddleOfTheScreen)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(RECT{0, 0, 100, 100}));
    CSplashWnd::ShowSplash(&owner);
    CSplashWnd* splash = CSplashWnd::GetCurrent();
    ASSERT_NE(splash, nullptr);
    const QWidget* window = splash->GetQWidget();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // A frameless 520 by 317 window, centred on the primary screen within two pixels, with a 750
    // ms timer.
    EXPECT_EQ(window->size(), QSize(520, 317));
    const QPoint offCentre =
        window->geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << "centred to the pixel";
    EXPECT_EQ(splash->GetTimerElapse(CSplashWnd::timerId), 750u);
    // A second ShowSplash while one is up keeps the same splash.
    CSplashWnd::ShowSplash(&owner);
    EXPECT_EQ(CSplashWnd::GetCurrent(), splash) << "one at a time";
}

TEST_F(CSplashWndTest, WithoutTheCommandLineFlagNoSplashShows)
{
    // Overrides the fixture's EnableSplash(true), so ShowSplash does nothing.
    CSplashWnd::EnableSplash(false);
    CSplashWnd::ShowSplash(nullptr);
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
}

TEST_F(CSplashWndTest, KeysAndButtonPressesCloseTheSplashAndAreSwallowed)
{
    struct Case
    {
        UINT message;
        bool closes;
    };
    // Key-down and button-down messages, in the client and non-client area, close the splash and
    // are swallowed. Key-up is neither.
    const Case cases[] = {
        {WM_KEYDOWN, true},       {WM_SYSKEYDOWN, true},    {WM_LBUTTONDOWN, true},
        {WM_RBUTTONDOWN, true},   {WM_MBUTTONDOWN, true},   {WM_NCLBUTTONDOWN, true},
        {WM_NCRBUTTONDOWN, true}, {WM_NCMBUTTONDOWN, true}, {WM_KEYUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CSplashWnd::ShowSplash(nullptr);
        ASSERT_NE(CSplashWnd::GetCurrent(), nullptr);
        // Only the message id is set; the window handle and parameters stay null or zero.
        const MSG message{nullptr, c.message, 0, 0};
        EXPECT_EQ(CSplashWnd::PreTranslateAppMessage(&message), c.closes);
        EXPECT_EQ(CSplashWnd::GetCurrent() == nullptr, c.closes);
        // Delivers events posted during the case before the next case shows a fresh splash.
        QCoreApplication::sendPostedEvents();
    }
    // A null message is never swallowed.
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(nullptr));
    const MSG key{nullptr, WM_KEYDOWN, 0, 0};
    // This key-down closes the splash, so the same key sent again finds no splash.
    CSplashWnd::PreTranslateAppMessage(&key);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&key)) << "no splash, nothing swallowed";
}

// Records each key code that reaches the window through OnKeyDown.
class KeyWnd : public CWnd
{
public:
    std::vector<UINT> keys;

protected:
    void OnKeyDown(UINT key, UINT, UINT) override { keys.push_back(key); }
};

// A program whose input goes to the splash first, as the viewer's does.
class SplashApp : public CWinApp
{
public:
    KeyWnd window;
    bool splashAfterFirstKey = true;

    // The key presses are queued with a queued connection, so they run only once the event loop
    // has started. They are sent straight to the window, with a note after A of whether the splash
    // survived it. The queued function then quits the loop, which ends AfxRunApplication.
    BOOL InitInstance() override
    {
        window.Create(RECT{0, 0, 10, 10});
        CSplashWnd::ShowSplash(&window);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                for (Qt::Key key : {Qt::Key_A, Qt::Key_B}) {
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                    QCoreApplication::sendEvent(window.GetQWidget(), &press);
                    if (key == Qt::Key_A)
                        splashAfterFirstKey = CSplashWnd::GetCurrent() != nullptr;
                }
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
        return TRUE;
    }
    // Returning TRUE keeps the message from the window.
    BOOL PreTranslateMessage(MSG* message) override
    {
        return CSplashWnd::PreTranslateAppMessage(message) ? TRUE : FALSE;
    }
};

TEST_F(CSplashWndTest, AKeyDuringTheSplashClosesItAndIsNotDelivered)
{
    SplashApp application;
    AfxRunApplication(application);
    EXPECT_FALSE(application.splashAfterFirstKey);
    EXPECT_EQ(application.window.keys, std::vector<UINT>{'B'}) << "only the key after the splash";
}
} // namespace
