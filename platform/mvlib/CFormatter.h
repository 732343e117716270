#pragma once

#include <string>

namespace Diagnostics
{
// printf-style formatting into a wide string, with the meaning of a Windows
// wide format (see CMVString::Format).
class CFormatter
{
public:
    explicit CFormatter(const wchar_t* format, ...);

    operator const std::wstring&() const;

private:
    std::wstring m_text;
};
} // namespace Diagnostics
