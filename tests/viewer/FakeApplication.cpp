/*
 * Stands in for the application the core calls back. While it lives it is installed as the current
 * application, and it answers the device type from whichever connection the test set. It records
 * type changes and reconnect requests made from any thread. One mutex guards both records, and one
 * condition variable wakes every waiter on each new entry, so each Wait method returns once its
 * count is met. The connection pointer and the frame-request flag are atomics and are read without
 * the lock.
 */
#include "FakeApplication.h"

#include "CDeviceConnection.h"

FakeApplication::FakeApplication()
{
    SetVistrelApplication(this);
}

FakeApplication::~FakeApplication()
{
    SetVistrelApplication(nullptr);
}

void FakeApplication::SetConnection(CDeviceConnection* connection)
{
    m_connection = connection;
}

int FakeApplication::GetDeviceType()
{
    CDeviceConnection* connection = m_connection.load();
    // With no connection set, the type is 0.
    return connection ? connection->GetDeviceType() : 0;
}

bool FakeApplication::NeedsFrameRequests()
{
    return m_needsFrameRequests;
}

void FakeApplication::SetNeedsFrameRequests(bool needs)
{
    m_needsFrameRequests = needs;
}

void FakeApplication::OnDeviceTypeChanged()
{
    m_needsFrameRequests = true;
    std::lock_guard guard(m_lock);
    m_typeChanges.push_back(GetDeviceType());
    m_called.notify_all();
}

void FakeApplication::PostReconnectRequest(std::thread::id receiverThread)
{
    std::lock_guard guard(m_lock);
    m_reconnectRequests.push_back(receiverThread);
    m_called.notify_all();
}

void FakeApplication::WaitForTypeChanges(std::size_t count)
{
    std::unique_lock guard(m_lock);
    m_called.wait(guard, [&] { return m_typeChanges.size() >= count; });
}

void FakeApplication::WaitForReconnectRequest()
{
    std::unique_lock guard(m_lock);
    m_called.wait(guard, [&] { return !m_reconnectRequests.empty(); });
}

std::vector<int> FakeApplication::TypeChanges()
{
    std::lock_guard guard(m_lock);
    return m_typeChanges;
}

std::vector<std::thread::id> FakeApplication::ReconnectRequests()
{
    std::lock_guard guard(m_lock);
    return m_reconnectRequests;
}
