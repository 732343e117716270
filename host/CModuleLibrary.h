#pragma once

#include "WindowsTypes.h"

#include <QString>

// A module library loaded as the host loads it, attached on load and
// detached and unloaded when this goes. Every object of the module must be
// gone by then.
class CModuleLibrary
{
public:
    // Throws CHostError when the library does not load.
    explicit CModuleLibrary(const QString& path);
    ~CModuleLibrary();
    CModuleLibrary(const CModuleLibrary&) = delete;
    CModuleLibrary& operator=(const CModuleLibrary&) = delete;

private:
    HINSTANCE m_library;
};
