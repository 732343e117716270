/*
 * Each case creates a grid of the given type inside a work, shapes it with build, and gives every
 * point one manual measurement. It then applies edit and compares the grid's listing with the
 * expected text. After that the work is saved and reloaded twice, with the listing checked after
 * each load. Because measurement ids restart at 1, the numbers after each name in a listing show
 * which line the measurement of each original point ended up on.
 */
#include "CBOCircularGrid.h"
#include "CBOOmbrelWork.h"
#include "CBORectangularGrid.h"
#include "CBOSingleLineGrid.h"
#include "FlatnessJobTest.h"
#include "GridListing.h"
#include "NextIdGuard.h"
#include "PointMeasurements.h"
#include "TestValues.h"

#include <functional>

// Edits that put a line at the coordinate of others: the new or moved line
// goes where the grid's operations place it, every line is named, and a
// save and a reload keep the lines in that order.
namespace
{
// PrintTo makes gtest print the case name instead of the raw bytes of the struct.
struct SEditCase
{
    friend void PrintTo(const SEditCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    int gridType;
    // Builds the grid before its points get their measurements.
    std::function<void(CBOGrid&)> build;
    // Returns whether the edit succeeded, and the test stops if it did not.
    std::function<bool(CBOGrid&)> edit;
    // The grid after the edit (GridListing).
    const char* listing;
};

// The cast is unchecked. It holds only because every case that uses it has gridType 1, just as
// gridType 2 goes with Circular and 3 with Line.
CBORectangularGrid& Rectangular(CBOGrid& grid)
{
    return static_cast<CBORectangularGrid&>(grid);
}

CBOCircularGrid& Circular(CBOGrid& grid)
{
    return static_cast<CBOCircularGrid&>(grid);
}

CBOSingleLineGrid& Line(CBOGrid& grid)
{
    return static_cast<CBOSingleLineGrid&>(grid);
}

const SEditCase editCases[] = {
    {"InsertNewColumnBetweenColumnsAtOneX", 1,
     [](CBOGrid& grid)
     {
         // Columns A, B, C at 0, 100, 200; B and C then moved onto A.
         for (unsigned i : {0u, 0u, 1u})
             Rectangular(grid).InsertNewColumn(i);
         // Moving columns 1 and 2 to X 0 leaves three columns at one coordinate before the
         // insertion. The listing expects the new, unmeasured column as A:1, with the measured
         // ones renamed B to D in their old order.
         Rectangular(grid).SetColumnCoordinate(1, LengthOf(0));
         Rectangular(grid).SetColumnCoordinate(2, LengthOf(0));
     },
     [](CBOGrid& grid) { return Rectangular(grid).InsertNewColumn(1); },
     "A:1\n"
     "B:1 1\n"
     "C:1 2\n"
     "D:1 3\n"},
    {"ARowMovedOntoAnother", 1,
     [](CBOGrid& grid)
     {
         // Rows 1, 2, 3 at 0, 100, 200.
         Rectangular(grid).InsertNewColumn(0);
         // The rows are built here. The edit then moves row 3 onto row 2's coordinate of 100 and
         // must report index 2, so the row keeps its place and its measurement 3.
         Rectangular(grid).InsertNewRow(0);
         Rectangular(grid).InsertNewRow(1);
     },
     [](CBOGrid& grid) { return Rectangular(grid).SetRowCoordinate(2, LengthOf(100)) == 2; },
     "A:1 1\n"
     "A:2 2\n"
     "A:3 3\n"},
    {"InsertNewRayBetweenRaysAtOneAngle", 2,
     [](CBOGrid& grid)
     {
         // Rays 1, 2, 3 at 0, 180, 270; 2 and 3 then turned onto 1.
         for (unsigned i : {0u, 1u, 2u})
             Circular(grid).InsertNewRay(i);
         // After this, all three rays share angle 0. The listing expects the inserted ray, which
         // has no measurement, ahead of the measured ones.
         Circular(grid).SetRayCoordinate(1, AngleOf(0));
         Circular(grid).SetRayCoordinate(2, AngleOf(0));
     },
     [](CBOGrid& grid) { return Circular(grid).InsertNewRay(1); },
     "A:1\n"
     "A:2 1\n"
     "A:3 2\n"
     "A:4 3\n"},
    {"InsertNewRingBetweenRingsAtOneDiameter", 2,
     [](CBOGrid& grid)
     {
         // Rings A, B, C of 300, 200, 100; B and C then widened to 300.
         Circular(grid).InsertNewRay(0);
         Circular(grid).InsertNewRing(0);
         Circular(grid).InsertNewRing(0);
         // Rings 1 and 2 are widened to ring 0's 300, so all three rings share one diameter when
         // the new ring is inserted.
         Circular(grid).SetRingCoordinate(1, LengthOf(300));
         Circular(grid).SetRingCoordinate(2, LengthOf(300));
     },
     [](CBOGrid& grid) { return Circular(grid).InsertNewRing(1); },
     "A:1\n"
     "B:1 1\n"
     "C:1 2\n"
     "D:1 3\n"},
    {"InsertNewPointBetweenPositionsAtOneX", 3,
     [](CBOGrid& grid)
     {
         // Positions 1, 2, 3 at 0, 100, 200; 2 and 3 then moved onto 1.
         for (unsigned i : {0u, 0u, 1u})
             Line(grid).InsertNewPoint(i);
         // All three positions now sit at X 0, the same setup as the rectangular column case but
         // on a single-line grid.
         Line(grid).SetColumnCoordinate(1, LengthOf(0));
         Line(grid).SetColumnCoordinate(2, LengthOf(0));
     },
     [](CBOGrid& grid) { return Line(grid).InsertNewPoint(1); },
     "1\n"
     "2 1\n"
     "3 2\n"
     "4 3\n"},
    {"AddPointAtAnExistingX", 3,
     [](CBOGrid& grid)
     {
         Line(grid).InsertNewPoint(0);
         Line(grid).InsertNewPoint(0);
     },
     [](CBOGrid& grid)
     {
         // The new point has no measurement. RenameAll renumbers the points, and the listing
         // expects the new one as 2, between the measured points now named 1 and 3.
         const bool added = Line(grid).AddPoint(LengthOf(100));
         grid.RenameAll();
         return added;
     },
     "1 1\n"
     "2\n"
     "3 2\n"},
};

// The guard member lives for each test, around the SetNextId(1) call that the test makes at its
// start.
class EqualCoordinatesEditTest : public FlatnessJobTest,
                                 public testing::WithParamInterface<SEditCase>
{
protected:
    NextIdGuard nextId;
};
} // namespace

TEST_P(EqualCoordinatesEditTest, TheLineStaysWhereTheEditPutItAcrossSavesAndReloads)
{
    const SEditCase& c = GetParam();
    // Ids start at 1, so the measurements are numbered 1, 2, 3 in the order the points are
    // visited.
    CBOMeasurement::SetNextId(1);
    CBOOmbrelWork work;
    CBOGrid* grid = work.CreateGrid(c.gridType);
    ASSERT_NE(grid, nullptr);
    c.build(*grid);
    // A grid that reports no rows still gets one point per column, because at least one row is
    // always visited.
    const unsigned rows = std::max(1u, grid->GetRowCount());
    for (unsigned col = 0; col < grid->GetColumnCount(); ++col)
    {
        for (unsigned r = 0; r < rows; ++r)
            Append(*grid->GetPoint(int(col), int(r)), EKind::Manual, 1, 2, true);
    }
    ASSERT_TRUE(c.edit(*grid));
    EXPECT_EQ(GridListing(*grid), QString::fromLatin1(c.listing));
    // Each failed save or load streams the newest error entry into the failure message.
    ASSERT_TRUE(work.Save(Path("first.omb"))) << NewestErrorEntry();
    QString from = Path("first.omb");
    // Each cycle loads the previous file into a fresh work, checks the listing, and saves to the
    // next name. The layout therefore goes through three saves in total.
    for (const char* cycle : {"second.omb", "third.omb"})
    {
        SCOPED_TRACE(cycle);
        CBOOmbrelWork loaded;
        ASSERT_TRUE(loaded.Load(from)) << NewestErrorEntry();
        EXPECT_EQ(GridListing(*loaded.GetGrid()), QString::fromLatin1(c.listing));
        ASSERT_TRUE(loaded.Save(Path(cycle))) << NewestErrorEntry();
        from = Path(cycle);
    }
}

// Each instance is named after its case, so a failure reads as the edit it covers.
INSTANTIATE_TEST_SUITE_P(Edits, EqualCoordinatesEditTest, testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });
