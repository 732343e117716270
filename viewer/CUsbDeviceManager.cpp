/*
 * Owns libusb and the open links as one process-wide object guarded by its own CLockable lock.
 * Links borrow the library through AcquireLibrary and ReleaseLibrary, which count the users in
 * m_inUse. The destructor sets m_shuttingDown so no new borrow succeeds, waits for the count to
 * reach zero, then closes and drops every link. OpenDevice and CountAvailable both scan devices
 * through ForEachClaimed while the lock is held.
 */
#include "CUsbDeviceManager.h"

#include "CLibUsb.h"
#include "CUsbLink.h"
#include "DeviceTypes.h"
#include "ISleeper.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace
{
std::mutex instanceLock;
CUsbDeviceManager* instance = nullptr;

constexpr int shutdownPollMs = 250;
} // namespace

CUsbDeviceManager* CUsbDeviceManager::GetInstance()
{
    std::lock_guard guard(instanceLock);
    if (!instance)
        instance = new CUsbDeviceManager;
    return instance;
}

void CUsbDeviceManager::DestroyInstance()
{
    // The deletion happens outside instanceLock, so the destructor's wait does not hold that lock.
    // Meanwhile instance stays set, so GetInstance returns the dying object rather than creating a
    // second one, and its borrows fail.
    CUsbDeviceManager* manager = nullptr;
    {
        std::lock_guard guard(instanceLock);
        manager = instance;
    }
    delete manager;
    std::lock_guard guard(instanceLock);
    instance = nullptr;
}

CUsbDeviceManager::CUsbDeviceManager() : m_usb(std::make_unique<CLibUsb>())
{
    if (!m_usb->IsLoaded())
        return;
    m_usb->usb_set_debug(0);
    m_usb->usb_init();
}

CUsbDeviceManager::~CUsbDeviceManager()
{
    Lock();
    m_shuttingDown = true;
    Unlock();
    // Polls every 250 ms without the manager lock held, because ReleaseLibrary needs that lock.
    while (InUseCount() != 0)
        VistrelSleep(shutdownPollMs);
    Lock();
    for (std::unique_ptr<CUsbLink>& link : m_links)
    {
        // Links are closed without a reset.
        if (m_usb->IsLoaded())
            link->CloseWith(*m_usb, false);
    }
    m_links.clear();
    Unlock();
}

const CLibUsb* CUsbDeviceManager::AcquireLibrary()
{
    std::lock_guard guard(*this);
    if (m_shuttingDown || !m_usb->IsLoaded())
        return nullptr;
    // Each non-null result must be matched by one ReleaseLibrary.
    ++m_inUse;
    return m_usb.get();
}

void CUsbDeviceManager::ReleaseLibrary(const CLibUsb*)
{
    std::lock_guard guard(*this);
    // Clamped at zero when releases outnumber acquisitions.
    m_inUse = std::max(0, m_inUse - 1);
}

std::string CUsbDeviceManager::GetLibraryError() const
{
    return m_usb->GetError();
}

int CUsbDeviceManager::InUseCount()
{
    std::lock_guard guard(*this);
    return m_inUse;
}

void CUsbDeviceManager::ForEachClaimed(std::uint16_t vendor, std::uint16_t product,
                                       const std::function<bool(usb_dev_handle*)>& use)
{
    if (!m_usb->IsLoaded())
        return;
    // The bus and device lists are refreshed on every scan, so devices plugged in since the last
    // scan are found.
    m_usb->usb_find_busses();
    m_usb->usb_find_devices();
    for (struct usb_bus* bus = m_usb->usb_get_busses(); bus; bus = bus->next)
    {
        for (struct usb_device* device = bus->devices; device; device = device->next)
        {
            if (device->descriptor.idVendor != vendor || device->descriptor.idProduct != product)
                continue;
            usb_dev_handle* handle = m_usb->usb_open(device);
            if (!handle)
                continue;
            // The result is not checked; the claim decides whether the device is used.
            m_usb->usb_set_configuration(handle, usbConfiguration);
            if (m_usb->usb_claim_interface(handle, usbInterface) < 0)
            {
                // A device another program holds stays closed for us.
                m_usb->usb_close(handle);
                continue;
            }
            if (use(handle))
                return;
        }
    }
}

CUsbLink* CUsbDeviceManager::OpenDevice(std::uint16_t vendor, std::uint16_t product,
                                        std::uint8_t inEndpoint, std::uint8_t outEndpoint)
{
    std::lock_guard guard(*this);
    CUsbLink* opened = nullptr;
    ForEachClaimed(vendor, product, [&](usb_dev_handle* handle) {
        // When the alternate setting fails, the handle is released and closed and the scan moves
        // to the next device.
        if (m_usb->usb_set_altinterface(handle, usbAlternateSetting) < 0)
        {
            m_usb->usb_release_interface(handle, usbInterface);
            m_usb->usb_close(handle);
            return false;
        }
        // The first device that opens is the one: claiming more would keep
        // them from every other program.
        m_links.push_back(std::make_unique<CUsbLink>(this, handle, inEndpoint, outEndpoint));
        opened = m_links.back().get();
        return true;
    });
    return opened;
}

int CUsbDeviceManager::CountAvailable(std::uint16_t vendor, std::uint16_t product)
{
    std::lock_guard guard(*this);
    int count = 0;
    ForEachClaimed(vendor, product, [&](usb_dev_handle* handle) {
        // Each device is claimed only for the test and then released and closed, so counting keeps
        // none. A device counts as free when its alternate setting takes.
        const bool free = m_usb->usb_set_altinterface(handle, usbAlternateSetting) >= 0;
        m_usb->usb_release_interface(handle, usbInterface);
        m_usb->usb_close(handle);
        if (free)
            ++count;
        // Answers false so that every device of the kind is visited.
        return false;
    });
    return count;
}

void CUsbDeviceManager::RemoveLink(CUsbLink* link)
{
    if (!link)
        return;
    std::lock_guard guard(*this);
    // A link that is not in the list is ignored.
    const auto found = std::find_if(m_links.begin(), m_links.end(),
                                    [link](const auto& held) { return held.get() == link; });
    if (found != m_links.end())
        m_links.erase(found);
}
