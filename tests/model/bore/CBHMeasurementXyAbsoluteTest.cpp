/*
 * Checks the absolute XY bore measurement through its public behaviour: the values of a new
 * object, and the result and quality level that one reading yields under different sensor
 * averaging, drift and laser direction settings. It also checks the drift correction applied once
 * the measurement is added to a plane at a given position. Further cases cover how a second
 * reading overwrites the first and raises the modified signal, and how the setup's last trend
 * point seeds the drift start. The rest covers copying, assignment, reset, the serialized frame
 * written and read back whole, and frames cut short at chosen byte counts.
 */
#include "CBHMeasurementXyAbsolute.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHTrendPoint.h"
#include "PointFixtures.h"
#include "Undefined.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Undefined values are compared by exact equality, so results must carry this very value through
// unchanged.
constexpr double U = UNDEFINED_DOUBLE;

using BoreAbsoluteTest = XyKindTest;

// Builds a trend point whose first two values are the given x and y and whose other values and
// angle are zero, so tests can state drift start and reference points by x and y alone.
CBHTrendPoint TrendPoint(double x, double y)
{
    CBHTrendPoint point(false);
    point.SetValue1(x);
    point.SetValue2(y);
    point.SetValue3(0.0);
    point.SetValue4(0.0);
    point.SetAngle(0.0);
    return point;
}
} // namespace

TEST_F(BoreAbsoluteTest, ANewAbsoluteMeasurement)
{
    CBHMeasurementXyAbsolute m;
    EXPECT_EQ(m.GetClassId(), 800012);
    EXPECT_EQ(m.GetKind(), 3);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.CanExtend());
    const CBHResultXy& result = m.GetResult();
    EXPECT_EQ(result.GetX(), U);
    EXPECT_EQ(result.GetY(), U);
    EXPECT_EQ(result.GetDeviation(), 0.0) << "the deviation is 0 even without a reading";
    EXPECT_EQ(m.GetQualityLevel(1), 0);
}

TEST_F(BoreAbsoluteTest, WorkedNumbers)
{
    struct Case
    {
        const char* name;
        double readingX, readingY;
        int averaging; // of the measurement's sensor; 0 leaves the sensor out
        bool drift;    // a usable drift record
        int laserDirection;
        int level;
        double x, y;
    };
    // Each row holds one reading. Averaging 6 and 4 give level 2, while averaging 3 or no sensor
    // give level 1. A usable drift lifts averaging 3 to level 2, and an undefined X gives level 0.
    // A mirrored laser (direction 1) turns X from 0.3 into -0.3 while Y stays.
    const Case cases[] = {
        {"undefined X", U, 0.2, 6, false, 0, 0, U, 0.2},
        {"averaging 6", 0.3, 0.2, 6, false, 0, 2, 0.3, 0.2},
        {"averaging 4", 0.3, 0.2, 4, false, 0, 2, 0.3, 0.2},
        {"averaging 3", 0.3, 0.2, 3, false, 0, 1, 0.3, 0.2},
        {"no sensor", 0.3, 0.2, 0, false, 0, 1, 0.3, 0.2},
        {"usable drift", 0.3, 0.2, 3, true, 0, 2, 0.3, 0.2},
        {"mirrored laser", 0.3, 0.2, 3, false, 1, 1, -0.3, 0.2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup setup(1, nullptr, nullptr);
        setup.SetDirection(c.laserDirection);
        CBHMeasurementXyAbsolute m;
        m.SetLaserSetup(&setup);
        // Averaging is set only after the sensor flag is enabled, and a row with averaging 0
        // leaves the measuring unit untouched.
        if (c.averaging > 0)
        {
            m.GetMeasuringUnit().Enable(CBMeasuringUnit::EnableSensorFlag);
            m.GetMeasuringUnit().SetAveraging(c.averaging);
        }
        if (c.drift)
        {
            // Both a start point and enabling are set before the drift is checked as usable.
            m.SetDriftStartPoint(TrendPoint(0.01, 0.02));
            m.SetDriftEnabled(true);
            ASSERT_TRUE(m.IsDriftUsable());
        }
        ASSERT_NE(m.AddPoint(c.readingX, c.readingY, 0.5, 0.5, 0.0), nullptr);
        // The level must be the same whichever of these criteria is asked for.
        for (const int criterion : {1, 2, 4, 15})
            EXPECT_EQ(m.GetQualityLevel(criterion), c.level);
        // Outside a plane there is no position to correct the drift at.
        const CBHResultXy& result = m.GetResult();
        EXPECT_EQ(result.GetX(), c.x);
        EXPECT_EQ(result.GetY(), c.y);
        EXPECT_EQ(result.GetDeviation(), 0.0);
    }
}

// The drift correction of the worked numbers: the setup's reference trend
// point (0, 0), the measurement's drift start (0.10, 0.20), laser at 0,
// control sensor at 1000, the plane at 500.
TEST_F(BoreAbsoluteTest, InAPlaneTheDriftIsCorrectedAtThePlanesPosition)
{
    // The expected values equal the reading (0.30, 0.40) minus the drift (0.10, 0.20) scaled by
    // plane position over control-sensor position: at 500 this gives 0.30 - 0.05 = 0.25 and 0.40 -
    // 0.10 = 0.30. At 0 and at 1500 the reading is expected back unchanged.
    const struct
    {
        const char* name;
        int laserDirection;
        double planePosition;
        double x, y;
    } cases[] = {
        {"the worked numbers", 0, 500.0, 0.25, 0.30},
        {"a mirrored laser", 1, 500.0, -0.25, 0.30},
        {"at the laser", 0, 0.0, 0.30, 0.40},
        {"beyond the control sensor", 0, 1500.0, 0.30, 0.40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup setup(1, nullptr, nullptr);
        setup.CreateLaser();
        setup.GetLaser()->GetPosition().SetValue(0.0);
        setup.CreateControlSensor();
        setup.GetControlSensor()->GetPosition().SetValue(1000.0);
        ASSERT_TRUE(setup.AddTrendPoint(TrendPoint(0.0, 0.0)));
        setup.SetDirection(c.laserDirection);
        CBHMeasurementXyAbsolute m;
        m.SetLaserSetup(&setup);
        m.SetDriftStartPoint(TrendPoint(0.10, 0.20));
        m.SetDriftEnabled(true);
        ASSERT_NE(m.AddPoint(0.30, 0.40, 0.0, 0.0, 0.0), nullptr);

        CBHMeasurementPlane plane(c.planePosition);
        // The result is taken from the measurement the plane returns, not from m, because the
        // correction needs the plane's position.
        CBHMeasurementXy* measured = plane.AddMeasurement(m, false);
        ASSERT_NE(measured, nullptr);
        const CBHResultXy& result = measured->GetResult();
        EXPECT_NEAR(result.GetX(), c.x, 1e-12);
        EXPECT_NEAR(result.GetY(), c.y, 1e-12);
    }
}

TEST_F(BoreAbsoluteTest, AddingAReading)
{
    CBHMeasurementXyAbsolute m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    CBMeasuredPoint* reading = m.AddPoint(U, U, U, U, U);
    ASSERT_NE(reading, nullptr) << "undefined values are stored too";
    EXPECT_EQ(reading->GetValue1(), U);
    // A second reading returns the same point, so the measurement keeps one reading and overwrites
    // its values. The angle 370 is expected back as 10, one full turn less.
    EXPECT_EQ(m.AddPoint(0.1, 0.2, 0.3, 0.4, 370.0), reading);
    // One modified signal per AddPoint call.
    EXPECT_EQ(modified.count(), 2);
    EXPECT_TRUE(reading->IsEnabled());
    EXPECT_EQ(reading->GetValue4(), 0.4);
    EXPECT_EQ(reading->GetAngle(), 10.0);
}

// Each reading prepares the drift record: the setup's last trend point
// becomes its start point while it is not usable.
TEST_F(BoreAbsoluteTest, AReadingPreparesTheDrift)
{
    CBHLaserSetup setup(1, nullptr, nullptr);
    ASSERT_TRUE(setup.AddTrendPoint(TrendPoint(0.01, 0.02)));
    CBHMeasurementXyAbsolute m;
    m.SetLaserSetup(&setup);
    EXPECT_FALSE(m.HasDriftStartPoint());
    // Before any reading there is no drift start. The reading copies the setup's last trend point,
    // which is recognised here by its second value 0.02.
    m.AddPoint(0.1, 0.2, 0.3, 0.4, 0.0);
    EXPECT_TRUE(m.HasDriftStartPoint());
    EXPECT_EQ(m.GetLaserDrift().GetStartPoint().GetValue2(), 0.02);
}

TEST_F(BoreAbsoluteTest, ResetAndCopies)
{
    CBHMeasurementXyAbsolute m;
    m.AddPoint(0.1, 0.2, 0.3, 0.4, 10.0);
    // Copy construction takes a pointer to the source.
    CBHMeasurementXyAbsolute copy(&m);
    CBHMeasurementXyAbsolute assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = m;
    EXPECT_GE(modified.count(), 1);
    for (auto* other : {&copy, &assigned})
    {
        // Both the copy and the assigned object must serialize to the same bytes as the source.
        EXPECT_EQ(Hex(FrameOf(*other)), Hex(FrameOf(m)));
        EXPECT_EQ(other->GetResult().GetX(), 0.1);
    }
    // Reset returns the result to undefined and the quality level to 0.
    m.Reset();
    EXPECT_EQ(m.GetResult().GetX(), U);
    EXPECT_EQ(m.GetQualityLevel(1), 0);
}

TEST_F(BoreAbsoluteTest, TheDefaultAndAFilledFrame)
{
    using namespace Bits;
    CBHMeasurementXyAbsolute m;
    StampDrift(m);
    // A measurement without readings still writes one measured-point frame, with all five values
    // undefined.
    EXPECT_EQ(Hex(FrameOf(m)),
              Hex(Frame(800012,
                        HexBytes()
                            .raw(NewSensorXyFrame())
                            .raw(MeasuredPointFrame(
                                {Undefined, Undefined, Undefined, Undefined, Undefined}, true)))));

    m.AddPoint(0.1, 0.2, 0.3, 0.25, 90);
    const QByteArray expected = Frame(
        800012,
        HexBytes()
            .raw(NewSensorXyFrame())
            .raw(MeasuredPointFrame({PointOne, PointTwo, PointThree, PointTwoFive, Ninety}, true)));
    ASSERT_EQ(Hex(FrameOf(m)), Hex(expected));
    // Reading the expected bytes must consume all of them and then write the same frame again.
    Reader reader(expected);
    CBHMeasurementXyAbsolute read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(Hex(FrameOf(read)), Hex(expected));
    EXPECT_EQ(read.GetResult().GetY(), 0.2);
}

TEST_F(BoreAbsoluteTest, FramesCutShort)
{
    CBHMeasurementXyAbsolute m;
    m.AddPoint(0.1, 0.2, 0.3, 0.25, 90);
    const QByteArray whole = FrameOf(m);
    const qsizetype reading = MeasuredPointFrame({0, 0, 0, 0, 0}, true).size();
    // base is the body length once the leading 12 bytes and the trailing reading are removed. The
    // 12 bytes are dropped below and Frame wraps the rest again.
    const qsizetype base = whole.size() - 12 - reading;
    struct Case
    {
        const char* name;
        qsizetype keep;
        bool loads;
        double x; // of the result read
    };
    // A reading that is not there reads as zeros.
    const Case cases[] = {
        {"after the sensor frame", base, true, 0.0},
        {"inside the reading", base + reading - 1, false, U},
        {"inside the sensor frame", base - 1, false, U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Keeping exactly base bytes ends the body where the reading starts, and the frame loads
        // with X 0. One byte short inside either frame makes Serialize fail.
        Reader reader(Frame(800012, whole.mid(12, c.keep)));
        CBHMeasurementXyAbsolute read;
        ASSERT_EQ(read.Serialize(reader.ar), c.loads);
        // X is checked only when loading succeeds.
        if (c.loads)
        {
            EXPECT_EQ(read.GetResult().GetX(), c.x);
        }
    }
}
