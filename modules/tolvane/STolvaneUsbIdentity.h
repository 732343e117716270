#pragma once

#include "WindowsTypes.h"

// The two USB identities of the Tolvane instrument, with the storage settings
// text that names each.
struct STolvaneUsbIdentity
{
    WORD vendor;
    WORD product;
    const wchar_t* settings;

    // The "USBL" identity when usbl is true, else the "USB" identity.
    static constexpr const STolvaneUsbIdentity& Of(bool usbl);
};

inline constexpr STolvaneUsbIdentity tolvaneUsb = {0x1584, 0x4100, L"port=USB"};
inline constexpr STolvaneUsbIdentity tolvaneUsbl = {0x0C9F, 0x0001, L"port=USBL"};

constexpr const STolvaneUsbIdentity& STolvaneUsbIdentity::Of(bool usbl)
{
    return usbl ? tolvaneUsbl : tolvaneUsb;
}

// The instrument's endpoints: in 0x82, out 1.
inline constexpr BYTE tolvaneInEndpoint = 0x82;
inline constexpr BYTE tolvaneOutEndpoint = 0x01;
