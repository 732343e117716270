#include "AfxLibrary.h"
#include "IWebBrowser2.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Records the events; a test may act inside one.
class EventRecorder : public DWebBrowserEvents2
{
public:
    void BeforeNavigate2(const std::wstring& url, BOOL* cancel) override
    {
        // Logged before the cancel is set, so a cancelled navigation still shows this event.
        m_events.push_back(L"BeforeNavigate2 " + url);
        *cancel = m_cancel;
        Act(L"BeforeNavigate2");
    }
    void DownloadComplete() override
    {
        m_events.push_back(L"DownloadComplete");
        Act(L"DownloadComplete");
    }
    void DocumentComplete(const std::wstring& url) override
    {
        m_events.push_back(L"DocumentComplete " + url);
        Act(L"DocumentComplete");
    }
    void StatusTextChange(const std::wstring& text) override
    {
        m_events.push_back(L"StatusTextChange " + text);
    }

    std::vector<std::wstring> m_events;
    BOOL m_cancel = FALSE;
    std::wstring m_actOn;
    std::function<void()> m_action;

private:
    // The action runs at most once because std::exchange empties m_action before calling it. An
    // event that the action itself triggers again therefore finds nothing to run.
    void Act(const std::wstring& event)
    {
        if (event == m_actOn && m_action)
            std::exchange(m_action, nullptr)();
    }
};

class IWebBrowser2Test : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = QString::fromUtf8(TEST_LIBRARY_DIR "/MfcPageLibrary.so").toStdWString();
        m_library = AfxLoadLibrary(m_path.c_str());
        ASSERT_NE(m_library, nullptr);
    }
    void TearDown() override { AfxFreeLibrary(m_library); }
    std::wstring Page(const wchar_t* name) const { return L"res://" + m_path + L"/" + name; }
    std::wstring Text(const wchar_t* id) const
    {
        std::unique_ptr<IHTMLElement> element = m_browser.get_Document()->get_all().item(id, 0);
        // Gives "(none)" when no element has the id, so a missing element shows up as a failed
        // comparison.
        return element ? element->get_innerText() : L"(none)";
    }
    std::unique_ptr<IHTMLElement> Element(const wchar_t* id) const
    {
        return m_browser.get_Document()->get_all().item(id, 0);
    }

    std::wstring m_path;
    HINSTANCE m_library = nullptr;
    EventRecorder m_events;
    // Declared after m_events, so the sink exists before the browser that is built with it.
    IWebBrowser2 m_browser{m_events};
};
} // namespace

TEST_F(IWebBrowser2Test, NavigationLoadsTheLibrarysPageAndFiresItsEvents)
{
    EXPECT_EQ(m_browser.get_Document(), nullptr);
    m_browser.Navigate(Page(L"first.html"));
    // A successful navigation fires these three events in this order, each carrying the address as
    // given.
    const std::vector<std::wstring> expected = {L"BeforeNavigate2 " + Page(L"first.html"),
                                                L"DownloadComplete",
                                                L"DocumentComplete " + Page(L"first.html")};
    EXPECT_EQ(m_events.m_events, expected);
    EXPECT_EQ(m_browser.get_LocationURL(), Page(L"first.html"));
    ASSERT_NE(m_browser.get_Document(), nullptr);
    EXPECT_EQ(m_browser.get_Document()->get_URL(), Page(L"first.html"));
    EXPECT_EQ(Text(L"box"), L"Caf\u00e9 ");
    EXPECT_EQ(m_browser.get_Document()->get_all().tags(L"text").get_length(), 1);
}

TEST_F(IWebBrowser2Test, CancelledNavigationKeepsThePage)
{
    // This test writes the page name in uppercase while the first test used lowercase. Both find
    // the same resource, but the location keeps the spelling it was given.
    m_browser.Navigate(Page(L"FIRST.HTML"));
    m_events.m_events.clear();
    m_events.m_cancel = TRUE;
    // Cancelling in BeforeNavigate2 stops the navigation after that event; the location and
    // document stay those of the first page.
    m_browser.Navigate(Page(L"SECOND.HTML"));
    const std::vector<std::wstring> expected = {L"BeforeNavigate2 " + Page(L"SECOND.HTML")};
    EXPECT_EQ(m_events.m_events, expected);
    EXPECT_EQ(m_browser.get_LocationURL(), Page(L"FIRST.HTML"));
    EXPECT_EQ(Text(L"box"), L"Caf\u00e9 ");
}

TEST_F(IWebBrowser2Test, AddressesWithoutAResourceGiveAnEmptyPage)
{
    // In turn: a page the library lacks, a library that does not exist, an address with no library
    // part, other schemes, and an empty address. Each still fires all three events and leaves an
    // empty document under the given address.
    const std::wstring addresses[] = {
        Page(L"THIRD.HTML"), L"res:///no/such/library.so/FIRST.HTML", L"res://FIRST.HTML",
        L"about:blank", L"http://example.invalid/", L""};
    for (const std::wstring& address : addresses)
    {
        SCOPED_TRACE(QString::fromStdWString(address).toStdString());
        m_events.m_events.clear();
        m_browser.Navigate(address);
        EXPECT_EQ(m_events.m_events.size(), 3u);
        EXPECT_EQ(m_browser.get_LocationURL(), address);
        ASSERT_NE(m_browser.get_Document(), nullptr);
        EXPECT_EQ(m_browser.get_Document()->get_all().get_length(), 0);
    }
}

TEST_F(IWebBrowser2Test, RefreshReloadsTheStoredPageWithDownloadCompleteOnly)
{
    // With no page loaded yet, Refresh fires nothing.
    m_browser.Refresh();
    EXPECT_TRUE(m_events.m_events.empty());
    m_browser.Navigate(Page(L"FIRST.HTML"));
    // The edit is discarded by the refresh, which reloads the stored page and fires only
    // DownloadComplete.
    Element(L"box")->put_innerHTML(L"changed");
    m_events.m_events.clear();
    m_browser.Refresh();
    const std::vector<std::wstring> expected = {L"DownloadComplete"};
    EXPECT_EQ(m_events.m_events, expected);
    EXPECT_EQ(Text(L"box"), L"Caf\u00e9 ");
    EXPECT_EQ(m_browser.get_LocationURL(), Page(L"FIRST.HTML"));
}

TEST_F(IWebBrowser2Test, RequestsInsideAnEventRunAfterIt)
{
    m_browser.Navigate(Page(L"FIRST.HTML"));
    m_events.m_events.clear();
    m_events.m_actOn = L"DownloadComplete";
    // Runs inside the DownloadComplete of the navigation below. The Refresh and Navigate it asks
    // for wait until that navigation's DocumentComplete, so "asked" is logged before any of their
    // events. They then run in the order asked: first the refresh's DownloadComplete, then the
    // second page's three events.
    m_events.m_action = [this] {
        m_browser.Refresh();
        m_browser.Navigate(Page(L"SECOND.HTML"));
        m_events.m_events.push_back(L"asked");
    };
    m_browser.Navigate(Page(L"FIRST.HTML"));
    const std::vector<std::wstring> expected = {
        L"BeforeNavigate2 " + Page(L"FIRST.HTML"), L"DownloadComplete", L"asked",
        L"DocumentComplete " + Page(L"FIRST.HTML"), L"DownloadComplete",
        L"BeforeNavigate2 " + Page(L"SECOND.HTML"), L"DownloadComplete",
        L"DocumentComplete " + Page(L"SECOND.HTML")};
    EXPECT_EQ(m_events.m_events, expected);
    EXPECT_EQ(Text(L"second"), L"Second page");
}

TEST_F(IWebBrowser2Test, ClickFollowsTheLinkOfTheElement)
{
    m_browser.Navigate(Page(L"FIRST.HTML"));
    // Each click's navigation is cancelled after BeforeNavigate2, so the page stays loaded for the
    // next case.
    m_events.m_cancel = TRUE;
    struct Case
    {
        const wchar_t* id;
        std::wstring navigation; // empty: none
    };
    // The relative href Second.html is resolved against the current page's address, while mv:A is
    // kept as written. For away and box no navigation starts.
    const Case cases[] = {{L"picture", L"mv:A"},
                          {L"own", L"mv:A"},
                          {L"next", Page(L"Second.html")},
                          {L"away", L""},
                          {L"box", L""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.id).toStdString());
        m_events.m_events.clear();
        m_browser.Click(*Element(c.id));
        std::vector<std::wstring> expected;
        if (!c.navigation.empty())
            expected.push_back(L"BeforeNavigate2 " + c.navigation);
        EXPECT_EQ(m_events.m_events, expected);
    }
}

TEST_F(IWebBrowser2Test, MouseOverShowsTheLinksAddress)
{
    m_browser.Navigate(Page(L"FIRST.HTML"));
    m_events.m_events.clear();
    m_browser.MouseOver(*Element(L"picture"));
    m_browser.MouseOver(*Element(L"box"));
    m_browser.MouseOver(*Element(L"next"));
    // Mouse-over shows the href as written, not resolved as in a click; an element without a link
    // gives empty text.
    const std::vector<std::wstring> expected = {L"StatusTextChange mv:A", L"StatusTextChange ",
                                                L"StatusTextChange Second.html"};
    EXPECT_EQ(m_events.m_events, expected);
}

TEST_F(IWebBrowser2Test, SilentAndDropTargetAreKept)
{
    // The defaults are FALSE for Silent and TRUE for RegisterAsDropTarget.
    EXPECT_EQ(m_browser.get_Silent(), FALSE);
    EXPECT_EQ(m_browser.get_RegisterAsDropTarget(), TRUE);
    m_browser.put_Silent(TRUE);
    m_browser.put_RegisterAsDropTarget(FALSE);
    EXPECT_EQ(m_browser.get_Silent(), TRUE);
    EXPECT_EQ(m_browser.get_RegisterAsDropTarget(), FALSE);
}
