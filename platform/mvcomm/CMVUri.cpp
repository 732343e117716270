/*
 * Joins address parts with a backslash and percent-encodes text for a link.
 */
#include "CMVUri.h"

#include <QString>

namespace
{
constexpr wchar_t separator = L'\\';

bool IsUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.' || c == '~';
}
} // namespace

CMVUri::CMVUri(bool absolute) : m_absolute(absolute)
{
}

void CMVUri::AddTail(const CMVString& part)
{
    m_parts.push_back(part);
}

CMVString CMVUri::ToString() const
{
    CMVString text;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
    {
        // Example: the parts "a" and "b" give "\a\b" when absolute and "a\b" otherwise; with no
        // parts the text is empty either way.
        if (i > 0 || m_absolute)
            text += separator;
        text += m_parts[i];
    }
    return text;
}

CMVString CMVUri::Encode(const CMVString& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    CMVString encoded;
    // Works on UTF-8 bytes: a space becomes "%20", and "é", which is two bytes, becomes "%C3%A9".
    for (const char c : QString::fromStdWString(text).toStdString())
    {
        if (IsUnreserved(c))
        {
            encoded += wchar_t(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        encoded += L'%';
        encoded += wchar_t(hex[byte >> 4]);
        encoded += wchar_t(hex[byte & 0x0F]);
    }
    return encoded;
}
