/*
 * Checks the reference plane and the flatness that every grid kind gives back from manual results.
 * Each test builds a CMeasuredJob of one grid type and measures every point through MeasureAll,
 * with results that are functions of the position. It fixes some points through SetFixed or
 * ForceFixed, then compares GetPlaneValue at each point with an expected plane through
 * ExpectHeightsOn. The expected planes come from worked numbers, from heights that already lie on
 * a plane, from a hand fit through the fixed points, or from a least-squares fit of the grid's own
 * results. FlatnessOf sets reference mode 2 and the axis selection before it asks for the
 * flatness.
 */
#include "CBOCircularGrid.h"
#include "CBOResultsCalculator.h"
#include "CBOSingleLineGrid.h"
#include "CBOTolerance.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "ResultsFixtures.h"
#include "Undefined.h"

#include <string>

namespace
{
using ResultsOnEveryGridTest = FlatnessJobTest;
constexpr double U = UNDEFINED_DOUBLE;
// tight is used for the worked line numbers, loose for circular grids and fitted planes, whose
// positions and sums carry more rounding.
constexpr double tight = 1e-12;
constexpr double loose = 1e-9;

// The point of the job's grid within rounding of (x, y).
CBOPoint* PointNear(CMeasuredJob& job, double x, double y)
{
    for (CBOPoint* point : job.Grid().GetPoints())
    {
        // An exact comparison, as in CMeasuredJob::PointAt, would miss circular points, whose
        // coordinates come out only near the round values, such as an x near but not at 0.
        if (std::abs(point->GetX()->GetValue() - x) < 1e-9 &&
            std::abs(point->GetY()->GetValue() - y) < 1e-9)
            return point;
    }
    // ADD_FAILURE records the missing position without stopping the test.
    ADD_FAILURE() << "no point at " << x << " " << y;
    return nullptr;
}

// Heights of the plane every grid kind must give back.
double PlaneZ(double x, double y)
{
    // At (100, 50) this gives 1 - 1 + 0.5 = 0.5.
    return 0.01 * x - 0.02 * y + 0.5;
}

void ExpectHeightsOn(CMeasuredJob& job, int axis, double a, double b, double c, double tolerance)
{
    for (CBOPoint* point : job.Grid().GetPoints())
    {
        const double x = point->GetX()->GetValue();
        const double y = point->GetY()->GetValue();
        // Result index 2 here is the same index that HeightsOf and the hand fits read with
        // GetResult(2).
        EXPECT_NEAR(job.Plane().GetPlaneValue(point, 2, axis), a * x + b * y + c, tolerance)
            << x << " " << y;
    }
}

double FlatnessOf(CMeasuredJob& job, int axis)
{
    // Reference mode and axis selection are set on the job's results parameters before the
    // calculator is asked, so every call reports the axis asked for under the same mode.
    job.Results().SetReferenceMode(2);
    job.Results().SetAxisSelection(axis);
    return job.Calculator().GetFlatness(axis);
}

struct SLineCase
{
    // Lets gtest print a case by its name in failure messages.
    friend void PrintTo(const SLineCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    int axis;
    // Point positions along the line, passed to GetPoint(position, 0) in order.
    std::vector<int> fixed; // positions
    double slope, intercept, flatness;
};

// The line of the worked numbers: x = 0, 100, 200 with z = 0, 1, 4 on the
// axis asked for, 7 - z on the other.
const SLineCase lineCases[] = {
    {"free_y", 1, {}, 0.02, -1.0 / 3, 1},     {"fixed_start_y", 1, {0}, 0.018, 0, 1.2},
    {"fixed_ends_y", 1, {0, 2}, 0.02, 0, 1},  {"free_x", 0, {}, 0.02, -1.0 / 3, 1},
    {"fixed_start_x", 0, {0}, 0.018, 0, 1.2}, {"fixed_ends_x", 0, {0, 2}, 0.02, 0, 1},
};

class StraightnessTest : public ResultsOnEveryGridTest,
                         public testing::WithParamInterface<SLineCase>
{
};

// Worked numbers for heights 0, 1, 4. Free: slope 400 / 20000 = 0.02, intercept 5/3 - 2 = -1/3,
// deviations 1/3, -2/3, 1/3, flatness 1. With x = 0 fixed: slope (100 + 800) / (10000 + 40000) =
// 0.018, deviations 0, -0.8, 0.4, flatness 1.2. With both ends fixed the line joins (0, 0) and
// (200, 4): slope 0.02, deviations 0, -1, 0, flatness 1.
TEST_P(StraightnessTest, MatchesTheWorkedNumbers)
{
    const SLineCase& c = GetParam();
    CMeasuredJob job(GridType::SingleLine);
    BuildLine(job, {0, 100, 200});
    const auto z = [](double x, double) { return x == 0 ? 0.0 : x == 100 ? 1.0 : 4.0; };
    // The other axis runs the opposite way, with slope -0.02 when free, so reading the wrong axis
    // changes the plane.
    const auto other = [&](double x, double y) { return 7 - z(x, y); };
    if (c.axis == 0)
        MeasureAll(job, z, other);
    else
        MeasureAll(job, other, z);
    for (int position : c.fixed)
        ASSERT_TRUE(job.Grid().GetPoint(position, 0)->SetFixed(true));
    // A line has no y term, so b is 0.
    ExpectHeightsOn(job, c.axis, c.slope, 0, c.intercept, tight);
    EXPECT_NEAR(FlatnessOf(job, c.axis), c.flatness, tight);
}

// Test names come from the case names, which must stay unique.
INSTANTIATE_TEST_SUITE_P(Lines, StraightnessTest, testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rings of 200, 100 and 0 mm on rays at 0, 90, 180 and 270 degrees. The
// first two points fixed lie on the rays at 90 and 270 degrees, whose x
// differ from 0 by rounding only.
TEST_F(ResultsOnEveryGridTest, ACircularGridOnAPlaneGivesThatPlane)
{
    // The loop runs from none to all four fixed, adding one position of this order each round.
    const std::pair<double, double> fixedOrder[] = {{0, -100}, {0, 50}, {50, 0}, {-100, 0}};
    for (size_t fixed = 0; fixed <= std::size(fixedOrder); ++fixed)
    {
        SCOPED_TRACE(testing::Message() << fixed << " fixed");
        CMeasuredJob job(GridType::Circular);
        BuildCircular(job, {200, 100, 0}, 4);
        // Every y result lies on PlaneZ and every x result is 0, so however many points are fixed
        // the plane must be PlaneZ itself and the flatness 0.
        MeasureAll(
            job, [](double, double) { return 0.0; }, PlaneZ);
        // ForceFixed sets the flag whatever the grid's limit says, so the rounds with three or
        // four fixed points also run.
        for (size_t i = 0; i < fixed; ++i)
            ForceFixed(*PointNear(job, fixedOrder[i].first, fixedOrder[i].second));
        ExpectHeightsOn(job, 1, 0.01, -0.02, 0.5, loose);
        EXPECT_NEAR(FlatnessOf(job, 1), 0, loose);
    }
}

// Scattered heights through a point of the outer ring at 90 degrees and one
// of the middle ring at 270 degrees, whose x differ from 0 (and from each
// other) by rounding only: the slope along y joins them, the slope along x
// is fitted to the other points.
TEST_F(ResultsOnEveryGridTest, ACircularPlaneThroughTwoPointsOnOneDiameter)
{
    CMeasuredJob job(GridType::Circular);
    BuildCircular(job, {200, 100, 0}, 4);
    MeasureAll(
        job, [](double, double) { return 0.0; },
        [](double x, double y) { return std::sin(0.05 * x + 0.031 * y) * 0.4 + 0.001 * x; });
    CBOPoint* first = PointNear(job, 0, -100);
    CBOPoint* second = PointNear(job, 0, 50);
    ASSERT_TRUE(first && second);
    // The hand fit below treats both fixed points as lying on x = 0; this checks that their x
    // still differ by rounding.
    ASSERT_NE(first->GetX()->GetValue(), second->GetX()->GetValue());
    ASSERT_TRUE(first->SetFixed(true));
    ASSERT_TRUE(second->SetFixed(true));
    const double y1 = -100;
    const double z1 = first->GetResult(2).GetY();
    // The fixed points are 150 apart in y, from -100 to 50, so b is the y slope that joins their
    // heights.
    const double b = (second->GetResult(2).GetY() - z1) / 150;
    double sxr = 0, sxx = 0;
    for (CBOPoint* point : job.Grid().GetPoints())
    {
        // Fixed points are left out: the plane passes through them, and only the x slope is
        // fitted.
        if (point->IsFixed())
            continue;
        const double x = point->GetX()->GetValue();
        // Each residual is the height less the y line z1 + b (y - y1); sxr / sxx is their
        // least-squares slope against x with no intercept, since the first fixed point sits at x
        // near 0.
        sxr += x * (point->GetResult(2).GetY() - z1 - b * (point->GetY()->GetValue() - y1));
        sxx += x * x;
    }
    // The intercept z1 - b y1 is z1 + 100 b, the height of the y line at y = 0.
    ExpectHeightsOn(job, 1, sxr / sxx, b, z1 - b * y1, loose);
}

TEST_F(ResultsOnEveryGridTest, ASingleLineOnALineGivesThatLine)
{
    for (int fixed = 0; fixed <= 4; ++fixed)
    {
        SCOPED_TRACE(testing::Message() << fixed << " fixed");
        CMeasuredJob job(GridType::SingleLine);
        BuildLine(job, {0, 100, 200, 300});
        MeasureAll(job, PlaneZ, PlaneZ);
        // Beyond the line's two fixed points only a file fixes more.
        const int order[] = {3, 0, 1, 2};
        // The order 3, 0 fixes the two ends first, then the middle points.
        for (int i = 0; i < fixed; ++i)
            ForceFixed(*job.Grid().GetPoint(order[i], 0));
        for (int axis : {0, 1})
        {
            ExpectHeightsOn(job, axis, 0.01, 0, 0.5, loose);
            EXPECT_NEAR(FlatnessOf(job, axis), 0, loose);
        }
    }
}

TEST_F(ResultsOnEveryGridTest, TheFreePlaneOfScatteredHeightsIsTheLeastSquaresPlane)
{
    {
        SCOPED_TRACE("circular");
        CMeasuredJob job(GridType::Circular);
        BuildCircular(job, {300, 180, 60}, 6);
        MeasureAll(
            job, [](double, double) { return 0.0; },
            [](double x, double y) { return std::sin(0.05 * x + 0.031 * y) * 0.4; });
        // EliminatedPlane solves the expected plane from the grid's own axis-1 results, so both
        // sides use the same data.
        const std::array<double, 3> plane = EliminatedPlane(HeightsOf(job, 1));
        ExpectHeightsOn(job, 1, plane[0], plane[1], plane[2], loose);
    }
    {
        SCOPED_TRACE("single line");
        CMeasuredJob job(GridType::SingleLine);
        BuildLine(job, {0, 70, 180, 260, 400});
        MeasureAll(
            job, [](double x, double) { return std::cos(0.03 * x) * 0.3; },
            [](double, double) { return 0.0; });
        // Closed-form regression of z on x: the slope is sxz / sxx about the means, and the
        // intercept is mz - slope mx.
        const std::vector<SHeight> heights = HeightsOf(job, 0);
        double mx = 0, mz = 0;
        for (const SHeight& h : heights)
            mx += h.x / double(heights.size()), mz += h.z / double(heights.size());
        double sxz = 0, sxx = 0;
        for (const SHeight& h : heights)
            sxz += (h.x - mx) * (h.z - mz), sxx += (h.x - mx) * (h.x - mx);
        ExpectHeightsOn(job, 0, sxz / sxx, 0, mz - sxz / sxx * mx, loose);
    }
}

// Assigning an empty line deletes the points without a signal: the plane
// must not read them.
TEST_F(ResultsOnEveryGridTest, ALineAssignedFromAnEmptyOneResetsThePlane)
{
    CMeasuredJob job(GridType::SingleLine);
    BuildLine(job, {0, 100});
    Append(*job.Grid().GetPoint(0, 0), EKind::Manual, 0, 0.7, true);
    CBORectangularPoint elsewhere(nullptr);
    // With only point 0 measured, at 0.7, the plane value at a point outside the grid is 0.7.
    EXPECT_EQ(job.Plane().GetPlaneValue(&elsewhere, 2, 1), 0.7);
    // Assigning a default single-line grid leaves no points; the next plane value must come out
    // 0.0 rather than from the deleted point.
    static_cast<CBOSingleLineGrid&>(job.Grid()) = CBOSingleLineGrid();
    ASSERT_EQ(job.Grid().GetPointCount(), 0);
    MarkErrorRing();
    EXPECT_EQ(job.Plane().GetPlaneValue(&elsewhere, 2, 1), 0.0);
    ExpectRefusal("ZeroFixedPoints()", FlatnessTextId::TooFewPoints);
}

// A straightness line shows either axis or both. Manual limits of 1.0 mm on
// both axes, raw results (x, y) at x = 0, 100, 200.
TEST_F(ResultsOnEveryGridTest, ALineClassesEitherAxisOrTheWorseOfBoth)
{
    CMeasuredJob job(GridType::SingleLine);
    BuildLine(job, {0, 100, 200});
    const double xs[] = {0.3, 0.05, -0.6};
    const double ys[] = {0.05, 0.3, 0.05};
    for (int i = 0; i < 3; ++i)
        Append(*job.Grid().GetPoint(i, 0), EKind::Manual, xs[i], ys[i], true);
    CBOTolerance* tolerance = job.Grid().GetToleranceTable().GetTolerance(0);
    tolerance->SetAutomatic(false);
    tolerance->SetManualLimitValue(1.0, 0);
    tolerance->SetManualLimitValue(1.0, 1);
    // Against manual limits of 1.0, the x results 0.3, 0.05, -0.6 give classes 2, 4 and 1 with
    // NEGATIVE, and the y results 0.05, 0.3, 0.05 give 4, 2, 4; axis 2 takes the lower class of
    // each point.
    CBOResultsCalculator& results = job.Calculator();

    struct SCase
    {
        int selection;
        int axis;
        int classes[3];
    };
    // Selection 2 answers on every axis; selection 1 answers axis 1 and gives -1 on axis 0;
    // selection 0 answers axis 0 and gives -1 on axis 2.
    const SCase cases[] = {
        {2, 2, {2, 2, 1 | CBOTolerance::NEGATIVE}},
        {2, 0, {2, 4, 1 | CBOTolerance::NEGATIVE}},
        {2, 1, {4, 2, 4}},
        {1, 1, {4, 2, 4}},
        {1, 0, {-1, -1, -1}},
        {0, 0, {2, 4, 1 | CBOTolerance::NEGATIVE}},
        {0, 2, {-1, -1, -1}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "selection " << c.selection << " axis " << c.axis);
        job.Results().SetAxisSelection(c.selection);
        EXPECT_EQ(results.GetAxisSelection(), c.selection);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(results.GetPointToleranceClass(job.Grid().GetPoint(i, 0), c.axis),
                      c.classes[i])
                << i;
    }
    job.Results().SetAxisSelection(0);
    // With axis 1 now at 3.0 the limits differ: y 0.05 against 3.0 would give class 4, while x 0.3
    // against 1.0 gives the expected 2.
    tolerance->SetManualLimitValue(3.0, 1);
    EXPECT_EQ(tolerance->GetActiveLimit(2), tolerance->GetActiveLimit(0)) << "the shown axis";
    EXPECT_EQ(results.GetValuesToleranceClass(0.05, 0.3), 2) << "x on the shown axis";

    tolerance->SetAutomatic(true);
    // The automatic limits take the largest absolute result of each axis: |-0.6| on x and 0.3 on
    // y.
    EXPECT_EQ(results.GetMaxAbsolute(0), 0.6);
    EXPECT_EQ(tolerance->GetActiveLimit(0)->GetValue(), 0.6) << "a line has a limit on axis 0";
    EXPECT_EQ(tolerance->GetActiveLimit(1)->GetValue(), 0.3);
}
} // namespace
