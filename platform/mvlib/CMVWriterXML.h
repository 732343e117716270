#pragma once

#include "CMVString.h"

#include <vector>

// Writes markup into a text: elements with their attributes, text and empty
// elements. Every text and attribute value passes through Normalize once, so
// whatever it holds reads back as text, never as markup.
class CMVWriterXML
{
public:
    // Opens an element; attributes follow before its content.
    void StartElement(const CMVString& name);
    // An attribute of the element just started. Ignored once the element has
    // content or when no element is open.
    void AddAttribute(const CMVString& name, const CMVString& value);
    // Closes the innermost open element with its end tag; nothing when none
    // is open.
    void EndElement();
    // An element without content and end tag ("<br/>").
    void WriteEmptyElement(const CMVString& name);
    void WriteText(const CMVString& text);

    // The markup so far, with the elements still open closed.
    CMVString GetText() const;

    // The text with "&", "<", ">", the double and the single quote written
    // as references.
    static CMVString Normalize(const CMVString& text);

private:
    void CloseStartTag();

    CMVString m_text;
    std::vector<CMVString> m_open;
    bool m_startTagOpen = false;
};
