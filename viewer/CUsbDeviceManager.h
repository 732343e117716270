#pragma once

#include "CLockable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <usb.h>

class CLibUsb;
class CUsbLink;

// The one owner of libusb and of the open device links. Created on first
// use; destroyed last at exit, when it waits for every caller that holds the
// table, closes every link still open and frees the library. Without the
// library every operation fails quietly.
class CUsbDeviceManager : public CLockable
{
public:
    static CUsbDeviceManager* GetInstance();
    static void DestroyInstance();

    CUsbDeviceManager(const CUsbDeviceManager&) = delete;
    CUsbDeviceManager& operator=(const CUsbDeviceManager&) = delete;

    // The table for a span of libusb calls, or null while shutting down or
    // without the library; give it back with ReleaseLibrary.
    const CLibUsb* AcquireLibrary();
    void ReleaseLibrary(const CLibUsb* usb);
    int InUseCount();
    // Why the library could not be loaded; empty when it is loaded.
    std::string GetLibraryError() const;

    // Opens, configures and claims the first free device of that kind; the
    // link stays in the manager's list. Null when none could be opened.
    CUsbLink* OpenDevice(std::uint16_t vendor, std::uint16_t product, std::uint8_t inEndpoint,
                         std::uint8_t outEndpoint);
    // How many devices of that kind are present and free.
    int CountAvailable(std::uint16_t vendor, std::uint16_t product);
    // Drops the link from the list and deletes it; nothing for null.
    void RemoveLink(CUsbLink* link);

private:
    CUsbDeviceManager();
    ~CUsbDeviceManager();

    // Opens each device of that kind in bus order, configured and claimed,
    // and hands its handle to use, which keeps it (answers true, the scan
    // ends) or releases and closes it itself (false, the scan goes on).
    void ForEachClaimed(std::uint16_t vendor, std::uint16_t product,
                        const std::function<bool(usb_dev_handle*)>& use);

    std::unique_ptr<CLibUsb> m_usb;
    std::vector<std::unique_ptr<CUsbLink>> m_links;
    bool m_shuttingDown = false;
    int m_inUse = 0;
};
