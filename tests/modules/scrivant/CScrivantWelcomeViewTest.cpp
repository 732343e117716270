/*
 * Tests the report module's welcome view. The fixture loads the module and registers two editors
 * on a recording host, then creates a report document and the view by class name. Open runs the
 * document's OnNewDocument and the view's initial update, which loads the module's HTML page and
 * fills its boxes. Each test then reads the page through the element collection, clicks or hovers
 * links through the browser object, or sends messages to the view. It checks the host's recorded
 * calls, the settings written and the page text. Backup entries come from host settings, which are
 * set before Open or before a refresh.
 */
#include "CDocument.h"
#include "CMVInet.h"
#include "CMenu.h"
#include "CScrivantWelcomeView.h"
#include "CreateByName.h"
#include "RecordingHost.h"
#include "ScrivantCommandIds.h"
#include "ScrivantModule.h"
#include "ScrivantStringIds.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace ScrivantCommand;

// Command id whose WM_COMMAND makes the view rebuild its boxes from the current settings and
// network state, as the reload and news tests show.
constexpr UINT refreshCommand = 33960;

std::string Text(const std::wstring& text)
{
    // Converts wide text to UTF-8 through QString, so comparisons and gtest messages work on
    // std::string.
    return QString::fromStdWString(text).toStdString();
}

// The host, with help and the options page recorded too.
class WelcomeHost : public RecordingHost
{
public:
    void WinHelp(DWORD data, UINT command) override
    {
        // Records the data and command given to help, so the help test can compare them against
        // the hit-test value.
        Record("WinHelp " + std::to_string(data) + " " + std::to_string(command));
    }
    HRESULT OpenOptionsPage(CDocument* document, const CMVString& className, int page,
                            int flags) override
    {
        // Names the document by the host's name for it and answers success, so the options-link
        // test can check which class, page and flags were forwarded.
        Record("OpenOptionsPage " + NameOf(document) + " " + Text(className) + " " +
               std::to_string(page) + " " + std::to_string(flags));
        return S_OK;
    }
};

// The host's frame, whose prompts name their command.
class WelcomeFrame : public RecordingFrame
{
public:
    void GetMessageString(UINT id, CString& text) const override
    {
        // Builds each prompt from the command id, so a status-text check shows which command a
        // link maps to, e.g. "Prompt of 33961".
        text = L"Prompt of " + std::to_wstring(id);
    }
};

// A recording host with the report module loaded, a report document and the
// welcome view over it, both created by name, the view active in the frame.
// Editors: "Shaft" (.shf) with a report and "Backups" (CBackupStorage).
class CScrivantWelcomeViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded());
        // Online by default, so the news box shows the online text unless a test switches the
        // global state first.
        CMVInet::SetGlobalOffline(FALSE);
        // Only "Shaft" lists a report class, which is why a Shaft document gets a preview;
        // "Backups" supplies the storage class whose settings hold the backup list.
        host.AddEditor(L"Shaft", L"shf", L"Host.CHostTestDocument", {L"Host.CHostTestReport"});
        host.AddEditor(L"Backups", L"bak", L"Carrowby.CBackupStorage", {});
    }
    void TearDown() override
    {
        // The frame's active view is cleared first, so it holds no pointer to the view being
        // destroyed; the view then goes before the document it was added to.
        frame.SetActiveView(nullptr);
        view.reset();
        document.reset();
    }

    // The document (after OnNewDocument with the setting "f" when given) and
    // the view's initial update.
    void Open(const wchar_t* f = nullptr)
    {
        // Only a given path is stored; the settings are not reset here, so any backups set by
        // SetBackups before Open stay in place.
        if (f)
            host.settings.SetStringProperty(L"f", f);
        document = CreateByName<CDocument>("CScrivantDoc");
        ASSERT_NE(document, nullptr);
        // Recorded calls show this document as "report", e.g. "OpenOptionsPage report ...".
        host.Name(document.get(), "report");
        ASSERT_TRUE(document->OnNewDocument());
        std::unique_ptr<CView> created = CreateByName<CView>("CScrivantWelcomeView");
        ASSERT_NE(created, nullptr);
        // Ownership moves into the typed pointer; the static_cast relies on that class name
        // creating a CScrivantWelcomeView.
        view.reset(static_cast<CScrivantWelcomeView*>(created.release()));
        document->AddView(view.get());
        frame.SetActiveView(view.get());
        // The initial update loads and fills the page; the calls made while opening are then
        // cleared, so each test sees only what its own steps cause.
        view->OnInitialUpdate();
        host.calls.clear();
    }

    // Read again on each use, because a refresh or a navigation replaces the page's elements.
    IHTMLElementCollection Elements() const { return view->GetHtmlDocument()->get_all(); }
    std::wstring BoxText(const wchar_t* id) const
    {
        std::unique_ptr<IHTMLElement> box = Elements().item(id, 0);
        // A missing box yields "(no box)", so the comparison fails with readable text instead of
        // dereferencing null.
        return box ? box->get_innerText() : L"(no box)";
    }
    // The first link of the page to that address.
    std::unique_ptr<IHTMLElement> Link(const std::wstring& href) const
    {
        // Scans every anchor in document order and compares the href attribute exactly; nullptr
        // when none matches.
        const IHTMLElementCollection links = Elements().tags(L"a");
        for (long i = 0; i < links.get_length(); ++i)
        {
            if (links.item(i)->getAttribute(L"href") == href)
                return links.item(i);
        }
        return nullptr;
    }
    void Click(const std::wstring& href)
    {
        std::unique_ptr<IHTMLElement> link = Link(href);
        // Stops the test and names the address when the page has no such link.
        ASSERT_NE(link, nullptr) << Text(href);
        view->GetBrowserApp()->Click(*link);
    }
    void SetBackups(std::vector<std::pair<const wchar_t*, const wchar_t*>> backups)
    {
        // The whole settings object is replaced, so entries from an earlier call, and a path set
        // by Open, are gone.
        host.settings = CMVProperties();
        // Each pair becomes a key under the storage's settings, e.g. {"b1", "file=..."} gives
        // "Carrowby.CBackupStorage.settings.b1".
        for (const auto& [child, value] : backups)
            host.settings.SetStringProperty(
                std::wstring(L"Carrowby.CBackupStorage.settings.") + child, value);
    }
    std::string LastStorage()
    {
        // The storage chosen last for the open/save dialog; "(none)" while nothing has written it,
        // as after clicking mv:A.
        return Text(host.settings.GetStringProperty(L"Carrowby.dlg.opensave.lastStorage.1",
                                                    L"(none)"));
    }
    static std::wstring String(UINT id)
    {
        CMVString text;
        // Loads from the module's string table, the same texts the page is expected to show.
        text.LoadString(id);
        return text;
    }

    // Declared first, so the module outlives the document and view, which are destroyed first as
    // the last members.
    ScrivantModule module;
    WelcomeHost host;
    WelcomeFrame frame;
    std::unique_ptr<CDocument> document;
    std::unique_ptr<CScrivantWelcomeView> view;
};

// The page's structure: rows and cells, links, pictures and boxes, each
// box with its text.
std::string PageListing(const IHTMLElementCollection& elements)
{
    // Lists TR, TD, A, IMG and LINK elements, any other element with an id, and TEXT elements, in
    // collection order; all other elements add no line.
    std::string listing;
    for (long i = 0; i < elements.get_length(); ++i)
    {
        std::unique_ptr<IHTMLElement> element = elements.item(i);
        const std::wstring tag = element->get_tagName();
        std::wstring line;
        // The tag checks come before the id check, so an anchor or cell with an id is still listed
        // by its tag.
        if (tag == L"TR" || tag == L"TD")
            line = tag + L" " + element->getAttribute(L"class");
        else if (tag == L"A")
            line = L"A " + element->getAttribute(L"href") + L" " + element->getAttribute(L"target");
        else if (tag == L"IMG")
            line = L"IMG " + element->getAttribute(L"src") + L" " +
                   element->getAttribute(L"width") + L"x" + element->getAttribute(L"height");
        else if (tag == L"LINK")
            line = L"LINK " + element->getAttribute(L"href");
        else if (!element->get_id().empty())
            line = tag + L" #" + element->get_id() + L" " + element->get_innerText();
        else if (tag == L"TEXT")
            line = L"TEXT " + element->getAttribute(L"text");
        // A box's inner text ends in a newline, which is why box lines in the expected listing end
        // in "\n\n".
        if (!line.empty())
            listing += Text(line) + "\n";
    }
    return listing;
}
} // namespace

TEST_F(CScrivantWelcomeViewTest, LoadsTheModulesPageAndFillsItsBoxes)
{
    Open();
    EXPECT_EQ(Text(view->GetLocationURL()), "res://" SCRIVANT_MODULE "/CScrivantWelcomeView.html");
    EXPECT_EQ(view->GetSilent(), TRUE);
    EXPECT_EQ(view->GetRegisterAsDropTarget(), FALSE);
    const std::string news = Text(String(ScrivantString::WelcomeOnline));
    const std::string file = Text(String(ScrivantString::WelcomeFile));
    // With no backups in the settings, the storage and backup boxes are empty; mv:A, mv:B and mv:C
    // are the page's fixed command links, and only the footer link opens in a new window.
    EXPECT_EQ(PageListing(Elements()), "LINK STYLE.CSS\n"
                                       "TR \n"
                                       "TD \n"
                                       "IMG SV_STARTUP_01.SVG 268x70\n"
                                       "IMG SV_STARTUP_02.SVG 254x70\n"
                                       "TD \n"
                                       "IMG SV_STARTUP_03.SVG 178x70\n"
                                       "TR \n"
                                       "TD TopRedSeparator\n"
                                       "TR \n"
                                       "TD CellMain\n"
                                       "TR \n"
                                       "TD \n"
                                       "IMG SV_STARTUP_05.SVG 110x332\n"
                                       "TD CellMainTekst\n"
                                       "P #CHtmlBoxFile " +
                                           file +
                                           "\n\n"
                                           "TR \n"
                                           "TD CellMainTekst\n"
                                           "TR \n"
                                           "TD \n"
                                           "A mv:A \n"
                                           "IMG SV_OPEN.SVG 128x128\n"
                                           "P #CHtmlBoxStorage \n"
                                           "TD \n"
                                           "A mv:B \n"
                                           "IMG SV_BACKUP.SVG 128x128\n"
                                           "TD \n"
                                           "A mv:C \n"
                                           "IMG SV_REPORT_PC.SVG 128x128\n"
                                           "P #CHtmlBoxBackup \n"
                                           "TR \n"
                                           "TD CellFooter\n"
                                           "A about:blank _blank\n"
                                           "SPAN #CHtmlBoxNews " +
                                           news + "\n\n");
    // Every text of the page is a sentence of the module's language texts.
    EXPECT_EQ(QString::fromStdWString(Link(L"mv:B")->get_innerText()).simplified().toStdString(),
              "Back up all files of the instrument");
    // The first P of the page is the file box, whose text is the WelcomeFile string.
    EXPECT_EQ(Text(Elements().tags(L"p").item(0)->get_innerText()), "Welcome");
    // Loading and filling the page make no host calls.
    EXPECT_EQ(host.calls, Calls{});
}

TEST_F(CScrivantWelcomeViewTest, LinksRunTheDocumentsCommands)
{
    Open();
    // mv:A goes straight to the file dialog and leaves the last-storage setting unwritten.
    Click(L"mv:A");
    EXPECT_EQ(LastStorage(), "(none)");
    ASSERT_FALSE(host.calls.empty());
    // rfind at position 0 checks only that the first call starts with "OpenFileDialog", whatever
    // its arguments.
    EXPECT_EQ(host.calls.front().rfind("OpenFileDialog", 0), 0u) << host.calls.front();
    host.calls.clear();

    Click(L"mv:C");
    // mv:C first stores the backup storage as the last storage, with the class and a NULL path
    // joined by an encoded backslash, and then opens the dialog.
    EXPECT_EQ(LastStorage(), "CBackupStorage%5CNULL");
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front().rfind("OpenFileDialog", 0), 0u) << host.calls.front();
    host.calls.clear();

    Click(L"mv:B");
    // mv:B makes one call, to the backup extension's OnEvent, and opens no dialog.
    EXPECT_EQ(host.calls, Calls{"extension OnEvent 33955"});
    // Own links never navigate.
    EXPECT_EQ(Text(view->GetLocationURL()), "res://" SCRIVANT_MODULE "/CScrivantWelcomeView.html");
}

TEST_F(CScrivantWelcomeViewTest, BackupFilesBecomeLinksFromId3WithTheirNamesAsText)
{
    // The b2 entry is empty and the b3 entry has no file part; the page shows two backups, so
    // these two add no link.
    SetBackups({{L"b1", L"file=/backups/TOLVANE 1.bak;size=3"},
                {L"b2", L""},
                {L"b0", L"file=/backups/<img src=x onerror=alert(1)>.bak"},
                {L"b3", L"size=4"}});
    Open();
    // The inner text shows the names without directory and extension, with the markup in a name as
    // literal characters.
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "<img src=x onerror=alert(1)>\nTOLVANE 1\n");
    // The inner HTML shows that markup escaped as &lt; and &gt;; automatic ids start at id-3
    // because A, B and C already fill the table's first three places.
    EXPECT_EQ(Elements().item(L"CHtmlBoxBackup", 0)->get_innerHTML(),
              L"<b><a href=\"mv:id-3\">&lt;img src=x onerror=alert(1)&gt;</a></b><br>"
              L"<b><a href=\"mv:id-4\">TOLVANE 1</a></b><br>");
    // Seven pictures, the same as on the empty page, so a file name adds no IMG element.
    EXPECT_EQ(Elements().tags(L"img").get_length(), 7);
    EXPECT_NE(view->FindLink(L"id-3"), nullptr);
    // No id-5, because only two backup entries produce links.
    EXPECT_EQ(view->FindLink(L"id-5"), nullptr);

    Click(L"mv:id-4");
    // A backup link stores its full path, URL-encoded after the storage class, e.g. a space
    // becomes %20 and "/" becomes %2F.
    EXPECT_EQ(LastStorage(), "CBackupStorage%5C%2Fbackups%2FTOLVANE%201.bak");
    Click(L"mv:id-3");
    EXPECT_EQ(LastStorage(),
              "CBackupStorage%5C%2Fbackups%2F%3Cimg%20src%3Dx%20onerror%3Dalert%281%29%3E.bak");
}

TEST_F(CScrivantWelcomeViewTest, ReloadListsTheBackupsAsTheyAreNow)
{
    SetBackups({{L"b1", L"file=/backups/old.bak"}});
    Open();
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "old\n");
    SetBackups({{L"a", L"file=/backups/new one.bak"}, {L"b", L"file=/backups/new two.bak"}});
    // The refresh is handled (TRUE); the new links again get id-3 and id-4, so the old backup
    // links do not stay in the table.
    EXPECT_EQ(view->SendMessage(WM_COMMAND, refreshCommand), TRUE);
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "new one\nnew two\n");
    EXPECT_EQ(Link(L"mv:id-3")->get_innerText(), L"new one");
    EXPECT_EQ(Link(L"mv:id-4")->get_innerText(), L"new two");
    // The rebuilt box leaves no TEXT elements on the page.
    EXPECT_EQ(Elements().tags(L"text").get_length(), 0);

    // The document's update refreshes a visible view at once.
    SetBackups({{L"c", L"file=/backups/third.bak"}});
    // The view is visible, so the document's update rebuilds the boxes at once.
    document->UpdateAllViews(nullptr);
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "third\n");
}

TEST_F(CScrivantWelcomeViewTest, UpdateWhileHiddenRefreshesOnActivation)
{
    SetBackups({{L"b1", L"file=/backups/old.bak"}});
    Open();
    // While the view is hidden, the update below is held back and the box keeps its old text.
    view->ShowWindow(SW_HIDE);
    SetBackups({{L"b1", L"file=/backups/new.bak"}});
    document->UpdateAllViews(nullptr);
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "old\n");
    // Deactivation does not apply the held-back update.
    view->OnActivateView(FALSE, nullptr, view.get());
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "old\n");
    view->ShowWindow(SW_SHOW);
    // Activation of the shown view applies the update held back while it was hidden.
    view->OnActivateView(TRUE, view.get(), nullptr);
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "new\n");
    // Once only.
    SetBackups({});
    // The held-back update was applied once, so a second activation does not read the now empty
    // settings.
    view->OnActivateView(TRUE, view.get(), nullptr);
    EXPECT_EQ(Text(BoxText(L"CHtmlBoxBackup")), "new\n");
}

TEST_F(CScrivantWelcomeViewTest, NewsBoxOfflineAndOnline)
{
    CMVInet::SetGlobalOffline(TRUE);
    Open();
    // In offline mode the news box shows the offline text; the trailing newline comes from the
    // box's inner text.
    EXPECT_EQ(BoxText(L"CHtmlBoxNews"), String(ScrivantString::WelcomeOffline) + L"\n");
    CMVInet::SetGlobalOffline(FALSE);
    // After going online, a refresh alone switches the box to the online text.
    view->SendMessage(WM_COMMAND, refreshCommand);
    EXPECT_EQ(BoxText(L"CHtmlBoxNews"), String(ScrivantString::WelcomeOnline) + L"\n");
}

// A title from outside (file or display name) reads back as text and adds
// no element to the page.
TEST_F(CScrivantWelcomeViewTest, ReportTitleIsWrittenAsText)
{
    // The path holds markup and an ampersand, so the check shows both are kept as text.
    const std::wstring path = L"/data/<script>alert(1)</script>&x.shf";
    Open(path.c_str());
    // RecordingEditorObject's display text is the path followed by the editor's name in brackets.
    const std::wstring title = path + L" (Shaft)";
    CMVString first, second;
    first.Format(String(ScrivantString::WelcomeReportTitle).c_str(), title.c_str());
    second.Format(String(ScrivantString::WelcomeReportHint).c_str(), title.c_str());
    EXPECT_EQ(BoxText(L"CHtmlBoxFile"),
              String(ScrivantString::WelcomeFile) + L"\n" + first + L"\n" + second + L"\n");
    // The script tag in the path becomes no element.
    EXPECT_EQ(Elements().tags(L"script").get_length(), 0);
    // The document with a report shows its preview once the posted command runs.
    EXPECT_EQ(CWnd::PumpPostedMessages(), 1);
    EXPECT_EQ(host.calls, (Calls{"AttachDocument report object (Shaft) 1", "frame PrintPreview 0 -1",
                                 "AttachDocument report none 0"}));
}

TEST_F(CScrivantWelcomeViewTest, StatusTextOfALinkIsItsCommandsPrompt)
{
    Open();
    struct Case
    {
        const char* name;
        std::wstring href;
        const wchar_t* status;
    };
    // mv:A and mv:C show the same command's prompt, mv:B another one; a link that is not the
    // view's own shows its address unchanged.
    const Case cases[] = {
        {"storage", L"mv:A", L"Prompt of 33962"},
        {"backup", L"mv:B", L"Prompt of 33961"},
        {"backup storage", L"mv:C", L"Prompt of 33962"},
        {"not own", L"about:blank", L"about:blank"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reset before each case, so "before" in the table means the status text was left alone.
        frame.SetMessageText(L"before");
        view->GetBrowserApp()->MouseOver(*Link(c.href));
        EXPECT_EQ(frame.GetMessageText(), c.status);
    }
    // Texts as the browser passes them: a property set is matched on its action ignoring case, an
    // action without a command or an unknown one leaves the status unchanged, and text that is not
    // an mv: address passes through as it is.
    const Case texts[] = {
        {"property set", L"mv:action=file.print;class=x", L"Prompt of 33963"},
        {"property set ignoring case", L"mv:action=FILE.PRINTPREVIEW", L"Prompt of 33964"},
        {"no command", L"mv:action=tools.options", L"before"},
        {"unknown action", L"mv:action=file.close", L"before"},
        {"unknown id", L"mv:Z", L"before"},
        {"empty", L"mv:", L"before"},
        {"other text", L"Done", L"Done"},
    };
    for (const Case& c : texts)
    {
        SCOPED_TRACE(c.name);
        frame.SetMessageText(L"before");
        view->OnStatusTextChange(c.href.c_str());
        EXPECT_EQ(frame.GetMessageText(), c.status);
    }
}

TEST_F(CScrivantWelcomeViewTest, UnknownIdsAndActionsDoNothing)
{
    Open();
    // Navigating to an unknown id makes no call, and ExecuteLink answers 0 for it and for an empty
    // id.
    view->Navigate(L"mv:Z");
    EXPECT_EQ(host.calls, Calls{});
    EXPECT_EQ(view->ExecuteLink(L"mv:Z"), 0);
    EXPECT_EQ(view->ExecuteLink(L"mv:"), 0);
    auto* unknown = new CMVProperties;
    unknown->SetStringProperty(L"action", L"file.close");
    // An explicit id is registered under that id and returned as it is.
    EXPECT_EQ(view->RegisterLink(unknown, L"X"), L"X");
    EXPECT_EQ(view->ExecuteLink(L"mv:X"), 0);
    EXPECT_EQ(host.calls, Calls{});
    // The page's own links are still found after these calls.
    EXPECT_NE(Link(L"mv:A"), nullptr);
}

TEST_F(CScrivantWelcomeViewTest, OptionsPageActionOpensTheHostsPage)
{
    Open();
    auto* options = new CMVProperties;
    options->SetStringProperty(L"action", L"Tools.Options");
    options->SetStringProperty(L"class", L"CShaftDoc");
    // The empty id gets id-3, the table's size after A, B and C.
    EXPECT_EQ(view->RegisterLink(options, L""), L"id-3");
    EXPECT_EQ(view->ExecuteLink(L"mv:id-3"), 1);
    // The options action forwards its class with page 0 and flags 0.
    EXPECT_EQ(host.calls, Calls{"OpenOptionsPage report CShaftDoc 0 0"});
    CString prompt = L"unchanged";
    // The options action has no command prompt, so GetLinkStatusText reports false; mv:B then
    // reports true and sets the prompt.
    EXPECT_FALSE(view->GetLinkStatusText(L"mv:id-3", prompt));
    EXPECT_TRUE(view->GetLinkStatusText(L"mv:B", prompt));
    EXPECT_EQ(prompt, L"Prompt of 33961");
}

TEST_F(CScrivantWelcomeViewTest, LinkTableIdsAndReplacement)
{
    Open();
    // ClearLinks removes the page's fixed links too.
    view->ClearLinks();
    EXPECT_EQ(view->FindLink(L"A"), nullptr);
    auto* first = new CMVProperties;
    // An automatic id is "id-" followed by the table's size: 0 when empty, 2 after two entries.
    EXPECT_EQ(view->RegisterLink(first, L""), L"id-0");
    EXPECT_EQ(view->RegisterLink(new CMVProperties, L"B"), L"B");
    EXPECT_EQ(view->RegisterLink(new CMVProperties, L""), L"id-2");
    auto* replacement = new CMVProperties;
    // Registering under an existing id replaces that entry without growing the table, so the next
    // automatic id is id-3.
    EXPECT_EQ(view->RegisterLink(replacement, L"id-0"), L"id-0");
    EXPECT_EQ(view->FindLink(L"id-0"), replacement);
    EXPECT_EQ(view->RegisterLink(new CMVProperties, L""), L"id-3");
}

TEST_F(CScrivantWelcomeViewTest, RenderBoxIgnoresCase)
{
    Open();
    const std::wstring news = String(ScrivantString::WelcomeOnline) + L"<br/>";
    // RenderBox returns the box's HTML, with <br/> after each line, and matches the box name
    // ignoring case.
    EXPECT_EQ(view->RenderBox(L"CHtmlBoxNews"), news);
    EXPECT_EQ(view->RenderBox(L"chtmlboxnews"), news);
    EXPECT_EQ(view->RenderBox(L"CHTMLBOXFILE"), String(ScrivantString::WelcomeFile) + L"<br/>");
    view->ClearLinks();
    // The storage box renders no text but registers the A link again.
    EXPECT_EQ(view->RenderBox(L"chtmlboxstorage"), L"");
    EXPECT_NE(view->FindLink(L"A"), nullptr);
    // An unknown or empty box name renders nothing.
    EXPECT_EQ(view->RenderBox(L"CHtmlBoxNone"), L"");
    EXPECT_EQ(view->RenderBox(L""), L"");
}

TEST_F(CScrivantWelcomeViewTest, OtherAddressesGoThroughTheBrowser)
{
    Open();
    // An address outside the view's own goes to the browser: the page is replaced, the link table
    // is emptied and the host gets no call.
    view->Navigate(L"about:blank");
    EXPECT_EQ(Text(view->GetLocationURL()), "about:blank");
    EXPECT_EQ(Elements().get_length(), 0);
    EXPECT_EQ(view->FindLink(L"A"), nullptr);
    EXPECT_EQ(host.calls, Calls{});
}

TEST_F(CScrivantWelcomeViewTest, HelpRightButtonAndMenus)
{
    Open();
    // 0x223F1 is 140273, the same number that the help message passes on to WinHelp.
    EXPECT_EQ(view->SendMessage(WM_HELPHITTEST), 0x223F1);
    EXPECT_EQ(view->SendMessage(WM_HELP), TRUE);
    EXPECT_EQ(host.calls, Calls{"WinHelp 140273 1"});

    // Context-menu and right-button messages are swallowed (TRUE), while a left-button press,
    // 0x0201, passes on.
    for (const UINT message : {WM_CONTEXTMENU, WM_RBUTTONDOWN, WM_RBUTTONUP})
    {
        MSG input = {view->GetSafeHwnd(), message, 0, 0};
        EXPECT_EQ(view->PreTranslateMessage(&input), TRUE) << message;
    }
    MSG click = {view->GetSafeHwnd(), 0x0201, 0, 0};
    EXPECT_EQ(view->PreTranslateMessage(&click), FALSE);

    CMenu menu;
    for (const UINT id : {FileOpen, FilePrint, FilePrintPreview, FileBackup, 40000u})
        menu.AppendMenu(MF_STRING, id, L"item");
    // 0x10000 puts 1 in the high word of lParam, the system-menu flag of WM_INITMENUPOPUP; that
    // menu is left alone, so 40000 stays enabled.
    view->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0x10000);
    EXPECT_EQ(menu.GetMenuState(40000, MF_BYCOMMAND), MF_ENABLED);
    view->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0);
    std::vector<UINT> states;
    for (const UINT id : {FileOpen, FilePrint, FilePrintPreview, FileBackup, 40000u})
        states.push_back(menu.GetMenuState(id, MF_BYCOMMAND));
    // For an ordinary popup, open and backup are enabled, print and preview grayed, and the
    // unknown id 40000 grayed.
    EXPECT_EQ(states, (std::vector<UINT>{MF_ENABLED, MF_GRAYED, MF_GRAYED, MF_ENABLED, MF_GRAYED}));
}

TEST_F(CScrivantWelcomeViewTest, ModuleLockedWhileTheViewLivesAndDestroyReleasesTheBrowser)
{
    Open();
    document.reset();
    // The live view alone still holds the module, even with the document gone.
    EXPECT_EQ(module.CanUnloadNow(), FALSE);
    // WM_DESTROY drops the HTML document and the browser object before the view is deleted.
    view->SendMessage(WM_DESTROY);
    EXPECT_EQ(view->GetHtmlDocument(), nullptr);
    EXPECT_EQ(view->GetBrowserApp(), nullptr);
    frame.SetActiveView(nullptr);
    view.reset();
    EXPECT_EQ(module.CanUnloadNow(), TRUE);
}
