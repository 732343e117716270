#pragma once

#include "IHTMLElement.h"

#include <functional>
#include <memory>
#include <string>

struct _xmlDoc;

// The elements of a page in document order, all of them or those of one tag
// name (the WebBrowser's element collection as a plain class). The
// collection is live: it reads the page each time it is asked.
class IHTMLElementCollection
{
public:
    // Every element of the document; with a tag name, those of that name
    // (compared ignoring case, without a prefix: "text" for "mv:text").
    explicit IHTMLElementCollection(_xmlDoc* document, std::wstring tagName = {});

    long get_length() const;
    // The element at that index, or null.
    std::unique_ptr<IHTMLElement> item(long index) const;
    // The index-th element (from 0) whose id is the name, or null (always
    // for an empty name).
    std::unique_ptr<IHTMLElement> item(const std::wstring& name, long index) const;
    // The elements of the document with that tag name.
    IHTMLElementCollection tags(const std::wstring& tagName) const;

private:
    // The first element of the collection, in document order, that matches.
    _xmlNode* Find(const std::function<bool(_xmlNode*)>& match) const;

    _xmlDoc* m_document;
    std::wstring m_tagName;
};
