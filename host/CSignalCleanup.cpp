#include "CSignalCleanup.h"

#include <mutex>

#include <ftw.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex pathsMutex;
// Guarded by the mutex.
CSignalCleanup::Paths paths;

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    if (type == FTW_DP)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0;
}

// The path, and everything in it when it is a folder; links are removed,
// never followed.
void Remove(const QByteArray& path)
{
    struct stat status = {};
    if (::lstat(path.constData(), &status) != 0)
        return;
    if (!S_ISDIR(status.st_mode))
        ::unlink(path.constData());
    else
        nftw(path.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}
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

void CSignalCleanup::Change(const std::function<void(Paths& paths)>& step)
{
    const std::lock_guard lock(pathsMutex);
    step(paths);
}

void CSignalCleanup::Discard(const QByteArray& path)
{
    Change(
        [&path](Paths& paths)
        {
            Remove(path);
            paths.erase(path);
        });
}

void CSignalCleanup::Wait()
{
    int signal = 0;
    if (sigwait(&m_signals, &signal) != 0 || m_stopping)
        return;
    // Held to the end, so that nothing is made and added afterwards and left
    // behind.
    pathsMutex.lock();
    for (const QByteArray& path : paths)
        Remove(path);
    // Ends the program as the signal would have: its default action, taken
    // on this thread, which alone lets it through.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}
