#pragma once

#include "WindowsTypes.h"

#include <string>

// A kind of instrument file the host handles, told by the extension of its
// device file name: the device document that opens it, the host document it
// becomes, and the converter classes of both directions, all by class name.
struct SHostFileKind
{
    const wchar_t* extension;
    UINT description; // a host text
    const char* deviceDocument;
    const char* hostDocument;
    const char* toHost;
    const char* toDevice;

    // The kind of the device file name; null for any other extension.
    static const SHostFileKind* Of(const std::wstring& deviceFileName);
};
