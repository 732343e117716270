#pragma once

#include "CDeviceConnection.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// What the test's connections do, shared by every connection the
// application creates.
struct ConnectionScript
{
    // The device type an Open finds; 0 fails the open.
    std::atomic<int> openType{0};
    // Whether an open device answers; false ends the receiver's run at once.
    std::atomic<bool> answers{false};
    // Every read logs a line, as a dead link's advice would, as fast as it can.
    std::atomic<bool> chatty{false};
    std::atomic<int> created{0};
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::atomic<int> reads{0};

    // Counts one up and wakes the test.
    void Count(std::atomic<int>& counter);
    // Waits until the condition on the counters holds.
    void WaitUntil(const std::function<bool()>& condition);

private:
    std::mutex m_lock;
    std::condition_variable m_counted;
};

// A connection that plays its script.
class FakeConnection : public CDeviceConnection
{
public:
    explicit FakeConnection(std::shared_ptr<ConnectionScript> script);

    bool Open(bool log) override;
    bool IsOpen() override;
    bool Close() override;
    int Write(const unsigned char* buffer, int length) override;
    int Read(unsigned char* buffer, int length) override;

    void SetType(int deviceType) { SetDeviceType(deviceType); }

private:
    std::shared_ptr<ConnectionScript> m_script;
    std::atomic<bool> m_open{false};
};
