#pragma once

#include "CAxoSettings.h"

// Sets the user's decimal separator for one test and restores it after.
class SeparatorGuard
{
public:
    explicit SeparatorGuard(wchar_t separator)
        : m_saved(CAxoSettings::GetInstance().GetDecimalSeparator())
    {
        CAxoSettings::GetInstance().SetDecimalSeparator(separator);
    }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;
    ~SeparatorGuard() { CAxoSettings::GetInstance().SetDecimalSeparator(m_saved); }

private:
    wchar_t m_saved;
};
