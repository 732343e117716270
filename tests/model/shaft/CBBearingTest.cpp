/*
 * Tests CBBearing and its support points: the defaults of a new half bearing, angle normalising
 * and validation, adding, moving and deleting points with their errors and signals, projecting a
 * move onto a point, copies, and the archive frame. The helpers build the expected frames by hand
 * and read the whole point list by briefly making the bearing a full one. Points are addressed in
 * two ways: GetSupportPoint and the move getters count only the points the bearing type includes,
 * while SetSupportPoint takes the position in the whole list.
 */
#include "ArchiveBuffers.h"
#include "CBBearing.h"
#include "CBSupportPoint.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "FixationFixtures.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A non-null empty text, passed as the entered text of the setters.
const QString noText(QLatin1String(""));

// The angles of the points that count for the bearing type.
std::vector<double> CountedAngles(CBBearing& bearing)
{
    // For a new half bearing this gives the five points from 90 to 270 of the eight it holds.
    std::vector<double> angles;
    for (int i = 0; i < bearing.GetSupportPointCount(); ++i)
        angles.push_back(bearing.GetSupportPoint(i)->GetAngleValue());
    return angles;
}

// Every point of the list, in list order: counted as a full bearing for the
// moment, unseen by the bearing's listeners.
std::vector<double> AllAngles(CBBearing& bearing)
{
    // Signals are blocked so that the passing type change reaches no spy of the tests; the type is
    // set back before returning.
    const QSignalBlocker quiet(bearing);
    const CBBearing::EBearingType type = bearing.GetBearingType();
    bearing.SetBearingType(CBBearing::FullBearing);
    std::vector<double> angles = CountedAngles(bearing);
    bearing.SetBearingType(type);
    return angles;
}

QByteArray BearingBytes(CBBearing& bearing)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(bearing.Serialize(ar)); });
}

QByteArray SupportPointFrame(const QByteArray& shimmedPoint, double angle)
{
    // A support point frame (class 319000): the shimmed-point frame it builds on, then its angle
    // as a value frame with an empty text.
    return Frame(319000, HexBytes().raw(shimmedPoint).raw(ValueFrame(u"", 6, BitsOf(angle))));
}

QByteArray BearingFrame(const QByteArray& fixation, qint32 type, const QByteArray& value,
                        const QList<QByteArray>& points)
{
    HexBytes fields;
    // Field order of the bearing frame: fixation base, bearing type, bearing value, point count,
    // then each point.
    fields.raw(fixation).be32(quint32(type)).raw(value).be32(quint32(points.size()));
    for (const QByteArray& point : points)
        fields.raw(point);
    return Frame(304000, fields);
}

class BearingTest : public FixationTest
{
};

TEST_F(BearingTest, ANewBearingIsAHalfBearingWithEightPoints)
{
    CBBearing bearing;
    EXPECT_EQ(bearing.GetClassId(), 304000);
    EXPECT_EQ(bearing.GetFixationType(), CBFixation::TypeBearing);
    EXPECT_TRUE(bearing.HasThermalGrowth());
    EXPECT_EQ(bearing.GetBearingType(), CBBearing::HalfBearing);
    EXPECT_FALSE(bearing.GetBearingValue().IsDefined());
    EXPECT_FALSE(bearing.IsModified());
    // Eight points exist, but a half bearing counts only those from 90 to 270, so index 5 is
    // already past the end.
    EXPECT_EQ(bearing.GetSupportPointCount(), 5);
    EXPECT_EQ(CountedAngles(bearing), (std::vector<double>{90, 135, 180, 225, 270}));
    EXPECT_EQ(bearing.GetSupportPoint(5), nullptr);
    EXPECT_EQ(bearing.GetSupportPoint(-1), nullptr);
    EXPECT_EQ(bearing.GetSupportPoint(0)->GetBearing(), &bearing);

    QSignalSpy changes(&bearing, &CBObject::signalChangeHappen);
    bearing.SetBearingType(CBBearing::FullBearing);
    EXPECT_EQ(bearing.GetSupportPointCount(), 8);
    EXPECT_EQ(CountedAngles(bearing), (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toLongLong(), 2);
    EXPECT_EQ(changes.at(0).at(1).toLongLong(), 0);
    bearing.SetBearingType(CBBearing::FullBearing);
    EXPECT_EQ(changes.count(), 1) << "unchanged";
}

TEST_F(BearingTest, SupportPointAngles)
{
    CBBearing bearing;
    double angle = 0.0;
    EXPECT_TRUE(bearing.GetSupportPointAngle(&angle, 1));
    // Index 1 of the counted half-bearing points is 135; a failing call sets the out value to
    // UNDEFINED_DOUBLE.
    EXPECT_EQ(angle, 135.0);
    EXPECT_FALSE(bearing.GetSupportPointAngle(&angle, 5));
    EXPECT_EQ(angle, UNDEFINED_DOUBLE);
}

TEST_F(BearingTest, NormaliseAngle)
{
    // The rows show the rules: whole turns are removed (405 to 45, 720.04 to 0), any negative
    // angle becomes 0, and the result is rounded to one decimal (12.35 to 12.4, 89.96 to 90).
    const struct
    {
        double angle;
        double normalised;
    } rows[] = {{405, 45},       {-30, 0},     {12.34, 12.3}, {12.35, 12.4}, {360, 0},
                {720.04, 0},     {359.4, 359.4}, {0, 0},      {270, 270},    {-390, 0},
                {89.96, 90}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.angle);
        EXPECT_NEAR(CBBearing::NormaliseAngle(row.angle), row.normalised, 1e-9);
    }
}

// Near a full turn and just below zero, the stored angle, AddSupportPoint,
// SetSupportPoint and the angle validator all agree on one angle.
TEST_F(BearingTest, AnglesNearAFullTurn)
{
    // Just below a full turn the result is cut to 359.9 instead of rounding up to 360, so 359.95
    // and 359.99 stay at 359.9; only 360 itself wraps to 0, and small negatives become a 0 without
    // a minus sign.
    const struct
    {
        double angle;
        double normalised;
    } rows[] = {{359.4, 359.4}, {359.5, 359.5},  {359.7, 359.7}, {359.94, 359.9},
                {359.95, 359.9}, {359.99, 359.9}, {360.0, 0},     {-0.6, 0},
                {-0.5, 0},       {-0.3, 0},       {-0.04, 0},     {0, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.angle);
        const double normalised = CBBearing::NormaliseAngle(row.angle);
        EXPECT_NEAR(normalised, row.normalised, 1e-9);
        EXPECT_FALSE(std::signbit(normalised));
        // A full bearing already holds a point at 0 (and one at 315 at whole-list index 7), so
        // every row that lands on 0 must be refused by all three paths.
        const bool atZero = row.normalised == 0;

        CBBearing added;
        added.SetBearingType(CBBearing::FullBearing);
        CBSupportPoint* point = added.AddSupportPoint(row.angle);
        EXPECT_EQ(point == nullptr, atZero) << "0 holds a point already";
        if (point)
        {
            EXPECT_EQ(point->GetAngleValue(), normalised);
            // Any angle from 359.4 up sorts after the default 315, so the added point ends the
            // list.
            EXPECT_EQ(AllAngles(added).back(), normalised) << "sorted last";
        }

        CBBearing moved;
        moved.SetBearingType(CBBearing::FullBearing);
        // Moving whole-list index 7 (315) fails only where the target is 0, which is taken.
        EXPECT_EQ(moved.SetSupportPoint(7, row.angle), !atZero);

        CBBearing validated;
        validated.SetBearingType(CBBearing::FullBearing);
        QString message;
        const double value = row.angle;
        // The validator gets the raw entered angle for point 7 and refuses every row that
        // normalises to 0.
        EXPECT_EQ(validated.CheckSupportPointAngle(&value, validated.GetSupportPoint(7), &message),
                  !atZero && row.angle >= 0)
            << message.toStdString();
    }
}

TEST_F(BearingTest, AddSupportPoint)
{
    // Unless deleteFirst is UNDEFINED_DOUBLE, the point at that angle is removed first so the
    // normalised angle is free; for example 405 lands on 45, which the first row frees.
    const struct
    {
        const char* name;
        double deleteFirst;
        double angle;
        double stored; // UNDEFINED_DOUBLE: refused
        const char* error;
    } rows[] = {
        {"beyond a turn, free", 45, 405, 45, nullptr},
        {"beyond a turn, taken", UNDEFINED_DOUBLE, 405, UNDEFINED_DOUBLE,
         "300003 304005 AddSupportPoint: A support point at 45 degrees already exists."},
        {"negative, taken", UNDEFINED_DOUBLE, -30, UNDEFINED_DOUBLE,
         "300003 304005 AddSupportPoint: A support point at 0 degrees already exists."},
        {"negative, free", 0, -30, 0, nullptr},
        {"one decimal", UNDEFINED_DOUBLE, 12.34, 12.3, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBBearing bearing;
        if (row.deleteFirst != UNDEFINED_DOUBLE)
        {
            ASSERT_TRUE(bearing.DeleteSupportPointAtAngle(row.deleteFirst));
        }
        QSignalSpy changes(&bearing, &CBObject::signalChangeHappen);
        CBSupportPoint* point = bearing.AddSupportPoint(row.angle);
        if (row.stored == UNDEFINED_DOUBLE)
        {
            EXPECT_EQ(point, nullptr);
            EXPECT_EQ(bearing.GetLastError(true), MessageId::BearingAngleExists);
            EXPECT_EQ(NewestErrorEntry(), row.error);
            EXPECT_EQ(AllAngles(bearing).size(), 8u);
            EXPECT_EQ(changes.count(), 0);
            continue;
        }
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->GetAngleValue(), row.stored, 1e-9);
        EXPECT_EQ(point->GetBearing(), &bearing);
        EXPECT_EQ(point->parent(), &bearing);
        const std::vector<double> angles = AllAngles(bearing);
        // 12.3 is placed between 0 and 45: the list stays sorted by angle after an add.
        EXPECT_TRUE(std::ranges::is_sorted(angles));
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST_F(BearingTest, SupportPointLimits)
{
    // The settings installed here limit a bearing to 9 points: the default eight plus 10.0 reach
    // it, so 20.0 is refused.
    UseShaftSettings(1, {{10, 9}});
    CBBearing bearing;
    EXPECT_NE(bearing.AddSupportPoint(10.0), nullptr);
    EXPECT_EQ(bearing.AddSupportPoint(20.0), nullptr);
    EXPECT_EQ(NewestErrorEntry(),
              "300004 304003 AddSupportPoint: The number of support points is limited to 9.");

    UseShaftSettings(1, {{10, 100}});
    CBBearing many;
    many.SetBearingType(CBBearing::FullBearing);
    // Angles 6, 11, 16 and so on end in 1 or 6, so none meets a multiple of 45; 52 adds take the
    // eight defaults to 60, where the bearing stops with BearingSupportPointMaximum instead of the
    // settings' limit message.
    for (int i = 1; many.GetSupportPointCount() < 60; ++i)
        ASSERT_NE(many.AddSupportPoint(i * 5.0 + 1.0), nullptr) << i;
    EXPECT_EQ(many.AddSupportPoint(3.0), nullptr);
    EXPECT_EQ(many.GetLastError(false), MessageId::BearingSupportPointMaximum);
    EXPECT_EQ(NewestErrorEntry(),
              "300005 304004 AddSupportPoint: No more than 60 support points are possible.");
}

TEST_F(BearingTest, WithoutAShaftSettingsModelABearingHasNoPoints)
{
    CBBusinessSettings::GetInstance()->ResetModel();
    CBBearing bearing;
    EXPECT_EQ(AllAngles(bearing).size(), 0u);
    EXPECT_EQ(bearing.GetLastError(false), MessageId::BearingSupportPointLimit);
}

TEST_F(BearingTest, SetSupportPoint)
{
    CBBearing bearing;
    // SetSupportPoint takes the whole-list index: index 2 is the point at 90, and moving a point
    // onto its own angle also counts as taken.
    EXPECT_FALSE(bearing.SetSupportPoint(2, 90.0)) << "its own angle";
    EXPECT_EQ(NewestErrorEntry(),
              "300003 304009 SetSupportPoint: Another support point already stands at 90 degrees.");
    EXPECT_FALSE(bearing.SetSupportPoint(8, 100.0));
    // Index 8 is past the eight points; the log entry carries the AddSupportPoint name.
    EXPECT_EQ(NewestErrorEntry(),
              "300003 304008 AddSupportPoint: There is no support point at this position.");
    EXPECT_FALSE(bearing.SetSupportPoint(-1, 100.0));

    CBSupportPoint* moved = bearing.GetSupportPoint(0); // 90 of the half bearing
    QSignalSpy modified(&bearing, &CBObject::signalModified);
    // The 45 point moves to 200 (200.04 rounded to one decimal), the list is re-sorted, and the
    // half bearing's first counted point is still the one at 90.
    EXPECT_TRUE(bearing.SetSupportPoint(1, 200.04)); // 45 of the whole list
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(AllAngles(bearing), (std::vector<double>{0, 90, 135, 180, 200, 225, 270, 315}));
    EXPECT_EQ(bearing.GetSupportPoint(0), moved);
}

TEST_F(BearingTest, DeleteSupportPointsInRange)
{
    // Deleting 90 to 180 by mode: 0 removes both ends, 1 keeps the lower end, 2 keeps both ends, 3
    // keeps the upper end; any other mode deletes nothing and emits no signal.
    const struct
    {
        int mode;
        bool deleted;
        std::vector<double> left;
    } rows[] = {{0, true, {0, 45, 225, 270, 315}},
                {1, true, {0, 45, 90, 225, 270, 315}},
                {2, true, {0, 45, 90, 180, 225, 270, 315}},
                {3, true, {0, 45, 180, 225, 270, 315}},
                {4, false, {0, 45, 90, 135, 180, 225, 270, 315}},
                {-1, false, {0, 45, 90, 135, 180, 225, 270, 315}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mode);
        CBBearing bearing;
        QSignalSpy modified(&bearing, &CBObject::signalModified);
        EXPECT_EQ(bearing.DeleteSupportPointsInRange(90, 180, row.mode), row.deleted);
        EXPECT_EQ(AllAngles(bearing), row.left);
        EXPECT_EQ(modified.count(), row.deleted ? 1 : 0);
    }
    CBBearing bearing;
    EXPECT_FALSE(bearing.DeleteSupportPointsInRange(10, 40, 0)) << "no point in the range";
}

TEST_F(BearingTest, DeleteSingleAndAllPoints)
{
    CBBearing bearing;
    QSignalSpy changes(&bearing, &CBObject::signalChangeHappen);
    EXPECT_FALSE(bearing.DeleteSupportPointAtAngle(100.0));
    EXPECT_TRUE(bearing.DeleteSupportPointAtAngle(180.0));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toLongLong(), 1);
    // After 180 is deleted the half bearing counts 90, 135, 225 and 270.
    EXPECT_EQ(bearing.GetSupportPointCount(), 4);
    bearing.DeleteAllSupportPoints();
    EXPECT_EQ(AllAngles(bearing).size(), 0u);
}

TEST_F(BearingTest, SupportPointMoves)
{
    // The rows fit move = horizontal * sin(angle) + vertical * cos(angle): 90 gives 0.2, 0 gives
    // 0.5, 180 gives -0.5, 270 gives -0.2, and 45 with 0.1 and 0.1 gives 0.1 * 1.41421356; any
    // undefined input gives an undefined move.
    const struct
    {
        double angle;
        double horizontal;
        double vertical;
        double move;
    } rows[] = {{90, 0.2, 0.5, 0.2},  {0, 0.2, 0.5, 0.5},   {180, 0.2, 0.5, -0.5},
                {270, 0.2, 0.5, -0.2}, {45, 0.1, 0.1, 0.141421356},
                {UNDEFINED_DOUBLE, 0.2, 0.5, UNDEFINED_DOUBLE},
                {90, UNDEFINED_DOUBLE, 0.5, UNDEFINED_DOUBLE},
                {90, 0.2, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.angle);
        const double move = CBBearing::ProjectMove(row.angle, row.horizontal, row.vertical);
        if (row.move == UNDEFINED_DOUBLE)
        {
            EXPECT_EQ(move, UNDEFINED_DOUBLE);
        }
        else
        {
            EXPECT_NEAR(move, row.move, 1e-9);
        }
    }
    // These getters take the counted index of the half bearing: 0 is 90, 2 is 180, and 5 and 8 are
    // past the end.
    CBBearing bearing;
    EXPECT_NEAR(bearing.GetSupportPointMove(0, 0.2, 0.5), 0.2, 1e-9); // 90
    EXPECT_NEAR(bearing.GetSupportPointMove(2, 0.2, 0.5), -0.5, 1e-9); // 180
    EXPECT_EQ(bearing.GetSupportPointMove(5, 0.2, 0.5), UNDEFINED_DOUBLE);
    EXPECT_EQ(bearing.GetSupportPointMove(8, 0.2, 0.5), UNDEFINED_DOUBLE);
    // The text has two decimals, and an index past the end gives "---".
    EXPECT_EQ(bearing.GetSupportPointMoveText(2, 0.2, 0.5), QStringLiteral("-0.50"));
    EXPECT_EQ(bearing.GetSupportPointMoveText(6, 0.2, 0.5), QStringLiteral("---"));
}

TEST_F(BearingTest, AngleValidatorOfAPointOfTheBearing)
{
    CBBearing bearing;
    CBSupportPoint* point = bearing.GetSupportPoint(1); // 135
    // A half bearing (type 0) lets the point keep 135 or take the free 100 or 260, but refuses 45,
    // 180, 270 and the free 300; a full bearing (type 1) allows 300 and refuses the taken 315,
    // 315.04 which rounds to it, and 361.
    const struct
    {
        int type;
        double angle;
        bool accepted;
    } rows[] = {{0, 100, true},  {0, 45, false},  {0, 135, true}, {0, 180, false},
                {0, 260, true},  {0, 270, false},  {0, 300, false}, {1, 300, true}, {1, 315, false},
                {1, 315.04, false}, {1, 361, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.type << " " << row.angle);
        bearing.SetBearingType(static_cast<CBBearing::EBearingType>(row.type));
        QString message;
        EXPECT_EQ(point->GetAngle().Validate(&message, row.angle), row.accepted);
        EXPECT_EQ(message.isEmpty(), row.accepted);
    }
    QString message;
    bearing.SetBearingType(CBBearing::FullBearing);
    point->GetAngle().Validate(&message, 315.0);
    EXPECT_EQ(message, QStringLiteral("Another support point already stands at 315 degrees."));

    CBSupportPoint alone;
    EXPECT_TRUE(alone.GetAngle().Validate(&message, 45.0)) << "no bearing, only the range";
    EXPECT_FALSE(alone.GetAngle().Validate(&message, 400.0));
}

TEST_F(BearingTest, SupportPointSetters)
{
    CBSupportPoint point(30.0);
    EXPECT_EQ(point.GetClassId(), 319000);
    EXPECT_EQ(point.GetAngleValue(), 30.0);
    EXPECT_EQ(point.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    QSignalSpy modified(&point, &CBObject::signalModified);
    point.SetAngle(60.0, noText);
    point.SetAngle(60.0, noText);
    EXPECT_EQ(modified.count(), 2) << "a signal also for the same angle";
    EXPECT_EQ(point.GetAngleValue(), 60.0);

    CBBearing bearing;
    QSignalSpy bearingModified(&bearing, &CBObject::signalModified);
    bearing.SetBearingValue(12.0, noText);
    bearing.SetBearingValue(12.0, noText);
    EXPECT_EQ(bearingModified.count(), 2);
    EXPECT_EQ(bearing.GetBearingValue().GetValue(), 12.0);
}

TEST_F(BearingTest, Texts)
{
    const struct
    {
        int type;
        const char* text;
    } rows[] = {{0, "Half bearing"}, {1, "Full bearing"}, {2, "Unknown bearing type"},
                {-1, "Unknown bearing type"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(CBBearing::GetBearingTypeText(row.type), QString::fromLatin1(row.text));
    }
    EXPECT_EQ(CBBearing::GetBearingTypeList(), (QList<int>{0, 1}));
}

TEST_F(BearingTest, CopiesTakeValueTypeAndPoints)
{
    CBBearing source;
    source.SetBearingType(CBBearing::FullBearing);
    source.SetBearingValue(80.0, QStringLiteral("80"));
    ASSERT_TRUE(source.DeleteSupportPointAtAngle(45.0));
    ASSERT_NE(source.AddSupportPoint(50.0), nullptr);
    source.GetSupportPoint(0)->AddShim(0.3);
    source.SetDistance(700.0, noText);

    // Building from a pointer copies type, value, distance and the points with their shims, leaves
    // the copy unmodified, and makes the copy the bearing and parent of its copied points.
    CBBearing c(&source);
    EXPECT_FALSE(c.IsModified());
    EXPECT_EQ(Hex(BearingBytes(c)), Hex(BearingBytes(source)));
    EXPECT_EQ(c.GetSupportPoint(2)->GetBearing(), &c);
    EXPECT_EQ(c.GetSupportPoint(2)->parent(), &c);

    CBBearing assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(Hex(BearingBytes(assigned)), Hex(BearingBytes(source)));
}

TEST_F(BearingTest, ChangesAndErrorsOfThePoints)
{
    CBBearing bearing;
    // A change inside a point marks the bearing modified, and a deep clear reaches the points.
    bearing.GetSupportPoint(0)->SetShimThickness(0.4, noText);
    EXPECT_TRUE(bearing.IsModified());
    bearing.ClearModified(true);
    EXPECT_FALSE(bearing.GetSupportPoint(0)->IsModified());

    // An error raised on a point (counted index 3, at 225) is reported by the bearing, and a deep
    // ClearError removes it there.
    bearing.GetSupportPoint(3)->RaiseError(ErrorCode::Creation,
                                           MessageId::ShimmedPointShimNotCreated,
                                           QStringLiteral("AddShim"), QString());
    EXPECT_EQ(bearing.GetLastError(false), MessageId::ShimmedPointShimNotCreated);
    bearing.ClearError(true);
    EXPECT_EQ(bearing.GetLastError(false), 0);
}

TEST_F(BearingTest, DefaultBearingFrame)
{
    CBBearing bearing;
    QList<QByteArray> points;
    // A new bearing writes all eight points at 0, 45, ..., 315 even though, as a half bearing, it
    // counts only five of them.
    for (int i = 0; i < 8; ++i)
        points.append(SupportPointFrame(DefaultShimPointFrame(), 45.0 * i));
    const QByteArray expected = BearingFrame(DefaultFixationFrame(), 0,
                                             ValueFrame(u"", 13, Bits::Undefined), points);
    EXPECT_EQ(Hex(BearingBytes(bearing)), Hex(expected));
}

TEST_F(BearingTest, PointsReadFromAFileKeepTheirOrder)
{
    const QByteArray shims = ShimFrame(ValueFrame(u"", 13, Bits::Half), u"s");
    // The file's order, a repeated 90 and an unnormalised 400 are all kept as read: reading
    // neither sorts, normalises nor rejects duplicates.
    const QByteArray bytes = BearingFrame(
        DefaultFixationFrame(), 1, ValueFrame(u"55", 13, BitsOf(55.0)),
        {SupportPointFrame(DefaultShimPointFrame(), 270.0),
         SupportPointFrame(ShimmedPointFrame(true, ValueFrame(u"", 13, Bits::Half), 1, shims),
                           90.0),
         SupportPointFrame(DefaultShimPointFrame(), 90.0), SupportPointFrame(DefaultShimPointFrame(), 400.0)});
    Reader reader(bytes);
    CBBearing bearing;
    ASSERT_TRUE(bearing.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(bearing.GetBearingType(), CBBearing::FullBearing);
    EXPECT_EQ(bearing.GetBearingValue().GetValue(), 55.0);
    EXPECT_EQ(AllAngles(bearing), (std::vector<double>{270, 90, 90, 400}));
    EXPECT_EQ(bearing.GetSupportPoint(1)->GetShimCount(), 1);
    EXPECT_EQ(bearing.GetSupportPoint(3)->GetBearing(), &bearing);
    EXPECT_EQ(Hex(BearingBytes(bearing)), Hex(bytes)) << "written back as read";
}

TEST_F(BearingTest, APointCountBeyondTheFrameFails)
{
    for (const quint32 count : {0x7FFFFFFFu, 0x80000000u, 9u})
    {
        SCOPED_TRACE(count);
        const QByteArray bytes = BearingFrame(DefaultFixationFrame(), 0,
                                              ValueFrame(u"", 13, Bits::Undefined), {});
        QByteArray corrupt = bytes;
        // The frame has no points, so its last four bytes are the point count; each replacement
        // asks for more points than the zero bytes that follow, and 0x80000000 is also negative as
        // a signed count.
        corrupt.replace(bytes.size() - 4, 4, HexBytes().be32(count).data());
        Reader reader(corrupt);
        CBBearing bearing;
        EXPECT_FALSE(bearing.Serialize(reader.ar));
        EXPECT_TRUE(reader.ar.HasError());
        EXPECT_EQ(AllAngles(bearing).size(), 0u);
    }
}
}
