#include "TestSleeper.h"

#include <thread>

TestSleeper::TestSleeper(std::function<void(int)> hook) : m_hook(std::move(hook))
{
    SetVistrelSleeper(this);
}

TestSleeper::~TestSleeper()
{
    SetVistrelSleeper(nullptr);
}

void TestSleeper::Sleep(int milliseconds)
{
    {
        std::lock_guard guard(m_lock);
        m_waits.push_back(milliseconds);
    }
    if (m_hook)
        m_hook(milliseconds);
    // A thread that polls through its waits lets the others run.
    std::this_thread::yield();
}

std::vector<int> TestSleeper::Waits()
{
    std::lock_guard guard(m_lock);
    return m_waits;
}
