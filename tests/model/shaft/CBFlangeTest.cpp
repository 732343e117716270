/*
 * Tests CBFlange and CBBoltPoint against known numbers. They cover the default eight-bolt circle,
 * the generated patterns, rotation and the shaft-centre offset, and the rule that keeps flange
 * sizes and bolt distances consistent. They also cover the bolt limits, the bolt height
 * corrections, the texts, copying, and the binary archive format. The helpers at the top build
 * expected archive frames byte by byte: a flange frame (309000) holds bolt frames (305000), and
 * each bolt frame holds a position frame (315000). These are compared as hex with what Serialize
 * writes. Shaft settings must be chosen before a flange is constructed, because the constructor
 * already generates its default bolts under the active settings.
 */
#include "ArchiveBuffers.h"
#include "CBBoltPoint.h"
#include "CBFlange.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "FixationFixtures.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
// Passed as the text argument to every setter whose text the test does not check.
const QString noText(QLatin1String(""));
// Expected positions are written to three decimals, such as 353.553 for 500 / sqrt(2) = 353.5534,
// so a looser tolerance than 1e-9 is needed.
constexpr double tolerance = 1e-3;

using Positions = std::vector<std::pair<double, double>>;

// Reads the bolts in index order, relying on GetBolt returning a bolt for every index below
// GetBoltCount.
Positions BoltPositions(CBFlange& flange)
{
    Positions positions;
    for (int i = 0; i < flange.GetBoltCount(); ++i)
    {
        CBBoltPoint* bolt = flange.GetBolt(i);
        positions.emplace_back(bolt->GetX().GetValue(), bolt->GetY().GetValue());
    }
    return positions;
}

// ASSERT_EQ in a void helper returns only from the helper, so a count mismatch skips the per-bolt
// checks but the calling test continues.
void ExpectPositions(CBFlange& flange, const Positions& expected)
{
    const Positions actual = BoltPositions(flange);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // Labels each failure with the bolt index, so a wrong position can be traced to the row
        // entry.
        SCOPED_TRACE(testing::Message() << "bolt " << i);
        EXPECT_NEAR(actual[i].first, expected[i].first, tolerance);
        EXPECT_NEAR(actual[i].second, expected[i].second, tolerance);
    }
}

// A flange of the given shape and pattern with bolt distances a x b.
void Shape(CBFlange& flange, CBFlange::EShape shape, CBFlange::EMountType mount, double a,
           double b)
{
    // Shape and mount type are set before the sizes because setting them can refit the distances.
    // The 5000 flange sizes leave room for any test distance, so the geometry rule does not
    // enlarge the outline.
    flange.SetShape(shape);
    flange.SetMountType(mount);
    ASSERT_TRUE(flange.SetFlangeSize(5000.0, noText, 0));
    ASSERT_TRUE(flange.SetFlangeSize(5000.0, noText, 1));
    ASSERT_TRUE(flange.SetBoltDistance(a, noText, 0));
    ASSERT_TRUE(flange.SetBoltDistance(b, noText, 1));
}

QByteArray FlangeBytes(CBFlange& flange)
{
    // Captures exactly what Serialize writes, so copies can be compared with their source byte for
    // byte.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(flange.Serialize(ar)); });
}

QByteArray PositionFrame(bool cartesian, const QByteArray& first, const QByteArray& second)
{
    // A position frame holds one byte for the cartesian flag, then two value frames: x and y, or
    // angle and radius when the flag is 0.
    return Frame(315000, HexBytes().u8(cartesian ? 1 : 0).raw(first).raw(second));
}

QByteArray BoltFrame(const QByteArray& shimmedPoint, const QByteArray& position)
{
    // A bolt frame is its shimmed-point frame followed by its position frame, with no count or
    // flag between them.
    return Frame(305000, HexBytes().raw(shimmedPoint).raw(position));
}

QByteArray MmFrame(double mm)
{
    // A value frame with kind 13 and the raw IEEE bits of the millimetre value.
    return ValueFrame(u"", 13, BitsOf(mm));
}

// Lays out the flange fields in archive order. The fixation frame comes first, then shape, mount,
// view and reserved as big-endian 32-bit ints, then the centre and a bolt count with the bolts.
// After those come the size pair, the distance pair, the dimension mode and the rotation as 64-bit
// bits.
QByteArray FlangeFrame(const QByteArray& fixation, qint32 shape, qint32 mount, qint32 view,
                       qint32 reserved, const QByteArray& centre, const QList<QByteArray>& bolts,
                       const QByteArray& sizes, const QByteArray& distances, qint32 mode,
                       double rotation)
{
    HexBytes fields;
    fields.raw(fixation).be32(quint32(shape)).be32(quint32(mount)).be32(quint32(view));
    fields.be32(quint32(reserved)).raw(centre).be32(quint32(bolts.size()));
    for (const QByteArray& bolt : bolts)
        fields.raw(bolt);
    fields.raw(sizes).raw(distances).be32(quint32(mode)).be64(BitsOf(rotation));
    return Frame(309000, fields);
}

QByteArray PairOfValues(const QByteArray& first, const QByteArray& second)
{
    // A list of two values is written as the count 2 followed by both frames.
    return HexBytes().be32(2).raw(first).raw(second);
}

// Uses the FixationTest fixture for shaft settings, the error log and the default fixation frames.
class FlangeTest : public FixationTest
{
};

// Checks the defaults: a round flange 1200 wide with a circular pattern of bolt distance 1000, so
// the bolts sit on radius 500.
TEST_F(FlangeTest, ANewMetricFlangeHasEightBoltsOnACircle)
{
    CBFlange flange;
    EXPECT_EQ(flange.GetClassId(), 309000);
    EXPECT_EQ(flange.GetFixationType(), CBFixation::TypeFlange);
    EXPECT_FALSE(flange.HasThermalGrowth());
    EXPECT_EQ(flange.GetShape(), CBFlange::ShapeRound);
    EXPECT_EQ(flange.GetMountType(), CBFlange::MountEllipse);
    EXPECT_EQ(flange.GetViewDirection(), 0);
    EXPECT_EQ(flange.GetReservedInt(), 0);
    EXPECT_EQ(flange.GetDimensionMode(), 2);
    EXPECT_EQ(flange.GetPatternRotation(), 0.0);
    for (const int d : {0, 1})
    {
        EXPECT_EQ(flange.GetFlangeSize(d).GetValue(), 1200.0);
        EXPECT_EQ(flange.GetBoltDistance(d).GetValue(), 1000.0);
    }
    EXPECT_EQ(flange.GetShaftPositionX().GetValue(), 0.0);
    EXPECT_EQ(flange.GetShaftPositionY().GetValue(), 0.0);
    EXPECT_FALSE(flange.IsModified());
    // 500 / sqrt(2): the diagonal bolts sit at 45 degrees on the 500 radius. The list starts at
    // the top and runs clockwise.
    const double r = 353.553;
    ExpectPositions(flange, {{0, 500}, {r, r}, {500, 0}, {r, -r}, {0, -500}, {-r, -r},
                             {-500, 0}, {-r, r}});
    // Index 8 is one past the last bolt, and -1 is below the first. Both give null rather than
    // failing.
    EXPECT_EQ(flange.GetBolt(8), nullptr);
    EXPECT_EQ(flange.GetBolt(-1), nullptr);
}

TEST_F(FlangeTest, ANewInchFlange)
{
    // Settings mode 2 makes the defaults inch-based. 762 mm is 30 x 25.4 and 635 mm is 25 x 25.4,
    // so the radius is 317.5 and the diagonal coordinate is 317.5 / sqrt(2) = 224.506.
    UseShaftSettings(2);
    CBFlange flange;
    EXPECT_NEAR(flange.GetFlangeSize(0).GetValue(), 762.0, 1e-9);
    EXPECT_NEAR(flange.GetBoltDistance(1).GetValue(), 635.0, 1e-9);
    ASSERT_EQ(flange.GetBoltCount(), 8);
    ExpectPositions(flange, {{0, 317.5}, {224.506, 224.506}, {317.5, 0}, {224.506, -224.506},
                             {0, -317.5}, {-224.506, -224.506}, {-317.5, 0},
                             {-224.506, 224.506}});
    // The input 10 is taken in inches and stored as 254 mm.
    EXPECT_TRUE(flange.SetBoltDistance(10.0, noText, 0));
    EXPECT_NEAR(flange.GetBoltDistance(0).GetValue(), 254.0, 1e-9);
}

// Each row gives a shape, a mount type, distances a x b and a bolt count, with the positions
// expected in generation order. In the circle of three, the bolts are 120 degrees apart from the
// top: 100 x cos(30 deg) = 86.603.
TEST_F(FlangeTest, BoltPatterns)
{
    const struct
    {
        const char* name;
        CBFlange::EShape shape;
        CBFlange::EMountType mount;
        double a;
        double b;
        int count;
        Positions positions;
    } rows[] = {
        {"rectangle of six", CBFlange::ShapeRectangular, CBFlange::MountRectangle, 400, 200, 6,
         {{-200, 100}, {0, 100}, {200, 100}, {200, 0}, {200, -100}, {-200, -100}}},
        {"rectangle of four", CBFlange::ShapeRectangular, CBFlange::MountRectangle, 400, 200, 4,
         {{-200, 100}, {200, 100}, {200, -100}, {-200, -100}}},
        {"rectangle of two", CBFlange::ShapeRectangular, CBFlange::MountRectangle, 400, 200, 2,
         {{-200, 100}, {200, 100}}},
        {"rhombus of four", CBFlange::ShapeRectangular, CBFlange::MountRhombus, 400, 200, 4,
         {{0, 100}, {200, 0}, {0, -100}, {-200, 0}}},
        {"rhombus of six", CBFlange::ShapeRectangular, CBFlange::MountRhombus, 400, 200, 6,
         {{0, 100}, {100, 50}, {200, 0}, {100, -50}, {0, -100}, {-200, 0}}},
        {"ellipse of four", CBFlange::ShapeRectangular, CBFlange::MountEllipse, 400, 200, 4,
         {{0, 100}, {200, 0}, {0, -100}, {-200, 0}}},
        {"circle of three", CBFlange::ShapeRound, CBFlange::MountEllipse, 200, 200, 3,
         {{0, 100}, {86.603, -50}, {-86.603, -50}}},
    };
    for (const auto& row : rows)
    {
        // Each row starts from a fresh flange, so no row inherits bolts or sizes from the one
        // before.
        SCOPED_TRACE(row.name);
        CBFlange flange;
        Shape(flange, row.shape, row.mount, row.a, row.b);
        EXPECT_TRUE(flange.GenerateBolts(row.count));
        ExpectPositions(flange, row.positions);
    }
}

// Worked example: unrotated bolt 0 is at (0, 100). A quarter turn counter-clockwise moves it to
// (-100, 0). Subtracting the shaft centre (10, -20) gives (-110, 20).
TEST_F(FlangeTest, PatternRotationAndShaftCentre)
{
    CBFlange flange;
    Shape(flange, CBFlange::ShapeRound, CBFlange::MountEllipse, 200, 200);
    flange.SetPatternRotation(std::numbers::pi / 2.0);
    flange.SetShaftPositionX(10.0, noText);
    flange.SetShaftPositionY(-20.0, noText);
    EXPECT_TRUE(flange.GenerateBolts(4));
    // Rotated by a quarter turn, relative to the shaft centre.
    ExpectPositions(flange, {{-110, 20}, {-10, 120}, {90, 20}, {-10, -80}});
}

// The stored bolt coordinates are relative to the shaft centre, so moving the centre shifts each
// coordinate by the opposite amount. Bolt 0 goes from (0, 500) to (-100, 500), and bolt 2 from 500
// to 400 in x.
TEST_F(FlangeTest, MovingTheShaftCentreKeepsTheBoltsInPlace)
{
    CBFlange flange;
    QSignalSpy modified(&flange, &CBObject::signalModified);
    flange.SetShaftPositionX(100.0, QStringLiteral("100"));
    EXPECT_EQ(flange.GetShaftPositionX().GetValue(), 100.0);
    EXPECT_NEAR(flange.GetBolt(0)->GetX().GetValue(), -100.0, 1e-9);
    EXPECT_NEAR(flange.GetBolt(0)->GetY().GetValue(), 500.0, 1e-9);
    EXPECT_NEAR(flange.GetBolt(2)->GetX().GetValue(), 400.0, 1e-9);
    // The second call repeats the same value and text, and is expected to emit no further
    // signalModified.
    const int count = modified.count();
    EXPECT_GT(count, 0);
    flange.SetShaftPositionX(100.0, QStringLiteral("100"));
    EXPECT_EQ(modified.count(), count) << "unchanged";
    flange.SetShaftPositionY(-50.0, noText);
    // Shaft Y of -50 moves bolt 0 from y 500 to 550 without touching x.
    EXPECT_NEAR(flange.GetBolt(0)->GetY().GetValue(), 550.0, 1e-9);
}

// Each row sets one flange size or bolt distance and expects both pairs to be refitted. Worked
// example: a round flange with a square pattern of side 1000 needs the diagonal 1000 x sqrt(2) =
// 1414.2 as its size. A circular pattern of 1300 on a 1200 flange raises both sizes to 1300.
TEST_F(FlangeTest, GeometryRule)
{
    const double root2 = std::numbers::sqrt2;
    const struct
    {
        const char* name;
        CBFlange::EShape shape;
        CBFlange::EMountType mount;
        bool flangeSize;
        int direction;
        double value;
        double sizes[2];
        double distances[2];
    } rows[] = {
        {"round, circle, wider pattern", CBFlange::ShapeRound, CBFlange::MountEllipse, false, 0,
         1300, {1300, 1300}, {1300, 1000}},
        {"round, circle, smaller flange", CBFlange::ShapeRound, CBFlange::MountEllipse, true, 0,
         800, {800, 1200}, {800, 800}},
        {"rectangular, circle, smaller flange", CBFlange::ShapeRectangular,
         CBFlange::MountEllipse, true, 0, 800, {800, 1200}, {800, 1000}},
        {"round, rectangle, square pattern", CBFlange::ShapeRound, CBFlange::MountRectangle,
         false, 1, 500, {1200, 1200}, {500, 500}},
        {"round, rectangle, larger square", CBFlange::ShapeRound, CBFlange::MountRectangle, false,
         0, 1000, {1000 * root2, 1000 * root2}, {1000, 1000}},
        {"rectangular, rhombus, wider pattern", CBFlange::ShapeRectangular,
         CBFlange::MountRhombus, false, 1, 1500, {1500, 1500}, {1000, 1500}},
        {"rectangular, rectangle, wider pattern", CBFlange::ShapeRectangular,
         CBFlange::MountRectangle, false, 0, 1500, {1500, 1200}, {1500, 1000}},
        {"diamond, circle, pattern", CBFlange::ShapeDiamond, CBFlange::MountEllipse, false, 0, 900,
         {900 * root2, 900 * root2}, {900, 1200 / root2}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBFlange flange;
        // Outline and pattern of the row around the default distances of 1000.
        flange.SetMountType(row.mount);
        flange.SetShape(row.shape);
        // For the diamond shape, the || short-circuits and skips these setters, so the row starts
        // from the distances that SetShape fitted (1200 / sqrt(2) each).
        ASSERT_TRUE(row.shape == CBFlange::ShapeDiamond ||
                    (flange.SetBoltDistance(1000, noText, 0) &&
                     flange.SetBoltDistance(1000, noText, 1) &&
                     flange.SetFlangeSize(1200, noText, 0) &&
                     flange.SetFlangeSize(1200, noText, 1)));
        const bool set = row.flangeSize
                             ? flange.SetFlangeSize(row.value, noText, row.direction)
                             : flange.SetBoltDistance(row.value, noText, row.direction);
        // The remaining rows expect the setter to succeed even when it also changes the other
        // direction or the flange size.
        EXPECT_TRUE(set);
        for (const int d : {0, 1})
        {
            SCOPED_TRACE(d);
            EXPECT_NEAR(flange.GetFlangeSize(d).GetValue(), row.sizes[d], 1e-9);
            EXPECT_NEAR(flange.GetBoltDistance(d).GetValue(), row.distances[d], 1e-9);
        }
        // Every row expects eight bolts after the change, so a geometry setter leaves the bolt
        // count as it was.
        EXPECT_EQ(flange.GetBoltCount(), 8) << "regenerated";
    }
}

// Changing the shape refits the distances but leaves the existing bolt coordinates untouched.
TEST_F(FlangeTest, ShapeAndMountTypeFitTheSizesButKeepTheBolts)
{
    CBFlange flange;
    const Positions before = BoltPositions(flange);
    QSignalSpy modified(&flange, &CBObject::signalModified);
    flange.SetShape(CBFlange::ShapeDiamond);
    EXPECT_EQ(modified.count(), 1);
    // A diamond outline 1200 wide gets bolt distances of 1200 / sqrt(2) = 848.528 in both
    // directions.
    EXPECT_NEAR(flange.GetBoltDistance(0).GetValue(), 1200 / std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(flange.GetBoltDistance(1).GetValue(), 1200 / std::numbers::sqrt2, 1e-9);
    EXPECT_EQ(BoltPositions(flange), before) << "the bolts are not regenerated";
    // Setting the same shape again emits no signal, so the count stays at 1.
    flange.SetShape(CBFlange::ShapeDiamond);
    EXPECT_EQ(modified.count(), 1) << "unchanged";
}

// An undefined distance removes all bolts, and generation then fails with the distances-undefined
// message.
TEST_F(FlangeTest, AnUndefinedDistanceDeletesTheBolts)
{
    CBFlange flange;
    EXPECT_TRUE(flange.SetBoltDistance(UNDEFINED_DOUBLE, noText, 1));
    EXPECT_FALSE(flange.GetBoltDistance(1).IsDefined());
    EXPECT_EQ(flange.GetBoltCount(), 0);
    EXPECT_FALSE(flange.GenerateBolts(8));
    EXPECT_EQ(flange.GetLastError(true), MessageId::FlangeBoltDistanceUndefined);
    EXPECT_EQ(NewestErrorEntry(), "300003 309012 GenerateBolts: The bolt distances are not defined.");

    // Changing the outline now fits it and leaves the undefined distance.
    flange.SetShape(CBFlange::ShapeRectangular);
    EXPECT_FALSE(flange.GetBoltDistance(1).IsDefined());
    // A defined distance fills the undefined one.
    EXPECT_TRUE(flange.SetBoltDistance(600.0, noText, 0));
    EXPECT_EQ(flange.GetBoltDistance(1).GetValue(), 600.0);
    EXPECT_EQ(flange.GetBoltCount(), 0) << "no bolts to regenerate";
    EXPECT_TRUE(flange.GenerateBolts(4));
}

// The shape rule skips an undefined flange size: it stays undefined, and the distances keep their
// 1000.
TEST_F(FlangeTest, AnUndefinedFlangeSizeIsLeftByTheShapeRule)
{
    CBFlange flange;
    EXPECT_TRUE(flange.SetFlangeSize(UNDEFINED_DOUBLE, noText, 0));
    flange.SetShape(CBFlange::ShapeRectangular);
    EXPECT_FALSE(flange.GetFlangeSize(0).IsDefined());
    EXPECT_EQ(flange.GetBoltDistance(0).GetValue(), 1000.0);
    EXPECT_EQ(flange.GetBoltDistance(1).GetValue(), 1000.0);
}

// Directions other than 0 and 1 are rejected without changing anything. The getter still returns a
// reference, namely direction 0's.
TEST_F(FlangeTest, BadDirections)
{
    CBFlange flange;
    EXPECT_FALSE(flange.SetFlangeSize(900.0, noText, 2));
    EXPECT_FALSE(flange.SetBoltDistance(900.0, noText, -1));
    EXPECT_EQ(flange.GetFlangeSize(0).GetValue(), 1200.0);
    EXPECT_EQ(&flange.GetBoltDistance(5), &flange.GetBoltDistance(0));
}

// Settings entry 11 is set to 60. The 61-bolt case reports the settings limit of 60, while 51
// passes that check and reports the fixed maximum of 50. So the settings limit is checked first.
TEST_F(FlangeTest, GenerateBoltsLimits)
{
    UseShaftSettings(1, {{11, 60}});
    CBFlange flange;
    // Zero bolts is a valid request that just clears the pattern.
    EXPECT_TRUE(flange.GenerateBolts(0));
    EXPECT_EQ(flange.GetBoltCount(), 0);
    EXPECT_FALSE(flange.GenerateBolts(51));
    EXPECT_EQ(NewestErrorEntry(),
              "300005 309011 GenerateBolts: The bolt count 51 exceeds the maximum of 50.");
    EXPECT_FALSE(flange.GenerateBolts(61));
    EXPECT_EQ(NewestErrorEntry(),
              "300004 309010 GenerateBolts: The bolt count 61 exceeds the limit of 60.");
    EXPECT_TRUE(flange.GenerateBolts(50));
    // With 50 bolts present, AddBolt fails on the fixed maximum even though the settings limit is
    // 60.
    EXPECT_EQ(flange.AddBolt(1.0, 2.0, true), nullptr);
    EXPECT_EQ(NewestErrorEntry(), "300005 309008 AddBolt: No more than 50 bolts are possible.");
    EXPECT_EQ(flange.GetBoltCount(), 50);
}

TEST_F(FlangeTest, AddBoltWithinTheSettingsLimit)
{
    // With a limit of 3, the eight default bolts are over the limit, so the constructor leaves the
    // flange empty.
    UseShaftSettings(1, {{11, 3}});
    CBFlange flange;
    EXPECT_EQ(flange.GetBoltCount(), 0) << "eight bolts are beyond the limit";
    ASSERT_NE(flange.AddBolt(10.0, 20.0, true), nullptr);
    // Polar angles count clockwise from +y, so angle 90 with radius 100 lands at (100, 0). The
    // bolt stays polar, and GetX/GetY give the cartesian equivalent.
    CBBoltPoint* polar = flange.AddBolt(90.0, 100.0, false);
    ASSERT_NE(polar, nullptr);
    EXPECT_FALSE(polar->IsCartesian());
    EXPECT_EQ(polar->GetAngle().GetValue(), 90.0);
    EXPECT_EQ(polar->GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_NEAR(polar->GetX().GetValue(), 100.0, 1e-9);
    EXPECT_NEAR(polar->GetY().GetValue(), 0.0, 1e-9);
    EXPECT_EQ(polar->GetX().GetValueType(), CBBaseValue::TypeLength);
    ASSERT_NE(flange.AddBolt(0.0, 0.0, true), nullptr);
    // The fourth bolt fails. The error is recorded as FlangeBoltLimit and logged with the limit of
    // 3.
    EXPECT_EQ(flange.AddBolt(0.0, 0.0, true), nullptr);
    EXPECT_EQ(flange.GetLastError(true), MessageId::FlangeBoltLimit);
    EXPECT_EQ(NewestErrorEntry(), "300004 309007 AddBolt: The number of bolts is limited to 3.");
    EXPECT_EQ(flange.GetBoltCount(), 3);
    // Added bolts get no Qt parent, unlike copied or read bolts, which are parented to the flange.
    EXPECT_EQ(flange.GetBolt(0)->parent(), nullptr) << "added bolts have no Qt parent";
}

TEST_F(FlangeTest, WithoutAShaftSettingsModelThereAreNoBolts)
{
    // Without a settings model, the constructor's default generation fails and records the
    // over-limit error, leaving no bolts.
    CBBusinessSettings::GetInstance()->ResetModel();
    CBFlange flange;
    EXPECT_EQ(flange.GetBoltCount(), 0);
    EXPECT_EQ(flange.GetLastError(false), MessageId::FlangeBoltCountOverLimit);
}

TEST_F(FlangeTest, BoltChangesReachTheFlange)
{
    CBFlange flange;
    // A change to a bolt marks the flange modified.
    flange.GetBolt(3)->SetX(7.0, noText);
    EXPECT_TRUE(flange.IsModified());
    // ClearModified(true) also clears the bolts' flags, as the bolt 3 check shows.
    flange.ClearModified(true);
    EXPECT_FALSE(flange.GetBolt(3)->IsModified());
    EXPECT_TRUE(flange.GetBolt(2)->AddShim(0.1));
    EXPECT_TRUE(flange.IsModified());
}

TEST_F(FlangeTest, DeleteBolts)
{
    CBFlange flange;
    // Index 8 is one past the end on a default flange, so the delete fails and logs the position.
    EXPECT_FALSE(flange.DeleteBoltAt(8));
    EXPECT_EQ(NewestErrorEntry(), "300004 309014 DeleteBoltAt: There is no bolt at position 8.");
    const double x2 = flange.GetBolt(2)->GetX().GetValue();
    // Deleting index 1 shifts the later bolts down, so the old bolt 2 is now at index 1.
    EXPECT_TRUE(flange.DeleteBoltAt(1));
    EXPECT_EQ(flange.GetBoltCount(), 7);
    EXPECT_EQ(flange.GetBolt(1)->GetX().GetValue(), x2);
    QSignalSpy modified(&flange, &CBObject::signalModified);
    // Clearing all eight bolts emits a single signalModified, not one per bolt.
    flange.DeleteAllBolts();
    EXPECT_EQ(flange.GetBoltCount(), 0);
    EXPECT_EQ(modified.count(), 1);
}

// The angle is measured clockwise from +y. Worked example: (-30, -40) lies 36.870 degrees past
// straight down (atan(30/40)), so 180 + 36.870 = 216.870, and the radius is 50.
TEST_F(FlangeTest, BoltPolarForm)
{
    const struct
    {
        double x;
        double y;
        double angle;
        double radius;
    } rows[] = {{100, 0, 90, 100},   {0, -100, 180, 100}, {0, 100, 0, 100},
                {-100, 0, 270, 100}, {100, 100, 45, 141.421}, {-30, -40, 216.870, 50}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        CBBoltPoint bolt;
        bolt.SetX(row.x, noText);
        bolt.SetY(row.y, noText);
        bolt.ToPolar();
        EXPECT_FALSE(bolt.IsCartesian());
        EXPECT_NEAR(bolt.GetAngle().GetValue(), row.angle, tolerance);
        EXPECT_NEAR(bolt.GetRadius().GetValue(), row.radius, tolerance);
        EXPECT_EQ(bolt.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
        // Converting back must restore the cartesian values to 1e-9 and set the value types back
        // to length.
        bolt.ToCartesian();
        EXPECT_TRUE(bolt.IsCartesian());
        EXPECT_NEAR(bolt.GetX().GetValue(), row.x, 1e-9);
        EXPECT_NEAR(bolt.GetY().GetValue(), row.y, 1e-9);
        EXPECT_EQ(bolt.GetX().GetValueType(), CBBaseValue::TypeLength);
    }
    // Only X is set, so Y stays undefined. Both polar values then come out undefined, and
    // converting back leaves X undefined too.
    CBBoltPoint undefined;
    undefined.SetX(5.0, noText);
    undefined.ToPolar();
    EXPECT_FALSE(undefined.GetAngle().IsDefined());
    EXPECT_FALSE(undefined.GetRadius().IsDefined());
    undefined.ToCartesian();
    EXPECT_FALSE(undefined.GetX().IsDefined());
}

TEST_F(FlangeTest, BoltCorrections)
{
    CBFlange flange;
    Shape(flange, CBFlange::ShapeRectangular, CBFlange::MountRectangle, 400, 200);
    ASSERT_TRUE(flange.GenerateBolts(4)); // (-200, 100), (200, 100), (200, -100), (-200, -100)
    ASSERT_TRUE(flange.SetFlangeSize(600.0, noText, 0));
    ASSERT_TRUE(flange.SetFlangeSize(400.0, noText, 1));
    const double a1 = 0.001;
    const double a2 = -0.002;
    const double s1 = std::sin(a1);
    const double s2 = std::sin(a2);
    const auto v = [&](double x, double y) { return -(s1 * x) - s2 * y; };
    const double v0 = v(-200, 100);
    const double v1 = v(200, 100);
    const double v2 = v(200, -100);
    const double v3 = v(-200, -100);
    // The edge term uses the half sizes 300 and 200 of the 600 x 400 flange: 0.3 + 0.4 = 0.7 with
    // these angles. Kind 1 adds it to v, and kind 0 subtracts it.
    const double edge = 300 * s1 - 200 * s2; // sign(a1) hx s1 + sign(a2) hy s2
    const struct
    {
        int kind;
        int bolt;
        double expected;
    } rows[] = {{3, 0, v0 - v2}, {3, 2, 0.0},   {3, 3, v3 - v2},    {4, 0, 0.0},
                {4, 2, v2 - v0}, {2, 1, v1},    {1, 0, edge + v0},  {0, 0, -edge + v0},
                {9, 2, v2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " bolt " << row.bolt);
        EXPECT_NEAR(flange.GetBoltCorrection(row.bolt, a1, a2, row.kind), row.expected, 1e-12);
    }
    // Kind 3 leaves the lowest bolt as it is and lifts the others.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(flange.GetBoltCorrection(i, a1, a2, 3), 0.0);

    // Bolt 4 is beyond the four bolts, and an undefined angle cannot be corrected. Both give
    // UNDEFINED_DOUBLE, which the text form shows as "---".
    EXPECT_EQ(flange.GetBoltCorrection(4, a1, a2, 3), UNDEFINED_DOUBLE);
    EXPECT_EQ(flange.GetBoltCorrection(0, UNDEFINED_DOUBLE, a2, 3), UNDEFINED_DOUBLE);
    EXPECT_EQ(flange.GetBoltCorrectionText(0, UNDEFINED_DOUBLE, a2, 3), QStringLiteral("---"));
    // Bolt 2 is the lowest bolt under kind 3, so its correction is 0, shown with two decimals.
    EXPECT_EQ(flange.GetBoltCorrectionText(2, a1, a2, 3), QStringLiteral("0.00"));

    // View direction 1 mirrors the sign of the angles: the negated tilts give the same raw
    // correction v0 as before.
    flange.SetViewDirection(1);
    EXPECT_NEAR(flange.GetBoltCorrection(0, -a1, -a2, 2), v0, 1e-12) << "seen from the other side";
}

TEST_F(FlangeTest, RoundFlangeEdgeCorrection)
{
    CBFlange flange;
    ASSERT_TRUE(flange.SetFlangeSize(800.0, noText, 0));
    ASSERT_TRUE(flange.SetFlangeSize(800.0, noText, 1));
    const double a1 = 0.003;
    const double a2 = 0.004;
    const double s1 = std::sin(a1);
    const double s2 = std::sin(a2);
    // On a round flange, the edge is taken along the steepest tilt q. The term reduces to 400 x
    // sqrt(s1^2 + s2^2), which is about 400 x 0.005 = 2.0.
    const double q = std::atan2(s2, s1);
    const double edge = std::cos(q) * 400 * s1 + std::sin(q) * 400 * s2;
    const double v0 = -(s2 * flange.GetBolt(0)->GetY().GetValue()) -
                      s1 * flange.GetBolt(0)->GetX().GetValue();
    EXPECT_NEAR(flange.GetBoltCorrection(0, a1, a2, 1), edge + v0, 1e-12);
    // With zero angles, both the pattern term and the edge term vanish.
    EXPECT_NEAR(flange.GetBoltCorrection(0, 0.0, 0.0, 0), 0.0, 1e-12);
}

// Shape values 0 to 2 have names, and anything else is "Unknown shape". Mount types name only 0
// and 1, and everything else is "Other".
TEST_F(FlangeTest, Texts)
{
    const struct
    {
        int value;
        const char* shape;
        const char* mount;
    } rows[] = {{0, "Round", "Circle"},
                {1, "Rectangular", "Rectangle"},
                {2, "Diamond", "Other"},
                {3, "Unknown shape", "Other"},
                {-1, "Unknown shape", "Other"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(CBFlange::GetShapeText(row.value), QString::fromLatin1(row.shape));
        EXPECT_EQ(CBFlange::GetMountTypeText(row.value), QString::fromLatin1(row.mount));
    }
    EXPECT_EQ(CBFlange::GetShapeList(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(CBFlange::GetMountTypeList(), (QList<int>{0, 1}));
}

TEST_F(FlangeTest, CopiesTakeGeometryAndBolts)
{
    CBFlange source;
    Shape(source, CBFlange::ShapeRectangular, CBFlange::MountRectangle, 400, 200);
    ASSERT_TRUE(source.GenerateBolts(6));
    source.SetViewDirection(1);
    source.SetReservedInt(7);
    source.SetDimensionMode(1);
    source.SetPatternRotation(0.5);
    source.SetDistance(0.0, noText);
    source.GetBolt(0)->AddShim(0.2);

    // The copy constructor takes the whole state, including bolts and shims, without marking the
    // copy modified, and parents the copied bolts to the copy.
    CBFlange copy(&source);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(Hex(FlangeBytes(copy)), Hex(FlangeBytes(source)));
    EXPECT_EQ(copy.GetBolt(0)->parent(), &copy);

    CBFlange assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    // Assignment copies the same state but emits one signalModified on the target.
    assigned = source;
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(Hex(FlangeBytes(assigned)), Hex(FlangeBytes(source)));
}

TEST_F(FlangeTest, DefaultFlangeFrame)
{
    CBFlange flange;
    QList<QByteArray> bolts;
    // The default pattern: bolt i at t = pi/2 - i pi/4 on the circle of 1000 mm.
    for (int i = 0; i < 8; ++i)
    {
        // Worked example: i = 2 gives t = 0, so the bolt is at (500, 0). i = 4 gives t = -pi/2, so
        // it is at (0, -500).
        const double t = std::numbers::pi / 2.0 - (2.0 * std::numbers::pi / 8) * i;
        bolts.append(BoltFrame(DefaultShimPointFrame(),
                               PositionFrame(true, MmFrame(500.0 * std::cos(t)),
                                             MmFrame(500.0 * std::sin(t)))));
    }
    // The default frame has shape 0, mount 0, view 0, reserved 0, a centre at the origin, size
    // 1200, distance 1000, dimension mode 2 and rotation 0.
    const QByteArray expected = FlangeFrame(
        DefaultFixationFrame(), 0, 0, 0, 0, PositionFrame(true, MmFrame(0.0), MmFrame(0.0)),
        bolts, PairOfValues(MmFrame(1200.0), MmFrame(1200.0)),
        PairOfValues(MmFrame(1000.0), MmFrame(1000.0)), 2, 0.0);
    EXPECT_EQ(Hex(FlangeBytes(flange)), Hex(expected));
}

TEST_F(FlangeTest, FlangeFrameReadsBack)
{
    // The first bolt carries one shim and a cartesian position. The second is polar, with an angle
    // frame of kind 6 followed by a millimetre radius.
    const QByteArray shims = ShimFrame(ValueFrame(u"", 13, Bits::PointTwo), nullptr);
    const QList<QByteArray> bolts = {
        BoltFrame(ShimmedPointFrame(true, ValueFrame(u"", 13, Bits::PointTwo), 1, shims),
                  PositionFrame(true, MmFrame(-150.0), MmFrame(75.0))),
        BoltFrame(DefaultShimPointFrame(),
                  PositionFrame(false, ValueFrame(u"", 6, Bits::Ninety), MmFrame(120.0)))};
    const auto frame = [&](qint32 mode) {
        return FlangeFrame(DefaultFixationFrame(), 1, 1, 1, 42,
                           PositionFrame(true, MmFrame(10.0), MmFrame(-5.0)), bolts,
                           PairOfValues(MmFrame(500.0), MmFrame(300.0)),
                           PairOfValues(MmFrame(400.0), MmFrame(200.0)), mode, 0.25);
    };
    const struct
    {
        qint32 stored;
        int read;
    } modes[] = {{1, 1}, {2, 2}, {3, 3}, {7, 3}, {0, 3}, {-2, 3}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.stored);
        Reader reader(frame(mode.stored));
        CBFlange flange;
        ASSERT_TRUE(flange.Serialize(reader.ar));
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(flange.GetDimensionMode(), mode.read);
        EXPECT_EQ(flange.GetShape(), CBFlange::ShapeRectangular);
        EXPECT_EQ(flange.GetMountType(), CBFlange::MountRectangle);
        EXPECT_EQ(flange.GetViewDirection(), 1);
        EXPECT_EQ(flange.GetReservedInt(), 42);
        EXPECT_EQ(flange.GetPatternRotation(), 0.25);
        EXPECT_EQ(flange.GetFlangeSize(1).GetValue(), 300.0);
        EXPECT_EQ(flange.GetBoltDistance(0).GetValue(), 400.0);
        ASSERT_EQ(flange.GetBoltCount(), 2);
        EXPECT_EQ(flange.GetBolt(0)->GetShimCount(), 1);
        EXPECT_EQ(flange.GetBolt(1)->parent(), &flange);
        // Writing the flange back reproduces the frame with the normalised mode, so everything
        // except an out-of-range mode survives a round trip.
        EXPECT_EQ(Hex(FlangeBytes(flange)), Hex(frame(mode.read)));
    }
}

// The bolt count is patched to values the short frame cannot satisfy. Serialize must fail, set the
// archive error and leave no bolts behind.
TEST_F(FlangeTest, ABoltCountBeyondTheFrameFailsWithoutReadingBolts)
{
    const QByteArray good = FlangeFrame(
        DefaultFixationFrame(), 0, 0, 0, 0, PositionFrame(true, MmFrame(0.0), MmFrame(0.0)), {},
        PairOfValues(MmFrame(1200.0), MmFrame(1200.0)),
        PairOfValues(MmFrame(1000.0), MmFrame(1000.0)), 2, 0.0);
    for (const quint32 count : {0x7FFFFFFFu, 0xFFFFFFFFu, 100u})
    {
        SCOPED_TRACE(count);
        QByteArray bytes = good;
        // The bolt count follows the fixation frame, four ints and the centre.
        const qsizetype at = 12 + DefaultFixationFrame().size() + 16 +
                             PositionFrame(true, MmFrame(0.0), MmFrame(0.0)).size();
        bytes.replace(at, 4, HexBytes().be32(count).data());
        Reader reader(bytes);
        CBFlange flange;
        EXPECT_FALSE(flange.Serialize(reader.ar));
        EXPECT_TRUE(reader.ar.HasError());
        EXPECT_EQ(flange.GetBoltCount(), 0);
    }
}

TEST_F(FlangeTest, ABoltWithoutItsPositionFails)
{
    // A value frame where the position frame belongs.
    const QByteArray bytes = BoltFrame(DefaultShimPointFrame(), MmFrame(1.0));
    Reader reader(bytes);
    CBBoltPoint bolt;
    EXPECT_FALSE(bolt.Serialize(reader.ar));
    EXPECT_EQ(bolt.GetLastError(false), MessageId::BoltPositionFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CBBoltPoint::Serialize()"));
}

TEST_F(FlangeTest, BoltFrame)
{
    CBBoltPoint bolt;
    EXPECT_EQ(bolt.GetClassId(), 305000);
    // Setting the angle and radius makes the bolt polar, so Serialize writes the cartesian flag as
    // 0, followed by the angle and then the radius.
    bolt.SetAngle(90.0, noText);
    bolt.SetRadius(100.0, noText);
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(bolt.Serialize(ar)); });
    EXPECT_EQ(Hex(bytes), Hex(BoltFrame(DefaultShimPointFrame(),
                                        PositionFrame(false, ValueFrame(u"", 6, Bits::Ninety),
                                                      MmFrame(100.0)))));
    // Both the copy constructor and assignment keep the polar form and its values.
    CBBoltPoint copy(&bolt);
    EXPECT_FALSE(copy.IsCartesian());
    EXPECT_EQ(copy.GetRadius().GetValue(), 100.0);
    CBBoltPoint assigned;
    assigned = bolt;
    EXPECT_EQ(assigned.GetAngle().GetValue(), 90.0);
}
}

namespace
{
// Values 1 to 3 are kept and all others become 3. No row emits signalModified, including row 1,
// which changes the default of 2.
TEST_F(FlangeTest, DimensionModes)
{
    const struct
    {
        int set;
        int stored;
    } rows[] = {{1, 1}, {2, 2}, {3, 3}, {0, 3}, {7, 3}, {-1, 3}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.set);
        CBFlange flange;
        QSignalSpy modified(&flange, &CBObject::signalModified);
        flange.SetDimensionMode(row.set);
        EXPECT_EQ(flange.GetDimensionMode(), row.stored);
        EXPECT_EQ(modified.count(), 0);
    }
}
}

namespace
{
TEST_F(FlangeTest, APolarBoltReadOrCopiedIsAnAngleAndARadius)
{
    // With inch settings, a polar bolt's angle stays an angle value and is not converted to
    // inches. The radius of 254 mm displays as 10.
    UseShaftSettings(2);
    const QByteArray bytes =
        BoltFrame(DefaultShimPointFrame(),
                  PositionFrame(false, ValueFrame(u"", 6, Bits::Ninety), MmFrame(254.0)));
    Reader reader(bytes);
    CBBoltPoint bolt;
    ASSERT_TRUE(bolt.Serialize(reader.ar));
    EXPECT_EQ(bolt.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_DOUBLE_EQ(bolt.GetAngle().GetDisplayValue(), 90.0) << "degrees, not inch";
    EXPECT_DOUBLE_EQ(bolt.GetRadius().GetDisplayValue(), 10.0);
    QString message;
    // The angle's own check rejects 400 and accepts 300, as the copy below shows. So the copy
    // keeps the angle type and its validation.
    EXPECT_FALSE(bolt.GetAngle().Validate(&message, 400.0)) << "the angle check";

    const CBBoltPoint copy(&bolt);
    CBBoltPoint& c = const_cast<CBBoltPoint&>(copy);
    EXPECT_FALSE(c.IsModified());
    EXPECT_EQ(c.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_FALSE(c.GetAngle().Validate(&message, 400.0));
    EXPECT_TRUE(c.GetAngle().Validate(&message, 300.0));
}
}
