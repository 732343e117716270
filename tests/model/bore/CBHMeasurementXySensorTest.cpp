/*
 * Checks the sensor layer of XY measurements: temperature, basement angle, extend vector, laser
 * drift record and measuring unit. The tests drive it through TestSensorMeasurement, whose reading
 * and canExtend fields a test sets directly. They cover the serialized frame and its read-back,
 * the sign the laser setup's direction puts on X, and drift taken from the setup's trend points
 * and held against the setup's limit. They also cover extending by the difference of two captures,
 * Reset, copies, and how the parts' changes and errors reach the measurement.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "CBHLaserSetup.h"
#include "CBHTrendPoint.h"
#include "ErrorCodes.h"
#include "ResultXyFixtures.h"
#include "SensorFixtures.h"
#include "TestMeasurementKinds.h"
#include "TestSupport.h"
#include "UnitSystemSettings.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

class CBHMeasurementXySensorTest : public ::testing::Test
{
protected:
    // Each test starts and ends with a fresh business settings model.
    void SetUp() override { CBBusinessSettings::GetInstance()->ResetModel(); }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    // Kept for each test, since the extend capture tested below is shared between measurements.
    ExtendCaptureGuard capture;
};

QByteArray Bytes(CBHMeasurementXy& measurement)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(measurement.Serialize(ar)); });
}

CBHTrendPoint Trend(double x, double y, double v3 = 0.0, double v4 = 0.0)
{
    // Trend points built here are enabled and at angle 0 unless a test changes them, and values
    // three and four default to 0.
    CBHTrendPoint point(false);
    point.SetValue1(x);
    point.SetValue2(y);
    point.SetValue3(v3);
    point.SetValue4(v4);
    point.SetAngle(0.0);
    point.SetEnabled(true);
    return point;
}

void ExpectPoint(const CBMeasuredPoint& point, double v1, double v2, double v3, double v4)
{
    EXPECT_EQ(point.GetValue1(), v1);
    EXPECT_EQ(point.GetValue2(), v2);
    EXPECT_EQ(point.GetValue3(), v3);
    EXPECT_EQ(point.GetValue4(), v4);
}
} // namespace

TEST_F(CBHMeasurementXySensorTest, ANewSensorMeasurementHasNothingMeasured)
{
    TestSensorMeasurement measurement;
    EXPECT_EQ(measurement.GetClassId(), 800009);
    EXPECT_STREQ(CBHMeasurementXySensor::staticMetaObject.className(), "CBHMeasurementXySensor");
    EXPECT_TRUE(measurement.IsSensorMeasurement());
    EXPECT_EQ(measurement.GetBasementAngle(), 0.0);
    EXPECT_FALSE(measurement.GetTemperature().IsDefined());
    EXPECT_EQ(measurement.GetTemperature().GetValueType(), CBBaseValue::TypeTemperature);
    // The extend vector starts at zero in all four values, not undefined.
    ExpectPoint(measurement.GetExtendVector(), 0, 0, 0, 0);
    EXPECT_FALSE(measurement.IsExtended());
    EXPECT_FALSE(measurement.IsDriftUsable());
    EXPECT_FALSE(measurement.HasDriftStartPoint());
    EXPECT_FALSE(measurement.HasDriftEndPoint());
    EXPECT_FALSE(measurement.GetMeasuringUnit().IsLaserEnabled());
    EXPECT_FALSE(measurement.GetMeasuringUnit().IsSensorEnabled());
    EXPECT_FALSE(measurement.CanExtend());
    EXPECT_FALSE(measurement.IsModified());
}

TEST_F(CBHMeasurementXySensorTest, ANewSensorMeasurementWritesItsFrame)
{
    TimeZoneGuard zone("UTC0");
    TestSensorMeasurement measurement;
    StampDrift(measurement.GetLaserDrift(), MAY_7_2024);
    const QByteArray expected = NewSensorFrame({2415021, 0}, MAY_7_2024);
    // 390 bytes is the size the oval frame counts for its sensor part.
    EXPECT_EQ(expected.size(), 390);
    EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));
}

TEST_F(CBHMeasurementXySensorTest, AFilledSensorMeasurementWritesAndReadsItsFields)
{
    TimeZoneGuard zone("UTC0");
    TestSensorMeasurement measurement;
    measurement.SetDateTime(UtcTime(MAY_6_2024).toLocalTime());
    measurement.GetTemperature().SetValue(21.5);
    measurement.SetBasementAngle(1.25);
    CBHTrendPoint start = Trend(0.1, 0.2);
    start.SetAngle(90.0);
    start.SetDateTime(UtcTime(MAY_6_2024));
    start.SetCollectedInTrendScreen(true);
    CBHTrendPoint end = Trend(0.4, 0.6, 1.0, 2.0);
    end.SetEnabled(false);
    end.SetDateTime(UtcTime(MAY_7_2024));
    measurement.SetDriftStartPoint(start);
    measurement.SetDriftEndPoint(end);
    measurement.GetMeasuringUnit().EnableSensor();
    measurement.GetMeasuringUnit().GetPosition().SetValue(250.0);

    // After the XY base frame come the temperature value, the basement angle as a 64-bit double,
    // the extend vector, the drift record with start and end trend points, and the measuring unit
    // with its position value.
    const QByteArray expected = Frame(
        ClassId::CBHMeasurementXySensor,
        HexBytes()
            .raw(MeasurementXyFrame(0, MAY_6_2024, false, ResultXyFrame(U, U, U)))
            .raw(ValueFrame(u"", 4, BitsOf(21.5)))
            .be64(BitsOf(1.25))
            .raw(MeasuredPointFrame({0, 0, 0, 0, 0}, true))
            .raw(DriftFrame(TrendPointFrames({0.1, 0.2, 0.0, 0.0, 90.0}, true, MAY_6_2024, true),
                            TrendPointFrames({0.4, 0.6, 1.0, 2.0, 0.0}, false, MAY_7_2024, false)))
            .raw(BoreUnitFrame(UnitFrame(1, DefaultSensorFrame()), 2,
                               ValueFrame(u"", 13, BitsOf(250.0)))));
    EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));

    TestSensorMeasurement read;
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read.GetTemperature().GetValue(), 21.5);
    EXPECT_EQ(read.GetBasementAngle(), 1.25);
    EXPECT_TRUE(read.IsDriftUsable());
    EXPECT_EQ(read.GetLaserDrift().GetStartPoint().GetAngle(), 90.0);
    EXPECT_TRUE(read.GetLaserDrift().GetStartPoint().IsCollectedInTrendScreen());
    EXPECT_EQ(read.GetLaserDrift().GetEndPoint().GetDateTime(), UtcTime(MAY_7_2024));
    EXPECT_TRUE(read.GetMeasuringUnit().IsSensorEnabled());
    EXPECT_EQ(read.GetMeasuringUnit().GetPosition().GetValue(), 250.0);
    // The step from (0.1, 0.2) to (0.4, 0.6) is 0.3 by 0.4, so the magnitude is 0.5.
    EXPECT_DOUBLE_EQ(read.GetDriftMagnitude(), 0.5);
}

TEST_F(CBHMeasurementXySensorTest, ABrokenPartFailsTheRead)
{
    const QByteArray base = MeasurementXyFrame(0, MAY_6_2024, false, ResultXyFrame(U, U, U));
    const QByteArray value = ValueFrame(nullptr, 13, Bits::Undefined);
    // Each case breaks one part: a base frame of the wrong class, an extend vector framed as a
    // trend point, and a drift record that ends right after its head.
    struct Case
    {
        const char* name;
        QByteArray fields;
    } cases[] = {
        {"a base frame of another class", Frame(ClassId::CBHMeasurementXyManual, HexBytes())},
        {"an extend vector of another class",
         HexBytes().raw(base).raw(value).be64(0).raw(Frame(ClassId::CBHTrendPoint, HexBytes()))},
        {"a drift record cut inside its start point",
         HexBytes().raw(base).raw(value).be64(0).raw(MeasuredPointFrame({0, 0, 0, 0, 0}, true))
             .be32(40).be32(ClassId::CBHMeasurementLaserDrift).be32(1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSensorMeasurement read;
        Reader r(Frame(ClassId::CBHMeasurementXySensor, c.fields));
        EXPECT_FALSE(read.Serialize(r.ar));
        EXPECT_EQ(read.GetLastError(false), 0) << "the archive carries the error";
        EXPECT_TRUE(r.ar.HasError());
    }
}

TEST_F(CBHMeasurementXySensorTest, TheDirectionOfTheSetupSignsX)
{
    // Only direction 1 with a setup negates X. Without a setup X is kept, an undefined X stays U,
    // and Y is never changed.
    struct Case
    {
        const char* name;
        int direction;
        bool withSetup;
        double x, y;
        double expectedX;
    } cases[] = {
        {"direction 0", 0, true, 0.3, 0.2, 0.3},
        {"direction 1", 1, true, 0.3, 0.2, -0.3},
        {"without setup", 1, false, 0.3, 0.2, 0.3},
        {"undefined result", 1, true, U, 0.2, U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup setup(1);
        setup.SetDirection(c.direction);
        TestSensorMeasurement measurement;
        if (c.withSetup)
            measurement.SetLaserSetup(&setup);
        // reading is the raw result, which GetResult returns with the direction applied.
        measurement.reading = CBHResultXy(c.x, c.y);
        EXPECT_EQ(measurement.GetResult().GetX(), c.expectedX);
        EXPECT_EQ(measurement.GetResult().GetY(), c.y);
    }
}

TEST_F(CBHMeasurementXySensorTest, PrepareDriftTakesTheSetupsLastTrendPointAsStart)
{
    TestSensorMeasurement measurement;
    EXPECT_FALSE(measurement.PrepareDrift()) << "no setup";
    EXPECT_FALSE(measurement.AddTrendPoint(Trend(0.1, 0.2))) << "no setup";

    CBHLaserSetup setup(1);
    measurement.SetLaserSetup(&setup);
    EXPECT_FALSE(measurement.PrepareDrift()) << "no trend point yet";
    EXPECT_FALSE(measurement.HasDriftStartPoint());

    EXPECT_TRUE(measurement.AddTrendPoint(Trend(0.1, 0.2)));
    EXPECT_TRUE(measurement.AddTrendPoint(Trend(0.3, 0.4)));
    EXPECT_EQ(setup.GetTrendPointCount(), 2);
    // The first call after trend points exist copies the setup's last one, with value one 0.3, as
    // the start; only the following call answers true.
    EXPECT_FALSE(measurement.PrepareDrift()) << "the start is taken, not yet used";
    EXPECT_EQ(measurement.GetLaserDrift().GetStartPoint().GetValue1(), 0.3);
    EXPECT_TRUE(measurement.PrepareDrift());

    measurement.SetDriftEnabled(false);
    EXPECT_FALSE(measurement.IsDriftUsable());
    EXPECT_FALSE(measurement.PrepareDrift());
    EXPECT_TRUE(measurement.IsDriftUsable()) << "the trend point came with its enabled flag";
}

TEST_F(CBHMeasurementXySensorTest, DriftMagnitudeShownAndHeldAgainstTheLimit)
{
    // The end (0.3, 0.4) from the origin gives 0.5, shown with three decimals in metric and
    // without a settings model; 0.0254 in mils is 1.0, shown with two decimals. A limit of 0.49 is
    // exceeded by 0.5, and an undefined limit counts as met.
    struct Case
    {
        const char* name;
        int unitSystem;
        double endX, endY;
        double limit;
        double display;
        const char* text;
        bool withinLimit;
    } cases[] = {
        {"no settings model", NO_SETTINGS_MODEL, 0.3, 0.4, 0.5, 0.5, "0.500", true},
        {"metric, beyond the limit", 1, 0.3, 0.4, 0.49, 0.5, "0.500", false},
        {"mils", 2, 0.0254, 0.0, 0.05, 1.0, "1.00", true},
        {"undefined limit", 1, 0.3, 0.4, U, 0.5, "0.500", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto settings = SettingsFor(c.unitSystem);
        CBHLaserSetup setup(1);
        setup.GetDriftErrorLimit().SetValue(c.limit);
        TestSensorMeasurement measurement;
        measurement.SetLaserSetup(&setup);
        measurement.SetDriftStartPoint(Trend(0.0, 0.0));
        measurement.SetDriftEndPoint(Trend(c.endX, c.endY));
        EXPECT_DOUBLE_EQ(measurement.GetDriftMagnitudeDisplay(), c.display);
        EXPECT_EQ(measurement.GetDriftMagnitudeText(), QLatin1String(c.text));
        EXPECT_EQ(measurement.IsDriftWithinLimit(), c.withinLimit);
    }
}

TEST_F(CBHMeasurementXySensorTest, WithoutAUsableRecordThereIsNoDrift)
{
    CBHLaserSetup setup(1);
    setup.GetDriftErrorLimit().SetValue(0.01);
    TestSensorMeasurement measurement;
    measurement.SetLaserSetup(&setup);
    measurement.SetDriftStartPoint(Trend(0.0, 0.0));
    measurement.SetDriftEndPoint(Trend(3.0, 4.0));
    measurement.SetDriftEnabled(false);
    // With the drift disabled there is no magnitude, corrected result or correction, yet the drift
    // counts as within the limit.
    EXPECT_EQ(measurement.GetDriftMagnitude(), U);
    EXPECT_EQ(measurement.GetDriftMagnitudeText(), QLatin1String("---"));
    EXPECT_TRUE(measurement.IsDriftWithinLimit());
    EXPECT_FALSE(measurement.GetDriftCorrectedResult().IsDefined());
    EXPECT_EQ(measurement.GetDriftCorrection(0), U);
    EXPECT_EQ(measurement.GetDriftCorrectionText(1), QLatin1String("---"));

    // A measurement outside a plane has no correction either.
    measurement.SetDriftEnabled(true);
    // Re-enabled, the step of 3 by 4 gives magnitude 5, but the corrected result stays undefined.
    EXPECT_DOUBLE_EQ(measurement.GetDriftMagnitude(), 5.0);
    EXPECT_FALSE(measurement.GetDriftCorrectedResult().IsDefined());
    measurement.reading = CBHResultXy(1.0, 2.0);
    // GetResult does not apply the drift: X stays 1.0 despite a magnitude of 5.
    EXPECT_EQ(measurement.GetResult().GetX(), 1.0);
}

TEST_F(CBHMeasurementXySensorTest, ExtendingNeedsAKindThatCanExtend)
{
    TestSensorMeasurement measurement;
    // A TestSensorMeasurement cannot extend by default, so StartExtend and captures are refused
    // and ApplyExtend leaves the zero vector.
    EXPECT_FALSE(measurement.StartExtend());
    EXPECT_FALSE(measurement.CaptureExtendPoint(CBMeasuredPoint(1, 1, 1, 1, 0)));
    measurement.ApplyExtend();
    ExpectPoint(measurement.GetExtendVector(), 0, 0, 0, 0);
}

TEST_F(CBHMeasurementXySensorTest, TwoCapturesExtendTheVectorByTheirDifference)
{
    TestSensorMeasurement measurement;
    measurement.canExtend = true;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    ASSERT_TRUE(measurement.StartExtend());
    // A capture with an undefined value is refused.
    EXPECT_FALSE(measurement.CaptureExtendPoint(CBMeasuredPoint(1, U, 1, 1, 0)));
    EXPECT_TRUE(measurement.CaptureExtendPoint(CBMeasuredPoint(1, 1, 1, 1, 0)));
    EXPECT_TRUE(measurement.CaptureExtendPoint(CBMeasuredPoint(0.75, 0.75, 0.75, 0.75, 0)));
    EXPECT_TRUE(measurement.CaptureExtendPoint(CBMeasuredPoint(0.5, 0.5, 0.5, 0.5, 0)));
    // By now four signalModified have fired, and ApplyExtend adds a fifth.
    EXPECT_EQ(modified.count(), 4);
    // While the capture is pending the vector is the difference.
    ExpectPoint(measurement.GetExtendVector(), 0.5, 0.5, 0.5, 0.5);
    EXPECT_FALSE(measurement.IsExtended());

    // ApplyExtend stores the pending difference and marks the measurement extended.
    measurement.ApplyExtend();
    ExpectPoint(measurement.GetExtendVector(), 0.5, 0.5, 0.5, 0.5);
    EXPECT_TRUE(measurement.IsExtended());
    EXPECT_EQ(modified.count(), 5);
    // Nothing pending: nothing more to add.
    measurement.ApplyExtend();
    ExpectPoint(measurement.GetExtendVector(), 0.5, 0.5, 0.5, 0.5);

    // The capture is class-wide: a second extend adds to what is stored.
    TestSensorMeasurement other;
    other.canExtend = true;
    ASSERT_TRUE(other.StartExtend());
    EXPECT_TRUE(other.CaptureExtendPoint(CBMeasuredPoint(2, 2, 2, 2, 0)));
    // The pending first capture, 2 in every value, came from other. This capture gives 2 - 1 = 1
    // and 2 - 2 = 0, which are added to the stored 0.5 for 1.5, 1.5, 1.5 and 0.5.
    EXPECT_TRUE(measurement.CaptureExtendPoint(CBMeasuredPoint(1, 1, 1, 2, 0)));
    measurement.ApplyExtend();
    ExpectPoint(measurement.GetExtendVector(), 1.5, 1.5, 1.5, 0.5);
}

// A capture of one reading has no difference yet: applying it must not
// shift the vector by the undefined mark of the missing second reading.
TEST_F(CBHMeasurementXySensorTest, ASingleCaptureLeavesTheVectorAlone)
{
    TestSensorMeasurement measurement;
    measurement.canExtend = true;
    ASSERT_TRUE(measurement.StartExtend());
    ASSERT_TRUE(measurement.CaptureExtendPoint(CBMeasuredPoint(1, 1, 1, 1, 0)));
    // With a single capture the pending vector reads U rather than the stored zeros.
    EXPECT_EQ(measurement.GetExtendVector().GetValue1(), U);
    EXPECT_FALSE(measurement.GetExtendVector().IsDefined(false));
    // Applying with one capture changes nothing and keeps that capture pending, so the next
    // capture pairs with it: 1 - 0.25 = 0.75, 1 - 0.5 = 0.5, 1 - 0.75 = 0.25 and 1 - 1 = 0.
    measurement.ApplyExtend();
    ASSERT_TRUE(measurement.CaptureExtendPoint(CBMeasuredPoint(0.25, 0.5, 0.75, 1, 0)));
    // Still pending: the difference, not the stored vector.
    ExpectPoint(measurement.GetExtendVector(), 0.75, 0.5, 0.25, 0);
    measurement.ApplyExtend();
    ExpectPoint(measurement.GetExtendVector(), 0.75, 0.5, 0.25, 0);
}

TEST_F(CBHMeasurementXySensorTest, ResetClearsTheMeasuredPartsButNotTheBasementAngle)
{
    CBHLaserSetup setup(1);
    TestSensorMeasurement measurement;
    measurement.canExtend = true;
    measurement.SetLaserSetup(&setup);
    measurement.SetBasementAngle(2.5);
    measurement.GetTemperature().SetValue(20.0);
    measurement.SetDriftStartPoint(Trend(0.1, 0.2));
    measurement.GetMeasuringUnit().EnableSensor();
    measurement.GetMeasuringUnit().SetAveraging(6);
    measurement.StartExtend();
    measurement.CaptureExtendPoint(CBMeasuredPoint(1, 1, 1, 1, 0));
    measurement.CaptureExtendPoint(CBMeasuredPoint(0, 0, 0, 0, 0));
    measurement.ApplyExtend();
    // A third capture is left pending before Reset, to show that Reset drops it.
    measurement.CaptureExtendPoint(CBMeasuredPoint(3, 3, 3, 3, 0));
    measurement.Select(true);
    QSignalSpy modified(&measurement, &CBObject::signalModified);

    // Reset keeps the basement angle and the laser setup and puts averaging back to 3. It clears
    // the temperature, drift, extend vector and selection, and emits signalModified.
    measurement.Reset();
    EXPECT_EQ(measurement.GetBasementAngle(), 2.5);
    EXPECT_FALSE(measurement.GetTemperature().IsDefined());
    EXPECT_FALSE(measurement.HasDriftStartPoint());
    EXPECT_FALSE(measurement.IsDriftUsable());
    EXPECT_TRUE(measurement.GetMeasuringUnit().IsSensorEnabled()) << "the unit keeps its kinds";
    EXPECT_EQ(measurement.GetMeasuringUnit().GetAveraging(), 3);
    ExpectPoint(measurement.GetExtendVector(), 0, 0, 0, 0);
    EXPECT_FALSE(measurement.IsSelected());
    EXPECT_EQ(measurement.GetLaserSetup(), &setup);
    EXPECT_GE(modified.count(), 1);
    // The pending capture went too.
    measurement.ApplyExtend();
    ExpectPoint(measurement.GetExtendVector(), 0, 0, 0, 0);
}

TEST_F(CBHMeasurementXySensorTest, CopiesTakeTheSensorPartsOfASensorMeasurement)
{
    TestSensorMeasurement source;
    source.SetBasementAngle(2.5);
    source.GetTemperature().SetValue(20.0);
    source.SetDriftStartPoint(Trend(0.1, 0.2));
    source.GetMeasuringUnit().EnableSensor();
    source.Select(true);

    // Copying from a sensor measurement takes the sensor parts and the selection, and the copy
    // starts unmodified.
    TestSensorMeasurement copy(&source);
    EXPECT_EQ(copy.GetBasementAngle(), 2.5);
    EXPECT_EQ(copy.GetTemperature().GetValue(), 20.0);
    EXPECT_EQ(copy.GetTemperature().GetValueType(), CBBaseValue::TypeTemperature);
    EXPECT_TRUE(copy.IsDriftUsable());
    EXPECT_TRUE(copy.GetMeasuringUnit().IsSensorEnabled());
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_FALSE(copy.IsModified());

    TestMeasurementXy plain;
    plain.Select(true);
    // From a plain XY measurement only base state such as the selection comes across; the sensor
    // parts stay at their defaults.
    TestSensorMeasurement fromPlain(&plain);
    EXPECT_TRUE(fromPlain.IsSelected());
    EXPECT_FALSE(fromPlain.GetTemperature().IsDefined());
    EXPECT_FALSE(fromPlain.GetMeasuringUnit().IsSensorEnabled());

    TestSensorMeasurement assigned;
    assigned.Assign(source);
    EXPECT_EQ(assigned.GetBasementAngle(), 2.5);
    EXPECT_EQ(assigned.GetTemperature().GetValue(), 20.0);
    EXPECT_TRUE(assigned.IsDriftUsable());
    EXPECT_TRUE(assigned.GetMeasuringUnit().IsSensorEnabled());
    EXPECT_TRUE(assigned.IsSelected());
}

TEST_F(CBHMeasurementXySensorTest, ChangesOfItsPartsReachTheParent)
{
    TestSensorMeasurement measurement;
    QSignalSpy child(&measurement, &CBObject::signalChildModified);
    measurement.GetTemperature().SetValue(20.0);
    measurement.SetDriftEnabled(true);
    measurement.GetMeasuringUnit().EnableLaser();
    // Each of the three part changes reaches the measurement as one signalChildModified.
    EXPECT_EQ(child.count(), 3);

    // SetModified and ClearModified with deep set to true reach both the drift and the measuring
    // unit.
    measurement.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(measurement.GetLaserDrift().IsModified());
    EXPECT_TRUE(measurement.GetMeasuringUnit().IsModified());
    measurement.ClearModified(true);
    EXPECT_FALSE(measurement.GetLaserDrift().IsModified());
    EXPECT_FALSE(measurement.GetMeasuringUnit().IsModified());
}

TEST_F(CBHMeasurementXySensorTest, ErrorsOfItsPartsAreItsOwn)
{
    TestSensorMeasurement measurement;
    measurement.GetLaserDrift().RaiseError(ErrorCode::Domain, 341000, QStringLiteral("drift"),
                                           QString());
    measurement.GetMeasuringUnit().RaiseError(ErrorCode::Domain, 341001, QStringLiteral("unit"),
                                              QString());
    // The drift's code is the one reported, though the unit raised its error later.
    // ClearError(false) leaves the parts' errors, and ClearError(true) clears them.
    EXPECT_EQ(measurement.GetLastError(false), 341000);
    measurement.ClearError(false);
    EXPECT_EQ(measurement.GetLastError(false), 341000) << "not deep";
    measurement.ClearError(true);
    EXPECT_EQ(measurement.GetLastError(false), 0);
}
