/*
 * Checks how CBHLaserSetup writes itself to an archive and reads itself back. It compares the
 * bytes a setup writes with frames built by the byte helpers, then reads those frames into a fresh
 * setup and inspects it. The helpers below build a dated trend point, capture what a setup writes,
 * and run a read that reports both the Serialize result and the archive's error code. The tests
 * cover a full round trip, how a read replaces what a setup already held, how a stored id moves
 * the shared id counter, and broken frames that must fail with a given error without moving that
 * counter.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "BoreTextsTest.h"
#include "CBHLaserSetup.h"
#include "LaserSetupFixtures.h"
#include "MessageIds.h"
#include "SensorFixtures.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using CBHLaserSetupArchiveTest = BoreTextsTest;

// The date is set after the measured values are assigned, so the point carries the given stamp.
// The third and fourth measured values stay 0.0, matching the five-value lists passed to
// TrendPointFrames.
CBHTrendPoint Trend(double x, double y, double angle, SStamp stamp, bool collected)
{
    CBHTrendPoint point(collected);
    point = CBMeasuredPoint(x, y, 0.0, 0.0, angle);
    point.SetDateTime(UtcTime(stamp));
    return point;
}

QByteArray Bytes(CBHLaserSetup& setup)
{
    // A failed write is reported through EXPECT_TRUE inside the lambda, so the test goes on and
    // the hex comparison shows what was written.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(setup.Serialize(ar)); });
}

// Reads bytes into setup; answers whether it worked, and the archive's error.
std::pair<bool, int> Read(CBHLaserSetup& setup, const QByteArray& bytes)
{
    Reader r(bytes);
    const bool ok = setup.Serialize(r.ar);
    // The error is taken after Serialize returns, so a failed read shows which archive message it
    // raised.
    return {ok, r.ar.GetError(false)};
}
} // namespace

TEST_F(CBHLaserSetupArchiveTest, ASetupWithThreeUnitsAReferenceAndTwoTrendPoints)
{
    // Runs the test in the UTC zone so that the date times written and read match the UTC stamps
    // in the expected frames.
    TimeZoneGuard zone("UTC0");
    CBHLaserSetup setup(1);
    setup.SetName(QStringLiteral("Setup 1"));
    setup.SetDateTime(UtcTime(MAY_6_2024));
    setup.CreateLaser();
    setup.CreateSensor();
    setup.CreateControlSensor();
    setup.GetControlSensor()->GetPosition().SetValue(2000.0);
    ASSERT_TRUE(setup.AddTrendPoint(Trend(0.1, 0.2, 0.0, MAY_6_2024, true)));
    ASSERT_TRUE(setup.AddTrendPoint(Trend(0.15, 0.25, 90.0, MAY_7_2024, false)));

    // The first trend point added becomes the reference, so its frames appear twice in the
    // expected bytes: once as the reference and again as the first list entry.
    const QByteArray first = TrendPointFrames({0.1, 0.2, 0.0, 0.0, 0.0}, true, MAY_6_2024, true);
    const QByteArray second =
        TrendPointFrames({0.15, 0.25, 0.0, 0.0, 90.0}, true, MAY_7_2024, false);
    // The expected layout is the head, then a presence byte 1 and the reference, then the count 2
    // as big-endian 32 bits and both points. Next come a presence byte and a unit frame for each
    // of laser, sensor (averaging 4, port 1, position 100) and control sensor (averaging 6, port
    // 2, position 2000). The frame ends with the control-sensor enable byte 1, direction 0 and the
    // drift limit.
    const QByteArray expected =
        Frame(ClassId::CBHLaserSetup, SetupHead(setup.GetId(), true, u"Setup 1", 1, MAY_6_2024, true)
                                          .u8(1)
                                          .raw(first)
                                          .be32(2)
                                          .raw(first)
                                          .raw(second)
                                          .u8(1)
                                          .raw(LaserUnit(0.0))
                                          .u8(1)
                                          .raw(SensorUnit(4, 1, 100.0))
                                          .u8(1)
                                          .raw(SensorUnit(6, 2, 2000.0))
                                          .u8(1)
                                          .be32(0)
                                          .raw(DriftLimit(0.05)));
    EXPECT_EQ(Hex(Bytes(setup)), Hex(expected));

    // This setup is made before read, so read gets its id plus one, and a setup made after the
    // read shows where the counter stands.
    const CBHLaserSetup before(1);
    CBHLaserSetup read(2);
    const auto [ok, error] = Read(read, expected);
    ASSERT_TRUE(ok);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(read.GetId(), setup.GetId());
    EXPECT_EQ(read.GetName(), QStringLiteral("Setup 1"));
    EXPECT_EQ(read.GetType(), 1);
    EXPECT_EQ(read.GetDateTime(), UtcTime(MAY_6_2024));
    EXPECT_TRUE(read.IsMeasured());
    ASSERT_NE(read.GetReferenceTrendPoint(), nullptr);
    EXPECT_TRUE(read.GetReferenceTrendPoint()->IsCollectedInTrendScreen());
    ASSERT_EQ(read.GetTrendPointCount(), 2);
    EXPECT_EQ(read.GetTrendPoint(1)->GetAngle(), 90.0);
    EXPECT_EQ(read.GetTrendPoint(1)->GetDateTime(), UtcTime(MAY_7_2024));
    ASSERT_NE(read.GetLaser(), nullptr);
    EXPECT_EQ(read.GetSensor()->GetAveraging(), 4);
    EXPECT_EQ(read.GetControlSensor()->GetPosition().GetValue(), 2000.0);
    EXPECT_TRUE(read.IsControlSensorEnabled());
    EXPECT_EQ(read.GetDirection(), 0);
    EXPECT_EQ(read.GetDriftErrorLimit().GetValue(), 0.05);
    // Writing what was read gives the same bytes, so every field written is also read back.
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
    // The id read lies below the counter: the next setup continues from it.
    EXPECT_EQ(CBHLaserSetup(1).GetId(), before.GetId() + 2);
}

TEST_F(CBHLaserSetupArchiveTest, ReadingReplacesWhatTheSetupHeld)
{
    const QByteArray unit = LaserUnit(0.0);
    struct Case
    {
        const char* name;
        QByteArray tail; // after the measured flag
        bool laser;
        bool controlUnit;
        bool controlEnabled;
        int direction;
    } cases[] = {
        {"a frame that ends after the measured flag", {}, false, false, false, 0},
        {"a control sensor the file turns off, direction 1",
         HexBytes().u8(0).be32(0).u8(0).u8(0).u8(1).raw(SensorUnit(6, 2, 200.0)).u8(0).be32(1),
         false, true, false, 1},
        {"only a laser", HexBytes().u8(0).be32(0).u8(1).raw(unit), true, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a setup holding all three units, a trend point and direction 1, so
        // each expectation below shows what the read cleared or replaced.
        CBHLaserSetup read(1);
        read.CreateLaser();
        read.CreateSensor();
        read.CreateControlSensor();
        read.AddTrendPoint(Trend(0.1, 0.2, 0.0, MAY_6_2024, false));
        read.SetDirection(1);
        // The head carries the setup's own id, no name, and a set measured flag. The head's null
        // name is why GetName comes back null after the read.
        const auto [ok, error] =
            Read(read, Frame(ClassId::CBHLaserSetup,
                             SetupHead(read.GetId(), false, nullptr, 1, MAY_6_2024, true)
                                 .raw(c.tail)));
        ASSERT_TRUE(ok);
        EXPECT_EQ(read.GetReferenceTrendPoint(), nullptr);
        EXPECT_EQ(read.GetTrendPointCount(), 0);
        EXPECT_EQ(read.GetLaser() != nullptr, c.laser);
        EXPECT_EQ(read.GetSensor(), nullptr);
        EXPECT_EQ(read.GetControlSensor() != nullptr, c.controlUnit);
        EXPECT_EQ(read.IsControlSensorEnabled(), c.controlEnabled);
        // Direction 1, set before the read, survives only when the frame carries it. A frame that
        // ends early leaves the default 0.
        EXPECT_EQ(read.GetDirection(), c.direction);
        EXPECT_TRUE(read.IsMeasured());
        EXPECT_FALSE(read.IsSelected());
        EXPECT_TRUE(read.GetName().isNull());
    }
}

TEST_F(CBHLaserSetupArchiveTest, TypeAndDirectionAreTakenAsRead)
{
    CBHLaserSetup read(1);
    // After the head, the frame holds no reference, zero trend points, no laser and no sensor. It
    // then holds a control sensor, an enable byte 1, direction 5 and a drift limit of 0.1.
    // Direction 5 is kept although GetDirectionList offers only 0 and 1.
    const auto [ok, error] = Read(
        read, Frame(ClassId::CBHLaserSetup,
                    SetupHead(read.GetId(), true, u"", 2, MAY_6_2024, false)
                        .u8(0).be32(0).u8(0).u8(0).u8(1).raw(SensorUnit(6, 2, 200.0)).u8(1).be32(5)
                        .raw(DriftLimit(0.1))));
    ASSERT_TRUE(ok);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(read.GetDirection(), 5);
    // An empty name in the file reads back as an empty string, not a null one.
    EXPECT_TRUE(read.GetName().isEmpty());
    EXPECT_FALSE(read.GetName().isNull());
    // A rotating setup never uses a control sensor, whatever the file says.
    EXPECT_NE(read.GetControlSensor(), nullptr);
    EXPECT_FALSE(read.IsControlSensorEnabled());
    EXPECT_EQ(read.GetDriftErrorLimit().GetValue(), 0.1);
}

TEST_F(CBHLaserSetupArchiveTest, AStoredIdMovesTheCounterPastIt)
{
    // Ids relative to the id the reading setup got when it was created.
    struct Case
    {
        const char* name;
        int stored;
        int next;
    } cases[] = {
        {"an id below the counter", -50, 1},
        {"the id the counter gave last", 0, 2},
        {"an id ahead of the counter", 10, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup read(1);
        const int created = read.GetId();
        // A frame holding only the 32-bit id is enough for a successful read.
        const auto [ok, error] = Read(
            read, Frame(ClassId::CBHLaserSetup, HexBytes().be32(quint32(created + c.stored))));
        ASSERT_TRUE(ok);
        EXPECT_EQ(read.GetId(), created + c.stored);
        // A stored id at or above the last id given sets the counter to that id plus one. With
        // stored created+10, the counter moves to created+11 and the next setup gets created+12.
        // Stored created+0 gives created+2. Stored created−50 leaves the counter alone, giving
        // created+1.
        EXPECT_EQ(CBHLaserSetup(1).GetId(), created + c.next);
    }
}

TEST_F(CBHLaserSetupArchiveTest, BrokenFramesFailWithTheReadError)
{
    // Every broken frame shares this head, so each case differs only in the bytes that follow it.
    const HexBytes head = SetupHead(1, true, nullptr, 1, MAY_6_2024, true);
    const QByteArray point = TrendPointFrames({0, 0, 0, 0, 0}, true, MAY_6_2024, false);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int error;
    } cases[] = {
        {"a negative trend-point count",
         Frame(ClassId::CBHLaserSetup, HexBytes(head).u8(0).be32(quint32(-1))),
         MessageId::ArchiveReadFailed},
        {"more trend points than the frame holds",
         Frame(ClassId::CBHLaserSetup, HexBytes(head).u8(0).be32(3).raw(point).raw(point)),
         MessageId::ArchiveReadFailed},
        {"a count that no memory could hold",
         Frame(ClassId::CBHLaserSetup, HexBytes(head).u8(0).be32(0x7FFFFFFF)),
         MessageId::ArchiveReadFailed},
        {"a reference of another class",
         Frame(ClassId::CBHLaserSetup, HexBytes(head).u8(1).raw(Frame(ClassId::CBValue, {}))),
         MessageId::ArchiveWrongClassId},
        {"a laser unit of another class",
         Frame(ClassId::CBHLaserSetup,
               HexBytes(head).u8(0).be32(0).u8(1).raw(UnitFrame(2, LaserFrame(0, nullptr)))),
         MessageId::ArchiveWrongClassId},
        {"an id the counter cannot pass",
         Frame(ClassId::CBHLaserSetup, HexBytes().be32(std::numeric_limits<qint32>::max() - 1)),
         MessageId::ArchiveReadFailed},
        {"another class", Frame(ClassId::CBHMeasuringUnit, HexBytes().be32(1)),
         MessageId::ArchiveWrongClassId},
    };
    const CBHLaserSetup before(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup read(1);
        const auto [ok, error] = Read(read, c.bytes);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
    }
    // Each case constructs one setup, and one more is built here, hence the size plus one. Any
    // move caused by a failed read would add to that.
    EXPECT_EQ(CBHLaserSetup(1).GetId(), before.GetId() + int(std::size(cases)) + 1)
        << "no failed read moved the counter";
}
