/*
 * Prepares each USB test to load the test instrument library, and tears down the device manager
 * afterwards. CallsOf filters the library's record of calls, and the three helpers build a device
 * of each kind.
 */
#include "UsbTestFixture.h"

#include "CUsbDeviceManager.h"

#include <cstdlib>

void UsbTestFixture::SetUp()
{
    setenv("VISTREL_LIBUSB", TESTUSB_LIBRARY, 1);
    // Clearing this variable leaves no configuration from an earlier test in effect.
    unsetenv("VISTREL_TESTUSB_CONFIG");
    TestUsb::Reset();
}

void UsbTestFixture::TearDown()
{
    CUsbDeviceManager::DestroyInstance();
    TestUsb::Reset();
}

std::vector<std::string> UsbTestFixture::CallsOf(std::initializer_list<std::string> prefixes)
{
    std::vector<std::string> calls;
    for (const std::string& call : TestUsb::Calls())
    {
        for (const std::string& prefix : prefixes)
        {
            // rfind at position 0 tests for a prefix, and the break keeps a call that matches
            // several prefixes from being added twice.
            if (call.rfind(prefix, 0) == 0)
            {
                calls.push_back(call);
                break;
            }
        }
    }
    return calls;
}

namespace
{
TestUsb::Device DeviceOf(std::uint16_t product, int screenType)
{
    TestUsb::Device device;
    device.product = product;
    device.screenType = screenType;
    return device;
}
} // namespace

TestUsb::Device BrevikDevice()
{
    return DeviceOf(0x4200, 1);
}

TestUsb::Device TolvaneDevice()
{
    return DeviceOf(0x4100, 2);
}

TestUsb::Device CaldrixDevice()
{
    return DeviceOf(0x4020, 3);
}
