/*
 * Owns a libxml2 HTML document that is parsed once from a page's bytes and freed with the object,
 * and hands out live element collections over it together with the page's address.
 */
#include "IHTMLDocument2.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <climits>

IHTMLDocument2::IHTMLDocument2(const std::string& bytes, std::wstring url)
    : m_document(bytes.empty() || bytes.size() > INT_MAX
                     ? nullptr
                     : htmlReadMemory(bytes.data(), int(bytes.size()), nullptr, "UTF-8",
                                      HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                          HTML_PARSE_NONET)),
      m_url(std::move(url))
{
    // Empty bytes, more bytes than an int can count, or a failed parse give a new document with no
    // content, so m_document is never null for the other methods.
    if (!m_document)
        m_document = htmlNewDocNoDtD(nullptr, nullptr);
}

IHTMLDocument2::~IHTMLDocument2()
{
    xmlFreeDoc(m_document);
}

IHTMLElementCollection IHTMLDocument2::get_all() const
{
    return IHTMLElementCollection(m_document);
}

std::wstring IHTMLDocument2::get_URL() const
{
    return m_url;
}
