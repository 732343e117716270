#pragma once

#include <condition_variable>
#include <mutex>

// Lets a thread through one step at a time: Pass waits until the test
// allows a step, or until the gate is opened for good. The test can wait
// until a number of threads have arrived at it.
class Gate
{
public:
    void Pass()
    {
        std::unique_lock guard(m_lock);
        ++m_arrivals;
        m_changed.notify_all();
        m_changed.wait(guard, [&] { return m_open || m_steps > 0; });
        if (!m_open)
            --m_steps;
    }
    void Step()
    {
        std::lock_guard guard(m_lock);
        ++m_steps;
        m_changed.notify_all();
    }
    void Open()
    {
        std::lock_guard guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void WaitForArrivals(int arrivals)
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return m_arrivals >= arrivals; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_arrivals = 0;
    int m_steps = 0;
    bool m_open = false;
};
