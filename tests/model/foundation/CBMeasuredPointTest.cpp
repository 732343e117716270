/*
 * Checks CBMeasuredPoint: four readings, an angle in degrees that its setters keep in [0, 360),
 * and an enabled flag. The tests cover construction and copying, clearing, the defined check,
 * adding, subtracting and cross differences, text through the unit settings, and the archive
 * frame. The frame writes the stored fields and reads them back without normalising.
 */
#include "CBMeasuredPoint.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PointFixtures.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

// EXPECT_EQ is used throughout, so U must match exactly and angles must already be normalised.
void ExpectReadings(const CBMeasuredPoint& p, std::array<double, 4> values, double angle,
                    bool enabled)
{
    EXPECT_EQ(p.GetValue1(), values[0]);
    EXPECT_EQ(p.GetValue2(), values[1]);
    EXPECT_EQ(p.GetValue3(), values[2]);
    EXPECT_EQ(p.GetValue4(), values[3]);
    EXPECT_EQ(p.GetAngle(), angle);
    EXPECT_EQ(p.IsEnabled(), enabled);
}

TEST(CBMeasuredPoint, Construction)
{
    CBMeasuredPoint zero;
    EXPECT_EQ(zero.GetClassId(), 333000);
    ExpectReadings(zero, {0, 0, 0, 0}, 0.0, true);
    // The five-value constructor normalises -30 to 330, as SetAngle does.
    ExpectReadings(CBMeasuredPoint(1, 2, 3, 4, -30), {1, 2, 3, 4}, 330.0, true);

    CBMeasuredPoint source(1, 2, 3, 4, 10);
    source.SetEnabled(false);
    ExpectReadings(CBMeasuredPoint(&source), {1, 2, 3, 4}, 10.0, false);
    ExpectReadings(CBMeasuredPoint(source), {1, 2, 3, 4}, 10.0, false);
    // A null source gives the zero point, enabled.
    ExpectReadings(CBMeasuredPoint(static_cast<const CBMeasuredPoint*>(nullptr)), {0, 0, 0, 0}, 0.0,
                   true);
}

TEST(CBMeasuredPoint, SettersStorePlainly)
{
    CBMeasuredPoint p;
    p.SetValue1(-1.0);
    p.SetValue2(U);
    p.SetValue3(3.5);
    p.SetValue4(4.5);
    p.SetEnabled(false);
    ExpectReadings(p, {-1.0, U, 3.5, 4.5}, 0.0, false);
}

TEST(CBMeasuredPoint, AnglesAreNormalised)
{
    // Normalisation wraps by 360 in both directions and leaves U alone. -1e-20 must come out as 0,
    // not as 360, which is what -1e-20 + 360 rounds to in double; the range check below would
    // catch that.
    const struct
    {
        double set;
        double stored;
    } cases[] = {
        {-30.0, 330.0},  {725.0, 5.0},
        {360.0, 0.0},    {0.0, 0.0},
        {359.5, 359.5},  {-360.0, 0.0},
        {-720.5, 359.5}, {U, U},
        {-1e-20, 0.0},   {1e300, std::fmod(1e300, 360.0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        CBMeasuredPoint p;
        p.SetAngle(c.set);
        EXPECT_EQ(p.GetAngle(), c.stored);
        // The rule every case must keep: the angle is U or lies within [0, 360).
        EXPECT_TRUE(p.GetAngle() == U || (p.GetAngle() >= 0.0 && p.GetAngle() < 360.0));
    }
}

TEST(CBMeasuredPoint, AssignmentCopiesEverythingAndNormalises)
{
    CBMeasuredPoint source(1, 2, 3, 4, 10);
    source.SetEnabled(false);
    CBMeasuredPoint target(9, 9, 9, 9, 90);
    target = source;
    ExpectReadings(target, {1, 2, 3, 4}, 10.0, false);
}

TEST(CBMeasuredPoint, ClearResetAndUndefined)
{
    CBMeasuredPoint p(1, 2, 3, 4, 10);
    p.SetEnabled(false);
    // SetUndefined sets the readings and the angle to U but keeps the enabled flag; Clear and
    // Reset both bring back the zero point with the flag on.
    p.SetUndefined();
    ExpectReadings(p, {U, U, U, U}, U, false);
    EXPECT_FALSE(p.IsDefined(false));
    p.Clear();
    ExpectReadings(p, {0, 0, 0, 0}, 0.0, true);
    p = CBMeasuredPoint(1, 2, 3, 4, 10);
    p.SetEnabled(false);
    p.Reset();
    ExpectReadings(p, {0, 0, 0, 0}, 0.0, true);
}

TEST(CBMeasuredPoint, IsDefined)
{
    // IsDefined(true) also requires the angle; IsDefined(false) looks only at the four readings.
    CBMeasuredPoint p(1, 2, 3, 4, 0);
    EXPECT_TRUE(p.IsDefined(true));
    p.SetAngle(U);
    EXPECT_TRUE(p.IsDefined(false));
    EXPECT_FALSE(p.IsDefined(true));
    p.SetAngle(0);
    p.SetValue3(U);
    EXPECT_FALSE(p.IsDefined(false));
}

TEST(CBMeasuredPoint, SubtractingTakesTheAnglesApartAndNormalises)
{
    CBMeasuredPoint p(1, 2, 3, 4, 10);
    // Readings subtract one by one, and U on either side stays U. Angles subtract too, so 10 - 20
    // = -10 becomes 350, and an undefined angle stays U.
    p -= CBMeasuredPoint(0.5, U, 1, 1, 20);
    ExpectReadings(p, {0.5, U, 2, 3}, 350.0, true);
    p -= CBMeasuredPoint(0, 0, 0, 0, 0);
    EXPECT_EQ(p.GetValue2(), U) << "stays undefined";
    CBMeasuredPoint noAngle(1, 1, 1, 1, U);
    noAngle -= CBMeasuredPoint(0, 0, 0, 0, 20);
    EXPECT_EQ(noAngle.GetAngle(), U);
}

TEST(CBMeasuredPoint, AddingKeepsUndefinedReadingsUndefined)
{
    CBMeasuredPoint p(1, U, 3, 4, 10);
    // Readings add with U kept, but the angle, unlike in subtraction, stays at this point's 10.
    p += CBMeasuredPoint(0.5, 1, U, 1, 20);
    ExpectReadings(p, {1.5, U, U, 5}, 10.0, true);
}

TEST(CBMeasuredPoint, GetDifference)
{
    // Differences cross the readings. Index 0 is value1 - value3 = 0.75 and index 1 its negative;
    // index 2 is value2 - value4 = 0.3 and index 3 its negative. Any other index, or an undefined
    // reading involved, gives U.
    const CBMeasuredPoint p(1.0, 0.5, 0.25, 0.2, 0);
    EXPECT_DOUBLE_EQ(p.GetDifference(0), 0.75);
    EXPECT_DOUBLE_EQ(p.GetDifference(1), -0.75);
    EXPECT_DOUBLE_EQ(p.GetDifference(2), 0.3);
    EXPECT_DOUBLE_EQ(p.GetDifference(3), -0.3);
    for (const int outside : {-1, 4, 100})
        EXPECT_EQ(p.GetDifference(outside), U) << outside;
    const CBMeasuredPoint open(1.0, 0.5, 0.25, U, 0);
    EXPECT_EQ(open.GetDifference(2), U);
    EXPECT_EQ(open.GetDifference(3), U);
    EXPECT_DOUBLE_EQ(open.GetDifference(0), 0.75);
}

using CBMeasuredPointText = UnitSettingsTest;

TEST_F(CBMeasuredPointText, ReadingsAreFineLengthsOfTheUnitSystem)
{
    // The flag negates the text, so -0.25 shows as 0.25, and U shows as ---. Metric readings take
    // two decimals.
    const CBMeasuredPoint p(0.5, -0.25, U, 0.0, 0);
    EXPECT_EQ(p.GetValue1Text(), QStringLiteral("0.50")) << "no settings model: metric";
    EXPECT_EQ(p.GetValue2Text(true), QStringLiteral("0.25"));
    EXPECT_EQ(p.GetValue2Text(false), QStringLiteral("-0.25"));
    EXPECT_EQ(p.GetValue3Text(), QStringLiteral("---"));
    EXPECT_EQ(p.GetValue4Text(true), QStringLiteral("0.00")) << "a negated zero has no sign";
    // Difference 2 is value2 - value4 = -0.25, while difference 0 involves the undefined value3.
    EXPECT_EQ(p.GetDifferenceText(2, false), QStringLiteral("-0.25"));
    EXPECT_EQ(p.GetDifferenceText(0, false), QStringLiteral("---"));
    EXPECT_EQ(p.GetDifferenceText(7, false), QStringLiteral("---"));

    // Systems 2 and 3 both show mils with one decimal: 0.5 mm becomes 19.7, and the negated
    // difference 3, value4 - value2 = 0.25, becomes -9.8.
    for (const int system : {2, 3})
    {
        SCOPED_TRACE(system);
        UseUnits(system);
        EXPECT_EQ(p.GetValue2Text(true), QStringLiteral("9.8")) << "0.25 mm in mils";
        EXPECT_EQ(p.GetValue1Text(), QStringLiteral("19.7"));
        EXPECT_EQ(p.GetValue3Text(), QStringLiteral("---"));
        EXPECT_EQ(p.GetDifferenceText(3, true), QStringLiteral("-9.8"));
    }
    UseUnits(1);
    EXPECT_EQ(p.GetValue4Text(false), QStringLiteral("0.00"));
}

TEST_F(CBMeasuredPointText, AngleInTheSettingsAngleUnit)
{
    CBMeasuredPoint p(0, 0, 0, 0, 90);
    // Unlike the readings, the angle has no fallback: without a settings model it shows ---.
    EXPECT_EQ(p.GetAngleText(), QStringLiteral("---")) << "no settings model";
    const struct
    {
        int unit;
        const char* text;
    } cases[] = {
        {6, "90.0"},
        {12, "1.57"},
        {8, "1570.8"},
        {7, "324000.0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unit);
        // Only the angle unit code varies; each code brings its own scale and number of decimals.
        UseUnits(1, 4, c.unit);
        EXPECT_EQ(p.GetAngleText(), QLatin1String(c.text));
    }
    p.SetAngle(U);
    EXPECT_EQ(p.GetAngleText(), QStringLiteral("---"));
}

QByteArray PointBytes(CBMeasuredPoint& p)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(p.Serialize(ar)); });
}

TEST(CBMeasuredPointFrame, WrittenBytes)
{
    CBMeasuredPoint zero;
    const QByteArray zeroBytes = PointBytes(zero);
    // The zero point's frame is 53 bytes, and MeasuredPointFrame must match it field for field.
    EXPECT_EQ(zeroBytes.size(), 53);
    EXPECT_EQ(Hex(zeroBytes), Hex(MeasuredPointFrame({0, 0, 0, 0, 0}, true)));

    // The angle is normalised at construction, so -30 is written with the bits of 330.
    CBMeasuredPoint p(0.5, 1.0, U, 2.0, -30.0);
    p.SetEnabled(false);
    EXPECT_EQ(Hex(PointBytes(p)),
              Hex(MeasuredPointFrame(
                  {Bits::Half, Bits::One, Bits::Undefined, Bits::Two, Bits::ThreeThirty}, false)));
}

TEST(CBMeasuredPointFrame, ReadsHandBuiltBytesAsStored)
{
    // An angle of 725 as a file may hold it: reading does not normalise.
    const QByteArray bytes = MeasuredPointFrame(
        {Bits::Half, Bits::Undefined, Bits::Two, Bits::Three, 0x4086A80000000000ull}, false);
    Reader r(bytes);
    CBMeasuredPoint p;
    EXPECT_TRUE(p.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    ExpectReadings(p, {0.5, U, 2.0, 3.0}, 725.0, false);
    // Writing the point back yields the input bytes, so no field changes on the way through.
    EXPECT_EQ(Hex(PointBytes(p)), Hex(bytes));
}

TEST(CBMeasuredPointFrame, FieldsMissingAtTheFrameEndReadAsArchiveDefaults)
{
    // The frame holds only two readings. The rest read as 0 and the flag as false, overwriting the
    // constructor's 9s, its 90 and its enabled state.
    Reader r(Frame(333000, HexBytes().be64(Bits::Half).be64(Bits::One)));
    CBMeasuredPoint p(9, 9, 9, 9, 90);
    EXPECT_TRUE(p.Serialize(r.ar));
    ExpectReadings(p, {0.5, 1.0, 0.0, 0.0}, 0.0, false);
}

TEST(CBMeasuredPointFrame, AnotherClassIsAReadError)
{
    Reader r(Frame(332000, HexBytes().be64(Bits::Half)));
    CBMeasuredPoint p;
    // A frame with another class id fails with ArchiveWrongClassId on the archive and leaves a
    // FileIo entry first in the translator.
    EXPECT_FALSE(p.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
}
}
