#pragma once

#include "WindowsTypes.h"

#include <string>

namespace Diagnostics
{
// A named trace switch. Its setting is the level the host set for its name
// in the switch registry, or its default while the host set none.
class CSwitch
{
public:
    // The description is for the host's list of switches, which the stand-in
    // has not; hostControlled FALSE keeps the switch at its default whatever
    // the host sets.
    CSwitch(const wchar_t* displayName, const wchar_t* description, DWORD defaultSetting,
            BOOL hostControlled);
    CSwitch(const CSwitch&) = delete;
    CSwitch& operator=(const CSwitch&) = delete;

    DWORD GetSetting() const;
    const wchar_t* GetDisplayName() const;

private:
    const std::wstring m_displayName;
    const DWORD m_defaultSetting;
    const BOOL m_hostControlled;
};
} // namespace Diagnostics
