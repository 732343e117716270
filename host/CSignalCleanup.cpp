#include "CSignalCleanup.h"

#include <QDir>

#include <mutex>

#include <pthread.h>

namespace
{
std::mutex folderMutex;
// Guarded by the mutex.
QString folder;
} // namespace

CSignalCleanup::CSignalCleanup()
{
    sigemptyset(&m_signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&m_signals, signal);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
    m_thread = std::thread([this] { Wait(); });
}

CSignalCleanup::~CSignalCleanup()
{
    m_stopping = true;
    pthread_kill(m_thread.native_handle(), SIGTERM);
    m_thread.join();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void CSignalCleanup::SetFolder(const QString& path)
{
    const std::lock_guard lock(folderMutex);
    folder = path;
}

void CSignalCleanup::Wait()
{
    int signal = 0;
    if (sigwait(&m_signals, &signal) != 0 || m_stopping)
        return;
    // Held to the end, so that no folder is set afterwards and left behind.
    folderMutex.lock();
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
    // Ends the program as the signal would have: its default action, taken
    // on this thread, which alone lets it through.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}
