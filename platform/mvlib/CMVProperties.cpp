/*
 * Stores properties as text in a key-sorted map and converts between that text and numbers, lists,
 * child names and a separator-joined property set. Numbers are parsed and written by hand in
 * radixes 2 to 36, so a value written with SetLongProperty reads back unchanged with
 * GetLongProperty in the same radix. The map's key order drives the order of GetKeys, Dump,
 * GetChildKeys and WritePropertySet.
 */
#include "CMVProperties.h"

#include "CTrace.h"

#include <cstdint>

namespace
{
constexpr int minimumRadix = 2;
constexpr int maximumRadix = 36;

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    // Any other character gets 36, which no radix from 2 to 36 accepts, so it ends the parse with
    // the default.
    return maximumRadix;
}
} // namespace

CMVString CMVProperties::GetStringProperty(const std::wstring& key,
                                           const std::wstring& defaultValue) const
{
    const auto found = m_properties.find(key);
    return found == m_properties.end() ? CMVString(defaultValue) : CMVString(found->second);
}

void CMVProperties::SetStringProperty(const std::wstring& key, const std::wstring& text)
{
    m_properties[key] = text;
}

LONG CMVProperties::GetLongProperty(const std::wstring& key, LONG defaultValue, int radix) const
{
    const auto found = m_properties.find(key);
    if (found == m_properties.end() || radix < minimumRadix || radix > maximumRadix)
        return defaultValue;
    const std::wstring& text = found->second;
    // Only radix 10 takes a leading minus; in radix 16, "-1" fails on the '-' and gives the
    // default.
    const bool negative = radix == 10 && !text.empty() && text[0] == L'-';
    const std::size_t first = negative ? 1 : 0;
    // An empty text, or a lone "-" in radix 10, is no number.
    if (text.size() == first)
        return defaultValue;
    // Unsigned magnitudes up to 2^32 - 1, and for radix 10 up to 2^31 (-2^31).
    const std::uint64_t limit = radix == 10 ? (negative ? 0x80000000u : 0x7FFFFFFFu) : 0xFFFFFFFFu;
    std::uint64_t magnitude = 0;
    for (std::size_t i = first; i < text.size(); ++i)
    {
        const int digit = DigitValue(text[i]);
        if (digit >= radix)
            return defaultValue;
        magnitude =
            magnitude * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps magnitude at most 0xFFFFFFFF before the next multiply,
        // so it cannot overflow 64 bits even in radix 36. In radix 10, "2147483648" exceeds the
        // positive limit and gives the default.
        if (magnitude > limit)
            return defaultValue;
    }
    // Negating in 64 bits lets "-2147483648" (magnitude 0x80000000) come out exactly.
    if (negative)
        return static_cast<LONG>(-static_cast<std::int64_t>(magnitude));
    // Going through 32 unsigned bits makes radix 16 "ffffffff" read as -1.
    return static_cast<LONG>(static_cast<std::uint32_t>(magnitude));
}

void CMVProperties::SetLongProperty(const std::wstring& key, LONG value, int radix)
{
    if (radix < minimumRadix || radix > maximumRadix)
        return;
    const bool negative = radix == 10 && value < 0;
    // Subtracting from 0u gives the magnitude even for the most negative value: -2147483648
    // becomes 0x80000000. In other radixes, -1 keeps its bits as 0xffffffff.
    std::uint32_t magnitude =
        negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::wstring digits;
    // The do-while writes "0" for zero. Each digit is put in front: 255 in radix 16 builds "f",
    // then "ff".
    do
    {
        digits.insert(digits.begin(), L"0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix]);
        magnitude /= static_cast<std::uint32_t>(radix);
    } while (magnitude != 0);
    m_properties[key] = negative ? L"-" + digits : digits;
}

std::vector<std::wstring> CMVProperties::GetKeys() const
{
    std::vector<std::wstring> keys;
    for (const auto& entry : m_properties)
        keys.push_back(entry.first);
    return keys;
}

void CMVProperties::Dump() const
{
    // Each entry becomes one "key=value" line, in the map's key order.
    for (const auto& [key, value] : m_properties)
        Diagnostics::GetDiagTrace() << key + L"=" + value + L"\n";
}

bool CMVProperties::HasKey(const std::wstring& key) const
{
    return m_properties.count(key) != 0;
}

std::vector<CMVString> CMVProperties::GetChildKeys(const std::wstring& parent) const
{
    const std::wstring prefix = parent + L".";
    std::vector<CMVString> children;
    // Keys below the parent sort from the lower bound of "parent." onward; the walk stops at the
    // first key without that prefix.
    for (auto entry = m_properties.lower_bound(prefix);
         entry != m_properties.end() && entry->first.starts_with(prefix); ++entry)
    {
        const std::wstring rest = entry->first.substr(prefix.size());
        const CMVString child = rest.substr(0, rest.find(L'.'));
        // A child is dropped only when it equals the one just added. Under "a", the keys "a.b" and
        // "a.b.c" give one "b", while "a." and "a..x" give no child.
        if (!child.empty() && (children.empty() || children.back() != child))
            children.push_back(child);
    }
    return children;
}

std::vector<CMVString> CMVProperties::GetListProperty(const std::wstring& key,
                                                      wchar_t separator) const
{
    std::vector<CMVString> parts;
    const auto found = m_properties.find(key);
    if (found == m_properties.end())
        return parts;
    // For "x;;y;" with ';', the parts are "x" and "y".
    for (const CMVString& part : CMVString(found->second).Split(std::wstring(1, separator)))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

void CMVProperties::ReadPropertySet(const std::wstring& text, wchar_t separator)
{
    // Clearing first makes the text the whole set; a key given twice keeps its last value.
    m_properties.clear();
    for (const CMVString& item : CMVString(text).Split(std::wstring(1, separator)))
    {
        if (item.empty())
            continue;
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c".
        const std::size_t equals = item.find(L'=');
        if (equals == std::wstring::npos)
            m_properties[item] = L"";
        else
            m_properties[item.substr(0, equals)] = item.substr(equals + 1);
    }
}

CMVString CMVProperties::WritePropertySet(wchar_t separator) const
{
    CMVString text;
    for (const auto& [key, value] : m_properties)
    {
        // The separator goes only between items, so an empty set writes an empty text.
        if (!text.empty())
            text += separator;
        text += key + L"=" + value;
    }
    return text;
}
