/*
 * Each operation on a link borrows the manager's library through a TableHold for its own span, so
 * the manager's shutdown waits for it to finish. IsAlive and a failed Write close the link by
 * taking the handle out atomically. Once the handle is null, IsAlive answers false and Read and
 * Write answer 0.
 */
#include "CUsbLink.h"

#include "CLibUsb.h"
#include "CUsbDeviceManager.h"
#include "DeviceTypes.h"

namespace
{
// Holds the manager's table for the span of a link operation.
class TableHold
{
public:
    // A null manager, or one that is shutting down or lacks the library, gives a null table, and
    // then nothing is released.
    explicit TableHold(CUsbDeviceManager* manager)
        : m_manager(manager), m_usb(manager ? manager->AcquireLibrary() : nullptr)
    {
    }
    ~TableHold()
    {
        if (m_usb)
            m_manager->ReleaseLibrary(m_usb);
    }
    TableHold(const TableHold&) = delete;
    TableHold& operator=(const TableHold&) = delete;

    const CLibUsb* Get() const { return m_usb; }

private:
    CUsbDeviceManager* m_manager;
    const CLibUsb* m_usb;
};

constexpr unsigned char deviceDescriptorType = 1;
// The device descriptor, type 1 and 18 bytes long, as the USB standard defines it.
constexpr int deviceDescriptorSize = 18;
} // namespace

CUsbLink::CUsbLink(CUsbDeviceManager* manager, usb_dev_handle* handle, std::uint8_t inEndpoint,
                   std::uint8_t outEndpoint)
    : m_manager(manager), m_handle(handle), m_inEndpoint(inEndpoint), m_outEndpoint(outEndpoint)
{
}

CUsbLink::~CUsbLink()
{
    // Resets the device on close when the handle is still held.
    Close(true);
}

bool CUsbLink::IsAlive()
{
    usb_dev_handle* handle = m_handle.load();
    TableHold usb(m_manager);
    if (!handle || !usb.Get())
        return false;
    unsigned char descriptor[deviceDescriptorSize];
    // Reading the device descriptor serves as the alive test; a failure closes the link with a
    // reset.
    if (usb.Get()->usb_get_descriptor(handle, deviceDescriptorType, 0, descriptor,
                                      deviceDescriptorSize) >= 1)
        return true;
    CloseWith(*usb.Get(), true);
    return false;
}

int CUsbLink::Read(unsigned char* buffer, int size)
{
    usb_dev_handle* handle = m_handle.load();
    TableHold usb(m_manager);
    if (!handle || !usb.Get())
        return 0;
    const int result = usb.Get()->usb_interrupt_read(
        handle, m_inEndpoint, reinterpret_cast<char*>(buffer), size, usbTimeoutMs);
    // Errors and timeouts both read as 0 bytes. Unlike a write, a failed read leaves the link
    // open.
    return result < 1 ? 0 : result;
}

int CUsbLink::Write(const unsigned char* buffer, int size)
{
    usb_dev_handle* handle = m_handle.load();
    TableHold usb(m_manager);
    if (!handle || !usb.Get())
        return 0;
    const int result = usb.Get()->usb_interrupt_write(
        handle, m_outEndpoint, reinterpret_cast<const char*>(buffer), size, usbTimeoutMs);
    if (result > 0)
        return result;
    // A write of no bytes or an error closes the link with a reset.
    CloseWith(*usb.Get(), true);
    return 0;
}

void CUsbLink::Close(bool reset)
{
    // Nothing to do when already closed. Without a table the handle stays, and during shutdown the
    // manager's destructor closes it.
    if (!m_handle.load())
        return;
    TableHold usb(m_manager);
    if (usb.Get())
        CloseWith(*usb.Get(), reset);
}

void CUsbLink::CloseWith(const CLibUsb& usb, bool reset)
{
    // Only one caller gets the handle, should two threads close at once.
    usb_dev_handle* handle = m_handle.exchange(nullptr);
    if (!handle)
        return;
    // Release, an optional reset, then close, all on the handle that only this call obtained.
    usb.usb_release_interface(handle, usbInterface);
    if (reset)
        usb.usb_reset(handle);
    usb.usb_close(handle);
}

bool CUsbLink::HasHandle() const
{
    return m_handle.load() != nullptr;
}
