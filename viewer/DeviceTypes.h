#pragma once

#include <cstdint>

// The viewer's device types: the number of the try that opened the device,
// which selects screen size, housing picture and key table everywhere.
enum EDeviceType : int
{
    DeviceNone = 0,    // no connection has been opened
    DeviceBrevik = 1,  // Ostrel Brevik, palette screen of 480 x 320
    DeviceTolvane = 2, // Tolvane, palette screen of 640 x 480, streams by itself
    DeviceCaldrix = 3, // Caldrix, RGB565 screen of 240 x 320, shown turned
};

// A kind of instrument on the bus, with the endpoints of its stream.
struct UsbDeviceKind
{
    EDeviceType deviceType;
    std::uint16_t vendor;
    std::uint16_t product;
    std::uint8_t inEndpoint;
    std::uint8_t outEndpoint;
};

// The kinds in the order the connection tries them.
inline constexpr UsbDeviceKind usbDeviceKinds[] = {
    {DeviceBrevik, 0x1584, 0x4200, 0x81, 0x02},
    {DeviceTolvane, 0x1584, 0x4100, 0x82, 0x01},
    {DeviceCaldrix, 0x1584, 0x4020, 0x81, 0x02},
};

// Every device is used with configuration 1, interface 0 and alternate
// setting 0; every transfer is an interrupt transfer with this time-out.
inline constexpr int usbConfiguration = 1;
inline constexpr int usbInterface = 0;
inline constexpr int usbAlternateSetting = 0;
inline constexpr int usbTimeoutMs = 5000;

// The screen bytes of one frame of that device type (the screen of type 0
// is assumed until a device opens).
constexpr int ScreenByteCount(int deviceType)
{
    return deviceType == DeviceTolvane ? 640 * 480 : 480 * 320;
}

// The size of the picture the decoder makes of a screen of that type.
constexpr int ScreenWidth(int deviceType)
{
    return deviceType == DeviceTolvane ? 640 : deviceType == DeviceCaldrix ? 320 : 480;
}

constexpr int ScreenHeight(int deviceType)
{
    return deviceType == DeviceTolvane ? 480 : deviceType == DeviceCaldrix ? 240 : 320;
}
