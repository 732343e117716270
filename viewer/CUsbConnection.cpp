/*
 * Opens the instrument over USB through the device manager. Open reuses a link that still answers,
 * drops a dead one, checks that libusb loaded, then tries each entry of usbDeviceKinds in order,
 * logging progress and advice when log is set. The link pointer is atomic, and Read and Write go
 * through AliveLink, so a link that fails its alive test makes Read answer -1 and Write answer 0.
 */
#include "CUsbConnection.h"

#include "CLibUsb.h"
#include "CLogger.h"
#include "CUsbDeviceManager.h"
#include "CUsbLink.h"
#include "DeviceTypes.h"
#include "ISleeper.h"
#include "VistrelStrings.h"

namespace
{
using namespace VistrelString;

constexpr int availableWaitMs = 1000;

void LogText(bool log, UINT id, bool show)
{
    if (log)
        CLogger::Log(LoadVistrelString(id), show);
}
} // namespace

bool CUsbConnection::Open(bool log)
{
    if (AliveLink())
        return true;
    // A held link that failed its test is taken out and deleted by the manager before any new
    // open.
    if (CUsbLink* dead = m_link.exchange(nullptr))
        CUsbDeviceManager::GetInstance()->RemoveLink(dead);

    if (!LibraryLoaded(log))
        return false;
    for (const UsbDeviceKind& kind : usbDeviceKinds)
    {
        LogText(log, TryingToOpen, false);
        CUsbDeviceManager* manager = CUsbDeviceManager::GetInstance();
        if (!manager)
            continue;
        CUsbLink* link = manager->OpenDevice(kind.vendor, kind.product, kind.inEndpoint,
                                             kind.outEndpoint);
        if (link && link->IsAlive())
        {
            LogText(log, Opened, false);
            LogText(log, StartOnDevice, false);
            LogText(log, WaitingForData, false);
            m_link.store(link);
            SetDeviceType(kind.deviceType);
            return true;
        }
        // RemoveLink ignores null, so a failed open needs no check. A link that opened but does
        // not answer is deleted here.
        manager->RemoveLink(link);
        LogText(log, CannotOpen, true);
        // A device of this kind is present and free but did not open, so the loop waits 1000 ms
        // before trying the next kind.
        if (manager->CountAvailable(kind.vendor, kind.product) != 0)
        {
            LogText(log, StartOnDevice, false);
            LogText(log, WaitingForData, false);
            VistrelSleep(availableWaitMs);
        }
        else
        {
            LogText(log, CheckCable, false);
            LogText(log, OtherApplication, false);
        }
    }
    // Reached only when no kind opened.
    LogText(log, ChooseReconnect, false);
    // The type of a device that is no longer open would select the wrong
    // screen size and key table.
    SetDeviceType(DeviceNone);
    return false;
}

bool CUsbConnection::LibraryLoaded(bool log)
{
    const CUsbDeviceManager* manager = CUsbDeviceManager::GetInstance();
    // Without a manager the error stays empty and counts as loaded.
    const std::string error = manager ? manager->GetLibraryError() : std::string();
    if (error.empty())
        return true;
    // No kind of instrument opens without the library: one try, and why.
    LogText(log, TryingToOpen, false);
    LogText(log, CannotOpen, true);
    if (log)
        CLogger::Log(LoadVistrelString(LibraryNotLoaded)
                         .arg(QString::fromStdString(CLibUsb::LibraryName()),
                              QString::fromLocal8Bit(error.c_str())),
                     false);
    LogText(log, InstallDriver, false);
    LogText(log, ChooseReconnect, false);
    SetDeviceType(DeviceNone);
    return false;
}

CUsbLink* CUsbConnection::AliveLink()
{
    CUsbLink* link = m_link.load();
    return link && link->IsAlive() ? link : nullptr;
}

bool CUsbConnection::IsOpen()
{
    return AliveLink() != nullptr;
}

bool CUsbConnection::Close()
{
    // The exchange hands the link to one caller only; Close answers false when no link was held.
    CUsbLink* link = m_link.exchange(nullptr);
    if (!link)
        return false;
    CUsbDeviceManager::GetInstance()->RemoveLink(link);
    return true;
}

int CUsbConnection::Write(const unsigned char* buffer, int length)
{
    CUsbLink* link = AliveLink();
    return link ? link->Write(buffer, length) : 0;
}

int CUsbConnection::Read(unsigned char* buffer, int length)
{
    CUsbLink* link = AliveLink();
    // -1 without a live link, which tells it apart from a read with no data, answered as 0.
    return link ? link->Read(buffer, length) : -1;
}
