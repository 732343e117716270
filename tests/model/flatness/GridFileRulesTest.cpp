/*
 * Feeds the loader hand-built archives of circular, single-line and rectangular grids whose counts
 * or values are impossible or sit at a limit, and checks the outcome of each. Each SRuleCase holds
 * a name, a function that builds the bytes following the file header, whether the load must
 * succeed, and a check of the loaded grid. The parameterized test writes header plus archive to a
 * file and loads it into a fresh CBOOmbrelWork. A failed load must report an archive error. A
 * successful one hands the grid to the case's check.
 */
#include "CBOCircularGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOSingleLineGrid.h"
#include "FlatnessJobTest.h"
#include "GoldenFlatness.h"
#include "GoldenGrids.h"
#include "JobFileChecks.h"
#include "NextIdGuard.h"

#include <functional>
#include <limits>

namespace
{
// Counts of circular and single-line grid frames that a file may hold: the
// impossible ones fail the load with the archive's error, before anything
// is allocated for them.
struct SRuleCase
{
    // Lets gtest print a case by its name in failure output instead of dumping the struct's bytes.
    friend void PrintTo(const SRuleCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    // A plain function pointer, so the captureless lambdas of the table convert to it; it is
    // called only inside the test body.
    QByteArray (*archive)();
    // When false, the test returns after checking the error and never calls check, which is why
    // those cases leave it empty.
    bool loads;
    // What the loaded grid holds; for the cases that load.
    std::function<void(CBOGrid&)> check;
};

// The points travel as raw bytes apart from the counts, so a case can write fewer point frames
// than rays times rings.
QByteArray CircularArchive(quint32 rays, quint32 rings, const QByteArray& points)
{
    return GoldenCircular::Archive(GoldenFlatness::MODIFIED,
                                   GoldenCircular::GridFrame(rays, rings, points));
}

// Like CircularArchive: the count is written on its own, so it can disagree with the point frames
// that follow.
QByteArray LineArchive(quint32 count, const QByteArray& points)
{
    return GoldenStraightness::Archive(GoldenFlatness::MODIFIED,
                                       GoldenStraightness::GridFrame(count, points));
}

// One point frame as the only point of a one-by-one rectangular grid frame, wrapped into a work
// archive.
QByteArray RectangularArchive(const GoldenFlatness::SPoint& point)
{
    return GoldenFlatness::WorkArchive(HexBytes().be32(1).be32(1).raw(
        GoldenFlatness::GridFrame(1, 1, GoldenFlatness::PointFrame(point))));
}

// Beyond the longest length of the limit table (1000 m).
constexpr double beyondAnyLength = 1000000.5;

// Concatenates the point frames in the given order with no count of their own; the count goes to
// LineArchive separately.
QByteArray LinePoints(std::vector<GoldenFlatness::SPoint> points)
{
    QByteArray bytes;
    for (const GoldenFlatness::SPoint& point : points)
        bytes += GoldenFlatness::PointFrame(point);
    return bytes;
}

// Limits are probed from both sides: an angle of -720 loads and folds to a ray coordinate of 0,
// while -720.5 fails; a line position of 1000000 mm loads, while beyondAnyLength fails.
const SRuleCase ruleCases[] = {
    {"CircularRaysWithoutRings", [] { return CircularArchive(4, 0, {}); }, false, {}},
    {"CircularRingsWithoutRays", [] { return CircularArchive(0, 3, {}); }, false, {}},
    {"CircularCountsBeyondAnyFile",
     [] { return CircularArchive(0xFFFFFFFF, 0xFFFFFFFF, GoldenCircular::Points()); },
     false,
     {}},
    {"CircularFewerPointsThanCounted",
     [] { return CircularArchive(4, 4, GoldenCircular::Points()); },
     false,
     {}},
    {"CircularAngleNoNumber",
     []
     {
         // A NaN angle must fail rather than load a point that no comparison can place.
         return CircularArchive(1, 1,
                                GoldenCircular::CircularPointFrame(
                                    {u"C:11"}, std::numeric_limits<double>::quiet_NaN(), 300));
     },
     false,
     {}},
    {"CircularDiameterInfinite",
     []
     {
         return CircularArchive(1, 1,
                                GoldenCircular::CircularPointFrame(
                                    {u"C:11"}, 0, std::numeric_limits<double>::infinity()));
     },
     false,
     {}},
    {"CircularAngleBeyondTwoTurns",
     []
     { return CircularArchive(1, 1, GoldenCircular::CircularPointFrame({u"C:11"}, 1.4e156, 300)); },
     false,
     {}},
    {"CircularAngleJustBeyondTwoTurnsBack",
     []
     { return CircularArchive(1, 1, GoldenCircular::CircularPointFrame({u"C:11"}, -720.5, 300)); },
     false,
     {}},
    {"CircularDiameterBeyondAnyLength",
     []
     {
         return CircularArchive(1, 1,
                                GoldenCircular::CircularPointFrame({u"C:11"}, 0, beyondAnyLength));
     },
     false,
     {}},
    {"CircularAnglesWithinTwoTurnsAreFolded",
     [] { return CircularArchive(1, 1, GoldenCircular::CircularPointFrame({u"C:11"}, -720, 300)); },
     true,
     [](CBOGrid& grid)
     { EXPECT_EQ(static_cast<CBOCircularGrid&>(grid).GetRayCoordinate(0).GetValue(), 0); }},
    {"RectangularXBeyondAnyLength",
     []
     {
         // Only x is moved out of range; the rest of the point keeps its defaults, so the failure
         // can come from x alone.
         GoldenFlatness::SPoint point{u"A:1"};
         point.x = beyondAnyLength;
         return RectangularArchive(point);
     },
     false,
     {}},
    {"RectangularYBeyondAnyLengthBack",
     []
     {
         GoldenFlatness::SPoint point{u"A:1"};
         point.y = -beyondAnyLength;
         return RectangularArchive(point);
     },
     false,
     {}},
    {"CircularWithoutPoints", [] { return CircularArchive(0, 0, {}); }, true,
     [](CBOGrid& grid)
     {
         // An empty circular grid is legal: it loads with no points and leaves the width undefined
         // rather than zero.
         EXPECT_EQ(grid.GetPointCount(), 0);
         EXPECT_FALSE(grid.GetWidth().IsDefined());
     }},
    {"LineCountBeyondAnyFile", [] { return LineArchive(0xFFFFFFFF, {}); }, false, {}},
    {"LineFewerPointsThanCounted",
     [] { return LineArchive(5, LinePoints(GoldenStraightness::Points())); },
     false,
     {}},
    {"LineXInfinite",
     []
     {
         GoldenFlatness::SPoint point{u"9"};
         point.x = -std::numeric_limits<double>::infinity();
         return LineArchive(1, LinePoints({point}));
     },
     false,
     {}},
    {"LineXBeyondAnyLength",
     []
     {
         GoldenFlatness::SPoint point{u"9"};
         point.x = beyondAnyLength;
         return LineArchive(1, LinePoints({point}));
     },
     false,
     {}},
    {"LineXAtTheLongestLengthLoads",
     []
     {
         GoldenFlatness::SPoint point{u"9"};
         point.x = 1000000;
         return LineArchive(1, LinePoints({point}));
     },
     true, [](CBOGrid& grid) { EXPECT_EQ(grid.GetPointCount(), 1); }},
    {"LineWithoutPoints", [] { return LineArchive(0, {}); }, true,
     [](CBOGrid& grid)
     {
         EXPECT_EQ(grid.GetPointCount(), 0);
         EXPECT_FALSE(grid.GetLength().IsDefined());
     }},
    {"LineOutOfOrderIsSorted",
     []
     {
         // Swapping the first and third golden points writes the positions out of order; the check
         // expects them back in POSITIONS order.
         std::vector<GoldenFlatness::SPoint> points = GoldenStraightness::Points();
         std::swap(points[0], points[2]);
         return LineArchive(4, LinePoints(points));
     },
     true,
     [](CBOGrid& grid)
     {
         auto& line = static_cast<CBOSingleLineGrid&>(grid);
         for (unsigned i = 0; i < 4; ++i)
             EXPECT_EQ(line.GetColumnCoordinate(i).GetValue(), GoldenStraightness::POSITIONS[i]);
         EXPECT_EQ(line.GetFixedCount(), 2);
     }},
};

class GridFileRulesTest : public FlatnessJobTest, public testing::WithParamInterface<SRuleCase>
{
protected:
    // Members are built before each case and destroyed after it, so whatever the guards set holds
    // for exactly one case.
    TimeZoneGuard est{"EST5"};
    NextIdGuard nextId;
};
} // namespace

TEST_P(GridFileRulesTest, ImpossibleCountsFailTheLoad)
{
    const SRuleCase& c = GetParam();
    // Every case shares the same file name; each test writes it anew before loading.
    WriteFile(Path("rule.omb"), GoldenFlatness::Header() + c.archive());
    CBOOmbrelWork work;
    // The newest log entry is streamed so that an unexpected result shows the loader's own
    // message.
    EXPECT_EQ(work.Load(Path("rule.omb")), c.loads) << NewestErrorEntry();
    if (!c.loads)
    {
        // The early return keeps an empty check from being called on a failed load.
        EXPECT_TRUE(IsArchiveError(work.GetLastError(false))) << NewestErrorEntry();
        return;
    }
    // Asserted first, because check dereferences the grid.
    ASSERT_NE(work.GetGrid(), nullptr);
    c.check(*work.GetGrid());
}

// Test names come from the case names, so each one must be a valid, unique gtest identifier.
INSTANTIATE_TEST_SUITE_P(Counts, GridFileRulesTest, testing::ValuesIn(ruleCases),
                         [](const auto& info) { return std::string(info.param.name); });
