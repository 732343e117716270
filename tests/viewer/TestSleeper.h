#pragma once

#include "ISleeper.h"

#include <functional>
#include <mutex>
#include <vector>

// A sleeper that returns at once, keeps every wait it was asked for and
// calls the test's hook first; installed while it lives.
class TestSleeper : public ISleeper
{
public:
    explicit TestSleeper(std::function<void(int)> hook = {});
    ~TestSleeper() override;

    void Sleep(int milliseconds) override;
    std::vector<int> Waits();

private:
    std::function<void(int)> m_hook;
    std::mutex m_lock;
    std::vector<int> m_waits;
};
