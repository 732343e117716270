#pragma once

#include <QString>

#include <atomic>
#include <csignal>
#include <thread>

// Ctrl-C, SIGTERM and SIGHUP end the program without leaving the host's
// temporary folder (a whole copy of an instrument file) behind. The signals
// are blocked in every thread and taken by a thread of this object's own,
// outside any signal handler, so that it may remove the folder with the
// ordinary file calls; then the signal ends the program as it would have.
class CSignalCleanup
{
public:
    // Before any other thread starts: threads inherit the blocked signals.
    CSignalCleanup();
    ~CSignalCleanup();
    CSignalCleanup(const CSignalCleanup&) = delete;
    CSignalCleanup& operator=(const CSignalCleanup&) = delete;

    // The folder a signal removes; empty for none.
    static void SetFolder(const QString& path);

private:
    void Wait();

    sigset_t m_signals;
    sigset_t m_previous;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
