#pragma once

#include "AFX_MODULE_STATE.h"

#include <dlfcn.h>

// The test program stands as the host whose own resources are searched
// first: it carries the module's string table, so texts load by id.
class HostResources
{
public:
    HostResources() : m_program(dlopen(nullptr, RTLD_NOW)) { AfxSetResourceHandle(m_program); }
    ~HostResources()
    {
        AfxSetResourceHandle(nullptr);
        dlclose(m_program);
    }
    HostResources(const HostResources&) = delete;
    HostResources& operator=(const HostResources&) = delete;

private:
    void* m_program;
};
