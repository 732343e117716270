/*
 * Defines tzset, localtime_r and mktime in the test program, so each call bumps one atomic counter
 * and is then handed to the next definition found by dlsym(RTLD_NEXT).
 */
#include "ZoneAccessCounter.h"

#include <dlfcn.h>

#include <atomic>
#include <ctime>

namespace
{
std::atomic<unsigned long> s_calls{0};

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

unsigned long ZoneAccessCounter::Count()
{
    return s_calls.load();
}

extern "C" void tzset() noexcept
{
    // The next definition is looked up once, on the first call.
    static const auto next = Next<void (*)()>("tzset");
    ++s_calls;
    next();
}

extern "C" struct tm* localtime_r(const time_t* time, struct tm* out) noexcept
{
    static const auto next = Next<struct tm* (*)(const time_t*, struct tm*)>("localtime_r");
    ++s_calls;
    return next(time, out);
}

extern "C" time_t mktime(struct tm* time) noexcept
{
    static const auto next = Next<time_t (*)(struct tm*)>("mktime");
    ++s_calls;
    return next(time);
}
