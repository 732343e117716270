/*
 * Holds one process-wide table of levels by name, built on first use. Load cuts the text at ';' or
 * ',', trims each entry and splits it at its first '='. It then stores the name with the level
 * that ParseLevel reads. FindLevel serves these levels to the switches.
 */
#include "CSwitchRegistry.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace Diagnostics
{
namespace
{
std::wstring Trimmed(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

BOOL ParseLevel(const std::wstring& text, DWORD& level)
{
    // A bare "0x" does not count as hex, and it then fails as decimal at the 'x'.
    const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    const std::size_t first = hex ? 2 : 0;
    const std::uint64_t radix = hex ? 16 : 10;
    if (text.size() == first)
        return FALSE;
    std::uint64_t value = 0;
    for (std::size_t i = first; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        // Starting at radix marks a character that is no digit, which the check below rejects.
        std::uint64_t digit = radix;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<std::uint64_t>(c - L'0');
        else if (hex && c >= L'a' && c <= L'f')
            digit = static_cast<std::uint64_t>(c - L'a' + 10);
        else if (hex && c >= L'A' && c <= L'F')
            digit = static_cast<std::uint64_t>(c - L'A' + 10);
        if (digit >= radix)
            return FALSE;
        value = value * radix + digit;
        // Checked after each digit, so the 64-bit value cannot overflow; "0x100000000" fails here
        // on its last digit.
        if (value > 0xFFFFFFFFu)
            return FALSE;
    }
    level = static_cast<DWORD>(value);
    return TRUE;
}
} // namespace

std::map<std::wstring, DWORD>& CSwitchRegistry::Levels()
{
    static std::map<std::wstring, DWORD> levels;
    return levels;
}

void CSwitchRegistry::SetLevel(const std::wstring& switchName, DWORD level)
{
    Levels()[switchName] = level;
}

BOOL CSwitchRegistry::FindLevel(const std::wstring& switchName, DWORD& level)
{
    const auto found = Levels().find(switchName);
    if (found == Levels().end())
        return FALSE;
    level = found->second;
    return TRUE;
}

void CSwitchRegistry::Clear()
{
    Levels().clear();
}

BOOL CSwitchRegistry::Load(const std::wstring& text)
{
    BOOL allWellFormed = TRUE;
    std::size_t start = 0;
    // The <= lets a trailing separator yield one final empty entry, which is skipped like any
    // blank entry.
    while (start <= text.size())
    {
        std::size_t end = text.find_first_of(L";,", start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring entry = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty())
            continue;
        const std::size_t equals = entry.find(L'=');
        DWORD level = 0;
        const std::wstring name =
            equals == std::wstring::npos ? std::wstring() : Trimmed(entry.substr(0, equals));
        // Without '=', name is empty and the short-circuit skips the substr. For example, "a=0x10"
        // sets a to 16, while "=5" and "a=" fail without stopping later entries.
        if (name.empty() || !ParseLevel(Trimmed(entry.substr(equals + 1)), level))
        {
            allWellFormed = FALSE;
            continue;
        }
        SetLevel(name, level);
    }
    return allWellFormed;
}

BOOL CSwitchRegistry::LoadFromEnvironment(const char* variable)
{
    const char* text = std::getenv(variable);
    // An unset variable is no error and leaves the table as it was.
    if (!text)
        return TRUE;
    return Load(QString::fromLocal8Bit(text).toStdWString());
}
} // namespace Diagnostics
