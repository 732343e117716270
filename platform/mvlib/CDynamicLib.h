#pragma once

#include "CMVString.h"

// One library loaded for a module (its language library): the host fills in
// handle and path when it loads one; the module frees it.
class CDynamicLib
{
public:
    CDynamicLib() = default;
    virtual ~CDynamicLib();
    CDynamicLib(const CDynamicLib&) = delete;
    CDynamicLib& operator=(const CDynamicLib&) = delete;

    // Frees a loaded library and empties handle and path; nothing without one.
    void Free();

    HINSTANCE m_hInstance = nullptr;
    CMVString m_path;
};
