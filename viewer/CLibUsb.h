#pragma once

#include "CDynamicLibrary.h"

#include <usb.h>

#include <string>

// libusb 0.1, loaded at run time so that the viewer runs without it, and the
// entry points the viewer calls. The library counts as loaded only when
// every one of them resolved: a library that lacks one is freed again.
class CLibUsb
{
public:
    // The library's file: "libusb-0.1.so.4", or the one VISTREL_LIBUSB names.
    static std::string LibraryName();

    CLibUsb();
    CLibUsb(const CLibUsb&) = delete;
    CLibUsb& operator=(const CLibUsb&) = delete;

    bool IsLoaded() const;
    // Why the library is not loaded: the loader's reason, or the entry point
    // it lacks; empty when it is loaded.
    const std::string& GetError() const;

    decltype(&::usb_init) usb_init = nullptr;
    decltype(&::usb_set_debug) usb_set_debug = nullptr;
    decltype(&::usb_find_busses) usb_find_busses = nullptr;
    decltype(&::usb_find_devices) usb_find_devices = nullptr;
    decltype(&::usb_get_busses) usb_get_busses = nullptr;
    decltype(&::usb_set_configuration) usb_set_configuration = nullptr;
    decltype(&::usb_claim_interface) usb_claim_interface = nullptr;
    decltype(&::usb_release_interface) usb_release_interface = nullptr;
    decltype(&::usb_set_altinterface) usb_set_altinterface = nullptr;
    decltype(&::usb_open) usb_open = nullptr;
    decltype(&::usb_close) usb_close = nullptr;
    decltype(&::usb_interrupt_write) usb_interrupt_write = nullptr;
    decltype(&::usb_interrupt_read) usb_interrupt_read = nullptr;
    decltype(&::usb_reset) usb_reset = nullptr;
    decltype(&::usb_get_descriptor) usb_get_descriptor = nullptr;

private:
    template <typename Function> bool Resolve(Function& function, const char* name);

    CDynamicLibrary m_library;
    bool m_loaded = false;
    std::string m_error;
};
