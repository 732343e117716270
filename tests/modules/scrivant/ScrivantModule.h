#pragma once

#include "WindowsTypes.h"

// The report module library loaded as the host loads it, for one test.
class ScrivantModule
{
public:
    ScrivantModule();
    ~ScrivantModule();
    ScrivantModule(const ScrivantModule&) = delete;
    ScrivantModule& operator=(const ScrivantModule&) = delete;

    bool IsLoaded() const;
    // The module's answer to the host's question whether it may be unloaded.
    BOOL CanUnloadNow() const;
    // The text of that id in the module's own string table, or null.
    const wchar_t* FindString(UINT id) const;

private:
    HINSTANCE m_library;
};
