/*
 * Every wait goes through an atomically installed sleeper, which any thread can swap; with none
 * installed, the calling thread sleeps on the clock.
 */
#include "ISleeper.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
std::atomic<ISleeper*> installed{nullptr};
} // namespace

void VistrelSleep(int milliseconds)
{
    if (ISleeper* sleeper = installed.load())
        sleeper->Sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetVistrelSleeper(ISleeper* sleeper)
{
    installed.store(sleeper);
}
