#pragma once

#include <string>

// A shared library loaded by name at run time.
class CDynamicLibrary
{
public:
    CDynamicLibrary() = default;
    ~CDynamicLibrary();
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

    // True when the system loaded it; the name is remembered. A library
    // loaded before is freed first. On failure the loader's reason is kept.
    bool Load(const std::string& name);
    // Why the last Load failed, in the loader's words; empty after a success.
    const std::string& GetError() const;
    // Frees the library and forgets its name; nothing when none is loaded.
    void Free();
    bool IsLoaded() const;
    const std::string& GetName() const;
    // The address of that symbol; null when not loaded or not found.
    void* GetProc(const char* name) const;

private:
    void* m_handle = nullptr;
    std::string m_name;
    std::string m_error;
};
