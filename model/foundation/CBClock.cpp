/*
 * Routes every time query through a replaceable source held in a file-local pointer. It also keeps
 * a one-entry memo of the last local wall-clock conversion, so repeated conversions of the same
 * date, time and TZ skip the zone lookup.
 */
#include "CBClock.h"

#include <cstdlib>
#include <string>

namespace
{
CBClock::Source s_source = nullptr;

// The last local wall clock converted, with the TZ it was converted under.
struct WallClockMemo
{
    bool filled = false;
    QDate date;
    QTime time;
    bool zoneSet = false;
    // Copied into a std::string because the pointer that getenv returns may be invalidated by a
    // later change of the environment.
    std::string zone;
    QDateTime instant;

    bool Holds(const QDate& d, const QTime& t, const char* tz) const
    {
        return filled && date == d && time == t && zoneSet == (tz != nullptr) &&
               (!tz || zone == tz);
    }
};

WallClockMemo& Memo()
{
    static WallClockMemo memo;
    return memo;
}
} // namespace

QDateTime CBClock::Now()
{
    // toUTC normalises whatever spec the source returns, so callers always receive UTC.
    return s_source ? s_source().toUTC() : QDateTime::currentDateTimeUtc();
}

QDateTime CBClock::LocalNow()
{
    return Now().toLocalTime();
}

void CBClock::SetSource(Source source)
{
    s_source = source;
}

QDateTime CBClock::ToLocal(const QDateTime& time)
{
    return time.timeSpec() == Qt::UTC ? time.toLocalTime() : time;
}

QDateTime& CBClock::MakeLocal(QDateTime& time)
{
    if (time.timeSpec() == Qt::UTC)
        time = time.toLocalTime();
    return time;
}

QDateTime CBClock::LocalWallClock(const QDate& date, const QTime& time)
{
    const char* zone = std::getenv("TZ");
    WallClockMemo& memo = Memo();
    if (!memo.Holds(date, time, zone))
    {
        memo.filled = true;
        memo.date = date;
        memo.time = time;
        memo.zoneSet = zone != nullptr;
        memo.zone = zone ? zone : "";
        memo.instant = QDateTime(date, time, Qt::LocalTime).toUTC();
    }
    return memo.instant;
}
