#pragma once

#include "WindowsTypes.h"

#include <string>

struct _xmlNode;

// One element of a page (the WebBrowser's HTML element interface as a plain
// class over the page's DOM). It refers to a node of its document: it stays
// valid while that node is part of the page; replacing the element by text
// ends it here, replacing its parent's content ends it for the caller.
class IHTMLElement
{
public:
    explicit IHTMLElement(_xmlNode* node);

    // The element's name in upper case; a prefixed name ("mv:text") keeps
    // its local part only ("TEXT"), as the browser's tag name does.
    std::wstring get_tagName() const;
    std::wstring get_id() const;
    // The attribute's value; empty when the element has none.
    std::wstring getAttribute(const std::wstring& name) const;

    std::wstring get_innerHTML() const;
    // Replaces the element's content by the markup, parsed as the browser
    // parses it inside an element of this one's name: unclosed elements are
    // closed, and what the markup would close the element by stays inside.
    // E_FAIL for an element no longer in the page.
    HRESULT put_innerHTML(const std::wstring& html);

    // The text of the element and its descendants; a line break gives "\n".
    std::wstring get_innerText() const;
    // Replaces the whole element by the text; the element ends. E_FAIL for
    // an element no longer in the page.
    HRESULT put_outerText(const std::wstring& text);

    _xmlNode* GetNode() const { return m_node; }

private:
    _xmlNode* m_node;
};
