/*
 * Tests a point's measurement list and its averaging. It checks which measurements may be marked
 * for the average, since a move measurement is averaged alone and no mark may reach across an
 * unmarked move. It also covers how a checked add stamps its copy with the clock time, how removal
 * updates the latest time, result modes with an offset, grid limits on measurements and fixed
 * points, names from lines, circular placement, copying, and whether the used measurement is a
 * move. Refusals are found in the error ring between MarkErrorRing and ExpectRefusal.
 */
#include "ArchiveBuffers.h"
#include "CBOCircularPoint.h"
#include "CBOOmbrelWork.h"
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "GridBuilding.h"
#include "PointFixtures.h"
#include "PointMeasurements.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <cmath>
#include <vector>

namespace
{
using PointTest = FlatnessJobTest;
constexpr double U = UNDEFINED_DOUBLE;
// Where-texts the refusal entries must match exactly.
constexpr char markWhere[] =
    "CBOPoint::SetMeasurementUsedToAverage( int a_iIndex, bool a_bSetToAvg )";
constexpr char setFixedWhere[] = "CBOPoint::SetFixed( bool a_bFixed )";

void ExpectResult(const CBOResultXy& result, double x, double y)
{
    EXPECT_DOUBLE_EQ(result.GetX(), x);
    EXPECT_DOUBLE_EQ(result.GetY(), y);
}

// Measurements in list order: kind, result y (x is 0), marked.
struct SStored
{
    EKind kind;
    double y;
    bool used;
};

// ASSERT inside a void helper ends only this helper, not the calling test.
void Fill(CBOPoint& point, const std::vector<SStored>& measurements)
{
    for (const SStored& m : measurements)
        ASSERT_NE(Append(point, m.kind, 0, m.y, m.used), nullptr);
}
} // namespace

TEST_F(PointTest, MarkingFollowsTheAveragingRule)
{
    struct SCase
    {
        const char* name;
        std::vector<SStored> stored;
        int index;
        bool ok;
        int refusal; // text id, 0 for none
        double average;
    };
    const EKind S = EKind::Sensor;
    const EKind M = EKind::Manual;
    const EKind V = EKind::Move;
    // Sensors 2 and 4 both marked average to 3. Marking sensor 4 across the unmarked move is
    // refused, so the average stays 2. Beside a marked move nothing else may be marked, so the
    // average stays 9. A move may not be marked while anything is marked, itself included. A move
    // alone is accepted with average 9, and index 3 fails without any entry.
    const SCase cases[] = {
        {"a sensor beside a marked sensor", {{S, 2, true}, {S, 4, false}}, 1, true, 0, 3},
        {"across an unmarked move",
         {{S, 2, true}, {V, 9, false}, {S, 4, false}},
         2,
         false,
         FlatnessTextId::MoveMeasurementBetween,
         2},
        {"before an unmarked move",
         {{S, 2, false}, {V, 9, false}, {M, 4, true}},
         0,
         false,
         FlatnessTextId::MoveMeasurementBetween,
         4},
        {"a marked move next to it",
         {{V, 9, true}, {M, 4, false}},
         1,
         false,
         FlatnessTextId::MoveMeasurementBetween,
         9},
        {"a move while another is marked",
         {{S, 2, true}, {V, 9, false}},
         1,
         false,
         FlatnessTextId::MoveMeasurementAlone,
         2},
        {"a move marked already",
         {{V, 9, true}},
         0,
         false,
         FlatnessTextId::MoveMeasurementAlone,
         9},
        {"a move alone", {{S, 2, false}, {V, 9, false}}, 1, true, 0, 9},
        {"no measurement there", {{S, 2, true}}, 3, false, 0, 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBORectangularPoint point(nullptr);
        Fill(point, c.stored);
        MarkErrorRing();
        EXPECT_EQ(point.SetMeasurementUsedToAverage(c.index, true), c.ok);
        EXPECT_EQ(RecordedSinceMark(), c.refusal != 0);
        if (c.refusal)
            ExpectRefusal(markWhere, c.refusal);
        EXPECT_DOUBLE_EQ(point.GetAverage().GetY(), c.average);
        // Refusals go to the ring only; the point's own error stays 0.
        EXPECT_EQ(point.GetLastError(false), 0);
    }
}

TEST_F(PointTest, WithTheMoveRemovedTheOthersAverageTogether)
{
    CBORectangularPoint point(nullptr);
    Fill(point, {{EKind::Sensor, 2, true}, {EKind::Move, 9, false}, {EKind::Sensor, 4, false}});
    // Refused while the move lies between. Once it is removed, index 1 is the second sensor and
    // marking it gives (2+4)/2 = 3.
    EXPECT_FALSE(point.SetMeasurementUsedToAverage(2, true));
    ASSERT_TRUE(point.RemoveMeasurementAt(1));
    EXPECT_TRUE(point.SetMeasurementUsedToAverage(1, true));
    ExpectResult(point.GetAverage(), 0, 3);
    // Unmarking by pointer leaves only 4; a null pointer is refused.
    EXPECT_TRUE(point.SetMeasurementUsedToAverage(point.GetMeasurement(0), false));
    ExpectResult(point.GetAverage(), 0, 4);
    EXPECT_FALSE(point.SetMeasurementUsedToAverage(nullptr, true));
}

TEST_F(PointTest, AddingWithCheckStampsAndMarksTheCopy)
{
    struct SCase
    {
        const char* name;
        std::vector<SStored> stored;
        EKind kind;
        bool exclusive;
        std::vector<bool> marks; // of the two stored ones, then the new one
        double average;
    };
    const std::vector<SStored> manualAndSensor = {{EKind::Manual, 2, true},
                                                  {EKind::Sensor, 8, false}};
    // Exclusive unmarks the others, giving 6. Beside the marked manual, (2+6)/2 = 4. A move is
    // marked alone even when not exclusive, and an added manual unmarks a marked move, giving 6 in
    // both cases.
    const SCase cases[] = {
        {"exclusive", manualAndSensor, EKind::Manual, true, {false, false, true}, 6},
        {"beside the marked ones", manualAndSensor, EKind::Manual, false, {true, false, true}, 4},
        {"a move is averaged alone", manualAndSensor, EKind::Move, false, {false, false, true}, 6},
        {"not beside a marked move",
         {{EKind::Move, 2, true}, {EKind::Sensor, 8, false}},
         EKind::Manual,
         false,
         {false, false, true},
         6},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBORectangularPoint point(nullptr);
        Fill(point, c.stored);
        // Taken a day before it is added.
        const QDateTime taken = clock.Now().addDays(-1);
        CBOManualMeasurement manual;
        SetManual(manual, 0, 6);
        manual.SetTime(taken);
        CBOMoveMeasurement move;
        move.SetReading(0, 6, 0, 0, 0);
        move.SetTime(taken);
        const CBOMeasurement& given =
            c.kind == EKind::Move ? static_cast<const CBOMeasurement&>(move) : manual;
        QSignalSpy modified(&point, &CBObject::signalModified);
        // true applies the limits that a file load skips; the limit test below shows false
        // bypassing them.
        CBOMeasurement* added = point.AddMeasurement(given, true, c.exclusive);
        ASSERT_NE(added, nullptr);
        EXPECT_NE(added, &given);
        EXPECT_EQ(added->GetIndex(), given.GetIndex()) << "the copy keeps the id";
        EXPECT_EQ(modified.count(), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(point.IsMeasurementUsedToAverage(i), c.marks[std::size_t(i)]) << i;
        EXPECT_DOUBLE_EQ(point.GetAverage().GetY(), c.average);
        // The copy gets the clock's current time, while the given measurement keeps its time of a
        // day before.
        EXPECT_EQ(added->GetTime(), clock.Now());
        EXPECT_EQ(given.GetTime(), taken);
        EXPECT_EQ(point.GetLatestTime(), clock.Now());
    }
}

TEST_F(PointTest, RemovingTheNewestMeasurementTakesItsTimeAlong)
{
    CBORectangularPoint point(nullptr);
    const QDateTime older(QDate(2025, 1, 2), QTime(8, 0), Qt::UTC);
    const QDateTime newer = older.addDays(3);
    Append(point, EKind::Manual, 0, 1, true, older);
    Append(point, EKind::Manual, 0, 3, true, newer);
    EXPECT_EQ(point.GetLatestTime(), newer);
    // Removing the newer one brings the latest time back to the older one and the average to 1.
    ASSERT_TRUE(point.RemoveMeasurementAt(1));
    EXPECT_EQ(point.GetLatestTime(), older);
    ExpectResult(point.GetAverage(), 0, 1);
    // Index 1 is now past the end.
    EXPECT_FALSE(point.RemoveMeasurementAt(1));
    ASSERT_TRUE(point.RemoveMeasurementAt(0));
    // An empty point has no valid latest time and an undefined average.
    EXPECT_FALSE(point.GetLatestTime().isValid());
    EXPECT_FALSE(point.GetAverage().IsDefined());
}

TEST_F(PointTest, ResultModesTakeTheOffset)
{
    CBORectangularPoint point(nullptr);
    CBValue offset;
    offset.SetValue(0.5);
    point.SetOffset(offset);
    EXPECT_TRUE(point.HasOffset());
    // Mode 1 with no measurements is undefined on both axes, while mode 3 gives (0, 0.5).
    ExpectResult(point.GetResult(1), U, U);
    ExpectResult(point.GetResult(3), 0, 0.5);
    Append(point, EKind::Manual, 1, 2, true);
    Append(point, EKind::Manual, 3, U, true);
    // Measurements (1,2) and (3,U) are both marked, so X averages to 2 and Y is undefined; the
    // offset does not make an undefined Y defined.
    ExpectResult(point.GetResult(2), 2, U);
    ExpectResult(point.GetResult(1), 2, U);
    point.RemoveMeasurementAt(1);
    // With only (1,2) left, mode 1 gives X 1 and Y 1.5, which is 2 shifted by the 0.5 offset.
    ExpectResult(point.GetResult(1), 1, 1.5);
}

TEST_F(PointTest, AGridPointReachesTheMostMeasurementsThatTheSettingsAllow)
{
    CBOOmbrelWork work;
    auto* grid = static_cast<CBORectangularGrid*>(work.CreateGrid(1));
    ASSERT_TRUE(grid->InsertNewColumn(0));
    CBOPoint* point = grid->GetPoint(0, 0);
    ASSERT_NE(point->GetMeasurementParameters(), nullptr);
    // A point in a work's grid takes its limit from the work's measurement parameters: 20 by
    // default.
    EXPECT_EQ(point->GetRemainingMeasurements(), 20);
    CBOManualMeasurement m;
    SetManual(m, 0, 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(point->AddMeasurement(m, true, false), nullptr) << i;
    EXPECT_EQ(point->GetRemainingMeasurements(), 0);
    MarkErrorRing();
    // The 21st checked add is refused, and the refusal text carries the limit.
    EXPECT_EQ(point->AddMeasurement(m, true, false), nullptr);
    ExpectRefusal("AddMeasurement( CBOMeasurement& a_rMeasurement )",
                  FlatnessTextId::MeasurementLimit, QStringLiteral("20"));
    EXPECT_EQ(point->GetMeasurementCount(), 20);
    EXPECT_NE(point->AddMeasurement(m, false, false), nullptr) << "a file is not limited";

    // With no grid there are no parameters: adding is allowed, but the remaining count reads 0.
    CBORectangularPoint free(nullptr);
    EXPECT_TRUE(free.CanAddMeasurement());
    EXPECT_EQ(free.GetRemainingMeasurements(), 0);
}

TEST_F(PointTest, FixingIsLimitedToUsedPointsAndTheGridsMost)
{
    auto grid = BuiltGrid(4, 1);
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(grid->GetPoint(c, 0)->SetFixed(true)) << c;
    EXPECT_EQ(grid->GetFixedCount(), 3);
    CBOPoint* fourth = grid->GetPoint(3, 0);
    // With 3 points fixed the grid is at its limit, so a fourth is refused.
    EXPECT_FALSE(fourth->CanFix());
    MarkErrorRing();
    EXPECT_FALSE(fourth->SetFixed(true));
    ExpectRefusal(setFixedWhere, FlatnessTextId::FixedPointLimit, QStringLiteral("3"));

    // Taking a point out of the evaluation unfixes it. While unused it cannot be fixed again, but
    // its freed place lets the fourth point be fixed.
    grid->GetPoint(0, 0)->SetUsed(false);
    EXPECT_FALSE(grid->GetPoint(0, 0)->IsFixed()) << "a point out of the evaluation is un-fixed";
    EXPECT_EQ(grid->GetFixedCount(), 2);
    MarkErrorRing();
    EXPECT_FALSE(grid->GetPoint(0, 0)->SetFixed(true));
    ExpectRefusal(setFixedWhere, FlatnessTextId::FixedPointNotUsed);
    EXPECT_TRUE(fourth->SetFixed(true));
    // Removing the column of the fixed fourth point brings the count from 3 back to 2.
    ASSERT_TRUE(grid->RemoveColumn(3));
    EXPECT_EQ(grid->GetFixedCount(), 2) << "a deleted fixed point lowers the count";
}

TEST_F(PointTest, NamesComeFromTheLinesUntilOneIsSetByHand)
{
    auto grid = BuiltGrid(2, 2);
    CBOPoint* point = grid->GetPoint(1, 1);
    // Column index 1 and row index 1 give B:2: letters for columns starting at A, numbers for rows
    // starting at 1.
    EXPECT_EQ(point->GetName(), QStringLiteral("B:2"));
    point->SetName(QStringLiteral("Corner"));
    // Inserting a column at 0 shifts the point to column 2. Its hand-set name stays; once cleared,
    // the point takes the new line name C:2.
    ASSERT_TRUE(grid->InsertNewColumn(0));
    EXPECT_EQ(grid->GetPoint(2, 1), point);
    EXPECT_EQ(point->GetName(), QStringLiteral("Corner"));
    point->ClearManualName();
    EXPECT_EQ(point->GetName(), QStringLiteral("C:2"));
}

TEST_F(PointTest, CircularPointsPlaceThemselvesByDiameterAndAngle)
{
    struct SCase
    {
        double angle;
        double x;
        double y;
    };
    // Diameter 200 gives radius 100, with x = 100·sin(angle) and y = -100·cos(angle): angle 0
    // gives (0,-100) and 90 gives (100,0).
    const SCase cases[] = {{0, 0, -100}, {90, 100, 0}, {180, 0, 100}, {270, -100, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CBOCircularPoint point(nullptr);
        point.SetDiameter(LengthOf(200));
        point.SetAngle(AngleOf(c.angle));
        EXPECT_NEAR(point.GetX()->GetValue(), c.x, 1e-9);
        EXPECT_NEAR(point.GetY()->GetValue(), c.y, 1e-9);

        const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(point.Serialize(ar)); });
        Reader reader(bytes);
        CBOCircularPoint read(nullptr);
        ASSERT_TRUE(read.Serialize(reader.ar));
        EXPECT_NEAR(read.GetX()->GetValue(), c.x, 1e-9) << "computed again after reading";
        EXPECT_NEAR(read.GetY()->GetValue(), c.y, 1e-9);
    }
}

TEST_F(PointTest, ACopyTakesTheStateButNotTheLines)
{
    auto grid = BuiltGrid(1, 1);
    auto* source = static_cast<CBORectangularPoint*>(grid->GetPoint(0, 0));
    Append(*source, EKind::Manual, 1, 2, true);
    ASSERT_TRUE(source->SetFixed(true));
    // The copy keeps the id, name, fixed flag and measurements (as new objects) but no row or
    // column. With no grid, it does not add to the grid's fixed count.
    CBORectangularPoint copy(source, nullptr);
    EXPECT_EQ(copy.GetId(), source->GetId());
    EXPECT_EQ(copy.GetName(), QStringLiteral("A:1"));
    EXPECT_TRUE(copy.IsFixed());
    EXPECT_EQ(copy.GetMeasurementCount(), 1);
    EXPECT_NE(copy.GetMeasurement(0), source->GetMeasurement(0));
    ExpectResult(copy.GetAverage(), 1, 2);
    EXPECT_EQ(copy.GetRow(), nullptr);
    EXPECT_EQ(copy.GetColumn(), nullptr);
    EXPECT_EQ(grid->GetFixedCount(), 1) << "a copy without grid counts nowhere";
}

TEST_F(PointTest, TheFirstMarkedMeasurementTellsWhetherTheUsedOneIsAMove)
{
    struct SCase
    {
        const char* name;
        std::vector<SStored> measurements;
        bool moved;
    };
    // Only the first marked measurement decides: a marked sensor before a marked move gives false,
    // and a marked move after unmarked others gives true.
    const SCase cases[] = {
        {"none", {}, false},
        {"none marked", {{EKind::Move, 1, false}, {EKind::Sensor, 2, false}}, false},
        {"a marked sensor", {{EKind::Sensor, 1, true}}, false},
        {"a marked manual", {{EKind::Manual, 1, true}}, false},
        {"a marked move", {{EKind::Move, 1, true}}, true},
        {"a marked move after unmarked others",
         {{EKind::Sensor, 1, false}, {EKind::Manual, 2, false}, {EKind::Move, 3, true}},
         true},
        {"a marked sensor before a marked move",
         {{EKind::Sensor, 1, true}, {EKind::Move, 2, true}},
         false},
        {"an unmarked move before a marked manual",
         {{EKind::Move, 1, false}, {EKind::Manual, 2, true}},
         false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBORectangularPoint point(nullptr);
        Fill(point, c.measurements);
        EXPECT_EQ(point.IsUsedMeasurementMoved(), c.moved);
    }
}
