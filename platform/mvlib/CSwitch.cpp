/*
 * Switch settings are read live: each GetSetting call asks the process-wide registry by name, so
 * registry changes apply at once.
 */
#include "CSwitch.h"

#include "CSwitchRegistry.h"

namespace Diagnostics
{
CSwitch::CSwitch(const wchar_t* displayName, const wchar_t*, DWORD defaultSetting,
                 BOOL hostControlled)
    : m_displayName(displayName ? displayName : L""), m_defaultSetting(defaultSetting),
      m_hostControlled(hostControlled)
{
}

DWORD CSwitch::GetSetting() const
{
    // FindLevel leaves level untouched when the name is unset, so the default stands.
    DWORD level = m_defaultSetting;
    if (m_hostControlled)
        CSwitchRegistry::FindLevel(m_displayName, level);
    return level;
}

const wchar_t* CSwitch::GetDisplayName() const
{
    return m_displayName.c_str();
}
} // namespace Diagnostics
