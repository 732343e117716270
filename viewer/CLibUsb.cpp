/*
 * Loads libusb at run time and fills the entry-point members one by one. The constructor stops at
 * the first failure and keeps its reason for GetError.
 */
#include "CLibUsb.h"

#include <cstdlib>

std::string CLibUsb::LibraryName()
{
    const char* name = std::getenv("VISTREL_LIBUSB");
    // An unset or empty variable falls back to the default name.
    return name && *name ? name : "libusb-0.1.so.4";
}

template <typename Function> bool CLibUsb::Resolve(Function& function, const char* name)
{
    // GetProc's untyped address is cast to the member's own pointer type, so each member keeps the
    // signature declared in usb.h.
    function = reinterpret_cast<Function>(m_library.GetProc(name));
    if (!function)
        m_error = std::string("it has no ") + name;
    return function != nullptr;
}

CLibUsb::CLibUsb()
{
    if (!m_library.Load(LibraryName()))
    {
        m_error = m_library.GetError();
        return;
    }
    // Every entry point must be there: a call through a missing one would
    // crash the viewer long after the start.
    const bool complete = Resolve(usb_init, "usb_init")
        && Resolve(usb_set_debug, "usb_set_debug")
        && Resolve(usb_find_busses, "usb_find_busses")
        && Resolve(usb_find_devices, "usb_find_devices")
        && Resolve(usb_get_busses, "usb_get_busses")
        && Resolve(usb_set_configuration, "usb_set_configuration")
        && Resolve(usb_claim_interface, "usb_claim_interface")
        && Resolve(usb_release_interface, "usb_release_interface")
        && Resolve(usb_set_altinterface, "usb_set_altinterface")
        && Resolve(usb_open, "usb_open")
        && Resolve(usb_close, "usb_close")
        && Resolve(usb_interrupt_write, "usb_interrupt_write")
        && Resolve(usb_interrupt_read, "usb_interrupt_read")
        && Resolve(usb_reset, "usb_reset")
        && Resolve(usb_get_descriptor, "usb_get_descriptor");
    // The chain stops at the first missing entry point, leaving the later members null and m_error
    // naming the missing one; the library is then freed and m_loaded stays false.
    if (complete)
        m_loaded = true;
    else
        m_library.Free();
}

bool CLibUsb::IsLoaded() const
{
    return m_loaded;
}

const std::string& CLibUsb::GetError() const
{
    return m_error;
}
