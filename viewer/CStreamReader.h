#pragma once

#include "CCommandPacket.h"
#include "CSlidingBuffer.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class CDeviceConnection;

// Pulls the instrument's stream off the device on a thread of its own, as
// fast as the device delivers, into a sliding buffer that keeps the newest
// 500,000 bytes; asks the firmware for frames while the application says it
// must. Lives for one run of the receiver thread.
class CStreamReader
{
public:
    static constexpr int bufferBytes = 500000;

    // Starts the reader thread on the connection (not owned).
    explicit CStreamReader(CDeviceConnection* connection);
    // Stops the thread when it still runs.
    ~CStreamReader();
    CStreamReader(const CStreamReader&) = delete;
    CStreamReader& operator=(const CStreamReader&) = delete;

    // Moves up to maximum of the oldest bytes out of the buffer; answers
    // how many.
    int Take(unsigned char* destination, int maximum);
    // Asks the thread to end after its current read and a short drain of
    // the device, without waiting.
    void RequestStop();
    // RequestStop, then waits for the thread to end.
    void Stop();
    // Serialises every use of the device; the receiver's alive test takes it.
    std::mutex& GetUsbMutex();
    // Writes the packet under the USB mutex; the result is not looked at (a
    // failed write closes the link, and the next reads tell).
    void SendCommand(const CCommandPacket& packet);

private:
    void Run();
    void FirstRead();
    int ReadDevice();
    void Drain();

    CDeviceConnection* m_connection;
    std::atomic<bool> m_stop{false};
    std::mutex m_bufferLock;
    CSlidingBuffer m_buffer{bufferBytes};
    std::mutex m_usbMutex;
    std::vector<unsigned char> m_readBuffer;
    const CCommandPacket m_frameRequest{CCommandPacket::frameCommand};
    const CCommandPacket m_startRequest{CCommandPacket::startCommand};
    std::thread m_thread;
};
