#pragma once

#include "CMVStorageDevice.h"
#include "WindowsTypes.h"

#include <memory>
#include <set>
#include <string>

// A module library loaded as the host loads it, for one test.
class DeviceModule
{
public:
    explicit DeviceModule(const char* path);
    ~DeviceModule();
    DeviceModule(const DeviceModule&) = delete;
    DeviceModule& operator=(const DeviceModule&) = delete;

    bool IsLoaded() const;
    // The module's answer to the host's question whether it may be unloaded.
    BOOL CanUnloadNow() const;
    // The text of that id in the module's own string table, or null.
    const wchar_t* FindString(UINT id) const;

    // The names of the library file's defined dynamic symbols, read from its
    // ELF symbol table; empty when the file cannot be read as one.
    static std::set<std::string> ExportedSymbols(const char* path);

private:
    HINSTANCE m_library;
};

// A storage of that class, created by name as the host creates it.
std::unique_ptr<CMVStorageDevice> CreateStorage(const char* className);
