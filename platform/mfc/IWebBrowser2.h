#pragma once

#include "DWebBrowserEvents2.h"
#include "IHTMLDocument2.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

// The WebBrowser control as far as the HTML view uses it. Pages come from
// "res://<library path>/<resource name>" addresses: the RT_HTML resource of
// a library already loaded in the process. Any other address, or a resource
// that is not there, gives an empty page: the stand-in has no network.
//
// A navigation fires BeforeNavigate2 (which may cancel it), DownloadComplete
// and DocumentComplete; a refresh parses the stored bytes of the page again
// and fires DownloadComplete only. A navigation or refresh asked while an
// event is being fired runs when the current one has ended.
class IWebBrowser2
{
public:
    explicit IWebBrowser2(DWebBrowserEvents2& events);

    void Navigate(const std::wstring& url);
    // Nothing before the first navigation.
    void Refresh();
    std::wstring get_LocationURL() const;
    // The current page; null before the first navigation.
    IHTMLDocument2* get_Document() const;

    void put_Silent(BOOL silent) { m_silent = silent; }
    BOOL get_Silent() const { return m_silent; }
    void put_RegisterAsDropTarget(BOOL register_) { m_dropTarget = register_; }
    BOOL get_RegisterAsDropTarget() const { return m_dropTarget; }

    // The user clicks the element: the link it belongs to is followed, an
    // address relative to the page's own; a link meant for another window
    // ("_blank") does not navigate this one.
    void Click(const IHTMLElement& element);
    // The user points at the element: the status text becomes the address
    // of the link it belongs to, or empty.
    void MouseOver(const IHTMLElement& element);

private:
    void Run(std::function<void()> request);
    void Go(const std::wstring& url);
    void Reload();

    DWebBrowserEvents2& m_events;
    std::string m_bytes;
    std::unique_ptr<IHTMLDocument2> m_document;
    std::wstring m_location;
    BOOL m_silent = FALSE;
    BOOL m_dropTarget = TRUE;
    bool m_running = false;
    std::deque<std::function<void()>> m_requests;
};
