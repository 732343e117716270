#pragma once

#include "IVistrelApplication.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

class CDeviceConnection;

// The application as the core sees it, installed while it lives: the device
// type comes from the connection, as the viewer's own application asks it.
class FakeApplication : public IVistrelApplication
{
public:
    FakeApplication();
    ~FakeApplication() override;

    void SetConnection(CDeviceConnection* connection);

    int GetDeviceType() override;
    bool NeedsFrameRequests() override;
    void SetNeedsFrameRequests(bool needs) override;
    void OnDeviceTypeChanged() override;
    void PostReconnectRequest(std::thread::id receiverThread) override;

    // The device type seen at each OnDeviceTypeChanged.
    std::vector<int> TypeChanges();
    std::vector<std::thread::id> ReconnectRequests();
    // Wait until that many calls have come.
    void WaitForTypeChanges(std::size_t count);
    void WaitForReconnectRequest();

private:
    std::atomic<CDeviceConnection*> m_connection{nullptr};
    std::atomic<bool> m_needsFrameRequests{true};
    std::mutex m_lock;
    std::condition_variable m_called;
    std::vector<int> m_typeChanges;
    std::vector<std::thread::id> m_reconnectRequests;
};
