#pragma once

#include "AFX_MODULE_STATE.h"

#include <dlfcn.h>

// While it lives, the host's resources are the library of the host's bore
// type words (HollinHostTexts.cpp), as the host's own resources hold them.
class HollinHostTexts
{
public:
    HollinHostTexts() : m_library(dlopen(HOLLIN_HOST_TEXTS, RTLD_NOW | RTLD_LOCAL))
    {
        AfxSetResourceHandle(m_library);
    }
    ~HollinHostTexts()
    {
        AfxSetResourceHandle(nullptr);
        if (m_library)
            dlclose(m_library);
    }
    HollinHostTexts(const HollinHostTexts&) = delete;
    HollinHostTexts& operator=(const HollinHostTexts&) = delete;

    bool IsLoaded() const { return m_library != nullptr; }

private:
    void* m_library;
};
