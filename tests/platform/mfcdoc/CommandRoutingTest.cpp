/*
 * Tests how commands and notices travel among a frame, its active view and that view's document,
 * all of which record into one shared list. A sent command goes to the view, then the document,
 * then the frame, and stops at the first handler. Update handlers answer through CCmdUI along the
 * same route. Posted messages wait for PumpPostedMessages, and messages to a destroyed window are
 * dropped. The document's UpdateAllViews skips the sender. Destroying a view or a frame unlinks it
 * from the objects still alive, so later routing and their own destruction never reach it.
 */
#include "CCmdUI.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Each owner has its own id. The shared id is handled by both the document and the frame, which
// shows which of them is asked first.
constexpr UINT viewCommand = 100;
constexpr UINT documentCommand = 200;
constexpr UINT frameCommand = 300;
constexpr UINT sharedCommand = 400;

class RecordingDocument : public CDocument
{
public:
    explicit RecordingDocument(Calls& calls) : m_calls(calls)
    {
        // Turned off so OnCloseDocument leaves this object, which lives on the stack or inside
        // Route, to its owner.
        m_bAutoDelete = FALSE;
        OnCommand(documentCommand, [this] { m_calls.push_back("document"); });
        OnCommand(sharedCommand, [this] { m_calls.push_back("document shared"); });
        // Only an update handler disables; a command with no update handler stays enabled.
        OnUpdateCommand(documentCommand, [](CCmdUI* ui) { ui->Enable(FALSE); });
    }
    void DeleteContents() override { m_calls.push_back("DeleteContents"); }

private:
    Calls& m_calls;
};

class RecordingView : public CView
{
public:
    explicit RecordingView(Calls& calls, const char* name) : m_calls(calls), m_name(name)
    {
        OnCommand(viewCommand, [this] { m_calls.push_back(m_name + " command"); });
    }
    void OnUpdate(CView* sender, LPARAM hint, CObject*) override
    {
        m_calls.push_back(m_name + " update " + std::to_string(hint));
    }
    void OnActivateView(BOOL activate, CView*, CView*) override
    {
        m_calls.push_back(m_name + (activate ? " active" : " inactive"));
    }

private:
    Calls& m_calls;
    std::string m_name;
};

class RecordingFrame : public CFrameWnd
{
public:
    explicit RecordingFrame(Calls& calls) : m_calls(calls)
    {
        OnCommand(frameCommand, [this] { m_calls.push_back("frame"); });
        OnCommand(sharedCommand, [this] { m_calls.push_back("frame shared"); });
    }

private:
    Calls& m_calls;
};

struct RouteCase
{
    const char* name;
    UINT command;
    Calls expected;
};

// A document with one view, active in a frame, all recording into calls,
// which are empty once they are wired.
struct Route
{
    // Adding the view and activating it log calls such as "view active"; clearing them leaves each
    // test only its own calls.
    Route()
    {
        document.AddView(&view);
        frame.SetActiveView(&view);
        calls.clear();
    }
    // Declared first, so it is built before the members that keep a reference to it.
    Calls calls;
    RecordingDocument document{calls};
    RecordingView view{calls, "view"};
    RecordingFrame frame{calls};
};

class CommandRoutingTest : public testing::TestWithParam<RouteCase>
{
};

// The frame offers a command to the view, the view's document, then itself.
TEST_P(CommandRoutingTest, SentCommandTakesTheFramesRoute)
{
    Route route;

    route.frame.SendMessage(WM_COMMAND, GetParam().command);

    EXPECT_EQ(route.calls, GetParam().expected);
}

// In the shared case only the document records, so the frame is never asked. An id nobody handles
// records nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandRoutingTest,
    testing::Values(RouteCase{"View", viewCommand, {"view command"}},
                    RouteCase{"Document", documentCommand, {"document"}},
                    RouteCase{"Frame", frameCommand, {"frame"}},
                    RouteCase{"DocumentBeforeFrame", sharedCommand, {"document shared"}},
                    RouteCase{"Unknown", 999, {}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });
} // namespace

TEST(CommandRoutingTest, UpdateHandlersAnswerAlongTheRoute)
{
    Route route;

    // The document's update handler disables the command. The frame's command has a handler but no
    // update handler, so it comes out enabled. OnCmdMsg is false only when nothing on the route
    // answers.
    CCmdUI disabled(documentCommand, true, false);
    EXPECT_TRUE(route.frame.OnCmdMsg(documentCommand, &disabled));
    EXPECT_FALSE(disabled.IsEnabled());
    CCmdUI byHandler(frameCommand, false, false);
    EXPECT_TRUE(route.frame.OnCmdMsg(frameCommand, &byHandler));
    EXPECT_TRUE(byHandler.IsEnabled());
    CCmdUI unknown(999, false, false);
    EXPECT_FALSE(route.frame.OnCmdMsg(999, &unknown));
}

TEST(CommandRoutingTest, PostedMessagesRunOnlyWhenPumpedInOrder)
{
    Route route;

    EXPECT_TRUE(route.frame.PostMessage(WM_COMMAND, frameCommand));
    EXPECT_TRUE(route.frame.PostMessage(WM_COMMAND, viewCommand));
    EXPECT_TRUE(route.calls.empty());
    // The pump returns how many messages it dispatched, in the order posted; an empty queue gives
    // 0.
    EXPECT_EQ(CWnd::PumpPostedMessages(), 2);
    EXPECT_EQ(route.calls, (Calls{"frame", "view command"}));
    EXPECT_EQ(CWnd::PumpPostedMessages(), 0);
}

TEST(CommandRoutingTest, MessagesOfAGoneWindowAreDropped)
{
    Calls calls;
    {
        RecordingFrame frame(calls);
        // The frame is destroyed with its message still queued, so the pump drops that message and
        // does not count it.
        frame.PostMessage(WM_COMMAND, frameCommand);
    }
    EXPECT_EQ(CWnd::PumpPostedMessages(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST(CommandRoutingTest, ViewsHearUpdatesButTheSenderAndActivation)
{
    Calls calls;
    RecordingDocument document(calls);
    RecordingView first(calls, "first");
    RecordingView second(calls, "second");
    RecordingFrame frame(calls);
    document.AddView(&first);
    document.AddView(&second);
    frame.SetActiveView(&first);
    frame.SetActiveView(&second);
    // Activating first then second logs active, inactive, active. The update skips its sender,
    // first, so only second hears hint 7.
    document.UpdateAllViews(&first, 7);

    EXPECT_EQ(calls, (Calls{"first active", "first inactive", "second active", "second update 7"}));
    EXPECT_EQ(frame.GetActiveDocument(), &document);
    EXPECT_EQ(second.GetParentFrame(), &frame);
}

// A view that goes leaves its frame without an active view, so that
// commands reach the frame alone until another view is set; a view that
// was active before goes without changing the active one.
TEST(CommandRoutingTest, AGoneViewIsNoLongerTheFramesActiveView)
{
    Calls calls;
    RecordingDocument document(calls);
    RecordingFrame frame(calls);
    RecordingView other(calls, "other");
    document.AddView(&other);
    {
        RecordingView earlier(calls, "earlier");
        auto gone = std::make_unique<RecordingView>(calls, "gone");
        document.AddView(gone.get());
        frame.SetActiveView(&earlier);
        frame.SetActiveView(gone.get());
        calls.clear();
        // Destroying the active view clears the frame's active view and document. The view and
        // document commands are then unhandled, and only the shared command is answered, by the
        // frame.
        gone.reset();
        EXPECT_EQ(frame.GetActiveView(), nullptr);
        EXPECT_EQ(frame.GetActiveDocument(), nullptr);
        EXPECT_FALSE(frame.SendMessage(WM_COMMAND, viewCommand));
        EXPECT_FALSE(frame.SendMessage(WM_COMMAND, documentCommand));
        EXPECT_TRUE(frame.SendMessage(WM_COMMAND, sharedCommand));
        // At the end of the scope earlier is destroyed without any log, and other stays active
        // because earlier was no longer the active view.
        frame.SetActiveView(&other);
    }
    EXPECT_EQ(frame.GetActiveView(), &other);
    EXPECT_EQ(document.GetViews(), (std::vector<CView*>{&other}));
    EXPECT_TRUE(frame.SendMessage(WM_COMMAND, viewCommand));
    EXPECT_EQ(calls, (Calls{"frame shared", "other active", "other command"}));
}

// A frame that goes leaves its views without a parent frame, so that their
// own end asks nothing of it.
TEST(CommandRoutingTest, AGoneFrameIsNoLongerTheViewsFrame)
{
    Calls calls;
    RecordingView active(calls, "active");
    RecordingView inactive(calls, "inactive");
    {
        RecordingFrame frame(calls);
        frame.SetActiveView(&inactive);
        frame.SetActiveView(&active);
        EXPECT_EQ(inactive.GetParentFrame(), &frame);
    }
    EXPECT_EQ(active.GetParentFrame(), nullptr);
    EXPECT_EQ(inactive.GetParent(), nullptr);
}

TEST(CommandRoutingTest, CloseLetsGoOfTheViewsAndEmpties)
{
    Calls calls;
    RecordingDocument document(calls);
    RecordingView view(calls, "view");
    document.AddView(&view);

    // Close detaches the view and empties the document once; auto-delete is off, so the object
    // survives.
    document.OnCloseDocument();

    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_TRUE(document.GetViews().empty());
    EXPECT_EQ(calls, (Calls{"DeleteContents"}));
}

TEST(CommandRoutingTest, CloseDeletesAnAutoDeletingDocument)
{
    // Created with new and never deleted by the test itself; after the close the view no longer
    // points to it.
    auto* document = new CDocument;
    CView view;
    document->AddView(&view);
    document->OnCloseDocument();
    EXPECT_EQ(view.GetDocument(), nullptr);
}

TEST(CommandRoutingTest, WindowsShowAndHide)
{
    CWnd window;
    EXPECT_TRUE(window.IsWindowVisible());
    // ShowWindow returns whether the window was visible before the call: TRUE when hiding a
    // visible window, FALSE when showing a hidden one.
    EXPECT_TRUE(window.ShowWindow(SW_HIDE));
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(window.ShowWindow(SW_SHOW));
    EXPECT_TRUE(window.IsWindowVisible());
    MSG message{window.GetSafeHwnd(), WM_CONTEXTMENU, 0, 0};
    EXPECT_FALSE(window.PreTranslateMessage(&message));
    // The split takes the upper and lower 16 bits of a 32-bit value.
    EXPECT_EQ(HIWORD(0x12345678), 0x1234u);
    EXPECT_EQ(LOWORD(0x12345678), 0x5678u);
}

TEST(CommandRoutingTest, FrameKeepsItsStatusText)
{
    CFrameWnd frame;
    EXPECT_EQ(frame.GetMessageText(), L"");
    frame.SetMessageText(L"Ready");
    EXPECT_EQ(frame.GetMessageText(), L"Ready");
    CString prompt(L"left");
    // An id with no prompt empties the given string rather than leaving "left".
    frame.GetMessageString(0xFFFE, prompt);
    EXPECT_EQ(prompt, L"");
}
