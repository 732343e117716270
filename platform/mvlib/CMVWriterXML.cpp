/*
 * Builds markup in one text. A start tag stays open for attributes until content, a child or an
 * end tag closes it with ">", and a stack of open names supplies the end tags. StartElement("p"),
 * AddAttribute("a", "x<") and WriteText("hi") give "<p a="x&lt;">hi", and GetText adds "</p>".
 */
#include "CMVWriterXML.h"

void CMVWriterXML::StartElement(const CMVString& name)
{
    // A child closes its parent's start tag first, so attributes given after the child are
    // ignored.
    CloseStartTag();
    m_text += L"<" + name;
    m_open.push_back(name);
    m_startTagOpen = true;
}

void CMVWriterXML::AddAttribute(const CMVString& name, const CMVString& value)
{
    if (m_startTagOpen)
        m_text += L" " + name + L"=\"" + Normalize(value) + L"\"";
}

void CMVWriterXML::EndElement()
{
    if (m_open.empty())
        return;
    // An element closed without content is written as "<p></p>", not "<p/>".
    CloseStartTag();
    m_text += L"</" + m_open.back() + L">";
    m_open.pop_back();
}

void CMVWriterXML::WriteEmptyElement(const CMVString& name)
{
    CloseStartTag();
    // The empty element is not pushed, so EndElement does not close it.
    m_text += L"<" + name + L"/>";
}

void CMVWriterXML::WriteText(const CMVString& text)
{
    CloseStartTag();
    m_text += Normalize(text);
}

CMVString CMVWriterXML::GetText() const
{
    // GetText closes a copy, so writing can go on after it.
    CMVString text = m_text;
    if (m_startTagOpen)
        text += L">";
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open)
        text += L"</" + *open + L">";
    return text;
}

CMVString CMVWriterXML::Normalize(const CMVString& text)
{
    CMVString normalized;
    for (const wchar_t c : text)
    {
        switch (c)
        {
        case L'&':
            normalized += L"&amp;";
            break;
        case L'<':
            normalized += L"&lt;";
            break;
        case L'>':
            normalized += L"&gt;";
            break;
        case L'"':
            normalized += L"&quot;";
            break;
        case L'\'':
            // HTML 4 knows no "&apos;".
            normalized += L"&#39;";
            break;
        default:
            normalized += c;
        }
    }
    return normalized;
}

void CMVWriterXML::CloseStartTag()
{
    if (!m_startTagOpen)
        return;
    m_text += L">";
    m_startTagOpen = false;
}
