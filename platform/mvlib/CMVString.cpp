/*
 * Formats wide strings by rewriting a Windows-style format for glibc's vswprintf and retrying with
 * larger buffers until the text fits; also loads resource texts and splits on a separator.
 * TranslateFormat walks each conversion's flags, width, precision and length, then hands the
 * length and conversion to Translate, which maps them.
 */
#include "CMVString.h"

#include "AfxStringResource.h"

#include <cwchar>

namespace
{
// Whatever a formatting request asks for, nothing longer is built.
constexpr std::size_t maximumFormattedLength = std::size_t(1) << 20;

bool IsLengthModifier(wchar_t c)
{
    return c == L'h' || c == L'l' || c == L'L' || c == L'w' || c == L'I' || c == L'j' ||
           c == L'z' || c == L't' || c == L'q' || (c >= L'0' && c <= L'9');
}

bool IsIntegerConversion(wchar_t c)
{
    return c == L'd' || c == L'i' || c == L'o' || c == L'u' || c == L'x' || c == L'X';
}

// The length modifier and conversion that glibc's wide printf needs for the
// Windows meaning of one conversion.
std::wstring Translate(const std::wstring& length, wchar_t conversion)
{
    // For %s and %c the Windows default is wide, so only h keeps them narrow; for %S and %C the
    // default is narrow, and l or w makes them wide. So %s becomes %ls, %hs becomes %s and %S
    // becomes %s.
    const bool wide = length == L"l" || length == L"w";
    const bool narrow = length == L"h";
    switch (conversion)
    {
    case L's':
        return narrow ? L"s" : L"ls";
    case L'c':
        return narrow ? L"c" : L"lc";
    case L'S':
        return wide ? L"ls" : L"s";
    case L'C':
        return wide ? L"lc" : L"c";
    default:
        break;
    }
    if (IsIntegerConversion(conversion))
    {
        // A Windows long is 32 bits, so %ld becomes %d; %I64d becomes %lld, and pointer-sized %Id
        // becomes %zd.
        if (length == L"l" || length == L"I32")
            return std::wstring(1, conversion);
        if (length == L"I64")
            return L"ll" + std::wstring(1, conversion);
        if (length == L"I")
            return L"z" + std::wstring(1, conversion);
    }
    return length + conversion;
}

// The Windows wide format rewritten for glibc's wide printf.
std::wstring TranslateFormat(const wchar_t* format)
{
    std::wstring out;
    const wchar_t* p = format;
    while (*p)
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        const std::size_t percent = out.size();
        out += *p++;
        // Flags, width and precision, including a '*' that takes an argument, pass through
        // unchanged.
        while (*p && std::wcschr(L"-+ #0'", *p))
            out += *p++;
        while (*p && (*p == L'*' || (*p >= L'0' && *p <= L'9')))
            out += *p++;
        if (*p == L'.')
        {
            out += *p++;
            while (*p && (*p == L'*' || (*p >= L'0' && *p <= L'9')))
                out += *p++;
        }
        std::wstring length;
        // Digits count as length characters so that I32 and I64 are read whole.
        while (*p && IsLengthModifier(*p))
            length += *p++;
        // For "abc%l", a second '%' goes before the cut conversion, giving "abc%%l", which prints
        // "abc%l".
        if (!*p)
        {
            // A conversion cut off by the end of the format is text.
            out.insert(percent, 1, L'%');
            out += length;
            break;
        }
        // A "%%" reaches here with an empty length and '%' as its conversion, so it stays "%%".
        out += Translate(length, *p++);
    }
    return out;
}
} // namespace

CMVString::CMVString(const wchar_t* text) : std::wstring(text ? text : L"") {}

CMVString::CMVString(const std::wstring& text) : std::wstring(text) {}

void CMVString::Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void CMVString::FormatV(const wchar_t* format, va_list arguments)
{
    // The old text is cleared first, so a null format, or a text too long for the largest buffer,
    // leaves the string empty.
    clear();
    if (!format)
        return;
    const std::wstring translated = TranslateFormat(format);
    // glibc's vswprintf tells only that the buffer was too small, not how
    // large it must be: grow until the text fits.
    std::vector<wchar_t> buffer(256);
    // The buffer doubles from 256 wide characters; the last try uses 2^20.
    while (buffer.size() <= maximumFormattedLength)
    {
        va_list attempt;
        // Each try consumes its own copy, leaving the caller's list untouched for the next try.
        va_copy(attempt, arguments);
        const int written =
            std::vswprintf(buffer.data(), buffer.size(), translated.c_str(), attempt);
        va_end(attempt);
        if (written >= 0)
        {
            // The count vswprintf returns leaves out the terminating null.
            assign(buffer.data(), static_cast<std::size_t>(written));
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CMVString::LoadString(UINT id)
{
    const wchar_t* text = AfxFindString(id);
    // A missing id assigns the empty string and answers FALSE.
    assign(text ? text : L"");
    return text ? TRUE : FALSE;
}

std::vector<CMVString> CMVString::Split(const std::wstring& separator) const
{
    // An empty separator would match everywhere, so the whole text comes back as one part.
    if (separator.empty())
        return {*this};
    std::vector<CMVString> parts;
    std::size_t start = 0;
    for (std::size_t found = find(separator); found != npos; found = find(separator, start))
    {
        parts.emplace_back(substr(start, found - start));
        start = found + separator.size();
    }
    // The text after the last separator is always a part, so ",a," split on "," gives "", "a" and
    // "".
    parts.emplace_back(substr(start));
    return parts;
}
