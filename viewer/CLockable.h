#pragma once

#include <mutex>

// A lock that its owner's operations take, also again on the same thread.
class CLockable
{
public:
    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }

    // So that std::lock_guard can hold it.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    std::recursive_mutex m_lock;
};
