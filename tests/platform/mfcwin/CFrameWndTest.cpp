/*
 * Tests frame windows built from registered menu and toolbar tables. Commands are offered to the
 * view first, then the frame, then the application object, and only the first handler found runs,
 * so ids handled at several levels show which level wins. Update handlers decide whether an item
 * is enabled; an item nobody handles is disabled and does not run. The fixture registers the
 * tables before LoadFrame, which reads the menu by id and calls OnCreate to build the view and
 * bars.
 */
#include "AfxCommandIds.h"
#include "AfxMenuResource.h"
#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "CWinApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr UINT menuId = 128;
constexpr UINT toolBarId = 186;
constexpr UINT viewCommand = 100;   // the view and the frame both take it
constexpr UINT frameCommand = 101;  // the frame and the application
constexpr UINT appCommand = 102;    // the application alone
constexpr UINT nobodysCommand = 103;
constexpr UINT checkedCommand = 104;

// A popup entry opens a menu that the items after it fill until the next popup; the separator
// takes no id and does not appear in GetMenuListing.
const AFX_MENU_ITEM menuItems[] = {
    {0, L"&File", MF_POPUP},
    {viewCommand, L"&View's\tCtrl+C", 0},
    {0, nullptr, MF_SEPARATOR},
    {ID_APP_EXIT, L"E&xit", 0},
    {0, L"&Tools", MF_POPUP},
    {frameCommand, L"&Frame's", 0},
    {appCommand, L"&Application's", 0},
    {nobodysCommand, L"&Nobody's", 0},
    {checkedCommand, L"&Checked", MF_CHECKED},
    {ID_VIEW_TOOLBAR, L"&Toolbar", 0},
    {ID_VIEW_STATUS_BAR, L"&Status Bar", 0},
};
const AFX_MENU_RESOURCE menus[] = {{menuId, menuItems, std::size(menuItems)}};
// The 0 between the two buttons is kept by GetButtonIds as it stands.
const UINT buttons[] = {viewCommand, 0, appCommand};
const AFX_TOOLBAR_RESOURCE toolBars[] = {{toolBarId, buttons, std::size(buttons)}};

// Shared by all handlers, which append the level that ran; it is cleared before each test and each
// case.
std::vector<std::string> calls;

class TestView : public CWnd
{
public:
    TestView()
    {
        OnCommand(viewCommand, [] { calls.push_back("view"); });
    }
};

class TestApp : public CWinApp, public CCmdTarget
{
public:
    TestApp()
    {
        OnCommand(frameCommand, [] { calls.push_back("application"); });
        OnCommand(appCommand, [] { calls.push_back("application"); });
        // The update handler reads m_enabled when the frame updates its command UI, so changing
        // the flag takes effect only after UpdateCommandUI.
        OnUpdateCommand(appCommand, [this](CCmdUI* ui) { ui->Enable(m_enabled); });
    }
    bool m_enabled = true;
};

class TestFrame : public CFrameWnd
{
public:
    TestFrame()
    {
        OnCommand(viewCommand, [] { calls.push_back("frame"); });
        OnCommand(frameCommand, [] { calls.push_back("frame"); });
    }
    QString GetMessageString(UINT id) const override
    {
        // The part before the line feed becomes an action's status tip and the part after it the
        // tool tip, as the first test checks for id 102.
        return QStringLiteral("Prompt of %1\nTip of %1").arg(id);
    }
    bool m_failCreate = false;
    TestView m_view;
    CToolBar m_toolBar;
    CStatusBar m_statusBar;

protected:
    int OnCreate() override
    {
        // Returning -1 makes LoadFrame fail and leave no window, as the last test checks.
        if (m_failCreate || !m_view.Create(RECT{0, 0, 10, 10}, this))
            return -1;
        SetActiveView(&m_view);
        // The single ID_SEPARATOR pane is pane 0, where SetMessageText writes; there is no pane 1.
        const UINT panes[] = {ID_SEPARATOR};
        if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(toolBarId) ||
            !m_statusBar.Create(this) || !m_statusBar.SetIndicators(panes, 1))
            return -1;
        EnableDocking(0);
        DockControlBar(&m_toolBar);
        return 0;
    }
};

class CFrameWndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        calls.clear();
        AfxRegisterMenuResources(menus, std::size(menus));
        AfxRegisterToolBarResources(toolBars, std::size(toolBars));
        // Tables must be registered first, since LoadFrame reads the menu and OnCreate loads the
        // toolbar by id.
        ASSERT_TRUE(m_frame.LoadFrame(menuId, QStringLiteral("Title")));
    }
    void TearDown() override
    {
        AfxRegisterMenuResources(nullptr, 0);
        AfxRegisterToolBarResources(nullptr, 0);
    }

    // Declared before the frame, so the application is built first and destroyed after the frame.
    TestApp m_app;
    TestFrame m_frame;
};

TEST_F(CFrameWndTest, TheMenuComesFromItsTableWithTheShortcutOfItsLabel)
{
    EXPECT_EQ(m_frame.GetMenuListing(),
              QStringList({"&File", "  &View's\tCtrl+C", "  E&xit", "&Tools", "  &Frame's",
                           "  &Application's", "  &Nobody's", "  &Checked", "  &Toolbar",
                           "  &Status Bar"}));
    EXPECT_EQ(m_frame.GetWindowText(), "Title");
    EXPECT_EQ(m_frame.GetMainWindow()->centralWidget(), m_frame.m_view.GetQWidget());
    EXPECT_EQ(m_frame.GetCommandAction(appCommand)->statusTip(), "Prompt of 102");
    EXPECT_EQ(m_frame.GetCommandAction(appCommand)->toolTip(), "Tip of 102");
    EXPECT_EQ(m_frame.m_toolBar.GetButtonIds(), std::vector<UINT>({viewCommand, 0, appCommand}));
}

TEST_F(CFrameWndTest, CommandsGoToTheViewThenTheFrameThenTheApplication)
{
    struct Case
    {
        UINT id;
        const char* handler;
    };
    const Case cases[] = {
        {viewCommand, "view"},
        {frameCommand, "frame"},
        {appCommand, "application"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        // viewCommand runs only the view's handler though the frame has one, frameCommand only the
        // frame's though the application has one, and appCommand reaches the application.
        EXPECT_TRUE(m_frame.ExecuteCommand(c.id));
        EXPECT_EQ(calls, std::vector<std::string>({c.handler}));
    }
    calls.clear();
    m_frame.GetCommandAction(viewCommand)->trigger();
    EXPECT_EQ(calls, std::vector<std::string>({"view"})) << "the item runs it too";
}

TEST_F(CFrameWndTest, ItemsAreEnabledByTheirHandlersAndNobodysItemIsDisabled)
{
    EXPECT_TRUE(m_frame.IsCommandEnabled(viewCommand));
    EXPECT_TRUE(m_frame.IsCommandEnabled(appCommand));
    EXPECT_FALSE(m_frame.IsCommandEnabled(nobodysCommand));
    EXPECT_FALSE(m_frame.ExecuteCommand(nobodysCommand));

    m_app.m_enabled = false;
    m_frame.UpdateCommandUI();
    EXPECT_FALSE(m_frame.IsCommandEnabled(appCommand));
    EXPECT_FALSE(m_frame.ExecuteCommand(appCommand)) << "a disabled command does not run";
    // Neither refused command reached a handler, so nothing was recorded.
    EXPECT_TRUE(calls.empty());
}

TEST_F(CFrameWndTest, CheckMarksStayAsSetAndFollowTheBars)
{
    EXPECT_TRUE(m_frame.IsCommandChecked(checkedCommand)) << "checked in the table";
    // A mark set by hand survives UpdateCommandUI for an id with no update handler.
    m_frame.CheckMenuItem(checkedCommand, false);
    m_frame.UpdateCommandUI();
    EXPECT_FALSE(m_frame.IsCommandChecked(checkedCommand));

    // With the frame shown, each bar's item is checked while its bar is visible; running the
    // command hides the bar and clears its mark.
    m_frame.ShowWindow(SW_SHOW);
    m_frame.UpdateCommandUI();
    EXPECT_TRUE(m_frame.IsCommandChecked(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(m_frame.ExecuteCommand(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(m_frame.m_toolBar.IsBarVisible());
    EXPECT_FALSE(m_frame.IsCommandChecked(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(m_frame.ExecuteCommand(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(m_frame.m_statusBar.IsBarVisible());
    EXPECT_FALSE(m_frame.IsCommandChecked(ID_VIEW_STATUS_BAR));
}

TEST_F(CFrameWndTest, TheMessagePaneShowsItsText)
{
    m_frame.SetMessageText(QStringLiteral("Ready"));
    EXPECT_EQ(m_frame.m_statusBar.GetPaneText(0), "Ready");
    EXPECT_FALSE(m_frame.m_statusBar.SetPaneText(1, QStringLiteral("no such pane")));
}

TEST_F(CFrameWndTest, ExitClosesTheMainWindow)
{
    // Making this frame the main window lets Exit close it and clear m_pMainWnd.
    m_app.m_pMainWnd = &m_frame;
    m_frame.ShowWindow(SW_SHOW);
    EXPECT_TRUE(m_frame.ExecuteCommand(ID_APP_EXIT));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // The window goes away through a deferred delete, so posted deletions are run before checking
    // that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_frame.GetSafeHwnd(), nullptr);
}

TEST(CFrameWndCreateTest, AFailedOnCreateLeavesNoWindow)
{
    TestFrame frame;
    frame.m_failCreate = true;
    EXPECT_FALSE(frame.LoadFrame(menuId));
    EXPECT_EQ(frame.GetSafeHwnd(), nullptr);
}
} // namespace
