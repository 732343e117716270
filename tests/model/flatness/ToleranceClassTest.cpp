/*
 * Checks how CBOTolerance turns a value and the active limit of an axis into a class. NEGATIVE is
 * or'd in for negative values, and -1 comes back where the value or the limit is undefined. It
 * also checks how two axes combine into the worse class, which colour each class maps to, and how
 * a grid's automatic limit follows its results calculator. The grid tests build the worked
 * rectangular job through BuildRectangular. They tell a created calculator (GetResultsCalculator)
 * from one merely looked for (PeekResultsCalculator).
 */
#include "CBOResultsCalculator.h"
#include "CBOTolerance.h"
#include "CBOToleranceTable.h"
#include "FlatnessJobTest.h"
#include "ResultsFixtures.h"
#include "Undefined.h"

#include <QColor>
#include <QSignalSpy>

namespace
{
using ToleranceClassTest = FlatnessJobTest;
constexpr double U = UNDEFINED_DOUBLE;
constexpr int N = CBOTolerance::NEGATIVE;

// A tolerance with manual limits on both axes.
void SetManualLimits(CBOTolerance& tolerance, double limit0, double limit1)
{
    // Manual mode is set first, so the active limits are the two manual values set next.
    tolerance.SetAutomatic(false);
    tolerance.SetManualLimitValue(limit0, 0);
    tolerance.SetManualLimitValue(limit1, 1);
}

TEST_F(ToleranceClassTest, AValueIsClassedByTheThresholdsOfItsLimit)
{
    struct SCase
    {
        double limit;
        double value;
        int expected;
    };
    // Against limit 1.0: 1.0 is class 1, 0.5 class 2, 0.25 class 3, 0.1 and 0 class 4; 1.0000001
    // is still class 1 but 1.0000002 is class 0. A negative value is classed by its size and
    // flagged, so -0.3 gives 2 | N, but -0.05 gives plain 4. Under a limit of 1e-8, values up to
    // 1e-7 still give 4, and a limit of -1.0 classes like 1.0.
    const SCase cases[] = {
        {1.0, 1.0, 1},        {1.0, 0.5, 2},       {1.0, 0.25, 3},      {1.0, 0.1, 4},
        {1.0, 0.0, 4},        {1.0, 1.0000002, 0}, {1.0, 1.0000001, 1}, {1.0, -0.3, 2 | N},
        {1.0, -0.05, 4},      {1.0, -1.5, 0 | N},  {1.0, -1.0, 1 | N},  {1.0, U, -1},
        {U, 0.5, -1},         {1e-8, 0.0, 4},      {1e-8, 1e-7, 4},     {1e-8, 1e-6, 0},
        {1e-8, -1e-6, 0 | N}, {-1.0, 0.5, 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " value " << c.value);
        CBOTolerance tolerance;
        SetManualLimits(tolerance, U, c.limit);
        EXPECT_EQ(tolerance.GetToleranceClass(c.value, 1), c.expected);
        // With x undefined, the pair form returns the single value's class.
        EXPECT_EQ(tolerance.GetToleranceClassXy(c.value, U, 1), c.expected);
        // Axis 0 holds the undefined limit set by SetManualLimits.
        EXPECT_EQ(tolerance.GetToleranceClass(c.value, 0), -1) << "axis 0 has no limit";
    }
}

TEST_F(ToleranceClassTest, BothAxesTakeTheWorseClass)
{
    struct SCase
    {
        double y;
        double x;
        int expected;
    };
    // Limits 1.0 on axis 0 and 2.0 on axis 1.
    const SCase cases[] = {
        {0.1, 0.9, 1},                                           // x class 1 beats y class 4
        {1.9, 0.01, 1},                                          // y class 1 beats x class 4
        {-1.9, 0.01, 1 | N}, {0.1, -0.9, 1 | N}, {0.5, 0.25, 3}, // a tie goes to axis 1
        {U, 0.25, 3},                                            // an unclassed value takes no part
        {0.2, U, 4},         {U, U, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " x " << c.x);
        CBOTolerance tolerance;
        SetManualLimits(tolerance, 1.0, 2.0);
        EXPECT_EQ(tolerance.GetToleranceClassXy(c.y, c.x, 2), c.expected);
    }
    CBOTolerance tolerance;
    SetManualLimits(tolerance, 1.0, 2.0);
    EXPECT_EQ(tolerance.GetToleranceClassXy(0.1, 0.9, 0), 1) << "axis 0 classes x";
    // On axis 2 without a grid, the single value is classed against both limits: 0.9 gives 1
    // against 1.0 and 2 against 2.0, and the worse, 1, comes back.
    EXPECT_EQ(tolerance.GetToleranceClass(0.9, 2), 1) << "the value on both axes";
}

TEST_F(ToleranceClassTest, AnUndefinedManualLimitClassesNothing)
{
    CBOTolerance tolerance;
    tolerance.SetAutomaticLimitValue(1.0, 1);
    EXPECT_EQ(tolerance.GetToleranceClass(0.5, 1), 2);
    tolerance.SetAutomatic(false);
    // Switching to manual drops the automatic 1.0, and no manual limit was set, so nothing is
    // classed.
    EXPECT_EQ(tolerance.GetToleranceClass(0.5, 1), -1);
    // An axis of 7 gives -1 as well.
    EXPECT_EQ(tolerance.GetToleranceClass(0.5, 7), -1);
}

TEST_F(ToleranceClassTest, EachClassHasItsColour)
{
    struct SCase
    {
        int toleranceClass;
        QColor color;
    };
    // Classes 3 and 4 share a colour, NEGATIVE leaves the colour unchanged, and -1 and 5 fall to
    // the same grey.
    const SCase cases[] = {
        {0, QColor(255, 0, 0)},       {1, QColor(255, 255, 0)},    {2, QColor(0, 255, 0)},
        {3, QColor(0, 255, 255)},     {4, QColor(0, 255, 255)},    {0 | N, QColor(255, 0, 0)},
        {3 | N, QColor(0, 255, 255)}, {-1, QColor(180, 194, 204)}, {5, QColor(180, 194, 204)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.toleranceClass);
        EXPECT_EQ(CBOTolerance::GetClassColor(c.toleranceClass), c.color);
    }
}

// The worked grid's deviations from its plane are +-0.25: the automatic
// limit becomes 0.25 once the results are asked for.
TEST_F(ToleranceClassTest, TheAutomaticLimitFollowsTheResults)
{
    CMeasuredJob job(GridType::Rectangular);
    // The least-squares plane of heights 0, 1, 2, 4 is z = 0.015 x + 0.025 y - 0.25. It leaves
    // +0.25 at (0, 0) and (100, 100) and -0.25 at (100, 0) and (0, 100).
    BuildRectangular(job, {{0, 0, 0}, {100, 0, 1}, {0, 100, 2}, {100, 100, 4}});
    job.Results().SetReferenceMode(2);
    CBOTolerance* tolerance = job.Grid().GetToleranceTable().GetTolerance(0);
    ASSERT_NE(tolerance, nullptr);
    CBOResultsCalculator& results = job.Calculator();
    EXPECT_EQ(results.GetPointToleranceClass(job.PointAt(0, 0), 1), 1);
    // 257 is class 1 with NEGATIVE as 256: -0.25 against the limit 0.25.
    EXPECT_EQ(results.GetPointToleranceClass(job.PointAt(100, 0), 1), 257);
    EXPECT_EQ(results.GetPointToleranceClassAt(1, 1, 1), 1);
    // Index 2 lies past the grid's two positions.
    EXPECT_EQ(results.GetPointToleranceClassAt(2, 1, 1), -1) << "no such point";
    EXPECT_NEAR(tolerance->GetAutomaticLimit(1).GetValue(), 0.25, 1e-12);
    EXPECT_FALSE(tolerance->GetAutomaticLimit(0).IsDefined()) << "a rectangular grid";
    // 0.1 is 0.4 of the limit 0.25 and gives 2; -0.02 is 0.08 of it and gives plain 4.
    EXPECT_EQ(results.GetValueToleranceClass(0.1, 1), 2);
    EXPECT_EQ(results.GetValueToleranceClass(-0.02, 1), 4);
    // The pair is (y, x): y 0.2 is 0.8 of the limit and gives 1, and the undefined x takes no
    // part.
    EXPECT_EQ(results.GetValuesToleranceClass(0.2, U), 1);
    EXPECT_EQ(results.GetPointToleranceClass(job.PointAt(0, 0), 0), -1)
        << "the grid shows axis 1 only";

    // Zero mode 2 doubles the largest size: every class moves one up.
    job.Results().SetZeroMode(2);
    EXPECT_EQ(results.GetPointToleranceClass(job.PointAt(0, 0), 1), 1);
    // After zero mode 2 the limit reads 0.5, twice the deviation, and point (100, 0) gives plain
    // class 4.
    EXPECT_EQ(results.GetPointToleranceClass(job.PointAt(100, 0), 1), 4);
    EXPECT_NEAR(tolerance->GetAutomaticLimit(1).GetValue(), 0.5, 1e-12);
}

// A file's automatic limit is the instrument's figure: it stays until the
// grid's results are asked for, and refreshing it marks nothing changed.
TEST_F(ToleranceClassTest, AStoredAutomaticLimitStaysUntilResultsAreAsked)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, {{0, 0, 0}, {100, 0, 1}, {0, 100, 2}, {100, 100, 4}});
    CBOTolerance* tolerance = job.Grid().GetToleranceTable().GetTolerance(0);
    tolerance->SetAutomaticLimitValue(0.7, 1);
    ASSERT_TRUE(job.Work().Save(Path("limit.flt")));
    // Save leaves the calculator uncreated, so the stored 0.7 is what gets written.
    EXPECT_EQ(job.Grid().PeekResultsCalculator(), nullptr) << "saving asks for no results";

    CBOOmbrelWork loaded;
    ASSERT_TRUE(loaded.Load(Path("limit.flt")));
    CBOTolerance* stored = loaded.GetGrid()->GetToleranceTable().GetTolerance(0);
    EXPECT_EQ(stored->GetActiveLimit(1)->GetValue(), 0.7);
    // 0.7 equals the loaded limit, hence class 1.
    EXPECT_EQ(stored->GetToleranceClass(0.7, 1), 1);
    EXPECT_EQ(loaded.GetGrid()->PeekResultsCalculator(), nullptr);

    QSignalSpy modified(loaded.GetGrid(), &CBObject::signalModified);
    CBOResultsCalculator* results = loaded.GetGrid()->GetResultsCalculator();
    // Creating the calculator recomputes the limit. With the reference mode left as it stands, the
    // largest absolute result is 4.0, the highest height, and the limit takes it without a
    // modified signal.
    EXPECT_EQ(results->GetMaxAbsolute(1), 4.0);
    EXPECT_EQ(stored->GetActiveLimit(1)->GetValue(), 4.0);
    EXPECT_EQ(modified.count(), 0);
}

// Axis 2 of a grid: the axis its results show decides, before the results
// exist too; without grid the larger limit.
TEST_F(ToleranceClassTest, TheShownAxisDecidesTheLimitOfBothAxes)
{
    CMeasuredJob job(GridType::Rectangular);
    // The axis selection is set before any limit, and no calculator exists when the limit is read.
    job.Results().SetAxisSelection(2);
    CBOTolerance* tolerance = job.Grid().GetToleranceTable().GetTolerance(0);
    tolerance->SetAutomaticLimitValue(2.0, 0);
    tolerance->SetAutomaticLimitValue(1.0, 1);
    // Axis 2 takes axis 1's limit of 1.0, though axis 0's 2.0 is larger.
    EXPECT_EQ(tolerance->GetActiveLimit(2), tolerance->GetActiveLimit(1))
        << "a rectangular grid shows axis 1";
    EXPECT_EQ(job.Grid().PeekResultsCalculator(), nullptr);

    // Built from the pointer, the copy has no grid, so axis 2 falls back to the larger limit, axis
    // 0's 2.0.
    CBOTolerance free(tolerance);
    EXPECT_EQ(free.GetActiveLimit(2), free.GetActiveLimit(0)) << "the larger without grid";
}
} // namespace
