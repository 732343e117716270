#pragma once

#include "WindowsTypes.h"

#include <cstdarg>
#include <string>
#include <vector>

// The host library's wide string. Formatting keeps the Windows meaning of a
// wide format: %s and %c take a wide string and a wide character (%S and %C,
// or %hs and %hc, the narrow ones), and %ld, %lu and %lx take a 32-bit long.
class CMVString : public std::wstring
{
public:
    CMVString() = default;
    CMVString(const wchar_t* text);
    CMVString(const std::wstring& text);

    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list arguments);

    // The text of that id from the process's resource chain (the host's own
    // resources first). FALSE, and the string empty, when no table has it.
    BOOL LoadString(UINT id);

    // The parts between the separators, empty parts included; a text without
    // the separator (or an empty separator) is one part.
    std::vector<CMVString> Split(const std::wstring& separator) const;
};
