/*
 * Checks the clock helpers. Now reports the pinned or the real instant in UTC, and pins nest, each
 * restoring the instant it hid. The local conversions and the local wall clock follow the time
 * zone in force. EST5 is the POSIX zone five hours behind UTC with no daylight time, so 08:00 UTC
 * reads 03:00 there.
 */
#include "CBClock.h"
#include "PinnedClock.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

namespace
{
QDateTime MayMorning()
{
    return QDateTime(QDate(2024, 5, 7), QTime(8, 0), Qt::UTC);
}
} // namespace

TEST(CBClock, NowIsTheSourcesInstantInUtc)
{
    const TimeZoneGuard zone("EST5");
    {
        // The pin is given with a +2 hour offset, reading 10:00, yet Now reports the same instant
        // as 08:00 UTC.
        const PinnedClock pinned(MayMorning().toOffsetFromUtc(7200));
        EXPECT_EQ(CBClock::Now(), MayMorning());
        EXPECT_EQ(CBClock::Now().timeSpec(), Qt::UTC);
        const QDateTime local = CBClock::LocalNow();
        EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(local.time(), QTime(3, 0));
    }
    // Without a pin Now follows the real clock, so it must fall between two readings of the system
    // clock.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime now = CBClock::Now();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTimeUtc());
}

TEST(CBClock, APinInsideAnotherGivesTheOuterInstantBack)
{
    const PinnedClock outer(MayMorning());
    {
        const PinnedClock inner(MayMorning().addDays(1));
        // The inner pin wins while it lives; leaving its scope brings the outer instant back.
        EXPECT_EQ(CBClock::Now(), inner.Now());
    }
    EXPECT_EQ(CBClock::Now(), outer.Now());
    EXPECT_EQ(outer.Now(), MayMorning());
}

TEST(CBClock, ALocalWallClockIsMadeFromUtcOnceAndOtherTimesStayAsTheyAre)
{
    const TimeZoneGuard zone("EST5");
    QDateTime time = MayMorning();
    // MakeLocal converts in place and returns the same object; the instant is unchanged and only
    // its representation becomes local time.
    QDateTime& same = CBClock::MakeLocal(time);
    EXPECT_EQ(&same, &time);
    EXPECT_EQ(time.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(time, MayMorning());
    EXPECT_EQ(time.time(), QTime(3, 0));

    const QDateTime offset(QDate(2024, 5, 7), QTime(10, 0), Qt::OffsetFromUTC, 7200);
    // A time with a fixed offset keeps that spec, and a null time stays null.
    EXPECT_EQ(CBClock::ToLocal(offset).timeSpec(), Qt::OffsetFromUTC);
    EXPECT_TRUE(CBClock::ToLocal(QDateTime()).isNull());
    EXPECT_EQ(CBClock::ToLocal(MayMorning()).time(), QTime(3, 0));
}

TEST(CBClock, ALocalWallClockNamesTheInstantOfTheZoneInForce)
{
    const QDate date(1900, 1, 1);
    const QTime midnight(0, 0);
    QDateTime inEst;
    {
        const TimeZoneGuard zone("EST5");
        inEst = CBClock::LocalWallClock(date, midnight);
        // Local midnight in EST5 on 1900-01-01 is 05:00 UTC, and the result is returned in UTC.
        EXPECT_EQ(inEst, QDateTime(date, QTime(5, 0), Qt::UTC));
        EXPECT_EQ(inEst.timeSpec(), Qt::UTC);
    }
    const TimeZoneGuard zone("UTC");
    EXPECT_EQ(CBClock::LocalWallClock(date, midnight), QDateTime(date, midnight, Qt::UTC));
    EXPECT_EQ(CBClock::LocalWallClock(QDate(2024, 5, 7), QTime(8, 0)), MayMorning());
}
