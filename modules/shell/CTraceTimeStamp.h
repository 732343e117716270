#pragma once

#include <cstdint>

// The time stamp of a trace line: the time taken when the stamp is built,
// formatted in local time on request into the library's one stamp buffer.
class CTraceTimeStamp
{
public:
    // Seconds since 1970, 64 bits wide so that stamps stay right after 2038.
    using Clock = std::int64_t (*)();

    explicit CTraceTimeStamp(const wchar_t* format);

    // The formatted stamp, valid until the library formats the next one; an
    // empty text when the time cannot be converted or formatted, never the
    // stamp of an earlier line.
    const wchar_t* GetText() const;

    // Where stamps take the time from; null for the system clock.
    static void SetClock(Clock clock);

private:
    const wchar_t* m_format;
    std::int64_t m_time;
};
