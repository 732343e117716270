/*
 * Tests the HTML view over its browser control. Navigation events reach overridable handlers,
 * status text reaches the parent frame's status bar, and WM_DESTROY releases the control. After
 * that release the getters give defaults and requests fire nothing. The fixture loads the page
 * library and makes the view active in a frame before each test, then undoes both afterwards.
 */
#include "AfxLibrary.h"
#include "CFrameWnd.h"
#include "CHtmlView.h"

#include <QString>

#include <gtest/gtest.h>

namespace
{
// Records the control's events as its handlers receive them.
class RecordingView : public CHtmlView
{
public:
    void OnBeforeNavigate2(const wchar_t* url, DWORD flags, const wchar_t* targetFrameName,
                           std::vector<BYTE>& postedData, const wchar_t* headers,
                           BOOL* cancel) override
    {
        events.push_back(L"BeforeNavigate2 " + std::wstring(url));
        // The base handler still runs; the override only logs.
        CHtmlView::OnBeforeNavigate2(url, flags, targetFrameName, postedData, headers, cancel);
    }
    void OnDownloadComplete() override { events.push_back(L"DownloadComplete"); }
    void OnDocumentComplete(const wchar_t* url) override
    {
        events.push_back(L"DocumentComplete " + std::wstring(url));
    }

    std::vector<std::wstring> events;
};

class CHtmlViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_library = AfxLoadLibrary(QString::fromUtf8(PAGE_LIBRARY).toStdWString().c_str());
        ASSERT_NE(m_library, nullptr);
        // Making the view active gives it the frame whose status bar receives the text.
        frame.SetActiveView(&view);
    }
    void TearDown() override
    {
        // The view is detached before the members are destroyed, view first since it is declared
        // last.
        frame.SetActiveView(nullptr);
        AfxFreeLibrary(m_library);
    }

    const std::wstring page = L"res://" + QString::fromUtf8(PAGE_LIBRARY).toStdWString() +
                              L"/FIRST.HTML";
    HINSTANCE m_library = nullptr;
    CFrameWnd frame;
    RecordingView view;
};
} // namespace

TEST_F(CHtmlViewTest, NavigationEventsReachTheHandlers)
{
    EXPECT_EQ(view.GetHtmlDocument(), nullptr);
    view.Navigate(page.c_str());
    const std::vector<std::wstring> expected = {L"BeforeNavigate2 " + page, L"DownloadComplete",
                                                L"DocumentComplete " + page};
    EXPECT_EQ(view.events, expected);
    EXPECT_EQ(view.GetLocationURL(), page);
    ASSERT_NE(view.GetHtmlDocument(), nullptr);
    EXPECT_NE(view.GetHtmlDocument()->get_all().item(L"box", 0), nullptr);
    view.events.clear();
    view.Refresh();
    // Refresh fires DownloadComplete alone.
    EXPECT_EQ(view.events, std::vector<std::wstring>{L"DownloadComplete"});
}

TEST_F(CHtmlViewTest, StatusTextGoesToTheFramesStatusBar)
{
    view.Navigate(page.c_str());
    view.GetBrowserApp()->MouseOver(*view.GetHtmlDocument()->get_all().item(L"next", 0));
    // The link's href as written reaches the frame's status text.
    EXPECT_EQ(frame.GetMessageText(), L"Second.html");
}

TEST_F(CHtmlViewTest, DestroyReleasesTheControl)
{
    view.SetSilent(TRUE);
    EXPECT_EQ(view.GetSilent(), TRUE);
    EXPECT_EQ(view.GetRegisterAsDropTarget(), TRUE);
    view.Navigate(page.c_str());
    // After destruction the getters give null, empty and default values: Silent is FALSE again
    // although it was set TRUE. Navigate and Refresh then fire nothing.
    view.SendMessage(WM_DESTROY);
    EXPECT_EQ(view.GetBrowserApp(), nullptr);
    EXPECT_EQ(view.GetHtmlDocument(), nullptr);
    EXPECT_EQ(view.GetLocationURL(), L"");
    EXPECT_EQ(view.GetSilent(), FALSE);
    view.events.clear();
    view.Navigate(page.c_str());
    view.Refresh();
    EXPECT_TRUE(view.events.empty());
}
