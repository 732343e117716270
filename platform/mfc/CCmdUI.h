#pragma once

#include "WindowsTypes.h"

// The state of one command's menu item and toolbar button, as an update
// handler sets it. What a handler does not set stays as it was.
class CCmdUI
{
public:
    explicit CCmdUI(UINT id, bool enabled, bool checked)
        : m_nID(id), m_enabled(enabled), m_checked(checked)
    {
    }

    void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; }
    // 0 unchecked, anything else checked.
    void SetCheck(int check = 1) { m_checked = check != 0; }

    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }

    const UINT m_nID;

private:
    bool m_enabled;
    bool m_checked;
};
