/*
 * Checks the trend point: a measured reading with a date and a trend-screen flag. A new point or a
 * Reset point has undefined readings and the current time, read from a pinned clock. Copies by
 * reference, by pointer and by assignment carry readings, date and flag, while assigning a plain
 * CBMeasuredPoint replaces the readings only. The point is written as two sibling frames, the
 * measured point and then the date and flag. Reading inside an enclosing frame accepts the first
 * frame alone, but fails on a second frame of another class or one cut short.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "CBHTrendPoint.h"
#include "PinnedClock.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <gtest/gtest.h>

namespace
{
// Stands for an unset reading in the expectations.
constexpr double U = UNDEFINED_DOUBLE;

// Compares the four readings and the angle exactly, since each value is stored and read back
// unchanged.
void ExpectReadings(const CBMeasuredPoint& point, double v1, double v2, double v3, double v4,
                    double angle)
{
    EXPECT_EQ(point.GetValue1(), v1);
    EXPECT_EQ(point.GetValue2(), v2);
    EXPECT_EQ(point.GetValue3(), v3);
    EXPECT_EQ(point.GetValue4(), v4);
    EXPECT_EQ(point.GetAngle(), angle);
}

// Sets every field to a distinct value, so a copy that drops any field shows up.
CBHTrendPoint Filled()
{
    CBHTrendPoint point(true);
    point.SetValue1(0.1);
    point.SetValue2(0.2);
    point.SetValue3(0.3);
    point.SetValue4(0.4);
    point.SetAngle(90.0);
    point.SetDateTime(UtcTime(MAY_6_2024));
    return point;
}
} // namespace

TEST(CBHTrendPointTest, ANewPointIsUndefinedAndTakenNow)
{
    // The clock is pinned so that the construction time can be compared for equality.
    const PinnedClock clock;
    for (const bool collected : {false, true})
    {
        SCOPED_TRACE(collected);
        CBHTrendPoint point(collected);
        EXPECT_EQ(point.GetClassId(), 800022);
        ExpectReadings(point, U, U, U, U, U);
        EXPECT_TRUE(point.IsEnabled());
        EXPECT_EQ(point.GetDateTime(), clock.Now());
        EXPECT_EQ(point.IsCollectedInTrendScreen(), collected);
    }
}

TEST(CBHTrendPointTest, CopiesTakePointDateAndFlag)
{
    const CBHTrendPoint source = Filled();
    const CBHTrendPoint byReference(source);
    const CBHTrendPoint byPointer(&source);
    CBHTrendPoint assigned(false);
    // Assignment must also overwrite the false flag that the target was constructed with.
    assigned = source;
    for (const CBHTrendPoint* copy : {&byReference, &byPointer, static_cast<const CBHTrendPoint*>(&assigned)})
    {
        ExpectReadings(*copy, 0.1, 0.2, 0.3, 0.4, 90.0);
        EXPECT_EQ(copy->GetDateTime(), UtcTime(MAY_6_2024));
        EXPECT_TRUE(copy->IsCollectedInTrendScreen());
    }

    // A null source gives undefined readings and a cleared flag.
    const CBHTrendPoint none(static_cast<const CBHTrendPoint*>(nullptr));
    ExpectReadings(none, U, U, U, U, U);
    EXPECT_FALSE(none.IsCollectedInTrendScreen());

    // A plain reading gives the point only.
    CBHTrendPoint fromReading = source;
    // Date and flag stay those of source; only the readings and the angle come from the plain
    // point.
    fromReading = CBMeasuredPoint(1, 2, 3, 4, 45);
    ExpectReadings(fromReading, 1, 2, 3, 4, 45);
    EXPECT_EQ(fromReading.GetDateTime(), UtcTime(MAY_6_2024));
    EXPECT_TRUE(fromReading.IsCollectedInTrendScreen());
}

TEST(CBHTrendPointTest, ResetMakesAFreshDisabledPoint)
{
    CBHTrendPoint point = Filled();
    const PinnedClock clock;
    // Reset clears the readings, disables the point, clears the flag and stamps the pinned current
    // time.
    point.Reset();
    ExpectReadings(point, U, U, U, U, U);
    EXPECT_FALSE(point.IsEnabled());
    EXPECT_FALSE(point.IsCollectedInTrendScreen());
    EXPECT_EQ(point.GetDateTime(), clock.Now());
}

TEST(CBHTrendPointTest, TwoSiblingFramesOf74Bytes)
{
    // The zone is pinned so that the written date bytes do not depend on the zone of the machine.
    TimeZoneGuard zone("EST5");
    CBHTrendPoint point = Filled();
    const QByteArray expected = TrendPointFrames({0.1, 0.2, 0.3, 0.4, 90.0}, true, MAY_6_2024, true);
    // 74 bytes: the 53-byte point frame followed by a 21-byte frame of date and flag.
    EXPECT_EQ(expected.size(), 74);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(point.Serialize(ar)); })),
              Hex(expected));

    CBHTrendPoint read(false);
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    ExpectReadings(read, 0.1, 0.2, 0.3, 0.4, 90.0);
    EXPECT_EQ(read.GetDateTime(), UtcTime(MAY_6_2024));
    EXPECT_TRUE(read.IsCollectedInTrendScreen());
}

TEST(CBHTrendPointTest, ReadingInsideAFrame)
{
    const QByteArray both = TrendPointFrames({1, 2, 3, 4, 0}, true, MAY_6_2024, true);
    // The first 53 bytes are the point frame alone, and the cut-short case below declares the 21
    // bytes of the missing second frame.
    const QByteArray first = both.left(53);
    struct Case
    {
        const char* name;
        QByteArray content;
        bool ok;
        bool dated;
    } cases[] = {
        {"both frames", both, true, true},
        // The frame ends after the point: date and flag keep their defaults.
        {"the point only", first, true, false},
        {"a second frame of another class",
         HexBytes().raw(first).raw(Frame(ClassId::CBMeasuredPoint, HexBytes())), false, false},
        {"a second frame cut short", HexBytes().raw(first).be32(21).be32(ClassId::CBHTrendPoint),
         false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHTrendPoint read(false);
        // The enclosing frame gives the reader an end, so in the point-only case the read stops
        // cleanly at its boundary.
        Reader r(Frame(ClassId::CBHLaserSetup, c.content));
        // The read has to be inside the outer frame before the point is read.
        ASSERT_TRUE(r.ar.ReadObject(ClassId::CBHLaserSetup));
        EXPECT_EQ(read.Serialize(r.ar), c.ok);
        EXPECT_EQ(r.ar.IsOk(), c.ok);
        // After a failed read the readings are not checked.
        if (!c.ok)
            continue;
        ExpectReadings(read, 1, 2, 3, 4, 0);
        // Without the second frame, the date reads as invalid and the flag as false.
        EXPECT_EQ(read.GetDateTime().isValid(), c.dated);
        EXPECT_EQ(read.IsCollectedInTrendScreen(), c.dated);
    }
}
