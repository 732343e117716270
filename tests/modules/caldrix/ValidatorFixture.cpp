/*
 * Captures the Brevik validator's trace for tests. The constructor raises its switch to level 3
 * and sends every trace text into m_trace, and the destructor undoes both.
 */
#include "ValidatorFixture.h"

#include "CSwitchRegistry.h"
#include "CTrace.h"

namespace
{
constexpr wchar_t linePrefix[] = L": Info: CBrevikValidator: ";
}

ValidatorTraceTest::ValidatorTraceTest()
{
    Diagnostics::CSwitchRegistry::SetLevel(L"CBrevikValidator", 3);
    Diagnostics::GetDiagTrace().SetWriter([this](const std::wstring& text) { m_trace += text; });
}

ValidatorTraceTest::~ValidatorTraceTest()
{
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    Diagnostics::CSwitchRegistry::Clear();
}

std::vector<std::wstring> ValidatorTraceTest::TakeLines()
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // A final newline ends the loop without an empty entry, so "a\nb\n" gives two lines; a line
    // lacking the prefix is kept whole.
    while (start < m_trace.size())
    {
        std::size_t end = m_trace.find(L'\n', start);
        if (end == std::wstring::npos)
            end = m_trace.size();
        const std::wstring line = m_trace.substr(start, end - start);
        const std::size_t prefix = line.find(linePrefix);
        lines.push_back(prefix == std::wstring::npos
                            ? line
                            : line.substr(prefix + std::char_traits<wchar_t>::length(linePrefix)));
        start = end + 1;
    }
    m_trace.clear();
    return lines;
}
