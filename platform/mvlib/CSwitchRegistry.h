#pragma once

#include "WindowsTypes.h"

#include <map>
#include <string>

namespace Diagnostics
{
// The trace levels the host sets, by switch name; one table for the process.
class CSwitchRegistry
{
public:
    // The variable the host reads the levels from.
    static constexpr char ENVIRONMENT_VARIABLE[] = "MV_TRACE";

    static void SetLevel(const std::wstring& switchName, DWORD level);
    // The level set for that name; FALSE and level untouched when none is set.
    static BOOL FindLevel(const std::wstring& switchName, DWORD& level);
    static void Clear();

    // Sets the levels of a text of "name=level" entries separated by ";" or
    // ",", each level decimal or with "0x" hexadecimal (0xFFFFFFFF silences a
    // switch). Every well-formed entry is applied; FALSE when any entry is not.
    static BOOL Load(const std::wstring& text);
    // Load on the text of the variable; TRUE when the variable is not set.
    static BOOL LoadFromEnvironment(const char* variable = ENVIRONMENT_VARIABLE);

private:
    static std::map<std::wstring, DWORD>& Levels();
};
} // namespace Diagnostics
