/*
 * A std::wstring whose pointer constructor turns null into an empty string.
 */
#pragma once

#include <string>

// MFC's wide string.
class CString : public std::wstring
{
public:
    CString() = default;
    CString(const wchar_t* text) : std::wstring(text ? text : L"") {}
    CString(const std::wstring& text) : std::wstring(text) {}
};
