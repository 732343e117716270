#pragma once

#include <usb.h>

#include <atomic>
#include <cstdint>

class CLibUsb;
class CUsbDeviceManager;

// One opened and claimed device, owned by the manager. Every operation holds
// the manager's libusb table while it calls libusb, so that the manager's
// destruction waits for it; without a handle, or when the manager refuses the
// table, an operation does nothing (0, false).
class CUsbLink
{
public:
    CUsbLink(CUsbDeviceManager* manager, usb_dev_handle* handle, std::uint8_t inEndpoint,
             std::uint8_t outEndpoint);
    // Closes the device with a reset.
    ~CUsbLink();
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    // Asks for the device descriptor; a device that does not answer is
    // closed with a reset.
    bool IsAlive();
    // The bytes read within the time-out; 0 for none or an error.
    int Read(unsigned char* buffer, int size);
    // The bytes written; a failed write closes the device with a reset and
    // gives 0.
    int Write(const unsigned char* buffer, int size);
    // Releases the interface, resets the device when asked, closes it.
    void Close(bool reset);

    bool HasHandle() const;

private:
    friend class CUsbDeviceManager;
    // Close with a table the caller holds already.
    void CloseWith(const CLibUsb& usb, bool reset);

    CUsbDeviceManager* m_manager;
    std::atomic<usb_dev_handle*> m_handle;
    std::uint8_t m_inEndpoint;
    std::uint8_t m_outEndpoint;
};
