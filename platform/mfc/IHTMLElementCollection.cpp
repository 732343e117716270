/*
 * Answers collection queries by walking the document tree afresh on each call. Find adds the tag
 * filter to a caller's predicate, and FindElement visits elements depth-first in document order,
 * stopping at the first one the predicate accepts. Counting and indexing are both predicates with
 * side effects: one counts and never stops, the other counts its index down.
 */
#include "IHTMLElementCollection.h"

#include "HtmlDomText.h"

#include <libxml/tree.h>

#include <functional>

namespace
{
// Calls the visitor for each element below the node in document order until
// it answers true; answers the element it stopped at.
xmlNode* FindElement(xmlNode* node, const std::function<bool(xmlNode*)>& visitor)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
    {
        // Only elements are visited; text, comments and other nodes are skipped.
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (visitor(child))
            return child;
        // An element is tested before its descendants, which gives document order.
        if (xmlNode* found = FindElement(child, visitor))
            return found;
    }
    return nullptr;
}
} // namespace

IHTMLElementCollection::IHTMLElementCollection(xmlDoc* document, std::wstring tagName)
    : m_document(document), m_tagName(std::move(tagName))
{
}

long IHTMLElementCollection::get_length() const
{
    long length = 0;
    Find([&](xmlNode*) {
        ++length;
        return false;
    });
    return length;
}

std::unique_ptr<IHTMLElement> IHTMLElementCollection::item(long index) const
{
    // Index 2 stops at the third matching element, because index-- yields 2, 1 and then 0 on
    // successive matches; a negative index, or one past the end, matches nothing.
    xmlNode* found = Find([&](xmlNode*) { return index-- == 0; });
    return found ? std::make_unique<IHTMLElement>(found) : nullptr;
}

std::unique_ptr<IHTMLElement> IHTMLElementCollection::item(const std::wstring& name,
                                                          long index) const
{
    if (name.empty())
        return nullptr;
    xmlNode* found =
        Find([&](xmlNode* element) { return IHTMLElement(element).get_id() == name && index-- == 0; });
    return found ? std::make_unique<IHTMLElement>(found) : nullptr;
}

IHTMLElementCollection IHTMLElementCollection::tags(const std::wstring& tagName) const
{
    return IHTMLElementCollection(m_document, tagName);
}

xmlNode* IHTMLElementCollection::Find(const std::function<bool(xmlNode*)>& match) const
{
    const std::string tag = HtmlToUtf8(m_tagName);
    return FindElement(reinterpret_cast<xmlNode*>(m_document), [&](xmlNode* element) {
        // An empty tag name matches every element.
        return (tag.empty() || !xmlStrcasecmp(element->name, BAD_CAST tag.c_str())) &&
               match(element);
    });
}
