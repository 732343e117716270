/*
 * Formats printf-style arguments into a wide string that the formatter keeps and hands out as a
 * reference.
 */
#include "CFormatter.h"

#include "CMVString.h"

#include <cstdarg>

namespace Diagnostics
{
CFormatter::CFormatter(const wchar_t* format, ...)
{
    CMVString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    // The returned reference stays valid only while the formatter lives.
    m_text = std::move(text);
}

CFormatter::operator const std::wstring&() const
{
    return m_text;
}
} // namespace Diagnostics
