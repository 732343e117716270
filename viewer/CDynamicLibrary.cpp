/*
 * Wraps one dlopen handle: Load frees any earlier library first, Free and the destructor close it,
 * and GetProc looks up symbols only while a library is loaded.
 */
#include "CDynamicLibrary.h"

#include <dlfcn.h>

CDynamicLibrary::~CDynamicLibrary()
{
    Free();
}

bool CDynamicLibrary::Load(const std::string& name)
{
    Free();
    m_error.clear();
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here rather than at a
    // later call. RTLD_LOCAL keeps this library's symbols out of lookups made for libraries loaded
    // later.
    m_handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
    {
        // dlerror can return null, and the kept reason is then empty.
        const char* reason = dlerror();
        m_error = reason ? reason : "";
        return false;
    }
    m_name = name;
    return true;
}

const std::string& CDynamicLibrary::GetError() const
{
    return m_error;
}

void CDynamicLibrary::Free()
{
    if (!m_handle)
        return;
    dlclose(m_handle);
    m_handle = nullptr;
    m_name.clear();
}

bool CDynamicLibrary::IsLoaded() const
{
    return m_handle != nullptr;
}

const std::string& CDynamicLibrary::GetName() const
{
    return m_name;
}

void* CDynamicLibrary::GetProc(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
