#pragma once

#include <atomic>
#include <thread>

class CDeviceConnection;
class CFrameDecoder;

// The viewer's pulse: a thread that opens the connection when it must, then
// every 300 ms hands what the stream reader collected to the decoder. When
// no data come and the device no longer answers, it logs advice, asks the
// application to reconnect and ends. Created on first use.
class CScreenReceiver
{
public:
    static CScreenReceiver* GetInstance();
    // Stops the thread and deletes the receiver.
    static void DestroyInstance();

    ~CScreenReceiver();
    CScreenReceiver(const CScreenReceiver&) = delete;
    CScreenReceiver& operator=(const CScreenReceiver&) = delete;

    // Starts the thread on the connection and decoder (neither owned). False
    // while a start is pending, while the thread still runs, or without
    // either object.
    bool Start(CDeviceConnection* connection, CFrameDecoder* decoder);
    // Ends the thread and forgets the objects; false while a start is
    // pending. A thread that ended by itself is only waited for.
    bool Stop();
    // The thread of the current or last run, sent with the reconnect request.
    std::thread::id GetThreadHandle() const;
    bool IsFinished() const;
    // False once the run was stopped or has asked for a reconnect, which it
    // clears before it asks.
    bool IsRunning() const;

private:
    CScreenReceiver() = default;

    void Run();
    void Receive(CDeviceConnection* connection, CFrameDecoder* decoder);

    CDeviceConnection* m_connection = nullptr;
    CFrameDecoder* m_decoder = nullptr;
    std::atomic<bool> m_startPending{false};
    std::atomic<bool> m_run{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_emptyPolls{0};
    std::thread m_thread;
    std::thread::id m_threadId;
};
