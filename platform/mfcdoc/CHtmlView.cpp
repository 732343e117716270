/*
 * Puts an IWebBrowser2 behind a view. The view creates the browser with itself as the event sink,
 * forwards navigation and settings to it, and turns the browser's events into the virtual On
 * handlers. The base handlers do nothing, except the status text handler, which passes the text to
 * the parent frame. After WM_DESTROY the browser is kept in m_pReleasedBrowser, so the forwarding
 * methods find none and answer empty, null or FALSE.
 */
#include "CHtmlView.h"

#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CHtmlView, CView)

CHtmlView::CHtmlView()
    : m_pBrowserApp(std::make_unique<IWebBrowser2>(static_cast<DWebBrowserEvents2&>(*this)))
{
}

CHtmlView::~CHtmlView() = default;

void CHtmlView::Navigate(const wchar_t* url)
{
    // A null url is ignored rather than converted.
    if (m_pBrowserApp && url)
        m_pBrowserApp->Navigate(url);
}

void CHtmlView::Refresh()
{
    if (m_pBrowserApp)
        m_pBrowserApp->Refresh();
}

CString CHtmlView::GetLocationURL() const
{
    return m_pBrowserApp ? CString(m_pBrowserApp->get_LocationURL()) : CString();
}

IHTMLDocument2* CHtmlView::GetHtmlDocument() const
{
    return m_pBrowserApp ? m_pBrowserApp->get_Document() : nullptr;
}

void CHtmlView::SetSilent(BOOL silent)
{
    if (m_pBrowserApp)
        m_pBrowserApp->put_Silent(silent);
}

BOOL CHtmlView::GetSilent() const
{
    return m_pBrowserApp ? m_pBrowserApp->get_Silent() : FALSE;
}

void CHtmlView::SetRegisterAsDropTarget(BOOL register_)
{
    if (m_pBrowserApp)
        m_pBrowserApp->put_RegisterAsDropTarget(register_);
}

BOOL CHtmlView::GetRegisterAsDropTarget() const
{
    return m_pBrowserApp ? m_pBrowserApp->get_RegisterAsDropTarget() : FALSE;
}

IWebBrowser2* CHtmlView::GetBrowserApp() const
{
    return m_pBrowserApp.get();
}

void CHtmlView::OnBeforeNavigate2(const wchar_t*, DWORD, const wchar_t*, std::vector<BYTE>&,
                                  const wchar_t*, BOOL*)
{
}

void CHtmlView::OnDownloadComplete()
{
}

void CHtmlView::OnDocumentComplete(const wchar_t*)
{
}

void CHtmlView::OnStatusTextChange(const wchar_t* text)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetMessageText(text);
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnDestroy runs before the base class handles WM_DESTROY.
    if (message == WM_DESTROY)
        OnDestroy();
    return CView::WindowProc(message, wParam, lParam);
}

void CHtmlView::OnDestroy()
{
    // Moving instead of resetting keeps the browser object alive until the view itself is
    // destroyed, while m_pBrowserApp becomes null for the forwarding methods.
    m_pReleasedBrowser = std::move(m_pBrowserApp);
}

void CHtmlView::BeforeNavigate2(const std::wstring& url, BOOL* cancel)
{
    // The browser supplies no flags, target, posted data or headers, so the handler gets 0, empty
    // strings and an empty vector; a handler that sets *cancel stops the navigation.
    std::vector<BYTE> postedData;
    OnBeforeNavigate2(url.c_str(), 0, L"", postedData, L"", cancel);
}

void CHtmlView::DownloadComplete()
{
    OnDownloadComplete();
}

void CHtmlView::DocumentComplete(const std::wstring& url)
{
    OnDocumentComplete(url.c_str());
}

void CHtmlView::StatusTextChange(const std::wstring& text)
{
    OnStatusTextChange(text.c_str());
}
