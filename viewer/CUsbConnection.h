#pragma once

#include "CDeviceConnection.h"

#include <atomic>

class CUsbLink;

// The connection over USB: it tries the kinds of instrument in their fixed
// order, and the kind that opens gives the device type. The link belongs to
// the manager; a connection destroyed without Close leaves it open until the
// manager goes.
class CUsbConnection : public CDeviceConnection
{
public:
    CUsbConnection() = default;
    CUsbConnection(const CUsbConnection&) = delete;
    CUsbConnection& operator=(const CUsbConnection&) = delete;

    bool Open(bool log) override;
    bool IsOpen() override;
    bool Close() override;
    int Write(const unsigned char* buffer, int length) override;
    int Read(unsigned char* buffer, int length) override;

private:
    // True when libusb is loaded; otherwise logs once which library could
    // not be loaded and why, and the device type becomes none.
    bool LibraryLoaded(bool log);
    // The held link when it answers its alive test, else null.
    CUsbLink* AliveLink();

    std::atomic<CUsbLink*> m_link{nullptr};
};
