#pragma once

#include <QByteArray>

#include <atomic>
#include <csignal>
#include <functional>
#include <set>
#include <thread>

// Ctrl-C, SIGTERM and SIGHUP end the program without leaving what it made
// for a moment behind: the host's temporary folder (a whole copy of an
// instrument file), a new file beside the one it replaces, a page's folder
// before the page is in place. The signals are blocked in every thread and
// taken by a thread of this object's own, outside any signal handler, so
// that it may remove those paths with the ordinary file calls; then the
// signal ends the program as it would have.
class CSignalCleanup
{
public:
    // Local paths by their bytes; a folder goes with everything in it.
    using Paths = std::set<QByteArray>;

    // Before any other thread starts: threads inherit the blocked signals.
    CSignalCleanup();
    ~CSignalCleanup();
    CSignalCleanup(const CSignalCleanup&) = delete;
    CSignalCleanup& operator=(const CSignalCleanup&) = delete;

    // Runs the step on the paths a signal removes, with the signal held off
    // meanwhile: a path the step makes and adds, or moves and drops, is
    // never left between the two.
    static void Change(const std::function<void(Paths& paths)>& step);
    // Removes the path (a folder with everything in it) and drops it, in one
    // such step.
    static void Discard(const QByteArray& path);

private:
    void Wait();

    sigset_t m_signals;
    sigset_t m_previous;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
