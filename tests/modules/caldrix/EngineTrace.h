#pragma once

#include "CSwitchRegistry.h"
#include "CTrace.h"

#include <sstream>
#include <string>
#include <vector>

// The trace lines of one engine's switch, set to write every line, while
// the object lives.
class EngineTrace
{
public:
    explicit EngineTrace(const wchar_t* switchName)
    {
        constexpr DWORD everyLine = 3;
        Diagnostics::CSwitchRegistry::SetLevel(switchName, everyLine);
        Diagnostics::GetDiagTrace().SetWriter([this](const std::wstring& text) { m_text += text; });
    }
    ~EngineTrace()
    {
        Diagnostics::GetDiagTrace().SetWriter(nullptr);
        Diagnostics::CSwitchRegistry::Clear();
    }
    EngineTrace(const EngineTrace&) = delete;
    EngineTrace& operator=(const EngineTrace&) = delete;

    // The lines without their time stamps: "severity: switch: message".
    std::vector<std::wstring> Lines() const
    {
        constexpr std::size_t stamp = 19; // "20260309 08:15:30: "
        std::vector<std::wstring> lines;
        std::wistringstream stream(m_text);
        for (std::wstring line; std::getline(stream, line);)
            lines.push_back(line.size() > stamp ? line.substr(stamp) : line);
        return lines;
    }

private:
    std::wstring m_text;
};
