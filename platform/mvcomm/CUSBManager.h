#pragma once

#include "WindowsTypes.h"

#include <memory>
#include <utility>
#include <vector>

class CUSBBackend;
class CUSBConnection;

// The process's one USB manager: counts the connected instruments and hands
// out connections to them. It stands on a backend, by default the simulated
// bus that the JSON file named by the variable MVSIM_CONFIG describes (no
// instrument when the variable is not set).
class CUSBManager
{
public:
    static constexpr char CONFIG_VARIABLE[] = "MVSIM_CONFIG";

    static CUSBManager& GetInstance();

    CUSBManager(const CUSBManager&) = delete;
    CUSBManager& operator=(const CUSBManager&) = delete;

    // The connected devices of that identity: the usable ones only, or all.
    int GetDeviceCount(WORD vendor, WORD product, bool usable);
    // The vendor and product ids of every connected device that cannot be
    // used, in the bus's order.
    std::vector<std::pair<WORD, WORD>> GetUnusableDevices();
    bool HasDriver();
    // A connection to the usable device of that identity with that index, or
    // null. The manager keeps it until CloseConnection takes it back.
    CUSBConnection* CreateConnection(WORD vendor, WORD product, BYTE inEndpoint, BYTE outEndpoint,
                                     int deviceIndex);
    // Takes the connection back and closes it; null is allowed and closes
    // nothing. last tells that the caller will not open the device again.
    void CloseConnection(CUSBConnection* connection, bool last);

    // Replaces the backend; null brings back the default one, read anew from
    // the variable. Only while no connection is open.
    void SetBackend(std::unique_ptr<CUSBBackend> backend);
    CUSBBackend& GetBackend();

private:
    CUSBManager() = default;
    ~CUSBManager();

    std::unique_ptr<CUSBBackend> m_backend;
    std::vector<std::unique_ptr<CUSBConnection>> m_connections;
};
