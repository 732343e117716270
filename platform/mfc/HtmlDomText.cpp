/*
 * Converts text between the wide strings of the HTML classes and libxml2's UTF-8 by way of
 * QString, and serializes a node as HTML into a memory buffer that is read back as a wide string.
 */
#include "HtmlDomText.h"

#include <QString>

#include <libxml/HTMLtree.h>

#include <memory>

std::string HtmlToUtf8(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

std::wstring HtmlFromUtf8(const unsigned char* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)).toStdWString()
                : std::wstring();
}

std::wstring HtmlNodeMarkup(xmlNode* node)
{
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(),
                                                                      &xmlBufferFree);
    xmlOutputBuffer* output = xmlOutputBufferCreateBuffer(buffer.get(), nullptr);
    if (!output)
        return {};
    htmlNodeDumpFormatOutput(output, node->doc, node, "UTF-8", 0);
    // Closing the output flushes what it still holds into the buffer, so the buffer's content is
    // read only after this call.
    xmlOutputBufferClose(output);
    return HtmlFromUtf8(xmlBufferContent(buffer.get()));
}
