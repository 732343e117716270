/*
 * Acts as an in-process browser. Navigate and Refresh queue requests that Run executes one at a
 * time. Go fetches a page's bytes from an HTML resource of a loaded library, keeps the bytes and
 * the address, builds a new IHTMLDocument2 and fires events on the DWebBrowserEvents2 it was
 * given. Reload rebuilds the document from the kept bytes. Click and MouseOver find the link
 * around an element, and then navigate to it or set the status text.
 */
#include "IWebBrowser2.h"

#include "AfxResource.h"
#include "HtmlDomText.h"

#include <libxml/tree.h>

#include <dlfcn.h>

#include <cwctype>

namespace
{
constexpr wchar_t resourceScheme[] = L"res://";

// The bytes of a "res://" address; empty for any other address and for a
// library that is not loaded (the browser never loads one).
std::string Fetch(const std::wstring& url)
{
    const std::wstring prefix = resourceScheme;
    const std::size_t slash = url.rfind(L'/');
    if (url.compare(0, prefix.size(), prefix) != 0 || slash < prefix.size())
        return {};
    const std::string path = HtmlToUtf8(url.substr(prefix.size(), slash - prefix.size()));
    // RTLD_NOLOAD only finds a library already in the process and loads nothing; the dlclose below
    // drops only the reference taken here.
    void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return {};
    const AFX_RESOURCE* resource = AfxFindResource(library, url.substr(slash + 1), RT_HTML);
    std::string bytes;
    // The bytes are copied out before the library handle is closed.
    if (resource)
        bytes.assign(reinterpret_cast<const char*>(resource->pData), resource->nSize);
    dlclose(library);
    return bytes;
}

// An address has a scheme when a letter starts it and only letters, digits, '+', '-' or '.' come
// before its first colon, as in "res:"; "page.htm" and ":x" have none.
bool HasScheme(const std::wstring& address)
{
    const std::size_t colon = address.find(L':');
    if (colon == std::wstring::npos || colon == 0 || !std::iswalpha(address[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
    {
        if (!std::iswalnum(address[i]) && address[i] != L'+' && address[i] != L'-' &&
            address[i] != L'.')
            return false;
    }
    return true;
}

// The link (an "a" element with an address) that the node is part of.
xmlNode* EnclosingLink(xmlNode* node)
{
    // Walks up from the node itself, so the anchor or any node inside it finds the anchor; an a
    // element without an href does not count.
    for (; node; node = node->parent)
    {
        if (node->type == XML_ELEMENT_NODE && !xmlStrcasecmp(node->name, BAD_CAST "a") &&
            xmlHasProp(node, BAD_CAST "href"))
            return node;
    }
    return nullptr;
}
} // namespace

IWebBrowser2::IWebBrowser2(DWebBrowserEvents2& events) : m_events(events)
{
}

void IWebBrowser2::Navigate(const std::wstring& url)
{
    Run([this, url] { Go(url); });
}

void IWebBrowser2::Refresh()
{
    Run([this] { Reload(); });
}

std::wstring IWebBrowser2::get_LocationURL() const
{
    return m_location;
}

IHTMLDocument2* IWebBrowser2::get_Document() const
{
    return m_document.get();
}

void IWebBrowser2::Click(const IHTMLElement& element)
{
    xmlNode* link = EnclosingLink(element.GetNode());
    if (!link)
        return;
    const IHTMLElement anchor(link);
    if (anchor.getAttribute(L"target") == L"_blank")
        return;
    std::wstring address = anchor.getAttribute(L"href");
    if (!HasScheme(address))
        address = m_location.substr(0, m_location.rfind(L'/') + 1) + address;
    Navigate(address);
}

void IWebBrowser2::MouseOver(const IHTMLElement& element)
{
    xmlNode* link = EnclosingLink(element.GetNode());
    // Without a link the status text becomes empty, which clears what an earlier link set.
    m_events.StatusTextChange(link ? IHTMLElement(link).getAttribute(L"href") : std::wstring());
}

void IWebBrowser2::Run(std::function<void()> request)
{
    // A request made while another one runs, for example from an event handler, is queued and
    // picked up by the loop below instead of running nested.
    m_requests.push_back(std::move(request));
    if (m_running)
        return;
    m_running = true;
    while (!m_requests.empty())
    {
        // The request is moved out of the deque before it is called, so the call can queue further
        // requests without disturbing it.
        const std::function<void()> next = std::move(m_requests.front());
        m_requests.pop_front();
        next();
    }
    m_running = false;
}

void IWebBrowser2::Go(const std::wstring& url)
{
    BOOL cancel = FALSE;
    m_events.BeforeNavigate2(url, &cancel);
    if (cancel)
        return;
    // m_bytes keeps the page's source so that Reload can parse it again; replacing m_document
    // destroys the old page together with its nodes.
    m_bytes = Fetch(url);
    m_location = url;
    m_document = std::make_unique<IHTMLDocument2>(m_bytes, url);
    m_events.DownloadComplete();
    m_events.DocumentComplete(url);
}

void IWebBrowser2::Reload()
{
    // Before the first navigation there is nothing to parse again.
    if (!m_document)
        return;
    m_document = std::make_unique<IHTMLDocument2>(m_bytes, m_location);
    m_events.DownloadComplete();
}
