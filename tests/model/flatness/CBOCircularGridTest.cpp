/*
 * Exercises the circular flatness grid, whose columns are rings kept largest diameter first and
 * whose rows are rays kept in angle order within one turn. Helpers build grids of rings crossed by
 * rays, read the coordinates back and check that every point matches its ring, ray and derived
 * name. A parameterised suite applies single edits to a grid of three rings and four rays and
 * compares the resulting order and names. Other tests cover the first ray of an empty grid, index
 * lookup, name offsets, refused edits with and without a recorded text, copying and dumping.
 */
#include "CBOCircularGrid.h"
#include "CBOCircularPoint.h"
#include "CBOPointAggregator.h"
#include "CBORectangularPoint.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "GridBuilding.h"
#include "TestValues.h"

#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using CircularGridTest = FlatnessJobTest;
using Values = std::vector<double>;

// Location texts expected with refused ring and ray insertions; they are passed to
// ExpectRefusedEdit together with the text id and its argument.
constexpr char insertRingWhere[] = "CBOCircularGrid::InsertNewRing( unsigned int a_iIndex )";
constexpr char insertRayWhere[] = "CBOCircularGrid::InsertNewRay( unsigned int a_iIndex )";

// Rings of the diameters given (largest first), each crossed by rays
// spread evenly over the turn, named.
std::unique_ptr<CBOCircularGrid> BuiltRings(const Values& diameters, unsigned rays)
{
    // The first ring's point count creates the rays, so the grid gets rings × rays points once the
    // later rings are added.
    auto grid = std::make_unique<CBOCircularGrid>();
    EXPECT_TRUE(grid->AddNewRing(LengthOf(diameters[0]), rays));
    // Later rings pass a count of 0 and still get a point on each existing ray, as
    // ExpectConsistent's point count shows; a nonzero count that differs from the ray count is
    // refused.
    for (size_t i = 1; i < diameters.size(); ++i)
        EXPECT_TRUE(grid->AddNewRing(LengthOf(diameters[i]), 0));
    // RenameAll letters the rings A, B, … and numbers the rays 1, 2, …, naming each point
    // ring:ray; every expected name below relies on this.
    grid->RenameAll();
    return grid;
}

// Ring diameters in column order, which is outermost first.
Values Diameters(CBOCircularGrid& grid)
{
    Values values;
    for (unsigned i = 0; i < grid.GetColumnCount(); ++i)
        values.push_back(grid.GetRingCoordinate(i).GetValue());
    return values;
}

// Ray angles in row order, ascending within one turn.
Values Angles(CBOCircularGrid& grid)
{
    Values values;
    for (unsigned i = 0; i < grid.GetRowCount(); ++i)
        values.push_back(grid.GetRayCoordinate(i).GetValue());
    return values;
}

// Every point sits on its ring and ray, is entry ray of its ring and entry
// ring of its ray, and is named after them.
void ExpectConsistent(CBOCircularGrid& grid)
{
    // ASSERT stops the check on a wrong count, before GetPoint is read at indices that may hold no
    // point.
    ASSERT_EQ(grid.GetPointCount(), int(grid.GetRowCount() * grid.GetColumnCount()));
    for (unsigned c = 0; c < grid.GetColumnCount(); ++c)
    {
        for (unsigned r = 0; r < grid.GetRowCount(); ++r)
        {
            SCOPED_TRACE(testing::Message() << "ring " << c << " ray " << r);
            CBOPoint* point = grid.GetPoint(int(c), int(r));
            ASSERT_NE(point, nullptr);
            // The ray's own point list must hold the same point at the ring's index, so the row
            // view and the grid view agree.
            EXPECT_EQ(grid.GetRow(int(r))->GetPoints().value(int(c)), point);
            EXPECT_EQ(point->GetDiameter()->GetValue(), grid.GetRingCoordinate(c).GetValue());
            EXPECT_EQ(point->GetAngle()->GetValue(), grid.GetRayCoordinate(r).GetValue());
            // Names set by hand survive renaming, so only automatic names are compared with
            // column:row.
            if (!point->IsNameSetByHand())
            {
                EXPECT_EQ(point->GetName(), grid.GetColumn(int(c))->GetName() + QLatin1Char(':') +
                                                grid.GetRow(int(r))->GetName());
            }
        }
    }
}
} // namespace

TEST_F(CircularGridTest, TheFirstRayMakesTheFirstRingAndPoint)
{
    CBOCircularGrid grid;
    EXPECT_EQ(grid.GetGridType(), 2);
    EXPECT_EQ(grid.GetMaxFixedPoints(), 3);
    EXPECT_EQ(&grid.GetWidth(), &grid.GetLength()) << "both the outer diameter";
    // Inserting a ray into an empty grid creates a ring of the default 100 at angle 0, so outer
    // diameter, inner diameter and ring step all read 100.
    ASSERT_TRUE(grid.InsertNewRay(0));
    EXPECT_EQ(Angles(grid), Values{0});
    EXPECT_EQ(Diameters(grid), Values{100});
    EXPECT_EQ(Names(grid, true), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Names(grid, false), QStringList{QStringLiteral("A")});
    EXPECT_EQ(grid.GetPoint(0, 0)->GetName(), QStringLiteral("A:1"));
    EXPECT_EQ(grid.GetOuterDiameter().GetValue(), 100.0);
    EXPECT_EQ(grid.GetInnerDiameter().GetValue(), 100.0);
    EXPECT_EQ(grid.GetRingStep().GetValue(), 100.0);
    EXPECT_EQ(grid.GetWidth().GetValue(), 100.0);
    EXPECT_EQ(grid.GetPoint(0, 1), nullptr);
    EXPECT_EQ(grid.GetPoint(1, 0), nullptr);
}

namespace
{
// Edits of a grid of rings 300, 200, 100 crossed by rays at 0, 90, 180, 270.
struct SEditCase
{
    // Lets gtest print a case by its name instead of by its raw bytes.
    friend void PrintTo(const SEditCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    // Returns whether the edit succeeded; setter cases compare the new index they return instead.
    std::function<bool(CBOCircularGrid&)> edit;
    Values diameters;
    Values angles;
    QStringList ringNames;
    QStringList rayNames;
};

// Combines the flatness job fixture with one SEditCase per instantiated test.
class CircularGridEditTest : public CircularGridTest, public testing::WithParamInterface<SEditCase>
{
};
} // namespace

TEST_P(CircularGridEditTest, KeepsTheGridArranged)
{
    const SEditCase& c = GetParam();
    // Four rays spread over the turn give angles 0, 90, 180 and 270.
    auto grid = BuiltRings({300, 200, 100}, 4);
    QSignalSpy modified(grid.get(), &CBObject::signalModified);
    ASSERT_TRUE(c.edit(*grid));
    EXPECT_EQ(Diameters(*grid), c.diameters);
    EXPECT_EQ(Angles(*grid), c.angles);
    EXPECT_EQ(Names(*grid, false), c.ringNames);
    EXPECT_EQ(Names(*grid, true), c.rayNames);
    // Outer and inner diameter must follow the first and last rings after every edit.
    EXPECT_EQ(grid->GetOuterDiameter().GetValue(), c.diameters.front());
    EXPECT_EQ(grid->GetInnerDiameter().GetValue(), c.diameters.back());
    ExpectConsistent(*grid);
}

namespace
{
const QStringList ABC = {"A", "B", "C"};
const QStringList ABCD = {"A", "B", "C", "D"};
const QStringList R4 = {"1", "2", "3", "4"};
const QStringList R5 = {"1", "2", "3", "4", "5"};

// Values follow from the base grid. A ring inserted between 300 and 200 is 250, and one outside is
// 400. A ray between 90 and 180 is 135, while one before the first or after the last lands halfway
// across the gap that wraps from 270 to 360, at 315, and is sorted last. Set angles wrap into one
// turn (370 to 10, -30 to 330). A setter returns the new index of the ray or ring. A ring set to
// -20 becomes 0 and lifts the others by 20. Names are reassigned after the new order.
const SEditCase editCases[] = {
    {"RingOutside",
     [](CBOCircularGrid& g) { return g.InsertNewRing(0); },
     {400, 300, 200, 100},
     {0, 90, 180, 270},
     ABCD,
     R4},
    {"RingInside",
     [](CBOCircularGrid& g) { return g.InsertNewRing(3); },
     {300, 200, 100, 50},
     {0, 90, 180, 270},
     ABCD,
     R4},
    {"RingBetween",
     [](CBOCircularGrid& g) { return g.InsertNewRing(1); },
     {300, 250, 200, 100},
     {0, 90, 180, 270},
     ABCD,
     R4},
    {"RayBeforeTheFirst",
     [](CBOCircularGrid& g) { return g.InsertNewRay(0); },
     {300, 200, 100},
     {0, 90, 180, 270, 315},
     ABC,
     R5},
    {"RayAfterTheLast",
     [](CBOCircularGrid& g) { return g.InsertNewRay(4); },
     {300, 200, 100},
     {0, 90, 180, 270, 315},
     ABC,
     R5},
    // Halfway from 300 round to 90 lies past the turn: the new ray comes
    // first, and every ray is named after its new place.
    {"RayAfterTheLastComesRoundToTheFront",
     [](CBOCircularGrid& g)
     {
         // Ray 0 set to 100 moves to index 1 (90, 100, 180, 270), and ray 3 set to 300 stays at 3.
         // Inserting at 4 takes the point halfway from 300 to 450, that is 375, which wraps to 15
         // and sorts first.
         return g.SetRayCoordinate(0, AngleOf(100)) == 1 &&
                g.SetRayCoordinate(3, AngleOf(300)) == 3 && g.InsertNewRay(4);
     },
     {300, 200, 100},
     {15, 90, 100, 180, 300},
     ABC,
     R5},
    {"RayBetween",
     [](CBOCircularGrid& g) { return g.InsertNewRay(2); },
     {300, 200, 100},
     {0, 90, 135, 180, 270},
     ABC,
     R5},
    {"RayTurnedPastAFullTurn",
     [](CBOCircularGrid& g) { return g.SetRayCoordinate(3, AngleOf(370)) == 1; },
     {300, 200, 100},
     {0, 10, 90, 180},
     ABC,
     R4},
    {"RayTurnedBelowZero",
     [](CBOCircularGrid& g) { return g.SetRayCoordinate(0, AngleOf(-30)) == 3; },
     {300, 200, 100},
     {90, 180, 270, 330},
     ABC,
     R4},
    {"RingBelowZeroLiftsTheRings",
     [](CBOCircularGrid& g) { return g.SetRingCoordinate(2, LengthOf(-20)) == 2; },
     {320, 220, 0},
     {0, 90, 180, 270},
     ABC,
     R4},
    {"RingGrownPastTheOthers",
     [](CBOCircularGrid& g) { return g.SetRingCoordinate(2, LengthOf(350)) == 0; },
     {350, 300, 200},
     {0, 90, 180, 270},
     ABC,
     R4},
    {"OuterRingRemoved",
     [](CBOCircularGrid& g) { return g.RemoveRing(0); },
     {200, 100},
     {0, 90, 180, 270},
     {"A", "B"},
     R4},
    {"RayRemoved",
     [](CBOCircularGrid& g) { return g.RemoveRay(1); },
     {300, 200, 100},
     {0, 180, 270},
     ABC,
     {"1", "2", "3"}},
};
} // namespace

// The case's name becomes the test's suffix, so it must keep to the letters, digits and
// underscores gtest accepts.
INSTANTIATE_TEST_SUITE_P(Edits, CircularGridEditTest, testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CircularGridTest, LiftedRingsKeepTheRingStep)
{
    auto grid = BuiltRings({300, 200, 100}, 4);
    ASSERT_EQ(grid->GetRingStep().GetValue(), 100.0);
    // Gives diameters 320, 220 and 0.
    grid->SetRingCoordinate(2, LengthOf(-20));
    EXPECT_EQ(grid->GetInnerDiameter().GetValue(), 0.0);
    EXPECT_EQ(grid->GetRingStep().GetValue(), 100.0) << "an inner diameter of 0 is no step";
}

TEST_F(CircularGridTest, AFirstRayOfSeveralPointsMakesItsRingsLargestFirst)
{
    CBOCircularGrid grid;
    // A ring of 50 that goes again leaves its step behind.
    ASSERT_TRUE(grid.AddNewRing(LengthOf(50), 1));
    ASSERT_TRUE(grid.RemoveRing(0));
    ASSERT_EQ(grid.GetPointCount(), 0);
    ASSERT_EQ(grid.GetRingStep().GetValue(), 50.0);

    // On an empty grid a first ray of three points makes three rings at multiples of the 50 step
    // left behind: 150, 100 and 50.
    ASSERT_TRUE(grid.AddNewRay(AngleOf(45), 3));
    grid.RenameAll();
    EXPECT_EQ(Diameters(grid), (Values{150, 100, 50}));
    EXPECT_EQ(grid.GetOuterDiameter().GetValue(), 150.0);
    EXPECT_EQ(grid.GetInnerDiameter().GetValue(), 50.0);
    // Rings answer the index of the first ring not larger than the value: 120 gets ring 100 at
    // index 1, and 10, below every ring, gets the ring count, 3.
    EXPECT_EQ(grid.FindRingIndex(120), 1);
    EXPECT_EQ(grid.FindRingIndex(10), 3);
    ExpectConsistent(grid);
}

TEST_F(CircularGridTest, FindIndexAnswersByTheGridsOrder)
{
    CBOCircularGrid empty;
    EXPECT_EQ(empty.FindRingIndex(100), -1);
    EXPECT_EQ(empty.FindRayIndex(90), -1);
    auto grid = BuiltRings({300, 200, 100}, 4);
    const struct
    {
        double value;
        int ring;
        int ray;
    } cases[] = {{400, 0, 4}, {300, 0, 4}, {250, 1, 3}, {90, 3, 1}, {0, 3, 0}, {-1, 3, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(grid->FindRingIndex(c.value), c.ring);
        EXPECT_EQ(grid->FindRayIndex(c.value), c.ray);
    }
}

TEST_F(CircularGridTest, NameOffsetsCountOnFromTheOffset)
{
    auto grid = BuiltRings({200, 100}, 2);
    // Offset 25 starts the rings at the 26th letter, Z, which carries on to AA; offset 9 starts
    // the rays at 10.
    grid->SetRingNameOffset(25);
    grid->SetRayNameOffset(9);
    grid->RenameAll();
    EXPECT_EQ(Names(*grid, false), (QStringList{"Z", "AA"}));
    EXPECT_EQ(Names(*grid, true), (QStringList{"10", "11"}));
    EXPECT_EQ(grid->GetPoint(1, 1)->GetName(), QStringLiteral("AA:11"));
}

TEST_F(CircularGridTest, RefusalsAreRecordedWithTheirTexts)
{
    struct SCase
    {
        const char* name;
        std::function<std::unique_ptr<CBOCircularGrid>()> grid;
        std::function<bool(CBOCircularGrid&)> edit;
        // With textId and argument, the refusal each case expects to find recorded.
        const char* where;
        int textId;
        QString argument;
    };
    const SCase cases[] = {
        {"no ray to remove", [] { return BuiltRings({100}, 2); },
         [](CBOCircularGrid& g) { return g.RemoveRay(2); }, "CBOCircularGrid::RemoveRay",
         FlatnessTextId::RayMissing, QString()},
        {"no ring to remove", [] { return BuiltRings({100}, 2); },
         [](CBOCircularGrid& g) { return g.RemoveRing(-1); }, "CBOCircularGrid::RemoveRing",
         FlatnessTextId::RingMissing, QString()},
        {"a sixth ring",
         [] {
             // Five rings is the limit, and the refusal carries 5 as its argument.
             return BuiltRings({500, 400, 300, 200, 100}, 2);
         },
         [](CBOCircularGrid& g) { return g.InsertNewRing(0); }, insertRingWhere,
         FlatnessTextId::RingLimit, QStringLiteral("5")},
        {"a ring beyond 140 points",
         [] {
             return BuiltRings({400, 300, 200, 100}, 36);
         },
         [](CBOCircularGrid& g) { return g.InsertNewRing(1); }, insertRingWhere,
         FlatnessTextId::PointLimit, QStringLiteral("140")},
        {"a 29th ray of 5 rings",
         [] {
             // Five rings of 28 rays hold exactly 140 points, so a 29th ray would make 145.
             return BuiltRings({500, 400, 300, 200, 100}, 28);
         },
         [](CBOCircularGrid& g) { return g.InsertNewRay(3); }, insertRayWhere,
         FlatnessTextId::PointLimit, QStringLiteral("140")},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh grid, so one refusal cannot change the grid the next case
        // starts from.
        auto grid = c.grid();
        ExpectRefusedEdit(
            *grid, [&] { return c.edit(*grid); }, c.where, c.textId, c.argument);
    }
}

TEST_F(CircularGridTest, AddsAndIndexesPastTheEndAreRefusedWithoutARecord)
{
    auto grid = BuiltRings({200, 100}, 4);
    CBValue undefined;
    QList<CBOPoint*> none;
    QList<CBOPoint*> one{new CBOCircularPoint(grid.get())};
    // Marks the error record, so RecordedSinceMark below tells whether any of these refusals
    // recorded a text.
    MarkErrorRing();
    EXPECT_FALSE(grid->InsertNewRing(3));
    EXPECT_FALSE(grid->InsertNewRay(5));
    EXPECT_FALSE(grid->AddNewRay(undefined, 0));
    EXPECT_FALSE(grid->AddNewRay(AngleOf(45), 3)) << "two rings, not three";
    EXPECT_FALSE(grid->AddNewRing(LengthOf(50), 3)) << "four rays, not three";
    EXPECT_FALSE(grid->AddRay(none, false));
    // A ring of one point for four rays is refused like the count mismatches above.
    EXPECT_FALSE(grid->AddRing(one, false));
    // The refused adds kept none of these points, so the test deletes them.
    qDeleteAll(one);
    QList<CBOPoint*> rectangular{new CBORectangularPoint(grid.get())};
    rectangular << new CBORectangularPoint(grid.get());
    EXPECT_FALSE(grid->AddRay(rectangular, false)) << "circular points only";
    qDeleteAll(rectangular);
    EXPECT_FALSE(RecordedSinceMark());
    // Still two rings by four rays; no refused add changed the grid.
    EXPECT_EQ(grid->GetPointCount(), 8);
    // Setting a ring or ray past the end answers -1, and reading one answers an undefined value.
    EXPECT_EQ(grid->SetRingCoordinate(2, LengthOf(10)), -1);
    EXPECT_EQ(grid->SetRayCoordinate(4, AngleOf(10)), -1);
    EXPECT_FALSE(grid->GetRingCoordinate(2).IsDefined());
    EXPECT_FALSE(grid->GetRayCoordinate(4).IsDefined());
}

TEST_F(CircularGridTest, ANewRayIsBroughtIntoOneTurn)
{
    auto grid = BuiltRings({100}, 1);
    // 400 is brought down to 40 and -90 up to 270, sorted among the existing 0.
    ASSERT_TRUE(grid->AddNewRay(AngleOf(400), 0));
    ASSERT_TRUE(grid->AddNewRay(AngleOf(-90), 0));
    EXPECT_EQ(Angles(*grid), (Values{0, 40, 270}));
}

TEST_F(CircularGridTest, RemovingTheLastRayTakesTheRingsAlong)
{
    auto grid = BuiltRings({200, 100}, 1);
    QSignalSpy modified(grid.get(), &CBObject::signalModified);
    // Removing the only ray leaves no points, so the rings go too, in a single modified signal.
    ASSERT_TRUE(grid->RemoveRay(0));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(grid->GetPointCount(), 0);
    EXPECT_EQ(grid->GetColumnCount(), 0u);
    EXPECT_FALSE(grid->GetOuterDiameter().IsDefined());
    EXPECT_FALSE(grid->GetInnerDiameter().IsDefined());
}

TEST_F(CircularGridTest, ACopyHasCopiesOfThePointsAndCountsItsFixedPoints)
{
    auto source = BuiltRings({300, 200, 100}, 4);
    source->SetName(QStringLiteral("Flange"));
    source->SetRayNameOffset(4);
    source->RenameAll();
    source->GetPoint(1, 1)->SetName(QStringLiteral("Bolt"));
    ASSERT_TRUE(source->GetPoint(2, 3)->SetFixed(true));

    // The copy keeps the name, the ray name offset (4, so rays read 5 to 8), hand-set names and
    // fixed flags, but in point objects of its own.
    CBOCircularGrid copy(*source);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Flange"));
    EXPECT_EQ(Diameters(copy), Diameters(*source));
    EXPECT_EQ(Angles(copy), Angles(*source));
    EXPECT_EQ(Names(copy, true), (QStringList{"5", "6", "7", "8"}));
    EXPECT_EQ(copy.GetPoint(1, 1)->GetName(), QStringLiteral("Bolt"));
    EXPECT_NE(copy.GetPoint(1, 1), source->GetPoint(1, 1));
    EXPECT_TRUE(copy.GetPoint(2, 3)->IsFixed());
    EXPECT_EQ(copy.GetFixedCount(), 1);
    EXPECT_EQ(copy.GetOuterDiameter().GetValue(), 300.0);
    ExpectConsistent(copy);

    // The grid assigned to held two fixed points of its own.
    auto assigned = BuiltRings({100}, 3);
    ASSERT_TRUE(assigned->GetPoint(0, 0)->SetFixed(true));
    ASSERT_TRUE(assigned->GetPoint(0, 1)->SetFixed(true));
    QSignalSpy modified(assigned.get(), &CBObject::signalModified);
    *assigned = copy;
    // Assignment emits one modified signal and replaces the 3 points and 2 fixed points with
    // copies of the 12 points and 1 fixed point.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(assigned->GetPointCount(), 12);
    EXPECT_EQ(assigned->GetFixedCount(), 1);
    EXPECT_EQ(Names(*assigned, true), (QStringList{"5", "6", "7", "8"}));
    ExpectConsistent(*assigned);
}

TEST_F(CircularGridTest, DumpListsRingsRaysAndEveryPoint)
{
    auto grid = BuiltRings({200, 100}, 2);
    QtMessageRecorder recorder;
    grid->Dump();
    // Two header rows (diameters, then ring letters), each ray with its name and its angle to one
    // decimal, then tables of angles and diameters by ray and by ring, and names by ring.
    const QStringList expected = {
        "\t\t200\t100",  "\t\tA\tB",   "1 0.0",      "2 180.0", "Angles",     "By Ray",
        "\t0\t0",        "\t180\t180", "By Ring",    "\t0\t0",  "\t180\t180", "Diameters",
        "By Ray",        "\t200\t100", "\t200\t100", "By Ring", "\t200\t100", "\t200\t100",
        "Names By Ring", "\tA:1\tB:1", "\tA:2\tB:2"};
    EXPECT_EQ(recorder.All(), expected);
}
