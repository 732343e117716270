#pragma once

#include "IHTMLElementCollection.h"

#include <string>

struct _xmlDoc;

// A loaded page as the WebBrowser holds it (its HTML document interface as
// a plain class): the DOM that libxml2's HTML parser builds from the page's
// bytes, changed through its elements.
class IHTMLDocument2
{
public:
    // The page parsed from its bytes (UTF-8, a byte-order mark allowed);
    // bytes that give no page give an empty one.
    IHTMLDocument2(const std::string& bytes, std::wstring url);
    ~IHTMLDocument2();
    IHTMLDocument2(const IHTMLDocument2&) = delete;
    IHTMLDocument2& operator=(const IHTMLDocument2&) = delete;

    IHTMLElementCollection get_all() const;
    std::wstring get_URL() const;

private:
    _xmlDoc* m_document;
    std::wstring m_url;
};
