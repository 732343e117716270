/*
 * Takes the time from a replaceable clock when a stamp is built, and on request formats it in
 * local time into one buffer shared by the whole library.
 */
#include "CTraceTimeStamp.h"

#include "WindowsTypes.h"

#include <ctime>
#include <cwchar>

static_assert(sizeof(std::time_t) >= 8, "trace time stamps need a 64-bit time");

namespace
{
std::int64_t SystemClock()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

CTraceTimeStamp::Clock currentClock = SystemClock;

// One buffer for the whole library; all lines are written on one thread.
wchar_t stampBuffer[MAX_PATH];
} // namespace

CTraceTimeStamp::CTraceTimeStamp(const wchar_t* format) : m_format(format), m_time(currentClock())
{
}

const wchar_t* CTraceTimeStamp::GetText() const
{
    const std::time_t time = static_cast<std::time_t>(m_time);
    std::tm local{};
    // A null format, a failed conversion, or a text that does not fit in MAX_PATH characters each
    // give an empty text.
    if (!m_format || !localtime_r(&time, &local) ||
        std::wcsftime(stampBuffer, MAX_PATH, m_format, &local) == 0)
        stampBuffer[0] = L'\0';
    return stampBuffer;
}

void CTraceTimeStamp::SetClock(Clock newClock)
{
    currentClock = newClock ? newClock : SystemClock;
}
