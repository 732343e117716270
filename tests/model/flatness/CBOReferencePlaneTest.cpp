#include "CBOReferencePlane.h"
#include "CBOResultsCalculator.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "ResultsFixtures.h"
#include "Undefined.h"

#include <array>
#include <string>

namespace
{
using ReferencePlaneTest = FlatnessJobTest;
constexpr double U = UNDEFINED_DOUBLE;
constexpr double tight = 1e-12;
constexpr double loose = 1e-9;

// The 2 x 2 grid of the worked numbers: z = 0, 1, 2, 4.
std::vector<SHeight> Square(std::vector<bool> fixed)
{
    fixed.resize(4);
    return {
        {0, 0, 0, fixed[0]}, {100, 0, 1, fixed[1]}, {0, 100, 2, fixed[2]}, {100, 100, 4, fixed[3]}};
}

// The line of the worked numbers: x = 0, 100, 200 with z = 0, 1, 4.
std::vector<SHeight> Line(std::vector<bool> fixed)
{
    fixed.resize(3);
    return {{0, 0, 0, fixed[0]}, {100, 0, 1, fixed[1]}, {200, 0, 4, fixed[2]}};
}

void ExpectPlane(CBOReferencePlane& plane, std::array<double, 3> expected, double tolerance)
{
    const std::array<double, 3>& abc = plane.GetPlane(1);
    EXPECT_NEAR(abc[0], expected[0], tolerance) << "a";
    EXPECT_NEAR(abc[1], expected[1], tolerance) << "b";
    EXPECT_NEAR(abc[2], expected[2], tolerance) << "c";
}

// Asks the plane for its height at every point, which fits it.
void FitPlaneOf(CMeasuredJob& job)
{
    for (CBOPoint* point : job.Grid().GetPoints())
        job.Plane().GetPlaneValue(point, 2, 1);
}

double FlatnessOf(CMeasuredJob& job)
{
    job.Results().SetReferenceMode(2);
    return job.Calculator().GetFlatness(1);
}

struct SFitCase
{
    friend void PrintTo(const SFitCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    std::vector<SHeight> heights;
    std::array<double, 3> plane; // a, b, c
    double flatness;
};

// Worked by hand from the normal equations.
const SFitCase fitCases[] = {
    {"square_free", Square({}), {0.015, 0.025, -0.25}, 0.5},
    {"square_fixed_origin", Square({true}), {1.0 / 75, 7.0 / 300, 0}, 2.0 / 3},
    {"square_fixed_diagonal", Square({true, false, false, true}), {0.015, 0.025, 0}, 0.5},
    {"square_fixed_three", Square({true, true, true}), {0.01, 0.02, 0}, 1},
    {"line_free", Line({}), {0.02, 0, -1.0 / 3}, 1},
    {"line_fixed_start", Line({true}), {0.018, 0, 0}, 1.2},
    {"line_fixed_ends", Line({true, false, true}), {0.02, 0, 0}, 1},
    // Three fixed points on the line whose results lie on a line too: the
    // plane through the first two.
    {"line_three_fixed_on_a_line",
     {{0, 0, 0, true}, {100, 0, 1, true}, {200, 0, 2, true}, {300, 0, 5}},
     {0.01, 0, 0},
     2},
    // Three fixed points on the line with results off a line: their own fit.
    {"line_three_fixed_off_a_line",
     {{0, 0, 0, true}, {100, 0, 1, true}, {200, 0, 4, true}, {300, 0, 0}},
     {0.02, 0, -1.0 / 3},
     6},
    // The same on a grid: the fixed points' line gives the heights at the
    // first two, the plane through them is fitted to the other row.
    {"grid_three_fixed_on_a_row",
     {{0, 0, 0, true},
      {100, 0, 1, true},
      {200, 0, 4, true},
      {0, 100, 1},
      {100, 100, 3},
      {200, 100, 5}},
     {0.02, 1.0 / 75, -1.0 / 3},
     1},
};

class ReferencePlaneFitTest : public ReferencePlaneTest,
                              public testing::WithParamInterface<SFitCase>
{
};

TEST_P(ReferencePlaneFitTest, MatchesTheWorkedNumbers)
{
    const SFitCase& c = GetParam();
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, c.heights);
    FitPlaneOf(job);
    ExpectPlane(job.Plane(), c.plane, tight);
    EXPECT_NEAR(FlatnessOf(job), c.flatness, tight);
}

INSTANTIATE_TEST_SUITE_P(Planes, ReferencePlaneFitTest, testing::ValuesIn(fitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferencePlaneTest, FourFixedPointsOnALineFallBackToTheFirstTwo)
{
    // The fixed row's results lie on z = 0.01 x: the plane through its first
    // two points, fitted to the other row (z - 0.01 x = 2 there).
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, {{0, 0, 0},
                           {100, 0, 1},
                           {200, 0, 2},
                           {300, 0, 3},
                           {0, 100, 2},
                           {100, 100, 3},
                           {200, 100, 4},
                           {300, 100, 5}});
    for (double x : {0, 100, 200, 300})
        ForceFixed(*job.PointAt(x, 0));
    FitPlaneOf(job);
    ExpectPlane(job.Plane(), {0.01, 0.02, 0}, tight);
}

// Heights on z = 0.01 x - 0.02 y + 0.5 give that plane back whatever is fixed.
TEST_F(ReferencePlaneTest, HeightsOnAPlaneGiveThatPlane)
{
    std::vector<std::pair<double, double>> positions;
    for (double y : {0, 100, 200})
        for (double x : {0, 100, 200})
            positions.push_back({x, y});
    const std::vector<std::pair<double, double>> fixedOrder = {
        {0, 0}, {200, 0}, {0, 200}, {200, 200}};
    for (size_t fixed = 0; fixed <= fixedOrder.size(); ++fixed)
    {
        SCOPED_TRACE(testing::Message() << fixed << " fixed");
        CMeasuredJob job(GridType::Rectangular);
        BuildRectangular(job, OnPlane(positions, 0.01, -0.02, 0.5));
        for (size_t i = 0; i < fixed; ++i)
            ForceFixed(*job.PointAt(fixedOrder[i].first, fixedOrder[i].second));
        FitPlaneOf(job);
        ExpectPlane(job.Plane(), {0.01, -0.02, 0.5}, loose);
        EXPECT_NEAR(FlatnessOf(job), 0, loose);
    }
}

TEST_F(ReferencePlaneTest, HeightsOnALineGiveThatLine)
{
    for (size_t fixed = 0; fixed <= 2; ++fixed)
    {
        SCOPED_TRACE(testing::Message() << fixed << " fixed");
        CMeasuredJob job(GridType::Rectangular);
        BuildRectangular(job, OnPlane({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, 0.01, 0, 0.5));
        for (size_t i = 0; i < fixed; ++i)
            ASSERT_TRUE(job.PointAt(i == 0 ? 0 : 300, 0)->SetFixed(true));
        FitPlaneOf(job);
        ExpectPlane(job.Plane(), {0.01, 0, 0.5}, loose);
        EXPECT_NEAR(FlatnessOf(job), 0, loose);
    }
}

TEST_F(ReferencePlaneTest, TheFreePlaneOfScatteredHeightsIsTheLeastSquaresPlane)
{
    const double zs[] = {0.31, -0.12, 0.07, 0.44, -0.29, 0.18,
                         0.02, -0.35, 0.26, 0.11, -0.08, 0.39};
    std::vector<SHeight> heights;
    int i = 0;
    for (double y : {0, 150, 300})
        for (double x : {0, 250, 500, 750})
            heights.push_back({x, y, zs[i++]});
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, heights);
    FitPlaneOf(job);
    ExpectPlane(job.Plane(), EliminatedPlane(heights), loose);
}

TEST_F(ReferencePlaneTest, UnderTwoUsablePointsTheHeightIsTheListsResult)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, {{0, 0, 0.7}, {100, 0, U}});
    // The point at 100 has a measurement without a result on axis 1.
    CBOPoint* far = job.PointAt(100, 0);
    MarkErrorRing();
    EXPECT_EQ(job.Plane().GetPlaneValue(far, 2, 1), 0.7);
    ExpectRefusal("ZeroFixedPoints()", FlatnessTextId::TooFewPoints);

    CMeasuredJob empty(GridType::Rectangular);
    BuildRectangular(empty, {{0, 0, U}, {100, 0, U}});
    EXPECT_EQ(empty.Plane().GetPlaneValue(empty.PointAt(0, 0), 2, 1), 0.0);
}

TEST_F(ReferencePlaneTest, APlaneWithoutGridRecordsIt)
{
    CBOReferencePlane plane;
    CBORectangularPoint point(nullptr);
    MarkErrorRing();
    EXPECT_EQ(plane.GetPlaneValue(&point, 2, 1), 0.0);
    ExpectRefusal("Init()", FlatnessTextId::PlaneWithoutGrid);
    MarkErrorRing();
    plane.FillWithPoints(true);
    ExpectRefusal("FillWithPoints()", FlatnessTextId::PlaneWithoutGrid);
}

TEST_F(ReferencePlaneTest, ARectangularGridAnswersAxisOneForAxisZero)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, Square({}));
    CBOPoint* point = job.PointAt(100, 100);
    EXPECT_NEAR(job.Plane().GetPlaneValue(point, 2, 0), 3.75, tight);
    EXPECT_TRUE(job.Plane().IsValid(0));
    EXPECT_NEAR(job.Plane().GetPlaneValue(point, 2, 1), 3.75, tight);
}

TEST_F(ReferencePlaneTest, AnotherResultModeOrAGridChangeFitsAgain)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, Square({}));
    CBOPoint* point = job.PointAt(100, 100);
    EXPECT_NEAR(job.Plane().GetPlaneValue(point, 2, 1), 3.75, tight);
    // Mode 3 takes the offsets, all 0.
    EXPECT_EQ(job.Plane().GetPlaneValue(point, 3, 1), 0.0);
    EXPECT_NEAR(job.Plane().GetPlaneValue(point, 2, 1), 3.75, tight);
    Append(*job.PointAt(0, 0), EKind::Manual, 0, 4, false);
    ASSERT_TRUE(job.PointAt(0, 0)->SetMeasurementUsedToAverage(1, true));
    EXPECT_FALSE(job.Plane().IsValid(1));
    // Now z = 2, 1, 2, 4: a = 0.005, b = 0.015, c = 1.25.
    EXPECT_NEAR(job.Plane().GetPlaneValue(point, 2, 1), 3.25, tight);
    ExpectPlane(job.Plane(), {0.005, 0.015, 1.25}, tight);
}

// A fixed point that is not used (a file may hold one) is not in the working
// list: the plane neither passes through it nor looks for it there.
TEST_F(ReferencePlaneTest, AFixedPointThatIsNotUsedIsNotCounted)
{
    struct SCase
    {
        const char* name;
        bool fixOrigin;
        std::array<double, 3> plane;
    };
    const SCase cases[] = {
        // The free plane through the three used points.
        {"alone", false, {0.02, 0.03, -1}},
        // Through the used fixed point, fitted to (100, 0) and (0, 100).
        {"beside a fixed one", true, {0.01, 0.02, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMeasuredJob job(GridType::Rectangular);
        BuildRectangular(job, Square({c.fixOrigin}));
        CBOPoint* unused = job.PointAt(c.fixOrigin ? 100 : 0, c.fixOrigin ? 100 : 0);
        ForceFixed(*unused, false);
        ASSERT_TRUE(unused->IsFixed());
        ASSERT_FALSE(unused->IsUsed());
        FitPlaneOf(job);
        EXPECT_TRUE(job.Plane().IsValid(1));
        ExpectPlane(job.Plane(), c.plane, tight);
    }
}

// Two points at one position: no slope divides by their distance.
TEST_F(ReferencePlaneTest, PointsAtOnePositionGiveFiniteHeights)
{
    struct SCase
    {
        const char* name;
        bool fixFirstTwo;
        std::array<double, 3> plane;
        double flatness;
    };
    const SCase cases[] = {
        // The least-squares line of x = 0, 0, 100 with z = 0, 1, 3.
        {"free", false, {0.025, 0, 0.5}, 1},
        // The line through the first point: its height, flat.
        {"both fixed", true, {0, 0, 0}, 3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMeasuredJob job(GridType::Rectangular);
        auto& grid = static_cast<CBORectangularGrid&>(job.Grid());
        ArrangeRectangular(grid, {0, 0, 100}, {0});
        const double zs[] = {0, 1, 3};
        for (int column = 0; column < 3; ++column)
        {
            CBOPoint* point = grid.GetPoint(column, 0);
            Append(*point, EKind::Manual, 0, zs[column], true);
            if (c.fixFirstTwo && column < 2)
            {
                ASSERT_TRUE(point->SetFixed(true));
            }
        }
        for (CBOPoint* point : grid.GetPoints())
            EXPECT_NE(job.Plane().GetPlaneValue(point, 2, 1), U);
        ExpectPlane(job.Plane(), c.plane, tight);
        EXPECT_NEAR(FlatnessOf(job), c.flatness, tight);
    }
}

// Coordinates that differ by rounding only (a circular grid's point on an
// axis) count as the same: no slope comes from a difference of 1e-14.
TEST_F(ReferencePlaneTest, CoordinatesThatDifferByRoundingCountAsTheSame)
{
    CMeasuredJob job(GridType::Rectangular);
    auto& grid = static_cast<CBORectangularGrid&>(job.Grid());
    ArrangeRectangular(grid, {0, 1e-14, 100}, {0, 100});
    for (CBOPoint* point : grid.GetPoints())
        Append(*point, EKind::Manual, 0,
               0.01 * point->GetX()->GetValue() + 0.02 * point->GetY()->GetValue(), true);
    ASSERT_TRUE(job.PointAt(0, 0)->SetFixed(true));
    ASSERT_TRUE(job.PointAt(1e-14, 100)->SetFixed(true));
    FitPlaneOf(job);
    ExpectPlane(job.Plane(), {0.01, 0.02, 0}, loose);
    EXPECT_NEAR(FlatnessOf(job), 0, loose);
}

// The grid may delete its points without a signal: the plane does not read
// the deleted ones but fits again.
TEST_F(ReferencePlaneTest, DeletedPointsResetThePlane)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, {{0, 0, 0.7}, {100, 0, U}});
    CBORectangularPoint elsewhere(nullptr);
    EXPECT_EQ(job.Plane().GetPlaneValue(&elsewhere, 2, 1), 0.7);
    job.Grid().DeleteAllPoints();
    MarkErrorRing();
    EXPECT_EQ(job.Plane().GetPlaneValue(&elsewhere, 2, 1), 0.0);
    ExpectRefusal("ZeroFixedPoints()", FlatnessTextId::TooFewPoints);
}
} // namespace
