/*
 * Checks the orthodox turbine measurement, which files each reading by its angle into one of four
 * positions (0, 90, 180 and 270 degrees) and derives X, Y, a check sum and a quality level from
 * the Ys held there. Take feeds readings in through AddPoint. StoredYs reads the four Ys back out
 * of the serialized frame, so the tests judge the slots by the bytes written rather than by
 * getters. The tests cover slotting and refusal, worked results, check sum texts, removal, reset
 * and copies, the default and filled frames, and frames cut short on load.
 */
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "PointFixtures.h"
#include "Undefined.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <optional>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;
// Y of the readings at 0, 90, 180 and 270 degrees; U where none is taken.
using Ys = std::array<double, 4>;

using BoreTurbineTest = XyKindTest;

// Adds one reading per defined entry at 90 * index degrees, with reading one 0.5 and readings
// three and four zero. U entries are skipped, so a test can build any subset of positions. An
// ASSERT_NE failing here ends only this helper, not the calling test.
void Take(CBHMeasurementXyOrthodoxTurbine& m, const Ys& ys)
{
    for (int i = 0; i < 4; ++i)
    {
        if (ys[i] != U)
        {
            ASSERT_NE(m.AddPoint(0.5, ys[i], 0.0, 0.0, 90.0 * i), nullptr);
        }
    }
}

// Y of the stored readings by position, read off the end of the frame,
// where the readings stand in the order 90, 180, 270, 0.
Ys StoredYs(CBHMeasurementXyOrthodoxTurbine& m)
{
    const QByteArray bytes = FrameOf(m);
    // Only the length of one reading frame is used, to step back from the end of the whole frame.
    const qsizetype readingBytes = MeasuredPointFrame({0, 0, 0, 0, 0}, true).size();
    Ys ys{};
    for (int slot = 0; slot < 4; ++slot)
    {
        // The reading frames close the whole frame, so slot k starts (4 - k) reading frames before
        // its end; skipping 12 + 8 bytes into the slot lands on reading two, the Y.
        const qsizetype at = bytes.size() - (4 - slot) * readingBytes + 12 + 8;
        quint64 bits = 0;
        // Bytes are taken most significant first, so the double is stored big-endian; bit_cast
        // reinterprets the 64 bits without conversion.
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | quint8(bytes[at + i]);
        // Slot 0 holds 90 degrees, so slot k maps to position (k + 1) % 4; slot 3, the last, is
        // position 0.
        ys[(slot + 1) % 4] = std::bit_cast<double>(bits);
    }
    return ys;
}
} // namespace

TEST_F(BoreTurbineTest, ANewTurbineMeasurement)
{
    CBHMeasurementXyOrthodoxTurbine m;
    EXPECT_EQ(m.GetClassId(), 800043);
    EXPECT_EQ(m.GetKind(), 5);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.CanExtend());
    EXPECT_EQ(m.GetValidPointCount(), 0);
    EXPECT_EQ(m.GetCoveredAngle(), 0.0);
    // With no readings the check sum shows "---" and all four stored Ys read U.
    EXPECT_EQ(m.GetCheckSumText(), "---");
    EXPECT_FALSE(m.GetResult().IsDefined());
    EXPECT_EQ(StoredYs(m), (Ys{U, U, U, U}));
}

TEST_F(BoreTurbineTest, TheAngleChoosesThePosition)
{
    struct Case
    {
        double angle;
        std::optional<int> position; // index of 0, 90, 180, 270; none when refused
    };
    // Each pair straddles an edge of a position's window: 93.9 goes to 90 but 94.0 does not, and
    // 87.0 does but 86.9 does not. Around 0, both 357.5 and 363.9 land at position 0, while -4.0
    // and 364.0 fall out.
    const Case cases[] = {
        {93.9, 1},
        {94.0, std::nullopt},
        {87.0, 1},
        {86.9, std::nullopt},
        {357.5, 0},
        {-4.0, std::nullopt},
        {-3.5, 0},
        {3.99, 0},
        {4.0, std::nullopt},
        {180.0, 2},
        {273.99, 3},
        {363.9, 0},
        {364.0, std::nullopt},
        // Beyond a turn no angle belongs to a position: not position 0.
        {450.0, std::nullopt},
        {-364.0, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CBHMeasurementXyOrthodoxTurbine m;
        // The spy is attached before AddPoint, so its count shows that an accepted reading emits
        // exactly one signalModified and a refused one emits none.
        QSignalSpy modified(&m, &CBObject::signalModified);
        CBMeasuredPoint* reading = m.AddPoint(0.5, 0.25, 0.0, 0.0, c.angle);
        Ys expected{U, U, U, U};
        if (c.position)
        {
            expected[*c.position] = 0.25;
            ASSERT_NE(reading, nullptr);
            EXPECT_TRUE(reading->IsEnabled());
            EXPECT_EQ(modified.count(), 1);
        }
        else
        {
            EXPECT_EQ(reading, nullptr);
            EXPECT_EQ(modified.count(), 0);
        }
        EXPECT_EQ(StoredYs(m), expected);
    }
}

TEST_F(BoreTurbineTest, OnlyReadingOneTwoAndTheAngleMustBeDefined)
{
    CBHMeasurementXyOrthodoxTurbine m;
    // A U in reading one, reading two or the angle makes AddPoint return null.
    EXPECT_EQ(m.AddPoint(U, 0.1, 0.0, 0.0, 0.0), nullptr);
    EXPECT_EQ(m.AddPoint(0.1, U, 0.0, 0.0, 0.0), nullptr);
    EXPECT_EQ(m.AddPoint(0.1, 0.1, 0.0, 0.0, U), nullptr);
    // U in readings three and four does not refuse the reading; it counts as one valid point.
    EXPECT_NE(m.AddPoint(0.1, 0.1, U, U, 0.0), nullptr);
    EXPECT_EQ(m.GetValidPointCount(), 1);
}

TEST_F(BoreTurbineTest, WorkedNumbers)
{
    struct Case
    {
        const char* name;
        Ys ys;
        double x, y;
        int valid;
        double covered;
        int level;
    };
    // The expected numbers fit X = (r90 - r270) / 2 and Y = (r0 - r180) / 2, with one missing
    // reading closed by r0 + r180 = r90 + r270. For "no r0", r0 = 0.1 + 0.3 - 0.0 = 0.4, so Y =
    // 0.2. For "no r90", r90 = 0.2 + 0.0 - 0.3 = -0.1, so X = -0.2. With only two readings, only
    // an opposite pair's axis is defined and the level falls to 0.
    const Case cases[] = {
        {"no r180", {0.2, 0.1, U, 0.3}, -0.1, 0.0, 3, 180.0, 1},
        {"all four", {0.2, 0.1, 0.0, 0.3}, -0.1, 0.1, 4, 270.0, 1},
        {"no r0", {U, 0.1, 0.0, 0.3}, -0.1, 0.2, 3, 180.0, 1},
        {"no r270", {0.2, 0.1, 0.0, U}, 0.0, 0.1, 3, 180.0, 1},
        {"no r90", {0.2, U, 0.0, 0.3}, -0.2, 0.1, 3, 180.0, 1},
        {"0 and 180", {0.2, U, 0.0, U}, U, 0.1, 2, 180.0, 0},
        {"90 and 270", {U, 0.1, U, 0.3}, -0.1, U, 2, 180.0, 0},
        {"0 and 90", {0.2, 0.1, U, U}, U, U, 2, 90.0, 0},
        {"one", {U, U, 0.4, U}, U, U, 1, 0.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyOrthodoxTurbine m;
        Take(m, c.ys);
        const CBHResultXy& result = m.GetResult();
        ExpectNear(result.GetX(), c.x);
        ExpectNear(result.GetY(), c.y);
        EXPECT_EQ(result.GetDeviation(), U);
        EXPECT_EQ(m.GetValidPointCount(), c.valid);
        // The covered angle is expected to be 270 for four readings, 180 for three, the gap
        // between the two for a pair, and 0 for one.
        EXPECT_EQ(m.GetCoveredAngle(), c.covered);
        for (const int criterion : {1, 2, 15})
            EXPECT_EQ(m.GetQualityLevel(criterion), c.level);
    }
}

TEST_F(BoreTurbineTest, TheCheckSum)
{
    struct Case
    {
        int unitSystem;
        Ys ys;
        const char* text;
    };
    // For all four readings the text is r0 + r180 - r90 - r270 = 0.2 + 0.0 - 0.1 - 0.3 = -0.20;
    // with r180 missing it is "---". In mils, -0.2 / 0.0254 = -7.87, shown as -7.9 for unit
    // systems 2 and 3.
    const Case cases[] = {
        {1, {0.2, 0.1, 0.0, 0.3}, "-0.20"},
        {1, {0.2, 0.1, U, 0.3}, "---"},
        // -0.2 mm in mils, with one decimal.
        {2, {0.2, 0.1, 0.0, 0.3}, "-7.9"},
        {3, {0.2, 0.1, 0.0, 0.3}, "-7.9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unitSystem);
        // The unit system is set before the measurement is built.
        settings.Model().SetUnitSystem(c.unitSystem);
        CBHMeasurementXyOrthodoxTurbine m;
        Take(m, c.ys);
        EXPECT_EQ(m.GetCheckSumText(), c.text);
    }
}

TEST_F(BoreTurbineTest, RemovingAReading)
{
    CBHMeasurementXyOrthodoxTurbine m;
    Take(m, {0.2, 0.1, 0.0, 0.3});
    // The second reading at 180 degrees is accepted. Removing it leaves position 180 U rather than
    // the 0.0 Take stored there, so the position holds just one reading.
    CBMeasuredPoint* at180 = m.AddPoint(0.5, 0.0, 0.0, 0.0, 180.0);
    CBMeasuredPoint foreign;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // A point the measurement does not hold, and null, are both refused without a signal.
    EXPECT_FALSE(m.RemovePoint(&foreign));
    EXPECT_FALSE(m.RemovePoint(nullptr));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(m.RemovePoint(at180));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(StoredYs(m), (Ys{0.2, 0.1, U, 0.3}));
    EXPECT_EQ(m.GetValidPointCount(), 3);
}

TEST_F(BoreTurbineTest, ResetAndCopies)
{
    CBHMeasurementXyOrthodoxTurbine m;
    Take(m, {0.2, 0.1, 0.0, 0.3});
    // Copy construction takes a pointer to the source, and assignment uses operator=; both carry
    // all four Ys.
    CBHMeasurementXyOrthodoxTurbine copy(&m);
    CBHMeasurementXyOrthodoxTurbine assigned;
    assigned = m;
    for (auto* other : {&copy, &assigned})
        EXPECT_EQ(StoredYs(*other), (Ys{0.2, 0.1, 0.0, 0.3}));
    m.Reset();
    EXPECT_EQ(StoredYs(m), (Ys{U, U, U, U}));
    EXPECT_FALSE(m.GetResult().IsDefined());
}

TEST_F(BoreTurbineTest, TheDefaultFrame)
{
    CBHMeasurementXyOrthodoxTurbine m;
    StampDrift(m);
    const QByteArray bytes = FrameOf(m);
    HexBytes readings;
    // Four reading frames with every value undefined and the enabled flag true follow the new
    // sensor XY frame under class 800043.
    for (int i = 0; i < 4; ++i)
        readings.raw(MeasuredPointFrame(
            {Bits::Undefined, Bits::Undefined, Bits::Undefined, Bits::Undefined, Bits::Undefined},
            true));
    EXPECT_EQ(Hex(bytes), Hex(Frame(800043, HexBytes().raw(NewSensorXyFrame()).raw(readings))));
}

TEST_F(BoreTurbineTest, AFilledFrameKeepsPositionZeroLast)
{
    CBHMeasurementXyOrthodoxTurbine m;
    StampDrift(m);
    // 1.5 degrees falls in position 0's window, and the angle is written as given.
    ASSERT_NE(m.AddPoint(0.1, 0.2, 0.3, 0.25, 1.5), nullptr);
    ASSERT_NE(m.AddPoint(0.5, 1.0, 1.5, 2.0, 90.0), nullptr);
    ASSERT_NE(m.AddPoint(0.3, 0.1, 4.0, 3.0, 180.0), nullptr);
    ASSERT_NE(m.AddPoint(1.0, 0.5, 0.25, 0.1, 270.0), nullptr);
    using namespace Bits;
    // Frame order is 90, 180, 270, then position 0 last.
    const QByteArray readings =
        HexBytes()
            .raw(MeasuredPointFrame({Half, One, OnePointFive, Two, Ninety}, true))
            .raw(MeasuredPointFrame({PointThree, PointOne, Four, Three, 0x4066800000000000ull},
                                    true))
            .raw(MeasuredPointFrame({One, Half, PointTwoFive, PointOne, TwoSeventy}, true))
            .raw(MeasuredPointFrame({PointOne, PointTwo, PointThree, PointTwoFive, OnePointFive},
                                    true));
    const QByteArray expected = Frame(800043, HexBytes().raw(NewSensorXyFrame()).raw(readings));
    ASSERT_EQ(Hex(FrameOf(m)), Hex(expected));

    // Reading the expected bytes must consume them all, restore the Ys by position, and write the
    // same bytes again.
    Reader reader(expected);
    CBHMeasurementXyOrthodoxTurbine read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    // Position 0 holds 0.2 from the 1.5-degree reading, 90 holds 1.0, 180 holds 0.1 and 270 holds
    // 0.5.
    EXPECT_EQ(StoredYs(read), (Ys{0.2, 1.0, 0.1, 0.5}));
    EXPECT_EQ(Hex(FrameOf(read)), Hex(expected));
}

TEST_F(BoreTurbineTest, FramesCutShort)
{
    CBHMeasurementXyOrthodoxTurbine m;
    Take(m, {0.2, 0.1, 0.0, 0.3});
    const QByteArray whole = FrameOf(m);
    const qsizetype reading = MeasuredPointFrame({0, 0, 0, 0, 0}, true).size();
    // base is the length between the 12-byte head and the four reading frames, so base + k *
    // reading ends exactly after k readings.
    const qsizetype base = whole.size() - 12 - 4 * reading;
    struct Case
    {
        const char* name;
        qsizetype keep;
        bool loads;
        int valid;
    };
    // A reading frame that is not there reads as zeros at angle 0, disabled.
    const Case cases[] = {
        {"after three readings", base + 3 * reading, true, 4},
        {"after the sensor frame", base, true, 4},
        {"inside a reading", base + reading / 2, false, 0},
        {"inside the sensor frame", base / 2, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // mid(12, keep) skips the written head and keeps the first keep bytes of the body, which
        // Frame rewraps under class 800043.
        Reader reader(Frame(800043, whole.mid(12, c.keep)));
        CBHMeasurementXyOrthodoxTurbine read;
        // Cuts on a reading boundary load, while cuts inside a reading or inside the sensor frame
        // make Serialize return false.
        ASSERT_EQ(read.Serialize(reader.ar), c.loads);
        if (c.loads)
        {
            EXPECT_EQ(read.GetValidPointCount(), c.valid);
        }
    }
}
