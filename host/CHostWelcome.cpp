/*
 * Writes the report module's welcome page for a downloaded copy and lists what the module added to
 * the host. Write first primes the report services (device name, kind, setting "f", no kept
 * failure) and the offline state, then builds a frame that serves as main frame, the host menu and
 * the toolbar extension. Inside one scope it opens the report document, checks that the copy was
 * opened, attaches the view, lets the toolbar merge into the menu, initialises the view, pumps
 * posted messages and only then serialises the DOM into the page. After that scope closes and the
 * toolbar is released, the menu, the toolbar buttons and the app's requests are printed.
 */
#include "CHostWelcome.h"

#include "AfxLibrary.h"
#include "AfxResource.h"
#include "CDocument.h"
#include "CHostError.h"
#include "CHostMainFrameScope.h"
#include "CHostReportFrame.h"
#include "CHostText.h"
#include "CLocalPage.h"
#include "CMVHostApp.h"
#include "CMVInet.h"
#include "CMVUIExtension.h"
#include "CMenu.h"
#include "COpenDocument.h"
#include "CScrivantWelcomeView.h"
#include "CToolbarCtl.h"
#include "CreateByName.h"
#include "HostStringIds.h"

#include <QTextStream>

namespace
{
constexpr char documentClass[] = "CScrivantDoc";
constexpr char viewClass[] = "CScrivantWelcomeView";
constexpr char toolbarClass[] = "CScrivantWelcomeViewToolbar";
constexpr wchar_t pageName[] = L"CScrivantWelcomeView.html";
const wchar_t reportFileSetting[] = L"f";
constexpr int createToolbarEvent = 32837;
// PrintLinks strips these three characters to look a link up in the view's table.
constexpr char ownLinkPrefix[] = "mv:";
// The mark that PageBytes puts before the page's bytes.
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
constexpr char doctype[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n";

// The host's own menu of a frame, with MFC's command ids.
CMenu HostMenu()
{
    CMenu file;
    file.AppendMenu(MF_STRING, 57600, L"New");
    file.AppendMenu(MF_STRING, 57601, L"Open...");
    // A separator has command id 0, which PrintMenu prints as "-".
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, 57665, L"Exit");
    CMenu edit;
    edit.AppendMenu(MF_STRING, 57634, L"Copy");
    CMenu view;
    view.AppendMenu(MF_STRING, 59392, L"Toolbar");
    view.AppendMenu(MF_STRING, 59393, L"Status bar");
    CMenu help;
    help.AppendMenu(MF_STRING, 57670, L"Help topics");
    help.AppendMenu(MF_STRING, 57664, L"About");
    CMenu menu;
    menu.AppendMenu(MF_POPUP, file, L"File");
    menu.AppendMenu(MF_POPUP, edit, L"Edit");
    menu.AppendMenu(MF_POPUP, view, L"View");
    menu.AppendMenu(MF_POPUP, help, L"Help");
    return menu;
}

template <class T> std::unique_ptr<T> Create(const char* className)
{
    // A null from CreateByName becomes a CHostError naming the class, so callers never receive
    // null.
    std::unique_ptr<T> object = CreateByName<T>(className);
    if (!object)
        throw CHostError(
            CHostText::Format(HostString::NoClass, CHostText::Wide(className).c_str()));
    return object;
}

void PrintMenu(const CMenu& menu, const QString& indent, QTextStream& listing)
{
    // Recurses into popups with two more spaces of indent, and turns tabs in item text into spaces
    // so each item stays on one line; for example, under "  File" the first item prints as "
    // 57600 New".
    for (int position = 0; position < int(menu.GetMenuItemCount()); ++position)
    {
        CString text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        const QString shown = QString::fromStdWString(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (const CMenu* popup = menu.GetSubMenu(position))
        {
            listing << indent << shown << '\n';
            PrintMenu(*popup, indent + QStringLiteral("  "), listing);
        }
        else if (menu.GetMenuItemID(position) == 0)
            listing << indent << "-\n";
        else
            listing << indent << menu.GetMenuItemID(position) << ' ' << shown << '\n';
    }
}

// Each "mv:" link of the page with its entry of the view's link table.
void PrintLinks(CScrivantWelcomeView& view, QTextStream& listing)
{
    listing << CHostText::Format(HostString::WelcomeLinks) << '\n';
    const IHTMLElementCollection links = view.GetHtmlDocument()->get_all().tags(L"a");
    for (long i = 0; i < links.get_length(); ++i)
    {
        const QString href = QString::fromStdWString(links.item(i)->getAttribute(L"href"));
        if (!href.startsWith(QLatin1String(ownLinkPrefix)))
            continue;
        // mid(3) drops the prefix, so "mv:open" is looked up as "open"; a link with no table entry
        // is printed bare.
        const CMVProperties* link = view.FindLink(href.mid(3).toStdWString());
        listing << "  " << href;
        if (link)
            listing << "  action=" << QString::fromStdWString(link->GetStringProperty(L"action", L""))
                    << " class=" << QString::fromStdWString(link->GetStringProperty(L"class", L""));
        listing << '\n';
    }
}

void PrintButtons(const CFrameWnd& frame, QTextStream& listing)
{
    // Only the first control bar that is a toolbar is printed; the return skips the no-toolbar
    // line.
    for (CWnd* bar : frame.GetControlBars())
    {
        const auto* toolbar = dynamic_cast<const CToolbarCtl*>(bar);
        if (!toolbar)
            continue;
        listing << CHostText::Format(HostString::WelcomeButtons, toolbar->GetWindowText().c_str())
                << '\n';
        for (const CToolbarCtl::Button& button : toolbar->GetButtons())
        {
            // A zero command marks a separator button.
            if (button.command == 0)
                listing << "  -\n";
            else
                listing << "  " << button.command << " image " << button.image << " tooltip "
                        << button.tooltip << '\n';
        }
        return;
    }
    listing << CHostText::Format(HostString::WelcomeNoToolbar) << '\n';
}

// The page as the DOM holds it, in UTF-8 with its mark and document type,
// its relative links resolved in its folder.
QByteArray PageBytes(CScrivantWelcomeView& view, const CLocalPage& page)
{
    // The base element put at the front of the head makes relative links in the written page
    // resolve in the folder whose link CLocalPage gives, where the resources are written; this
    // changes the view's live DOM.
    IHTMLDocument2& document = *view.GetHtmlDocument();
    const IHTMLElementCollection heads = document.get_all().tags(L"head");
    if (heads.get_length() > 0)
    {
        const std::unique_ptr<IHTMLElement> head = heads.item(0);
        head->put_innerHTML(L"<base href=\"" + page.GetFolderLink().toStdWString() + L"\">" +
                            head->get_innerHTML());
    }
    const IHTMLElementCollection roots = document.get_all().tags(L"html");
    // Only the root's inner HTML is taken, and the doctype and html tags around it are written
    // here; with no html element, the page is an empty html element after the mark and doctype.
    std::unique_ptr<IHTMLElement> root = roots.get_length() > 0 ? roots.item(0) : nullptr;
    const QString inner = root ? QString::fromStdWString(root->get_innerHTML()) : QString();
    return QByteArray(byteOrderMark) + doctype + "<html>" + inner.toUtf8() + "</html>\n";
}

// A page that offers a report the file cannot give is not written: the
// report document must have opened the copy.
void RequireOpened(const CHostReportServices& services, const QString& localCopy,
                   const std::wstring& deviceFileName)
{
    // An empty copy means no report is offered, so nothing is required; otherwise this exact path
    // must have been opened through the services' OpenDocumentFile.
    if (!localCopy.isEmpty() && !services.WasOpened(localCopy))
        throw CHostError(services.GetNoReportReason(deviceFileName));
}

// The module's page resources but the page itself.
CLocalPage::Resources Resources()
{
    // The resource table is found through the module that holds the page, and is empty when that
    // module exports no table symbol. Only HTML-type entries other than the page itself are kept,
    // compared without case. fromRawData does not copy, so the bytes point into the module's data.
    const HINSTANCE module = AfxFindResourceHandle(pageName, RT_HTML);
    const auto getTable = reinterpret_cast<decltype(&MVGetResourceTable)>(
        AfxGetLibrarySymbol(module, AFX_RESOURCE_TABLE_SYMBOL));
    const AFX_RESOURCE_TABLE* table = getTable ? getTable() : nullptr;
    CLocalPage::Resources resources;
    for (std::size_t i = 0; table && i < table->count; ++i)
    {
        const AFX_RESOURCE& resource = table->resources[i];
        const QString name = QString::fromWCharArray(resource.lpszName);
        if (QString::fromWCharArray(resource.lpszType) != QString::fromWCharArray(RT_HTML) ||
            name.compare(QString::fromWCharArray(pageName), Qt::CaseInsensitive) == 0)
            continue;
        resources[name] = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.pData),
                                                  qsizetype(resource.nSize));
    }
    return resources;
}
} // namespace

void CHostWelcome::Write(CMVHostApp& app, const std::wstring& deviceFileName,
                         const QString& localCopy, const SHostFileKind* kind, bool online,
                         const QString& out, QTextStream& listing)
{
    // Clearing the kept failure keeps a failure from an earlier call from being given as this
    // one's reason.
    const CLocalPage page(out, Resources());
    CHostReportServices& services = app.GetReportServices();
    services.SetFailure({});
    if (!localCopy.isEmpty())
    {
        // The copy is registered before the document exists, so a failed open through
        // OpenDocumentFile can name the device file and kind.
        services.SetDeviceFile(localCopy, deviceFileName, kind);
        services.GetSettings().SetStringProperty(reportFileSetting, localCopy.toStdWString());
    }
    CMVInet::SetGlobalOffline(online ? FALSE : TRUE);

    CHostReportFrame frame;
    // mainFrame is declared before the document scope and outlives it, so the frame stays the main
    // frame while the menu and buttons are printed.
    const CHostMainFrameScope mainFrame(app, frame);
    CMenu menu = HostMenu();
    // Created outside the document scope, so the toolbar outlives the view and document and is
    // released after them.
    std::unique_ptr<CMVUIExtension> toolbar = Create<CMVUIExtension>(toolbarClass);
    {
        COpenDocument report(app, documentClass);
        if (!report.GetDocument().OnNewDocument())
            throw CHostError(CHostText::Format(HostString::NewFailed, L"CScrivantDoc"));
        // Checked right after the new document and before any view or page exists, so a copy the
        // document could not open leaves no page written.
        RequireOpened(services, localCopy, deviceFileName);
        std::unique_ptr<CView> created = Create<CView>(viewClass);
        // The class is the module's own: the host knows its interface only.
        std::unique_ptr<CScrivantWelcomeView> view(
            static_cast<CScrivantWelcomeView*>(created.release()));
        report.GetDocument().AddView(view.get());
        frame.SetActiveView(view.get());
        toolbar->Init(&frame, 0);
        toolbar->MergeMenu(&menu);
        toolbar->OnEvent(createToolbarEvent);
        view->OnInitialUpdate();
        // Messages posted during setup are handled before the DOM is read, so the written page
        // holds what they changed.
        CWnd::PumpPostedMessages();

        page.Write(PageBytes(*view, page));
        PrintLinks(*view, listing);
        // The view is deactivated and sent WM_DESTROY while still owned here; declared after
        // report, it is freed before the document closes.
        frame.SetActiveView(nullptr);
        view->SendMessage(WM_DESTROY);
    }
    // The menu the toolbar merged into is a local copy, so it can still be printed after the
    // extension is gone.
    toolbar->Release();
    toolbar.reset();
    listing << CHostText::Format(HostString::WelcomeMenu) << '\n';
    PrintMenu(menu, QStringLiteral("  "), listing);
    PrintButtons(frame, listing);
    // Requests the app collected during the run are taken and listed last.
    for (const QString& request : app.TakeRequests())
        listing << request << '\n';
}
