/*
 * Tests CBHMeasurementLaserDrift, which holds a start and an end trend point for a laser. The
 * tests cover when the record counts as usable, which setters emit signalModified, and the drift
 * magnitude. They also cover the position-scaled correction that GetCorrection computes and
 * GetCorrectionFor applies at a measurement's plane, and the record's 160-byte frame written and
 * read. Usability follows the start point's enabled flag and readings; in these cases the end
 * point contributes only its readings.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementLaserDrift.h"
#include "CBHMeasurementPlane.h"
#include "CBHResultXy.h"
#include "TestMeasurementKinds.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

// Readings are assigned first, with 0 as the fifth, and the enabled flag is set after them.
CBHTrendPoint Trend(double x, double y, double v3, double v4, bool enabled)
{
    CBHTrendPoint point(false);
    point = CBMeasuredPoint(x, y, v3, v4, 0.0);
    point.SetEnabled(enabled);
    return point;
}
} // namespace

TEST(CBHMeasurementLaserDriftTest, ANewRecordIsUndefinedAndUnusable)
{
    // A new record has no start or end point and neither point is enabled or collected in the
    // trend screen, so the record is unusable and its magnitude undefined.
    CBHMeasurementLaserDrift drift;
    EXPECT_EQ(drift.GetClassId(), 800021);
    EXPECT_FALSE(drift.HasStartPoint());
    EXPECT_FALSE(drift.HasEndPoint());
    EXPECT_FALSE(drift.IsUsable());
    EXPECT_FALSE(drift.GetStartPoint().IsEnabled());
    EXPECT_FALSE(drift.GetEndPoint().IsEnabled());
    EXPECT_FALSE(drift.GetStartPoint().IsCollectedInTrendScreen());
    EXPECT_EQ(drift.GetDriftMagnitude(), U);
}

TEST(CBHMeasurementLaserDriftTest, TheStartPointsFlagAndReadingsMakeItUsable)
{
    // HasStartPoint and HasEndPoint need both X and Y whatever the flag, and IsUsable also needs
    // the start point enabled. The end point is disabled in every case, so only the start decides.
    struct Case
    {
        const char* name;
        double x, y;
        bool enabled;
        bool has;
        bool usable;
    } cases[] = {
        {"enabled with X and Y", 0.1, 0.2, true, true, true},
        {"disabled", 0.1, 0.2, false, true, false},
        {"without Y", 0.1, U, true, false, false},
        {"without X", U, 0.2, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementLaserDrift drift;
        drift.SetStartPoint(Trend(c.x, c.y, U, U, c.enabled));
        drift.SetEndPoint(Trend(c.x, c.y, U, U, false));
        EXPECT_EQ(drift.HasStartPoint(), c.has);
        EXPECT_EQ(drift.HasEndPoint(), c.has);
        EXPECT_EQ(drift.IsUsable(), c.usable);
    }
}

TEST(CBHMeasurementLaserDriftTest, SettersSignal)
{
    CBHMeasurementLaserDrift drift;
    QSignalSpy modified(&drift, &CBObject::signalModified);
    // Each point setter emits once. SetEnabled(false) on a disabled record emits nothing, while
    // SetEnabled(true) emits and, with the defined zero readings, makes the record usable.
    drift.SetStartPoint(Trend(0, 0, 0, 0, false));
    drift.SetEndPoint(Trend(0, 0, 0, 0, false));
    EXPECT_EQ(modified.count(), 2);
    drift.SetEnabled(false);
    EXPECT_EQ(modified.count(), 2) << "no change";
    drift.SetEnabled(true);
    EXPECT_TRUE(drift.IsUsable());
    EXPECT_EQ(modified.count(), 3);

    // Reset emits and clears both the start point and its flag; assigning another record emits
    // too.
    drift.Reset();
    EXPECT_EQ(modified.count(), 4);
    EXPECT_FALSE(drift.HasStartPoint());
    EXPECT_FALSE(drift.GetStartPoint().IsEnabled());

    const CBHMeasurementLaserDrift other;
    drift = other;
    EXPECT_EQ(modified.count(), 5);
}

TEST(CBHMeasurementLaserDriftTest, MagnitudeNeedsAUsableRecordAndEveryReading)
{
    // The magnitude is the length of the X/Y shift from start to end: sqrt(0.3² + 0.4²) = 0.5. The
    // third and fourth readings of both points must be defined but do not enter the value, as the
    // second case shows with each going from 1 to 2. An unusable record gives undefined.
    struct Case
    {
        const char* name;
        CBHTrendPoint start;
        CBHTrendPoint end;
        double magnitude;
    } cases[] = {
        {"a 3-4-5 triangle of tenths", Trend(0, 0, 0, 0, true), Trend(0.3, 0.4, 0, 0, true), 0.5},
        {"the end's flag does not count", Trend(0.3, 0.4, 1, 1, true), Trend(0, 0, 2, 2, false),
         0.5},
        {"unusable", Trend(0, 0, 0, 0, false), Trend(0.3, 0.4, 0, 0, true), U},
        {"an undefined third reading", Trend(0, 0, U, 0, true), Trend(0.3, 0.4, 0, 0, true), U},
        {"an undefined end", Trend(0, 0, 0, 0, true), Trend(0.3, 0.4, 0, U, true), U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementLaserDrift drift;
        drift.SetStartPoint(c.start);
        drift.SetEndPoint(c.end);
        if (c.magnitude == U)
            EXPECT_EQ(drift.GetDriftMagnitude(), U);
        else
            EXPECT_DOUBLE_EQ(drift.GetDriftMagnitude(), c.magnitude);
    }
}

TEST(CBHMeasurementLaserDriftTest, CorrectionGrowsWithTheDistanceFromTheLaser)
{
    // GetCorrection scales the start-to-end shift by f = (point - laser) / (control - laser) and
    // negates Y. A (0.10, 0.20) shift at f = 500 / 1000 = 0.5 gives (0.05, -0.10), and with the
    // laser at 1000 and the control sensor at 0, f = -500 / -1000 is again 0.5. At f = 1 the whole
    // (0.2, -0.2) shift becomes (0.2, 0.2); f above 1 or below 0, a zero divisor or any undefined
    // input gives undefined.
    struct Case
    {
        const char* name;
        CBMeasuredPoint start;
        CBMeasuredPoint end;
        double laser, point, control;
        double x, y;
    } cases[] = {
        {"half way", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, 0, 500, 1000, 0.05, -0.10},
        {"half way, control before the laser", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, 1000, 500, 0,
         0.05, -0.10},
        {"at the laser", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, 0, 0, 1000, 0.0, 0.0},
        {"at the control sensor", {0.1, 0.1, 0, 0, 0}, {0.3, -0.1, 0, 0, 0}, 0, 1000, 1000, 0.2,
         0.2},
        {"beyond the control sensor", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, 0, 1500, 1000, U, U},
        {"before the laser", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, 0, -1, 1000, U, U},
        {"laser at the control sensor", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, 500, 500, 500, U,
         U},
        {"undefined position", {0, 0, 0, 0, 0}, {0.10, 0.20, 0, 0, 0}, U, 500, 1000, U, U},
        {"undefined reading", {0, 0, 0, 0, 0}, {0.10, U, 0, 0, 0}, 0, 500, 1000, U, U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CBHResultXy correction =
            CBHMeasurementLaserDrift::GetCorrection(c.start, c.end, c.laser, c.point, c.control);
        if (c.x == U)
        {
            EXPECT_FALSE(correction.IsDefined());
            EXPECT_EQ(correction.GetX(), U);
            EXPECT_EQ(correction.GetY(), U);
        }
        else
        {
            EXPECT_DOUBLE_EQ(correction.GetX(), c.x);
            EXPECT_DOUBLE_EQ(correction.GetY(), c.y);
        }
        // Every case leaves the deviation undefined.
        EXPECT_EQ(correction.GetDeviation(), U);
    }
}

TEST(CBHMeasurementLaserDriftTest, AMeasurementOutsideAPlaneHasNoCorrection)
{
    // The laser, the control sensor and a reference trend point all exist, but a measurement with
    // no plane gets no correction, and neither does a null measurement.
    CBHLaserSetup setup(1);
    setup.CreateLaser();
    setup.CreateControlSensor();
    ASSERT_TRUE(setup.AddTrendPoint(Trend(0, 0, 0, 0, true)));
    TestSensorMeasurement measurement;
    measurement.SetLaserSetup(&setup);
    measurement.SetDriftStartPoint(Trend(0.1, 0.2, 0, 0, true));
    EXPECT_FALSE(measurement.GetLaserDrift().GetCorrectionFor(&measurement).IsDefined());
    EXPECT_FALSE(measurement.GetLaserDrift().GetCorrectionFor(nullptr).IsDefined());
}

TEST(CBHMeasurementLaserDriftTest, TheCorrectionAtTheMeasurementsPlane)
{
    // With the laser at 0, the control sensor at 1000 and the plane at 500, f = 0.5. The setup's
    // trend point (0, 0) and the measurement's drift start (0.1, 0.2) give (0.05, -0.10), matching
    // GetCorrection with the trend point as start. Lacking the laser, the control sensor or the
    // trend point leaves the result undefined.
    const struct
    {
        const char* name;
        bool laser, controlSensor, reference;
        double x, y;
    } cases[] = {
        {"everything there", true, true, true, 0.05, -0.10},
        {"no laser", false, true, true, U, U},
        {"no control sensor", true, false, true, U, U},
        {"no reference trend point", true, true, false, U, U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup setup(1);
        if (c.laser)
        {
            setup.CreateLaser();
            setup.GetLaser()->GetPosition().SetValue(0.0);
        }
        if (c.controlSensor)
        {
            setup.CreateControlSensor();
            setup.GetControlSensor()->GetPosition().SetValue(1000.0);
            setup.SetControlSensorEnabled(false); // it need not be in use
        }
        if (c.reference)
        {
            ASSERT_TRUE(setup.AddTrendPoint(Trend(0, 0, 0, 0, true)));
        }
        CBHMeasurementPlane plane(500.0);
        TestSensorMeasurement measurement;
        measurement.SetLaserSetup(&setup);
        measurement.SetDriftStartPoint(Trend(0.1, 0.2, 0, 0, true));
        measurement.SetPlane(&plane);
        const CBHResultXy correction = measurement.GetLaserDrift().GetCorrectionFor(&measurement);
        if (c.x == U)
        {
            EXPECT_FALSE(correction.IsDefined());
            continue;
        }
        EXPECT_DOUBLE_EQ(correction.GetX(), c.x);
        EXPECT_DOUBLE_EQ(correction.GetY(), c.y);
    }
}

TEST(CBHMeasurementLaserDriftTest, AFrameOf160Bytes)
{
    // A fixed UTC zone keeps the stamped date-times' bytes the same on every machine.
    TimeZoneGuard zone("UTC0");
    CBHMeasurementLaserDrift drift;
    CBHTrendPoint start = Trend(0.1, 0.2, 0.3, 0.4, true);
    start.SetDateTime(UtcTime(MAY_6_2024));
    CBHTrendPoint end(true);
    end.SetDateTime(UtcTime(MAY_7_2024));
    drift.SetStartPoint(start);
    drift.SetEndPoint(end);
    const QByteArray expected =
        DriftFrame(TrendPointFrames({0.1, 0.2, 0.3, 0.4, 0.0}, true, MAY_6_2024, false),
                   TrendPointFrames({U, U, U, U, U}, true, MAY_7_2024, true));
    // The frame is 160 bytes: a 12-byte head and two 74-byte point records. Reading restores the
    // fourth reading, the end point's trend-screen flag and its date-time.
    EXPECT_EQ(expected.size(), 160);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(drift.Serialize(ar)); })),
              Hex(expected));

    CBHMeasurementLaserDrift read;
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(read.IsUsable());
    EXPECT_EQ(read.GetStartPoint().GetValue4(), 0.4);
    EXPECT_TRUE(read.GetEndPoint().IsCollectedInTrendScreen());
    EXPECT_EQ(read.GetEndPoint().GetDateTime(), UtcTime(MAY_7_2024));
}

TEST(CBHMeasurementLaserDriftTest, ABrokenPointFailsTheRecord)
{
    // Every case must fail and leave an archive error. In the cut case the outer length 12 + 74 +
    // 30 matches the bytes present, so the failure comes from the end point cut to 30 of its 74
    // bytes.
    const QByteArray point = UndefinedTrendPointFrames(MAY_6_2024);
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a start point of another class",
         Frame(ClassId::CBHMeasurementLaserDrift, Frame(ClassId::CBHResultXy, HexBytes()))},
        {"an end point cut short",
         HexBytes().be32(12 + 74 + 30).be32(ClassId::CBHMeasurementLaserDrift).be32(1).raw(point)
             .raw(point.left(30))},
        {"another class", Frame(ClassId::CBHMeasuringUnit, point)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementLaserDrift read;
        Reader r(c.bytes);
        EXPECT_FALSE(read.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
    }
}
