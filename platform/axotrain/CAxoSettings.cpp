/*
 * Reads numbers that the user types, using a decimal separator taken once from the system locale
 * into one process-wide instance. CheckString first reduces the text to a plain ASCII number with
 * Normalise, then parses it with std::from_chars and reports success through ok rather than
 * throwing.
 */
#include "CAxoSettings.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cwctype>

namespace
{
bool IsBlank(wchar_t c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// The text as a plain ASCII number with "." as separator; false when it is
// not one.
bool Normalise(const std::wstring& text, wchar_t separator, std::string& number)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // Trims blanks on both ends; a blank inside the number reaches the final else and fails.
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    bool digits = false;
    bool point = false;
    for (std::size_t i = first; i < last; ++i)
    {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9')
        {
            digits = true;
            number += static_cast<char>(c);
        }
        else if ((c == L'+' || c == L'-') && i == first)
            number += static_cast<char>(c);
        else if ((c == L'.' || c == separator) && !point)
        {
            point = true;
            number += '.';
        }
        else
            return false;
    }
    // A text that holds only a sign or a separator has no digits and fails.
    return digits;
}
} // namespace

CAxoSettings::CAxoSettings()
    : m_decimalSeparator(L'.')
{
    // Keeps "." when the locale gives an empty string; otherwise only the first UTF-16 unit is
    // kept.
    const QString point = QLocale::system().decimalPoint();
    if (!point.isEmpty())
        m_decimalSeparator = point.at(0).unicode();
}

CAxoSettings& CAxoSettings::GetInstance()
{
    static CAxoSettings settings;
    return settings;
}

bool CAxoSettings::IsUndefined(float value)
{
    return value >= UNDEFINED;
}

bool CAxoSettings::IsDefined(float value)
{
    return !IsUndefined(value);
}

wchar_t CAxoSettings::GetDecimalSeparator() const
{
    return m_decimalSeparator;
}

void CAxoSettings::SetDecimalSeparator(wchar_t separator)
{
    m_decimalSeparator = separator;
}

void CAxoSettings::CheckString(const std::wstring& text, float& number, bool& ok) const
{
    ok = false;
    std::string plain;
    if (!Normalise(text, m_decimalSeparator, plain))
        return;
    // from_chars takes no plus sign.
    const char* first = plain.data() + (plain[0] == '+' ? 1 : 0);
    const char* last = plain.data() + plain.size();
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return;
    number = value;
    ok = true;
}
