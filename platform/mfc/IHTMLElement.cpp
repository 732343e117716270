/*
 * Wraps one libxml2 element node and reads or rewrites it. Attributes and the upper-cased name
 * come straight from the node, and the inner text walks the node's descendants. Markup goes out
 * through HtmlNodeMarkup and comes in through ParseFragment, which parses it in a throwaway page
 * and copies the result into the element's own document. Replacing the content frees the old child
 * nodes. Replacing the element by text frees the node and clears m_node, after which the getters
 * answer empty and the setters E_FAIL.
 */
#include "IHTMLElement.h"

#include "HtmlDomText.h"

#include <QString>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <vector>

namespace
{
using HtmlDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

const xmlChar* Xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// A null node is accepted and never matches; names are compared ignoring case, so "BR" matches
// "br".
bool IsNamed(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, Xml(name)) == 0;
}

// Depth-first over the children: text and CDATA content is appended as it stands, each br adds a
// line break, other elements are descended into, and comments and other node types add nothing.
void AppendText(const xmlNode* node, std::wstring& text)
{
    for (const xmlNode* child = node->children; child; child = child->next)
    {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            text += HtmlFromUtf8(child->content);
        else if (IsNamed(child, "br"))
            text += L'\n';
        else if (child->type == XML_ELEMENT_NODE)
            AppendText(child, text);
    }
}

// The nodes the markup gives inside an element of that name: the markup is
// parsed in a page of its own that opens such an element first. Whatever
// the parser placed after that element (content that closed it) follows
// its children, so that nothing of the markup is lost.
std::vector<xmlNode*> ParseFragment(const xmlChar* context, const std::wstring& html,
                                    xmlDoc* target)
{
    // html, head and body cannot be opened again inside the synthetic body, so for those contexts
    // the markup goes straight into the body and no wrapper is looked for.
    const bool bodyContext = !xmlStrcasecmp(context, Xml("html")) ||
                             !xmlStrcasecmp(context, Xml("head")) ||
                             !xmlStrcasecmp(context, Xml("body"));
    // Example: for a div context and the markup "a<p>b", the source becomes
    // "<html><body><div>a<p>b".
    std::string source = "<html><body>";
    if (!bodyContext)
        source += "<" + std::string(reinterpret_cast<const char*>(context)) + ">";
    source += HtmlToUtf8(html);
    // HTML_PARSE_NOIMPLIED stops the parser from adding html or body elements of its own, so the
    // ones written above are the root and its first child.
    const HtmlDocument page(htmlReadMemory(source.data(), int(source.size()), nullptr, "UTF-8",
                                           HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                               HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED),
                            &xmlFreeDoc);
    std::vector<xmlNode*> nodes;
    xmlNode* root = page ? xmlDocGetRootElement(page.get()) : nullptr;
    xmlNode* body = root ? root->children : nullptr;
    // A failed parse, or anything other than a body directly under the root, gives no nodes;
    // put_innerHTML then leaves the element empty.
    if (!IsNamed(body, "body"))
        return nodes;
    xmlNode* wrapper = body->children;
    // wrapped is false when the parser did not keep the context element first in the body; in that
    // case everything in the body is taken as it is.
    const bool wrapped = !bodyContext && wrapper && wrapper->type == XML_ELEMENT_NODE &&
                         !xmlStrcasecmp(wrapper->name, context);
    // Each node from first to the end of its sibling list is deep-copied into the target document,
    // because the page and all its nodes are freed on return.
    auto take = [&](xmlNode* first) {
        for (xmlNode* node = first; node; node = node->next)
            nodes.push_back(xmlDocCopyNode(node, target, 1));
    };
    if (wrapped)
    {
        take(wrapper->children);
        take(wrapper->next);
    }
    else
    {
        take(body->children);
    }
    // Siblings that the parser placed after body are appended last.
    take(body->next);
    return nodes;
}

void RemoveChildren(xmlNode* node)
{
    // Takes the first child until none is left; each child is unlinked before it is freed, so the
    // parent's list never points at a freed node.
    while (xmlNode* child = node->children)
    {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
}
} // namespace

IHTMLElement::IHTMLElement(xmlNode* node) : m_node(node)
{
}

std::wstring IHTMLElement::get_tagName() const
{
    // The name is upper-cased through QString, so the case mapping is not limited to ASCII.
    return m_node ? QString::fromStdWString(HtmlFromUtf8(m_node->name)).toUpper().toStdWString()
                  : std::wstring();
}

std::wstring IHTMLElement::get_id() const
{
    return getAttribute(L"id");
}

std::wstring IHTMLElement::getAttribute(const std::wstring& name) const
{
    if (!m_node)
        return {};
    // xmlGetProp returns a copy that the caller must free, hence the xmlFree deleter; it is null
    // when the attribute is absent, and HtmlFromUtf8 turns null into an empty string.
    const std::unique_ptr<xmlChar, void (*)(void*)> value(
        xmlGetProp(m_node, Xml(HtmlToUtf8(name).c_str())), xmlFree);
    return HtmlFromUtf8(value.get());
}

std::wstring IHTMLElement::get_innerHTML() const
{
    std::wstring html;
    // Each child is serialized on its own and the results are joined, so the element's own tags
    // are not included.
    for (xmlNode* child = m_node ? m_node->children : nullptr; child; child = child->next)
        html += HtmlNodeMarkup(child);
    return html;
}

HRESULT IHTMLElement::put_innerHTML(const std::wstring& html)
{
    if (!m_node)
        return E_FAIL;
    // The markup is parsed and copied before the old children go; afterwards an IHTMLElement held
    // for a former descendant no longer refers to the page.
    const std::vector<xmlNode*> nodes = ParseFragment(m_node->name, html, m_node->doc);
    RemoveChildren(m_node);
    for (xmlNode* node : nodes)
        xmlAddChild(m_node, node);
    return S_OK;
}

std::wstring IHTMLElement::get_innerText() const
{
    std::wstring text;
    if (m_node)
        AppendText(m_node, text);
    return text;
}

HRESULT IHTMLElement::put_outerText(const std::wstring& text)
{
    if (!m_node)
        return E_FAIL;
    // The text node is created in the same document so that it can take the element's place; the
    // text is stored as given and is not parsed as markup.
    xmlNode* replacement = xmlNewDocText(m_node->doc, Xml(HtmlToUtf8(text).c_str()));
    xmlReplaceNode(m_node, replacement);
    // Once replaced, the element is detached; freeing it also frees its descendants, and clearing
    // m_node makes later calls see an element that is no longer in the page.
    xmlFreeNode(m_node);
    m_node = nullptr;
    return S_OK;
}
