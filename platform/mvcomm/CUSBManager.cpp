/*
 * Keeps one manager for the process that forwards device queries to a backend and owns the
 * connections it opens until they are closed. The backend is the one a caller set, or else one
 * made from the environment on first use.
 */
#include "CUSBManager.h"

#include "CSimulatedUSB.h"
#include "CUSBConnection.h"

#include <algorithm>

CUSBManager& CUSBManager::GetInstance()
{
    // Built on the first call; C++ makes this initialisation thread-safe.
    static CUSBManager manager;
    return manager;
}

CUSBManager::~CUSBManager() = default;

int CUSBManager::GetDeviceCount(WORD vendor, WORD product, bool usable)
{
    return GetBackend().GetDeviceCount(vendor, product, usable);
}

std::vector<std::pair<WORD, WORD>> CUSBManager::GetUnusableDevices()
{
    return GetBackend().GetUnusableDevices();
}

bool CUSBManager::HasDriver()
{
    return GetBackend().HasDriver();
}

CUSBConnection* CUSBManager::CreateConnection(WORD vendor, WORD product, BYTE inEndpoint,
                                              BYTE outEndpoint, int deviceIndex)
{
    std::unique_ptr<CUSBConnection> connection =
        GetBackend().Open(vendor, product, inEndpoint, outEndpoint, deviceIndex);
    if (!connection)
        return nullptr;
    // The manager keeps ownership; the returned pointer stays valid until CloseConnection.
    m_connections.push_back(std::move(connection));
    return m_connections.back().get();
}

void CUSBManager::CloseConnection(CUSBConnection* connection, bool last)
{
    // The backend is told before the erase, while the connection still exists. Erasing destroys
    // it, so the caller's pointer is dead afterwards. A pointer the manager does not hold, such as
    // null, is only reported.
    GetBackend().Closing(connection, last);
    const auto held = std::find_if(m_connections.begin(), m_connections.end(),
                                   [connection](const std::unique_ptr<CUSBConnection>& open)
                                   { return open.get() == connection; });
    if (held != m_connections.end())
        m_connections.erase(held);
}

void CUSBManager::SetBackend(std::unique_ptr<CUSBBackend> backend)
{
    m_backend = std::move(backend);
}

CUSBBackend& CUSBManager::GetBackend()
{
    // A backend set through SetBackend is kept; otherwise the first use builds the simulated bus.
    if (!m_backend)
        m_backend = CSimulatedUSB::FromEnvironment(CONFIG_VARIABLE);
    return *m_backend;
}
