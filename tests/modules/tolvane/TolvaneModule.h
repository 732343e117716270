#pragma once

#include "CMVStorageDevice.h"
#include "SimulatedBus.h"
#include "WindowsTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The module library loaded as the host loads it, for one test.
class TolvaneModule
{
public:
    TolvaneModule();
    ~TolvaneModule();
    TolvaneModule(const TolvaneModule&) = delete;
    TolvaneModule& operator=(const TolvaneModule&) = delete;

    bool IsLoaded() const;
    // The module's answer to the host's question whether it may be unloaded.
    BOOL CanUnloadNow() const;
    // The text of that id in the module's own string table, or null.
    const wchar_t* FindString(UINT id) const;

    // A new CTolvaneStorage, created by name as the host creates it.
    static std::unique_ptr<CMVStorageDevice> CreateStorage();
    // A storage for one instrument, made from the settings by the storage
    // created by name, and connected.
    static std::unique_ptr<CMVStorageDevice> Connected(const wchar_t* settings);

private:
    HINSTANCE m_library;
};

// A simulated bus and the module, in the order they must be torn down.
class TolvaneTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_module.IsLoaded()); }

    SimulatedBus m_bus;
    TolvaneModule m_module;
};

// The Tolvane instrument's two USB identities.
inline constexpr WORD usbVendor = 0x1584;
inline constexpr WORD usbProduct = 0x4100;
inline constexpr WORD usblVendor = 0x0C9F;
inline constexpr WORD usblProduct = 0x0001;
