#pragma once

#include "WindowsTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CUSBConnection;

// What the USB manager stands on: the instruments on the bus, and the record
// of what is asked of them. The simulated bus is the one backend; a test may
// give the manager another.
class CUSBBackend
{
public:
    CUSBBackend() = default;
    virtual ~CUSBBackend();
    CUSBBackend(const CUSBBackend&) = delete;
    CUSBBackend& operator=(const CUSBBackend&) = delete;

    // The connected devices of that identity: the usable ones only, or all.
    virtual int GetDeviceCount(WORD vendor, WORD product, bool usable) = 0;
    // The vendor and product ids of every connected device that cannot be
    // used, in the bus's order.
    virtual std::vector<std::pair<WORD, WORD>> GetUnusableDevices() = 0;
    virtual bool HasDriver() = 0;
    // A connection to the usable device of that identity with that index, or
    // null when there is none.
    virtual std::unique_ptr<CUSBConnection> Open(WORD vendor, WORD product, BYTE inEndpoint,
                                                 BYTE outEndpoint, int deviceIndex) = 0;
    // The connection (null for none) is about to be closed; last tells that
    // the caller will not open the device again.
    virtual void Closing(const CUSBConnection* connection, bool last) = 0;
    // A communication-failure object was restarted or notified.
    virtual void FailureRestarted(const std::wstring& text) = 0;
    virtual void FailureNotified(int reason, const std::wstring& source,
                                 const std::wstring& detail) = 0;
    // A filer forgot whether the instrument has a user-hierarchy level.
    virtual void UserHierarchyCheckReset() = 0;
};
