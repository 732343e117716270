/*
 * Shows the module's HTML start page and turns its "mv:" links into commands. On each completed
 * load of that page the link table is emptied and each box whose element the page has is filled,
 * which registers the links the boxes use. A click on an "mv:" address then finds its link, hands
 * the link's storage class to the document and runs the matching action row, either a member
 * handler or a WM_COMMAND sent to the parent frame. Updates reload the page at once when the view
 * is visible, otherwise on its next activation, and a reload refills the boxes through
 * OnDownloadComplete.
 */
#include "CScrivantWelcomeView.h"

#include "AFX_MODULE_STATE.h"
#include "CFrameWnd.h"
#include "CMVApp.h"
#include "CMVEditorList.h"
#include "CMVInet.h"
#include "CMVModuleInstance.h"
#include "CMVPath.h"
#include "CMVUri.h"
#include "CMVWriterXML.h"
#include "CMenu.h"
#include "CMenuHelper.h"
#include "CScrivantDoc.h"
#include "ScrivantCommandIds.h"
#include "ScrivantStringIds.h"

#include <QString>

IMPLEMENT_SERIAL(CScrivantWelcomeView, CHtmlViewWrapper, 0x80000001)

struct CScrivantWelcomeView::Box
{
    // The page element's id and the member that renders the markup put into it.
    const wchar_t* id;
    CMVString (CScrivantWelcomeView::*render)();
};

struct CScrivantWelcomeView::Action
{
    const wchar_t* name;
    UINT command; // 0: none
    // When set, the handler runs with the link and the command is not used; otherwise the command
    // goes to the frame.
    int (CScrivantWelcomeView::*handler)(CMVProperties*);
};

// Boxes are filled in this order on every load, so the storage box registers A before the backup
// box registers B, C and its numbered links.
const CScrivantWelcomeView::Box CScrivantWelcomeView::s_boxes[] = {
    {L"CHtmlBoxFile", &CScrivantWelcomeView::RenderFileBox},
    {L"CHtmlBoxStorage", &CScrivantWelcomeView::RenderStorageBox},
    {L"CHtmlBoxBackup", &CScrivantWelcomeView::RenderBackupBox},
    {L"CHtmlBoxNews", &CScrivantWelcomeView::RenderNewsBox},
};

// Only tools.options has a member handler; the other rows are sent to the frame as commands. Names
// match ignoring case.
const CScrivantWelcomeView::Action CScrivantWelcomeView::s_actions[] = {
    {L"tools.options", 0, &CScrivantWelcomeView::OpenOptionsPage},
    {L"file.open", ScrivantCommand::FileOpen, nullptr},
    {L"file.backup", ScrivantCommand::FileBackup, nullptr},
    {L"file.print", ScrivantCommand::FilePrint, nullptr},
    {L"file.printPreview", ScrivantCommand::FilePrintPreview, nullptr},
};

namespace
{
constexpr wchar_t ownLinkPrefix[] = L"mv:";
// The characters of "mv:" without the terminating null, so 3.
constexpr std::size_t ownLinkPrefixLength = std::size(ownLinkPrefix) - 1;
constexpr wchar_t linkSeparator = L';';
constexpr wchar_t actionKey[] = L"action";
constexpr wchar_t classKey[] = L"class";
constexpr wchar_t backupStorageClass[] = L"CBackupStorage";
// Formatted with the storage class name to give the settings key under which the backup entries
// are read.
constexpr wchar_t backupSettingsFormat[] = L"Carrowby.%s.settings";
// The storage class of the backup link "C": the backup storage itself.
constexpr wchar_t backupStorageLinkClass[] = L"CBackupStorage%5CNULL";
// Answered to WM_HELPHITTEST and passed to WinHelp on WM_HELP.
constexpr DWORD helpContext = 0x223F1;

bool SameText(const std::wstring& a, const std::wstring& b)
{
    // Compared through QString ignoring case, so texts that differ only in capitals count as
    // equal.
    return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive) ==
           0;
}

CMVString LoadText(UINT id)
{
    CMVString text;
    text.LoadString(id);
    return text;
}

CMVString FormatText(UINT id, const CMVString& argument)
{
    CMVString text;
    text.Format(LoadText(id).c_str(), argument.c_str());
    return text;
}

CMVApp* HostApp()
{
    return dynamic_cast<CMVApp*>(AfxGetApp());
}

CMVProperties* NewLink(const CMVString& action, const CMVString& storageClass)
{
    // The caller passes the new set to RegisterLink, which takes ownership.
    auto* link = new CMVProperties;
    link->SetStringProperty(actionKey, action);
    link->SetStringProperty(classKey, storageClass);
    return link;
}

// The page's own file name: the view's class name with the extension "html".
CMVString PageName(const CObject& view)
{
    return CMVPath::AppendExtension(
        QString::fromLatin1(view.GetRuntimeClass()->m_lpszClassName).toStdWString(), L"html");
}
} // namespace

CScrivantWelcomeView::CScrivantWelcomeView()
{
    // The module stays locked for the view's whole life; the destructor unlocks it after the links
    // are gone.
    GetModuleInstance()->Lock();
    LoadLanguage(HostApp(), GetModuleInstance(), m_languageTexts);
    // The refresh command is bound to this view's Refresh.
    OnCommand(ScrivantCommand::Refresh, [this] { Refresh(); });
}

CScrivantWelcomeView::~CScrivantWelcomeView()
{
    // Links are freed while the module is still locked.
    ClearLinks();
    GetModuleInstance()->Unlock();
}

void CScrivantWelcomeView::OnInitialUpdate()
{
    CHtmlViewWrapper::OnInitialUpdate();
    SetSilent(TRUE);
    SetRegisterAsDropTarget(FALSE);
    const CMVString module =
        CMVPath::GetModuleFileNameW(GetModuleInstance()->GetInstanceHandle());
    Navigate((L"res://" + module + L"/" + PageName(*this)).c_str());
    // The preview is posted rather than run, so it starts after this update has returned; only a
    // document with a report asks for it.
    if (CScrivantDoc* document = GetDocument(); document && document->HasReport())
        document->PostPrintPreview();
}

void CScrivantWelcomeView::OnBeforeNavigate2(const wchar_t* url, DWORD flags,
                                             const wchar_t* targetFrameName,
                                             std::vector<BYTE>& postedData,
                                             const wchar_t* headers, BOOL* cancel)
{
    // An mv: address never reaches the browser: its link runs and the navigation is cancelled.
    if (IsOwnLink(url))
    {
        ExecuteLink(url);
        *cancel = TRUE;
        return;
    }
    // Marks a real navigation, so OnDownloadComplete does not fill the boxes a second time.
    m_navigating = true;
    CHtmlViewWrapper::OnBeforeNavigate2(url, flags, targetFrameName, postedData, headers, cancel);
}

void CScrivantWelcomeView::OnDocumentComplete(const wchar_t* url)
{
    // Links of the previous load go first; rendering the boxes registers them again, so the table
    // holds only the current page's links.
    ClearLinks();
    const std::wstring address = url;
    const CMVString page = PageName(*this);
    IHTMLDocument2* document = GetHtmlDocument();
    // Only the module's own page is filled: the address has to end with the page name, ignoring
    // case, and any other page in the view is left as it is.
    if (document && address.size() >= page.size() &&
        SameText(address.substr(address.size() - page.size()), page))
    {
        const IHTMLElementCollection elements = document->get_all();
        for (const Box& box : s_boxes)
        {
            // A box whose element the page lacks is skipped, and so are the links it would
            // register.
            if (std::unique_ptr<IHTMLElement> element = elements.item(box.id, 0))
                element->put_innerHTML(RenderBox(box.id));
        }
        UpdateLanguageTags(m_languageTexts);
    }
    CHtmlViewWrapper::OnDocumentComplete(url);
}

void CScrivantWelcomeView::OnStatusTextChange(const wchar_t* text)
{
    // Other status texts go to the base class; for an mv: address the frame shows the command's
    // prompt, or nothing when the link leads to no command.
    if (!IsOwnLink(text))
    {
        CHtmlViewWrapper::OnStatusTextChange(text);
        return;
    }
    CString prompt;
    CFrameWnd* frame = GetParentFrame();
    if (frame && GetLinkStatusText(text, prompt))
        frame->SetMessageText(prompt.c_str());
}

void CScrivantWelcomeView::OnDownloadComplete()
{
    CHtmlViewWrapper::OnDownloadComplete();
    // When Refresh is pending and no navigation was seen since, the boxes are filled here from the
    // current address; both flags are then cleared for the next download.
    if (!m_navigating && m_refreshPending)
        OnDocumentComplete(GetLocationURL().c_str());
    m_navigating = false;
    m_refreshPending = false;
}

void CScrivantWelcomeView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    CHtmlViewWrapper::OnUpdate(sender, hint, hintObject);
    // A hidden view puts the reload off until it is next activated.
    if (IsWindowVisible())
        Refresh();
    else
        m_refreshOnActivation = true;
}

void CScrivantWelcomeView::OnActivateView(BOOL activate, CView* activateView,
                                          CView* deactivateView)
{
    if (activate && m_refreshOnActivation)
    {
        // Runs the deferred update once; the flag is cleared after the call, so a view that is
        // still hidden does not defer again.
        OnUpdate(nullptr, 0, nullptr);
        m_refreshOnActivation = false;
    }
    CHtmlViewWrapper::OnActivateView(activate, activateView, deactivateView);
}

BOOL CScrivantWelcomeView::PreTranslateMessage(MSG* message)
{
    if (message && (message->message == WM_CONTEXTMENU || message->message == WM_RBUTTONDOWN ||
                    message->message == WM_RBUTTONUP))
        return TRUE;
    return CHtmlViewWrapper::PreTranslateMessage(message);
}

bool CScrivantWelcomeView::IsOwnLink(const CMVString& url)
{
    // Compares the first three characters with "mv:", case-sensitively; a shorter or empty address
    // never matches.
    return url.compare(0, ownLinkPrefixLength, ownLinkPrefix) == 0;
}

CMVString CScrivantWelcomeView::RenderBox(const CMVString& id)
{
    for (const Box& box : s_boxes)
    {
        if (SameText(box.id, id))
            return (this->*box.render)();
    }
    return {};
}

CMVString CScrivantWelcomeView::RegisterLink(CMVProperties* link, const CMVString& id)
{
    std::unique_ptr<CMVProperties> owned(link);
    CMVString key = id;
    // With A, B and C in the table, an empty id becomes id-3 and the next one id-4.
    if (key.empty())
        key.Format(L"id-%d", int(m_links.size()));
    // Assigning to the key replaces, and so deletes, any link already under it.
    m_links[key] = std::move(owned);
    return key;
}

CMVProperties* CScrivantWelcomeView::FindLink(const CMVString& id) const
{
    const auto found = m_links.find(id);
    return found == m_links.end() ? nullptr : found->second.get();
}

void CScrivantWelcomeView::ClearLinks()
{
    m_links.clear();
}

int CScrivantWelcomeView::ExecuteLink(const CMVString& url)
{
    // Strips "mv:" to get the table key, so mv:B gives B; std::min keeps substr in range for short
    // addresses.
    CMVProperties* link = FindLink(url.substr(std::min(url.size(), ownLinkPrefixLength)));
    if (!link)
        return 0;
    const CMVString action = link->GetStringProperty(actionKey, L"");
    // The link's class reaches the document before the command runs, even when the action turns
    // out to be unknown.
    if (CScrivantDoc* document = GetDocument())
        document->SetLastStorage(link->GetStringProperty(classKey, L""));
    const Action* row = FindAction(action);
    if (!row)
        return 0;
    if (row->handler)
        return (this->*row->handler)(link);
    CFrameWnd* frame = GetParentFrame();
    // The frame's answer to WM_COMMAND is the result, and 0 when there is no frame.
    return frame ? int(frame->SendMessage(WM_COMMAND, row->command)) : 0;
}

bool CScrivantWelcomeView::GetLinkStatusText(const CMVString& url, CString& text) const
{
    const Action* row = FindAction(GetLinkAction(url));
    CFrameWnd* frame = GetParentFrame();
    // Actions without a command, such as tools.options, give no prompt.
    if (!row || !row->command || !frame)
        return false;
    frame->GetMessageString(row->command, text);
    return true;
}

int CScrivantWelcomeView::OpenOptionsPage(CMVProperties* link)
{
    const CMVString storageClass = link->GetStringProperty(classKey, L"");
    if (CMVApp* app = HostApp())
        app->OpenOptionsPage(GetDocument(), storageClass, 0, 0);
    return 1;
}

void CScrivantWelcomeView::Refresh()
{
    // Set before the reload so that OnDownloadComplete knows to refill the boxes.
    m_refreshPending = true;
    CHtmlViewWrapper::Refresh();
}

LRESULT CScrivantWelcomeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITMENUPOPUP:
    {
        const LRESULT result = CHtmlViewWrapper::WindowProc(message, wParam, lParam);
        // The base class handles the popup first; HIWORD(lParam) is nonzero for the window menu,
        // which is left as it is.
        if (!HIWORD(lParam))
            CMenuHelper::InitPopupMenu(this, reinterpret_cast<CMenu*>(wParam), TRUE);
        return result;
    }
    case WM_HELPHITTEST:
        return helpContext;
    case WM_HELP:
        // WM_HELP answers TRUE whether or not there is an application.
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(helpContext, HELP_CONTEXT);
        return TRUE;
    default:
        return CHtmlViewWrapper::WindowProc(message, wParam, lParam);
    }
}

const CScrivantWelcomeView::Action* CScrivantWelcomeView::FindAction(const CMVString& name)
{
    for (const Action& action : s_actions)
    {
        if (SameText(action.name, name))
            return &action;
    }
    return nullptr;
}

CScrivantDoc* CScrivantWelcomeView::GetDocument() const
{
    // Null when the view sits over a document of any other class.
    return dynamic_cast<CScrivantDoc*>(CHtmlViewWrapper::GetDocument());
}

CMVString CScrivantWelcomeView::RenderFileBox()
{
    CMVWriterXML writer;
    writer.WriteText(LoadText(ScrivantString::WelcomeFile));
    writer.WriteEmptyElement(L"br");
    const CScrivantDoc* document = GetDocument();
    // Without a document or a title, only the welcome line and a break are written.
    const CMVString title = document ? document->GetReportTitle() : CMVString();
    if (!title.empty())
    {
        // The title enters the markup once, as text: it is a file or display
        // name and may hold anything.
        writer.WriteText(FormatText(ScrivantString::WelcomeReportTitle, title));
        writer.WriteEmptyElement(L"br");
        writer.WriteText(FormatText(ScrivantString::WelcomeReportHint, title));
        writer.WriteEmptyElement(L"br");
    }
    return writer.GetText();
}

CMVString CScrivantWelcomeView::RenderStorageBox()
{
    RegisterLink(NewLink(L"file.open", L""), L"A");
    return {};
}

CMVString CScrivantWelcomeView::RenderBackupBox()
{
    RegisterLink(NewLink(L"file.backup", L""), L"B");
    RegisterLink(NewLink(L"file.open", backupStorageLinkClass), L"C");
    CMVWriterXML writer;
    CMVApp* app = HostApp();
    CMVEditorList* editors = app ? app->GetEditorList() : nullptr;
    CMVProperties* settings = app ? app->GetGlobalSettings() : nullptr;
    if (!editors || !settings)
        return writer.GetText();
    for (int index = 0; index < editors->GetCount(); ++index)
    {
        // Only editors whose first document class is the backup storage are scanned; an editor
        // without document classes gives an empty name and is skipped.
        const CMVClass* documentClass = editors->GetAt(index)->GetDocumentClasses().GetAt(0);
        const CMVString className = documentClass ? documentClass->GetClassName() : CMVString();
        if (className != backupStorageClass)
            continue;
        CMVString parent;
        // Each child key under this settings key is one backup entry.
        parent.Format(backupSettingsFormat, className.c_str());
        for (const CMVString& child : settings->GetChildKeys(parent))
        {
            // Each entry is a list split at ';'; only its first item is read, itself as a property
            // set, and entries without a file are skipped.
            const std::vector<CMVString> items =
                settings->GetListProperty(parent + L"." + child, linkSeparator);
            if (items.empty())
                continue;
            CMVProperties backup;
            backup.ReadPropertySet(items.front(), linkSeparator);
            const CMVString file = backup.GetStringProperty(L"file", L"");
            if (file.empty())
                continue;
            // The link's class is the encoded URI of the storage class followed by the file, and
            // it becomes the document's last storage when the link runs.
            CMVUri uri(false);
            uri.AddTail(className);
            uri.AddTail(file);
            const CMVString id =
                RegisterLink(NewLink(L"file.open", CMVUri::Encode(uri.ToString())), L"");
            writer.StartElement(L"b");
            writer.StartElement(L"a");
            // The href is "mv:" plus the generated id, for example mv:id-3, so a click comes back
            // through OnBeforeNavigate2; the text is the file name without its extension.
            writer.AddAttribute(L"href", ownLinkPrefix + id);
            writer.WriteText(CMVPath::GetFileNameWithoutExtension(file));
            writer.EndElement();
            writer.EndElement();
            writer.WriteEmptyElement(L"br");
        }
    }
    return writer.GetText();
}

CMVString CScrivantWelcomeView::RenderNewsBox()
{
    CMVWriterXML writer;
    // One line, chosen by whether the host is globally offline.
    writer.WriteText(LoadText(CMVInet::IsGlobalOffline() ? ScrivantString::WelcomeOffline
                                                         : ScrivantString::WelcomeOnline));
    writer.WriteEmptyElement(L"br");
    return writer.GetText();
}

CMVString CScrivantWelcomeView::GetLinkAction(const CMVString& url) const
{
    // The same stripping of "mv:" as in ExecuteLink.
    const CMVString id = url.substr(std::min(url.size(), ownLinkPrefixLength));
    if (const CMVProperties* link = FindLink(id))
        return link->GetStringProperty(actionKey, L"");
    CMVProperties properties;
    // An id that is no registered link is read as a property set split at ';', so an address can
    // carry its action inline.
    properties.ReadPropertySet(id, linkSeparator);
    return properties.GetStringProperty(actionKey, L"");
}
