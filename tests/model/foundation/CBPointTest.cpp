/*
 * Exercises CBPoint, a point that holds either Cartesian x/y values or polar angle/radius values
 * and converts between the two forms when a value of the other form is read or set. The helpers
 * below build points in each form. The tests then check the conversions, how undefined values
 * spread, display-unit scaling, the arithmetic operators, change reporting through OnChanged,
 * copying and comparison, value types and the archive format. The UnitSettingsTest fixture
 * provides UseUnits and UseShippedEnglish, which set the units and message texts that the setters
 * and Validate use.
 */
#include "CBPoint.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "MessageIds.h"
#include "PointFixtures.h"
#include "TestSupport.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <gtest/gtest.h>

namespace
{
// Shorthand for the undefined mark, used as a coordinate, a radius and a divisor below.
constexpr double U = UNDEFINED_DOUBLE;
// Empty display text, passed to setters that take a text alongside the value.
const QString noText(QLatin1String(""));

// Counts the change reports of a point.
class CountingPoint : public CBPoint
{
public:
    using CBPoint::CBPoint;
    // Each OnChanged call is one change report; tests compare this counter after every step.
    void OnChanged() override { ++changes; }
    int changes = 0;
};

// SetXY stores millimetres as given, so these points do not depend on the fixture's units.
CBPoint Cartesian(double x, double y)
{
    CBPoint p;
    p.SetXY(x, y);
    return p;
}

// Switching to polar before setting the values keeps both setters in the polar form; the angle is
// set before the radius and both texts stay empty.
CBPoint Polar(double angle, double radius)
{
    CBPoint p;
    p.SetCartesian(false);
    p.SetAngle(angle, noText);
    p.SetRadius(radius, noText);
    return p;
}

using CBPointTest = UnitSettingsTest;

// A default point is Cartesian, and both coordinates are undefined and carry value type 1.
TEST_F(CBPointTest, ANewPointIsCartesianAndUndefined)
{
    CBPoint p;
    EXPECT_EQ(p.GetClassId(), 315000);
    EXPECT_TRUE(p.IsCartesian());
    EXPECT_FALSE(p.GetX().IsDefined());
    EXPECT_FALSE(p.GetY().IsDefined());
    EXPECT_EQ(p.GetX().GetValueType(), 1);
    EXPECT_EQ(p.GetY().GetValueType(), 1);
}

// The limits are -1000000 and 1000000 inclusive: 1000000.5 fails, and the message names both ends.
// The texts must be loaded first for the message to match.
TEST_F(CBPointTest, LengthsAreCheckedAgainstTheLengthLimits)
{
    ASSERT_TRUE(UseShippedEnglish());
    CBPoint p;
    QString message;
    EXPECT_TRUE(p.GetX().Validate(&message, -1000000.0));
    EXPECT_TRUE(p.GetY().Validate(&message, 1000000.0));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(p.GetX().Validate(&message, 1000000.5));
    EXPECT_EQ(message, QStringLiteral("The value must lie between -1000000 and 1000000."));
}

// Reading x converts the point: angle 90 and radius 2 give x ≈ 0 (cos 90° is not exactly zero in
// floating point, hence the tolerance) and y = 2, and the point stays Cartesian afterwards.
TEST_F(CBPointTest, PolarToCartesian)
{
    CBPoint p = Polar(90.0, 2.0);
    EXPECT_FALSE(p.IsCartesian());
    EXPECT_NEAR(p.GetX().GetValue(), 0.0, 1e-12);
    EXPECT_TRUE(p.IsCartesian());
    EXPECT_DOUBLE_EQ(p.GetY().GetValue(), 2.0);
}

TEST_F(CBPointTest, CartesianToPolar)
{
    const struct
    {
        double x;
        double y;
        double angle;
        double radius;
    } cases[] = {
        {-1.0, 0.0, 180.0, 1.0},
        {0.0, -1.0, -90.0, 1.0},
        {3.0, 4.0, 53.13010235415598, 5.0},
        {1.0, 1.0, 45.0, 1.4142135623730951},
    };
    // Reading the angle first converts the point to polar, and the radius is then read from the
    // converted values. For example, (3, 4) gives about 53.13° and radius 5. (0, -1) gives -90
    // rather than 270, so converted angles can be negative.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        CBPoint p = Cartesian(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.GetAngle().GetValue(), c.angle);
        EXPECT_FALSE(p.IsCartesian());
        EXPECT_DOUBLE_EQ(p.GetRadius().GetValue(), c.radius);
    }
}

// One undefined coordinate makes both polar values undefined, and an undefined radius makes both x
// and y undefined.
TEST_F(CBPointTest, AnUndefinedValueMakesTheOtherFormUndefined)
{
    CBPoint p = Cartesian(U, 2.0);
    p.SetCartesian(false);
    EXPECT_FALSE(p.GetAngle().IsDefined());
    EXPECT_FALSE(p.GetRadius().IsDefined());

    CBPoint q = Polar(30.0, U);
    EXPECT_FALSE(q.GetX().IsDefined());
    EXPECT_FALSE(q.GetY().IsDefined());
}

// Setting the angle after the radius must keep the radius, and the angle stores the given text.
TEST_F(CBPointTest, APolarPointIsBuiltValueByValue)
{
    CBPoint p;
    p.SetCartesian(false);
    p.SetRadius(2.0, noText);
    p.SetAngle(30.0, QStringLiteral("30"));
    EXPECT_EQ(p.GetRadius().GetValue(), 2.0) << "setting the angle keeps the radius";
    EXPECT_EQ(p.GetAngle().GetValue(), 30.0);
    EXPECT_EQ(p.GetAngle().GetText(), QStringLiteral("30"));
}

TEST_F(CBPointTest, SettersTakeDisplayValues)
{
    UseUnits(2);
    CBPoint p;
    p.SetX(1.0, QStringLiteral("1"));
    p.SetY(2.0, noText);
    EXPECT_DOUBLE_EQ(p.GetX().GetValue(), 25.4);
    EXPECT_DOUBLE_EQ(p.GetY().GetValue(), 50.8);
    EXPECT_EQ(p.GetX().GetText(), QStringLiteral("1"));

    // SetValues scales both coordinates the same way: 3 becomes 76.2 and 4 becomes 101.6.
    p.SetValues(3.0, 4.0, noText, noText);
    EXPECT_DOUBLE_EQ(p.GetX().GetValue(), 76.2);
    EXPECT_DOUBLE_EQ(p.GetY().GetValue(), 101.6);

    p.SetXY(3.0, 4.0);
    EXPECT_EQ(p.GetX().GetValue(), 3.0) << "SetXY takes mm";
    EXPECT_EQ(p.GetY().GetValue(), 4.0);

    // SetXY on a polar point switches it back to Cartesian before it stores the values.
    CBPoint polar = Polar(10.0, 1.0);
    polar.SetXY(5.0, 6.0);
    EXPECT_TRUE(polar.IsCartesian());
    EXPECT_EQ(polar.GetX().GetValue(), 5.0);
}

// SetX converts the polar point first, so y keeps the value 2 that comes from angle 90 and radius
// 2.
TEST_F(CBPointTest, SetXConvertsAPolarPointFirst)
{
    CBPoint p = Polar(90.0, 2.0);
    p.SetX(1.0, noText);
    EXPECT_TRUE(p.IsCartesian());
    EXPECT_EQ(p.GetX().GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(p.GetY().GetValue(), 2.0);
}

// The count rises once for each setter, each conversion that a getter triggers and each compound
// operator. It does not rise for a getter that needs no conversion or for SetCartesian with the
// current form.
TEST_F(CBPointTest, EveryChangeEndsWithOnChanged)
{
    CountingPoint p;
    p.GetX();
    EXPECT_EQ(p.changes, 0) << "no conversion, no change";
    p.SetX(1.0, noText);
    EXPECT_EQ(p.changes, 1);
    // GetAngle converts the Cartesian point to polar, and that conversion counts as a change.
    p.GetAngle();
    EXPECT_EQ(p.changes, 2);
    p.GetRadius();
    EXPECT_EQ(p.changes, 2) << "reading a polar value of a polar point is no change";
    p.SetRadius(2.0, noText);
    EXPECT_EQ(p.changes, 3);
    p.ToPolar();
    EXPECT_EQ(p.changes, 4) << "ToPolar itself always reports";
    // GetX converts back to Cartesian, which is another report.
    p.GetX();
    EXPECT_EQ(p.changes, 5);
    p.SetCartesian(true);
    EXPECT_EQ(p.changes, 5) << "no change of form";
    // The four operators add one report each, taking the count from 5 to 9, even where an operand
    // is polar.
    p *= 2;
    p /= 2.0;
    p += Cartesian(1.0, 1.0);
    p -= Polar(0.0, 1.0);
    EXPECT_EQ(p.changes, 9);
}

TEST_F(CBPointTest, Dividing)
{
    CBPoint p = Cartesian(4.0, 6.0);
    p /= 2.0;
    EXPECT_EQ(p.GetX().GetValue(), 2.0);
    EXPECT_EQ(p.GetY().GetValue(), 3.0);
    // Dividing by zero or by the undefined mark makes both coordinates undefined.
    for (const double divisor : {0.0, U})
    {
        SCOPED_TRACE(divisor);
        CBPoint q = Cartesian(4.0, 6.0);
        q /= divisor;
        EXPECT_FALSE(q.GetX().IsDefined());
        EXPECT_FALSE(q.GetY().IsDefined());
    }
    // A polar point divides only its radius (2 / 2 = 1); the angle 90 stays.
    CBPoint polar = Polar(90.0, 2.0);
    polar /= 2.0;
    EXPECT_EQ(polar.GetAngle().GetValue(), 90.0);
    EXPECT_EQ(polar.GetRadius().GetValue(), 1.0);

    CBPoint open = Cartesian(U, 6.0);
    open /= 2.0;
    EXPECT_FALSE(open.GetX().IsDefined()) << "the mark is not divided";
    EXPECT_EQ(open.GetY().GetValue(), 3.0);
}

TEST_F(CBPointTest, Multiplying)
{
    // An undefined coordinate stays undefined under multiplication, and a polar point scales only
    // its radius (2 × 3 = 6).
    CBPoint p = Cartesian(1.5, U);
    p *= 2;
    EXPECT_EQ(p.GetX().GetValue(), 3.0);
    EXPECT_FALSE(p.GetY().IsDefined());
    CBPoint polar = Polar(30.0, 2.0);
    polar *= 3;
    EXPECT_EQ(polar.GetAngle().GetValue(), 30.0);
    EXPECT_EQ(polar.GetRadius().GetValue(), 6.0);
}

TEST_F(CBPointTest, AddingAndSubtractingNeedTwoCartesianPoints)
{
    // Addition and subtraction work coordinate by coordinate, and an undefined coordinate in
    // either operand leaves that result coordinate undefined.
    CBPoint p = Cartesian(1.0, 2.0);
    p += Cartesian(3.0, U);
    EXPECT_EQ(p.GetX().GetValue(), 4.0);
    EXPECT_FALSE(p.GetY().IsDefined());
    p -= Cartesian(1.0, 1.0);
    EXPECT_EQ(p.GetX().GetValue(), 3.0);
    EXPECT_FALSE(p.GetY().IsDefined());

    // If either point is polar, the operator leaves the left point unchanged, including its form.
    CBPoint q = Cartesian(1.0, 2.0);
    const CBPoint before(q);
    q += Polar(0.0, 5.0);
    EXPECT_TRUE(q == before);
    q -= Polar(0.0, 5.0);
    EXPECT_TRUE(q == before);
    CBPoint polar = Polar(10.0, 1.0);
    polar += Cartesian(1.0, 1.0);
    EXPECT_FALSE(polar.IsCartesian());
    EXPECT_EQ(polar.GetRadius().GetValue(), 1.0);
}

TEST_F(CBPointTest, CopiesAndComparison)
{
    const CBPoint polar = Polar(10.0, 1.0);
    CBPoint copy(polar);
    EXPECT_TRUE(copy == polar);
    EXPECT_FALSE(copy != polar);
    CBPoint fromPointer(&polar);
    EXPECT_TRUE(fromPointer == polar);
    // Constructing from a null pointer gives a point equal to a default point.
    EXPECT_TRUE(CBPoint(static_cast<const CBPoint*>(nullptr)) == CBPoint());

    CBPoint assigned = Cartesian(1.0, 2.0);
    EXPECT_TRUE(assigned != polar);
    // Assignment copies the form as well as the values.
    assigned = polar;
    EXPECT_TRUE(assigned == polar);
    EXPECT_FALSE(assigned.IsCartesian());

    CBPoint other = Cartesian(1.0, 2.0);
    EXPECT_TRUE(other != Cartesian(1.0, 3.0));
    EXPECT_FALSE(other == Cartesian(1.0, 3.0));
}

TEST_F(CBPointTest, UpdateValueTypes)
{
    // Switching the types to polar counts as a change only when the point was Cartesian. The first
    // call, with true, reports nothing.
    CountingPoint p;
    p.UpdateValueTypes(true, false);
    EXPECT_EQ(p.changes, 0) << "already cartesian";
    p.UpdateValueTypes(false, false);
    EXPECT_EQ(p.changes, 1);
    // The accessors convert; the types stay as set.
    CBValue& first = p.GetAngle();
    EXPECT_EQ(first.GetValueType(), 3);
    EXPECT_EQ(p.GetRadius().GetValueType(), 1);
    QString message;
    // Type 3 accepts angles from 0 up to, but not including, 360.
    EXPECT_TRUE(first.Validate(&message, 0.0));
    EXPECT_TRUE(first.Validate(&message, 359.9));
    EXPECT_FALSE(first.Validate(&message, 360.0)) << "the upper end is excluded";
    EXPECT_FALSE(first.Validate(&message, -0.1));

    // While the form stays polar, the first value keeps type 3. Switching to Cartesian resets it
    // to type 1, whose range accepts -5.
    p.UpdateValueTypes(false, true);
    EXPECT_EQ(first.GetValueType(), 3);
    p.UpdateValueTypes(true, true);
    EXPECT_EQ(first.GetValueType(), 1);
    EXPECT_TRUE(first.Validate(&message, -5.0));
}

// Builds the expected bytes: a frame with class id 315000 holding a one-byte form flag (1 for
// Cartesian), followed by the two value frames as given.
QByteArray PointFrame(bool cartesian, const QByteArray& first, const QByteArray& second)
{
    return Frame(315000, HexBytes().u8(cartesian ? 1 : 0).raw(first).raw(second));
}

TEST_F(CBPointTest, WrittenBytes)
{
    CBPoint empty;
    const QByteArray emptyBytes = Written([&](CBArchive& ar) { EXPECT_TRUE(empty.Write(ar)); });
    // An empty point writes 65 bytes: the frame, the flag and two undefined value frames.
    EXPECT_EQ(emptyBytes.size(), 65);
    EXPECT_EQ(Hex(emptyBytes), Hex(PointFrame(true, ValueFrame(nullptr, 13, Bits::Undefined),
                                              ValueFrame(nullptr, 13, Bits::Undefined))));

    // The point is switched to polar with y undefined, so both polar values are written undefined,
    // with the text --- in place of the stored "1".
    UseUnits(2);
    CBPoint typed;
    typed.SetX(1.0, QStringLiteral("1"));
    typed.SetY(U, noText);
    typed.SetCartesian(false);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(typed.Write(ar)); })),
              Hex(PointFrame(false, ValueFrame(u"---", 16, Bits::Undefined),
                             ValueFrame(u"---", 13, Bits::Undefined))))
        << "an undefined y made the polar form undefined";

    // SetXY leaves the texts empty, so both value frames carry empty text.
    CBPoint set = Cartesian(1.0, 2.0);
    EXPECT_EQ(
        Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(set.Write(ar)); })),
        Hex(PointFrame(true, ValueFrame(u"", 13, Bits::One), ValueFrame(u"", 13, Bits::Two))));
}

// Reading sets the form and the values without calling OnChanged, and writing the point again
// gives back the same bytes. Only the later GetX converts angle 90 and radius 2 to (≈0, 2).
TEST_F(CBPointTest, ReadsHandBuiltBytes)
{
    const QByteArray bytes =
        PointFrame(false, ValueFrame(u"90", 6, Bits::Ninety), ValueFrame(nullptr, 13, Bits::Two));
    Reader r(bytes);
    CountingPoint p;
    EXPECT_TRUE(p.Read(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(p.changes, 0) << "reading is no change";
    EXPECT_FALSE(p.IsCartesian());
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(p.Write(ar)); })), Hex(bytes));
    EXPECT_NEAR(p.GetX().GetValue(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(p.GetY().GetValue(), 2.0);
}

TEST_F(CBPointTest, AFrameThatEndsEarlyKeepsTheArchiveDefaults)
{
    // A frame that holds only the form flag still reads successfully. The missing values come out
    // as 0 with text "0", replacing the earlier 5 and 6.
    Reader r(Frame(315000, HexBytes().u8(1)));
    CBPoint p = Cartesian(5.0, 6.0);
    EXPECT_TRUE(p.Read(r.ar));
    EXPECT_TRUE(p.IsCartesian());
    EXPECT_EQ(p.GetX().GetValue(), 0.0);
    EXPECT_EQ(p.GetY().GetValue(), 0.0);
    EXPECT_EQ(p.GetY().GetText(), QStringLiteral("0"));
}

// Read on a writing archive and Write on a reading archive both return false, without moving the
// archive, setting an error or changing the point.
TEST_F(CBPointTest, ReadAndWriteActOnlyInTheirDirection)
{
    CBPoint p = Cartesian(1.0, 2.0);
    const QByteArray written = Written([&](CBArchive& ar) { EXPECT_FALSE(p.Read(ar)); });
    EXPECT_TRUE(written.isEmpty());

    Reader r(
        PointFrame(true, ValueFrame(nullptr, 13, Bits::Four), ValueFrame(nullptr, 13, Bits::Four)));
    EXPECT_FALSE(p.Write(r.ar));
    EXPECT_EQ(r.buffer.pos(), 0);
    EXPECT_TRUE(r.ar.IsOk());
    EXPECT_EQ(p.GetX().GetValue(), 1.0);
}

// A frame with another class id fails to read and leaves ArchiveWrongClassId as the archive's
// error.
TEST_F(CBPointTest, AnotherClassIsAReadError)
{
    Reader r(Frame(305000, HexBytes().u8(1)));
    CBPoint p;
    EXPECT_FALSE(p.Read(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}
}
