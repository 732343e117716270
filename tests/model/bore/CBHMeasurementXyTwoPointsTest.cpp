/*
 * Tests a measurement that derives an X/Y result from two sensor readings taken at roughly
 * opposite angles. Readings enter through AddPoint or through Serialize from a frame. The result,
 * the quality levels and the written frame are then checked against worked numbers. A laser setup
 * attached with SetLaserSetup supplies a direction that can mirror X. The static helpers
 * IsOpposite, IsNearAxis and GetOppositeAngle are checked on their own at the edges of their angle
 * bounds.
 */
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHLaserSetup.h"
#include "PointFixtures.h"
#include "Undefined.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
// U is the undefined marker that the measurement stores and returns; the tests compare against it
// by exact equality.
constexpr double U = UNDEFINED_DOUBLE;

using BoreTwoPointsTest = XyKindTest;

// X, Y and angle of one reading.
struct SReading
{
    // Angles are in degrees, as the 2.9 degree case below shows: its first angle of 10 degrees
    // matches the pi / 18 rotation in the expected values.
    double x, y, angle;
};
} // namespace

TEST_F(BoreTwoPointsTest, ANewTwoPointMeasurement)
{
    // A fresh measurement has no readings, so its result is undefined, both quality levels are 0
    // and it cannot be extended.
    CBHMeasurementXyTwoPoints m;
    EXPECT_EQ(m.GetClassId(), 800042);
    EXPECT_EQ(m.GetKind(), 4);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.CanExtend());
    EXPECT_FALSE(m.GetResult().IsDefined());
    EXPECT_EQ(m.GetQualityLevel(1), 0);
    EXPECT_EQ(m.GetQualityLevel(2), 0);
}

TEST_F(BoreTwoPointsTest, WorkedNumbers)
{
    struct Case
    {
        const char* name;
        SReading first, second;
        int laserDirection;
        double x, y;
    };
    // The expected values fit half the change between the readings, (x2 - x1) / 2 and (y1 - y2) /
    // 2, turned by the first reading's angle. For 0 and 180 this gives (0.1, 0.1); a first angle
    // of 90 turns it into (-0.1, 0.1). A mirrored laser negates X. Angles 183 apart, as with 10
    // and 193, or 90 apart leave X and Y undefined.
    const Case cases[] = {
        {"0 and 180", {0, 0, 0}, {0.2, -0.2, 180}, 0, 0.1, 0.1},
        {"90 and 270", {0, 0, 90}, {0.2, -0.2, 270}, 0, -0.1, 0.1},
        {"mirrored laser", {0, 0, 0}, {0.2, -0.2, 180}, 1, -0.1, 0.1},
        {"2.9 degrees off",
         {0, 0, 10},
         {0.2, -0.2, 192.9},
         0,
         0.1 * std::cos(std::numbers::pi / 18) - 0.1 * std::sin(std::numbers::pi / 18),
         0.1 * std::sin(std::numbers::pi / 18) + 0.1 * std::cos(std::numbers::pi / 18)},
        {"3 degrees off", {0, 0, 10}, {0.2, -0.2, 193}, 0, U, U},
        {"a quarter turn", {0, 0, 0}, {0.2, -0.2, 90}, 0, U, U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Direction 1 mirrors X, as the mirrored case shows, while 0 leaves X as computed.
        CBHLaserSetup setup(1, nullptr, nullptr);
        setup.SetDirection(c.laserDirection);
        CBHMeasurementXyTwoPoints m;
        m.SetLaserSetup(&setup);
        ASSERT_NE(m.AddPoint(c.first.x, c.first.y, 0.0, 0.0, c.first.angle), nullptr);
        ASSERT_NE(m.AddPoint(c.second.x, c.second.y, 0.0, 0.0, c.second.angle), nullptr);
        const CBHResultXy& result = m.GetResult();
        ExpectNear(result.GetX(), c.x);
        ExpectNear(result.GetY(), c.y);
        // Even when the angles are not opposite, all five values of both readings are present, so
        // the quality levels are still 1 and 2; two readings never give a deviation.
        EXPECT_EQ(result.GetDeviation(), U);
        EXPECT_EQ(m.GetQualityLevel(1), 1);
        EXPECT_EQ(m.GetQualityLevel(2), 2);
    }
}

// Without two opposite readings a defined result goes; a half-defined one
// (from a file) stays as it was.
TEST_F(BoreTwoPointsTest, AResultWithoutOppositeReadings)
{
    CBHMeasurementXyTwoPoints m;
    m.AddPoint(0, 0, 0, 0, 0);
    m.AddPoint(0.2, -0.2, 0, 0, 180);
    ASSERT_TRUE(m.GetResult().IsDefined());
    // The third reading takes the second slot, so the pair becomes 0 and 90, which is not
    // opposite, and the defined result is dropped.
    m.AddPoint(0.2, -0.2, 0, 0, 90);
    EXPECT_FALSE(m.GetResult().IsDefined());
    EXPECT_EQ(m.GetResult().GetDeviation(), U);

    m.GetResult().SetX(0.5);
    EXPECT_EQ(m.GetResult().GetX(), 0.5);
}

TEST_F(BoreTwoPointsTest, AddingReadings)
{
    CBHMeasurementXyTwoPoints m;
    // The spy counts signalModified; rejected readings must not emit it.
    QSignalSpy modified(&m, &CBObject::signalModified);
    const double values[] = {0.1, 0.2, 0.3, 0.4, 10.0};
    // On each pass exactly one of the five values is undefined; any undefined value makes AddPoint
    // refuse the reading and return nullptr.
    for (int i = 0; i < 5; ++i)
    {
        double withUndefined[] = {0.1, 0.2, 0.3, 0.4, 10.0};
        withUndefined[i] = U;
        EXPECT_EQ(m.AddPoint(withUndefined[0], withUndefined[1], withUndefined[2], withUndefined[3],
                             withUndefined[4]),
                  nullptr);
    }
    EXPECT_EQ(modified.count(), 0);
    CBMeasuredPoint* first = m.AddPoint(values[0], values[1], values[2], values[3], values[4]);
    CBMeasuredPoint* second = m.AddPoint(0.5, 0.6, 0.7, 0.8, 190.0);
    // There are only two slots: the third call overwrites the second slot and returns the same
    // point, so second now holds 0.9 and 191.
    CBMeasuredPoint* third = m.AddPoint(0.9, 1.0, 1.1, 1.2, 191.0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(third, second) << "a third reading replaces the second";
    // Each accepted reading emits one signal, the overwrite included, so the count is 3.
    EXPECT_EQ(modified.count(), 3);
    EXPECT_EQ(first->GetValue4(), 0.4);
    EXPECT_EQ(second->GetValue1(), 0.9);
    EXPECT_EQ(second->GetAngle(), 191.0);
    EXPECT_TRUE(second->IsEnabled());
}

TEST_F(BoreTwoPointsTest, IsOpposite)
{
    struct Case
    {
        double angle1, angle2;
        bool opposite;
    };
    // Two angles count as opposite when their difference is less than 3 degrees from 180, in
    // either order. For example, 192.9 - 10 = 182.9 passes, 193 - 10 = 183 fails, and 187.1 - 10 =
    // 177.1 passes. Equal angles and an undefined angle are never opposite.
    const Case cases[] = {
        {10, 192.9, true}, {10, 193, false}, {10, 187.1, true}, {10, 187, false}, {190, 10, true},
        {0, 180, true},    {0, 542, true},   {0, 540, false},   {0, 0, false},    {0, U, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.angle1 << " " << c.angle2);
        EXPECT_EQ(CBHMeasurementXyTwoPoints::IsOpposite(c.angle1, c.angle2), c.opposite);
    }
}

TEST_F(BoreTwoPointsTest, IsNearAxis)
{
    struct Case
    {
        double angle;
        bool near;
    };
    // An angle is near an axis when it lies less than 3 degrees from a multiple of 90. So 2.9 and
    // 357.1 pass, 3 and 357 fail, the same bound holds around 90, 180 and 270, and 45 is far from
    // every axis.
    const Case cases[] = {
        {0, true},    {2.9, true},  {3, false},   {357, false}, {357.1, true},
        {87, false},  {87.1, true}, {92.9, true}, {93, false},  {180, true},
        {177, false}, {270, true},  {273, false}, {45, false},  {-10, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(CBHMeasurementXyTwoPoints::IsNearAxis(c.angle), c.near);
    }
}

TEST_F(BoreTwoPointsTest, GetOppositeAngle)
{
    struct Case
    {
        double angle;
        int opposite;
    };
    // The cases fit this rule: round to a whole degree, add 180, then take the remainder by 360.
    // Thus 10.4 gives 190, 10.5 rounds up to 11 and gives 191, and 359.6 rounds to 360 and wraps
    // to 180. An undefined, NaN or infinite angle gives 180. -181.5 gives -1, so a negative result
    // is not moved into 0 to 359.
    const Case cases[] = {
        {10.4, 190},
        {10.5, 191},
        {359.6, 180},
        {179.4, 359},
        {U, 180},
        {-181.5, -1},
        {-0.4, 180},
        {720.0, 180},
        // Not a number, or beyond any int: no overflow.
        {std::numeric_limits<double>::quiet_NaN(), 180},
        {std::numeric_limits<double>::infinity(), 180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(CBHMeasurementXyTwoPoints::GetOppositeAngle(c.angle), c.opposite);
    }
    // 1e300 is far beyond any int, yet the result must still land in 0 to 359.
    const int huge = CBHMeasurementXyTwoPoints::GetOppositeAngle(1e300);
    EXPECT_TRUE(huge >= 0 && huge < 360) << huge;
}

TEST_F(BoreTwoPointsTest, QualityLevels)
{
    struct Case
    {
        const char* name;
        SReading first, second;
        // level1 needs X and Y of both readings and level2 needs both angles, so a missing second
        // Y drops only level 1 and a missing second angle drops only level 2.
        int level1, level2;
    };
    // The readings are stored as they are: a file may hold any of them.
    const Case cases[] = {
        {"both whole", {0, 0, 0}, {0.2, 0.2, 180}, 1, 2},
        {"second Y missing", {0, 0, 0}, {0.2, U, 180}, 0, 2},
        {"second angle missing", {0, 0, 0}, {0.2, 0.2, U}, 1, 0},
        {"none", {U, U, U}, {U, U, U}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyTwoPoints m;
        // The readings are written as raw bits, so an undefined value reaches the frame unchanged,
        // which AddPoint would have refused.
        HexBytes readings;
        for (const SReading& r : {c.first, c.second})
            readings.raw(
                MeasuredPointFrame({std::bit_cast<quint64>(r.x), std::bit_cast<quint64>(r.y), 0, 0,
                                    std::bit_cast<quint64>(r.angle)},
                                   true));
        // The measurement's frame holds the sensor part followed by the two readings.
        Reader reader(Frame(800042, HexBytes().raw(NewSensorXyFrame()).raw(readings)));
        ASSERT_TRUE(m.Serialize(reader.ar));
        EXPECT_EQ(m.GetQualityLevel(1), c.level1);
        // Quality level 4 equals level 1 in every case.
        EXPECT_EQ(m.GetQualityLevel(4), c.level1);
        EXPECT_EQ(m.GetQualityLevel(2), c.level2);
    }
}

TEST_F(BoreTwoPointsTest, ResetAndCopies)
{
    CBHMeasurementXyTwoPoints m;
    m.AddPoint(0, 0, 0, 0, 0);
    m.AddPoint(0.2, -0.2, 0, 0, 180);
    // The result is computed before copying, so the comparison below covers a computed result and
    // not only the readings.
    m.GetResult();
    CBHMeasurementXyTwoPoints copy(&m);
    CBHMeasurementXyTwoPoints assigned;
    assigned = m;
    for (auto* other : {&copy, &assigned})
    {
        EXPECT_EQ(Hex(FrameOf(*other)), Hex(FrameOf(m)));
        EXPECT_TRUE(other->GetResult() == m.GetResult());
    }
    // Reset clears both readings: the result becomes undefined again and the quality drops to 0.
    m.Reset();
    EXPECT_FALSE(m.GetResult().IsDefined());
    EXPECT_EQ(m.GetQualityLevel(1), 0);
}

TEST_F(BoreTwoPointsTest, TheDefaultAndAFilledFrame)
{
    using namespace Bits;
    const QByteArray untaken =
        MeasuredPointFrame({Undefined, Undefined, Undefined, Undefined, Undefined}, true);
    CBHMeasurementXyTwoPoints m;
    StampDrift(m);
    // A new measurement still writes both reading slots, each with all five values undefined.
    EXPECT_EQ(Hex(FrameOf(m)),
              Hex(Frame(800042, HexBytes().raw(NewSensorXyFrame()).raw(untaken).raw(untaken))));

    m.AddPoint(0.1, 0.2, 0.3, 0.25, 90);
    m.AddPoint(0.5, 1.0, 1.5, 2.0, 270);
    const QByteArray expected = Frame(
        800042,
        HexBytes()
            .raw(NewSensorXyFrame())
            .raw(MeasuredPointFrame({PointOne, PointTwo, PointThree, PointTwoFive, Ninety}, true))
            .raw(MeasuredPointFrame({Half, One, OnePointFive, Two, TwoSeventy}, true)));
    ASSERT_EQ(Hex(FrameOf(m)), Hex(expected));

    Reader reader(expected);
    CBHMeasurementXyTwoPoints read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(Hex(FrameOf(read)), Hex(expected));
    // Worked number: the half change is ((0.5 - 0.1) / 2, (0.2 - 1.0) / 2) = (0.2, -0.4); turned
    // by the first angle of 90 degrees it becomes (0.4, 0.2).
    ExpectNear(read.GetResult().GetX(), 0.4);
    ExpectNear(read.GetResult().GetY(), 0.2);
}

TEST_F(BoreTwoPointsTest, FramesCutShort)
{
    CBHMeasurementXyTwoPoints m;
    m.AddPoint(0, 0, 0, 0, 0);
    m.AddPoint(0.2, -0.2, 0, 0, 180);
    const QByteArray whole = FrameOf(m);
    const qsizetype reading = MeasuredPointFrame({0, 0, 0, 0, 0}, true).size();
    // whole is a 12 byte frame header around the sensor part and two readings, so base is the
    // length of the sensor part alone.
    const qsizetype base = whole.size() - 12 - 2 * reading;
    struct Case
    {
        const char* name;
        qsizetype keep;
        bool loads;
    };
    // One complete reading with nothing after it still loads, while a cut inside the second
    // reading or inside the sensor part fails.
    const Case cases[] = {
        {"after the first reading", base + reading, true},
        {"inside the second reading", base + reading + 20, false},
        {"inside the sensor frame", base - 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The kept body gets a new frame with its own length, so only the body is short and the
        // outer frame is consistent.
        Reader reader(Frame(800042, whole.mid(12, c.keep)));
        CBHMeasurementXyTwoPoints read;
        EXPECT_EQ(read.Serialize(reader.ar), c.loads);
    }
}
