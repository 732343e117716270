/*
 * Checks CBOResultsCalculator, which derives figures (minimum, maximum, mean, deviation, flatness,
 * largest size) and point values from a grid's heights. Most tests build a CMeasuredJob from the
 * FlatnessJobTest fixture, fill its grid and change modes through job.Results(); the calculator
 * taken from the job reflects each change at the next query. The worked numbers show the modes.
 * Reference mode 1 uses the heights as they are and 2 uses their deviations from a fitted plane.
 * Zero mode 1 leaves the values, 2 moves the minimum to zero and 3 moves the maximum to zero.
 * Further tests cover a calculator without a grid, assignment, lookup by column and row,
 * parameters given to a grid without a work, and formatting in the settings' units.
 */
#include "CBOResultsCalculator.h"
#include "CBBusinessSettings.h"
#include "CBOTolerance.h"
#include "FlatnessJobTest.h"
#include "ResultsFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <array>
#include <memory>
#include <string>

namespace
{
using ResultsCalculatorTest = FlatnessJobTest;
constexpr double U = UNDEFINED_DOUBLE;
// Tolerance for figures that pass through plane fitting or square roots; exact results are checked
// with EXPECT_EQ.
constexpr double tight = 1e-12;

// The 2 x 2 grid of the worked numbers: z = 0, 1, 2, 4 at (0, 0), (100, 0),
// (0, 100), (100, 100); its free plane is z = 0.015 x + 0.025 y - 0.25.
const std::vector<SHeight> square = {{0, 0, 0}, {100, 0, 1}, {0, 100, 2}, {100, 100, 4}};

void ExpectNear(double actual, double expected, const char* what)
{
    // The undefined marker must come back exactly, so only other values are allowed the tolerance.
    if (expected == U)
        EXPECT_EQ(actual, U) << what;
    else
        EXPECT_NEAR(actual, expected, tight) << what;
}

// One row of expected figures for a reference and zero mode pair on square. Flatness is maximum
// less minimum, so it is 4 raw and 0.5 with the plane whatever the zero mode. The raw mean is (0 +
// 1 + 2 + 4) / 4 = 1.75. The deviation is the population one: sqrt((1.75² + 0.75² + 0.25² + 2.25²)
// / 4) = sqrt(2.1875) ≈ 1.479.
struct SFigureCase
{
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const SFigureCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    int referenceMode;
    int zeroMode;
    double minimum, maximum, mean, deviation, flatness, maxAbsolute;
    std::array<double, 4> values; // in the order of square
};

// The plane values follow from z less the plane: at (100, 0), 1 - (1.5 - 0.25) = -0.25. Moving the
// minimum to zero adds 0.25 to each, and moving the maximum to zero subtracts 0.25. The largest
// size is the largest absolute value.
const SFigureCase figureCases[] = {
    {"raw", 1, 1, 0, 4, 1.75, 1.479019945774904, 4, 4, {0, 1, 2, 4}},
    {"raw_minimum_zero", 1, 2, 0, 4, 1.75, 1.479019945774904, 4, 4, {0, 1, 2, 4}},
    {"raw_maximum_zero", 1, 3, -4, 0, -2.25, 1.479019945774904, 4, 4, {-4, -3, -2, 0}},
    {"plane", 2, 1, -0.25, 0.25, 0, 0.25, 0.5, 0.25, {0.25, -0.25, -0.25, 0.25}},
    {"plane_minimum_zero", 2, 2, 0, 0.5, 0.25, 0.25, 0.5, 0.5, {0.5, 0, 0, 0.5}},
    {"plane_maximum_zero", 2, 3, -0.5, 0, -0.25, 0.25, 0.5, 0.5, {0, -0.5, -0.5, 0}},
};

class ResultsFigureTest : public ResultsCalculatorTest,
                          public testing::WithParamInterface<SFigureCase>
{
};

TEST_P(ResultsFigureTest, MatchTheWorkedNumbers)
{
    const SFigureCase& c = GetParam();
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, square);
    CBOResultsCalculator& results = job.Calculator();
    // The parameters are read when they change.
    job.Results().SetReferenceMode(c.referenceMode);
    job.Results().SetZeroMode(c.zeroMode);
    ExpectNear(results.GetMinimum(1), c.minimum, "minimum");
    ExpectNear(results.GetMaximum(1), c.maximum, "maximum");
    ExpectNear(results.GetMean(1), c.mean, "mean");
    ExpectNear(results.GetDeviation(1), c.deviation, "deviation");
    ExpectNear(results.GetFlatness(1), c.flatness, "flatness");
    ExpectNear(results.GetMaxAbsolute(1), c.maxAbsolute, "largest size");
    // Counts each used point that has a result.
    EXPECT_EQ(results.GetPointCount(), 4);
    for (size_t i = 0; i < square.size(); ++i)
    {
        double value = U;
        // PointAt finds the point at the coordinates. GetPointValue fills value and reports
        // whether the point has a shown value.
        EXPECT_TRUE(results.GetPointValue(job.PointAt(square[i].x, square[i].y), value, 1));
        ExpectNear(value, c.values[i], "point value");
    }
}

// The generator names each instance after its case, so case names must stay valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Figures, ResultsFigureTest, testing::ValuesIn(figureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsCalculatorTest, TheGridMakesOneCalculator)
{
    CMeasuredJob job(GridType::Rectangular);
    // The grid creates its calculator at the first GetResultsCalculator call and returns the same
    // one afterwards. PeekResultsCalculator only reports it, and stays null until then.
    EXPECT_EQ(job.Grid().PeekResultsCalculator(), nullptr);
    CBOResultsCalculator* results = job.Grid().GetResultsCalculator();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(job.Grid().GetResultsCalculator(), results);
    EXPECT_EQ(job.Grid().PeekResultsCalculator(), results);
}

TEST_F(ResultsCalculatorTest, AChangeOfGridOrParametersIsComputedOnTheNextQuery)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, square);
    CBOResultsCalculator& results = job.Calculator();
    // No explicit Compute is called: a change of reference mode and of a point's use both show in
    // the next query, raw 4, then plane 0.5, then 0.
    EXPECT_EQ(results.GetFlatness(1), 4.0);
    job.Results().SetReferenceMode(2);
    EXPECT_NEAR(results.GetFlatness(1), 0.5, tight);
    job.PointAt(100, 100)->SetUsed(false);
    // Three points lie on their plane.
    EXPECT_NEAR(results.GetFlatness(1), 0, tight);
    EXPECT_EQ(results.GetPointCount(), 3);
    double value = 0;
    // An unused point is left out of the count, and GetPointValue returns false for it.
    EXPECT_FALSE(results.GetPointValue(job.PointAt(100, 100), value, 1)) << "not used";
}

TEST_F(ResultsCalculatorTest, ARectangularGridShowsAxisOne)
{
    CMeasuredJob job(GridType::Rectangular);
    job.Results().SetAxisSelection(0);
    // Whatever axis selection the work holds, 0 or 2, a rectangular grid's calculator reports axis
    // 1.
    EXPECT_EQ(job.Calculator().GetAxisSelection(), 1);
    job.Results().SetAxisSelection(2);
    EXPECT_EQ(job.Calculator().GetAxisSelection(), 1);
}

// Figures taken from undefined ones stay undefined: never -999.666 - -999.666.
TEST_F(ResultsCalculatorTest, WithoutResultsEveryFigureIsUndefined)
{
    for (int zeroMode : {1, 2, 3})
    {
        for (int referenceMode : {1, 2})
        {
            SCOPED_TRACE(testing::Message()
                         << "zero mode " << zeroMode << " reference mode " << referenceMode);
            CMeasuredJob job(GridType::Rectangular);
            // Two points with undefined heights give no result in every mode combination, so the
            // count is 0 and every figure is the marker.
            BuildRectangular(job, {{0, 0, U}, {100, 0, U}});
            job.Results().SetZeroMode(zeroMode);
            job.Results().SetReferenceMode(referenceMode);
            CBOResultsCalculator& results = job.Calculator();
            EXPECT_EQ(results.GetMinimum(1), U);
            EXPECT_EQ(results.GetMaximum(1), U);
            EXPECT_EQ(results.GetMean(1), U);
            EXPECT_EQ(results.GetFlatness(1), U);
            EXPECT_EQ(results.GetDeviation(1), U);
            EXPECT_EQ(results.GetMaxAbsolute(1), U);
            EXPECT_EQ(results.GetPointCount(), 0);
        }
    }
}

// Three results of 0.1 have a variance that rounds to -1.7e-18.
TEST_F(ResultsCalculatorTest, EqualResultsDeviateByZero)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, {{0, 0, 0.1}, {100, 0, 0.1}, {200, 0, 0.1}});
    // Exact comparison with 0.0: the tiny negative variance has to come back as zero deviation,
    // not as the NaN that a square root of it would give.
    EXPECT_EQ(job.Calculator().GetDeviation(1), 0.0);
}

// A point without plane height (its position is undefined, or no number as
// a file may hold) counts among the results but neither in the fit nor
// among the deviations from the plane.
TEST_F(ResultsCalculatorTest, TheDeviationsHaveTheirOwnCount)
{
    for (const double position : {U, std::nan("")})
    {
        SCOPED_TRACE(position);
        CMeasuredJob job(GridType::Rectangular);
        auto& grid = static_cast<CBORectangularGrid&>(job.Grid());
        // Four columns at 0, 100, 200 and 300 in one row, with heights 0, 1, 4 and 7.
        ArrangeRectangular(grid, {0, 100, 200, 300}, {0});
        const double zs[] = {0, 1, 4, 7};
        for (int column = 0; column < 4; ++column)
            Append(*grid.GetPoint(column, 0), EKind::Manual, 0, zs[column], true);
        // The last column's coordinate is replaced by the position under test after the heights
        // are set.
        grid.SetColumnCoordinate(3, LengthOf(position));
        // With (0, 0) fixed, the plane passes through it and only its slope is fitted: (100·1 +
        // 200·4) / (100² + 200²) = 900 / 50000 = 0.018.
        ASSERT_TRUE(grid.GetPoint(0, 0)->SetFixed(true));
        job.Results().SetReferenceMode(2);
        CBOResultsCalculator& results = job.Calculator();
        // Through (0, 0) with slope 0.018: deviations 0, -0.8, 0.4.
        EXPECT_NEAR(results.GetMinimum(1), -0.8, tight);
        EXPECT_NEAR(results.GetMaximum(1), 0.4, tight);
        EXPECT_NEAR(results.GetMean(1), -0.4 / 3, tight);
        // The mean of 0, -0.8 and 0.4 is -0.4/3. Their squared distances from it sum to 2.24/3,
        // and divided by 3 that gives the variance 2.24/9, whose root is sqrt(2.24)/3.
        EXPECT_NEAR(results.GetDeviation(1), std::sqrt(2.24) / 3, tight);
        EXPECT_EQ(results.GetPointCount(), 4);
        double value = 0;
        EXPECT_TRUE(results.GetPointValue(grid.GetPoint(3, 0), value, 1));
        // GetPointValue still succeeds for that point, but its value is the marker and its text
        // the placeholder.
        EXPECT_EQ(value, U);
        QString text;
        EXPECT_TRUE(results.GetPointText(grid.GetPoint(3, 0), text, 1));
        EXPECT_EQ(text, QStringLiteral("---"));
    }
}

TEST_F(ResultsCalculatorTest, ACalculatorWithoutGridAnswersNothing)
{
    CBOResultsCalculator results(nullptr, nullptr);
    // A calculator with a null grid and null parameters answers undefined figures and false for
    // point lookups. The CBValue it fills keeps its fine-length type but stays undefined, and
    // every tolerance class is -1.
    EXPECT_EQ(results.GetFlatness(1), U);
    EXPECT_EQ(results.GetMaxAbsolute(1), U);
    CBORectangularPoint point(nullptr);
    double value = 0;
    EXPECT_FALSE(results.GetPointValue(&point, value, 1));
    CBValue shown;
    EXPECT_FALSE(results.GetPointValueAsCBValue(&point, shown, 1));
    EXPECT_EQ(shown.GetValueType(), int(CBBaseValue::TypeFineLength));
    EXPECT_FALSE(shown.IsDefined());
    EXPECT_EQ(results.GetPointToleranceClass(&point, 1), -1);
    EXPECT_EQ(results.GetValueToleranceClass(0.1, 1), -1);
    EXPECT_EQ(results.GetValuesToleranceClass(0.1, 0.1), -1);
    // ReadParameters returns 1 even with nothing to read.
    EXPECT_EQ(results.ReadParameters(), 1);
}

TEST_F(ResultsCalculatorTest, ACalculatorForgetsItsGrid)
{
    auto job = std::make_unique<CMeasuredJob>(GridType::Rectangular);
    BuildRectangular(*job, square);
    job->Results().SetReferenceMode(2);
    // Starts without a grid, so its flatness is undefined.
    CBOResultsCalculator results(nullptr, nullptr);
    EXPECT_EQ(results.GetFlatness(1), U);
    // An assigned calculator follows the other's grid and its work's modes.
    results = job->Calculator();
    EXPECT_NEAR(results.GetFlatness(1), 0.5, tight);
    // The assigned calculator follows the job's later mode change too, back to the raw flatness 4.
    job->Results().SetReferenceMode(1);
    EXPECT_EQ(results.GetFlatness(1), 4.0);
    // After the job, and with it the grid, is destroyed, point lookups fail and a recomputation
    // gives undefined figures.
    job.reset();
    double value = 0;
    EXPECT_FALSE(results.GetPointValueAt(0, 0, value, 1));
    results.Compute(1);
    EXPECT_EQ(results.GetFlatness(1), U);
}

TEST_F(ResultsCalculatorTest, PointsAreFoundByColumnAndRow)
{
    CMeasuredJob job(GridType::Rectangular);
    BuildRectangular(job, square);
    job.Results().SetReferenceMode(2);
    CBOResultsCalculator& results = job.Calculator();
    double value = 0;
    // Column and row index the 2 x 2 grid: (1, 0) is the point at x 100, y 0, with plane value
    // -0.25, and (1, 1) the point at 100, 100, with 0.25.
    EXPECT_TRUE(results.GetPointValueAt(1, 0, value, 1));
    EXPECT_NEAR(value, -0.25, tight);
    CBValue shown;
    EXPECT_TRUE(results.GetPointValueAsCBValueAt(1, 1, shown, 1));
    EXPECT_NEAR(shown.GetValue(), 0.25, tight);
    QString text;
    EXPECT_TRUE(results.GetPointTextAt(1, 0, text, 1));
    EXPECT_EQ(text, QStringLiteral("-0.25"));
    // Index 2 in either direction lies outside the grid, giving false, and the text is set to the
    // placeholder.
    EXPECT_FALSE(results.GetPointTextAt(2, 0, text, 1));
    EXPECT_EQ(text, QStringLiteral("---"));
    EXPECT_FALSE(results.GetPointValueAt(0, 2, value, 1));
}

// A grid without a work takes its modes from the parameters it is given:
// reference and zero mode as they are, the axis selection on a single line
// only; a later change of those parameters is read again. Heights 0, 1 and
// 3 on three points of one line.
TEST_F(ResultsCalculatorTest, GivenParametersSetTheModesOfAGridWithoutWork)
{
    struct SCase
    {
        const char* name;
        int gridType;
        int zeroMode;
        int axisSelection;
        int shownAxis;
        double minimum, maximum, mean;
        // Zero mode 3 given afterwards.
        double laterMinimum, laterMaximum;
    };
    // The mean of 0, 1 and 3 is 4/3. With the maximum moved to zero, every value drops by 3.
    const double mean = 4.0 / 3.0;
    const SCase cases[] = {
        {"rectangular", GridType::Rectangular, 1, 2, 1, 0, 3, mean, -3, 0},
        {"rectangular_minimum_zero", GridType::Rectangular, 2, 0, 1, 0, 3, mean, -3, 0},
        {"line_both_axes", GridType::SingleLine, 1, 2, 2, 0, 3, mean, -3, 0},
        {"line_axis_zero", GridType::SingleLine, 2, 0, 0, 0, 3, mean, -3, 0},
        {"line_maximum_zero", GridType::SingleLine, 3, 1, 1, -3, 0, mean - 3, -3, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CBOGrid> grid;
        if (c.gridType == GridType::Rectangular)
        {
            auto rectangular = std::make_unique<CBORectangularGrid>();
            // Three insertions give the three points filled below.
            for (unsigned i : {0u, 0u, 1u})
                ASSERT_TRUE(rectangular->InsertNewColumn(i));
            grid = std::move(rectangular);
        }
        else
        {
            auto line = std::make_unique<CBOSingleLineGrid>();
            for (unsigned i : {0u, 0u, 1u})
                ASSERT_TRUE(line->InsertNewPoint(i));
            grid = std::move(line);
        }
        const double heights[] = {0, 1, 3};
        for (int i = 0; i < 3; ++i)
            Append(*grid->GetPoint(i, 0), EKind::Manual, 0, heights[i], true);
        CBOResultsCalculator& results = *grid->GetResultsCalculator();
        CBOResultsParameters parameters;
        parameters.SetReferenceMode(1);
        parameters.SetZeroMode(c.zeroMode);
        parameters.SetAxisSelection(c.axisSelection);
        // The calculator takes its modes from these parameters and reads them again when they
        // change.
        results.SetParameters(&parameters);
        // A rectangular grid shows axis 1 whatever is given, while a single line keeps the given
        // axis selection.
        EXPECT_EQ(results.GetAxisSelection(), c.shownAxis);
        ExpectNear(results.GetMinimum(1), c.minimum, "minimum");
        ExpectNear(results.GetMaximum(1), c.maximum, "maximum");
        ExpectNear(results.GetMean(1), c.mean, "mean");
        // The change to zero mode 3 is picked up at the next query: -3 to 0 for every case.
        parameters.SetZeroMode(3);
        ExpectNear(results.GetMinimum(1), c.laterMinimum, "later minimum");
        ExpectNear(results.GetMaximum(1), c.laterMaximum, "later maximum");
        // No parameters leave the modes as they were.
        results.SetParameters(nullptr);
        EXPECT_EQ(results.GetAxisSelection(), c.shownAxis);
        ExpectNear(results.GetMaximum(1), c.laterMaximum, "maximum without parameters");
    }
}

// A settings model with a chosen unit system and extra decimal.
class CUnitModel : public CFlatnessTestModel
{
public:
    CUnitModel(int unitSystem, bool extraDecimal) : m_unitSystem(unitSystem), m_extra(extraDecimal)
    {
    }
    int GetUnitSystem() override { return m_unitSystem; }
    bool QueryBool(int key, bool& value) override
    {
        // Only the extra-decimal key is answered, with m_extra. Any other key is reported as not
        // answered and gets the value false.
        value = key == CBOBusinessSettingsModel::FlatnessKeyExtraDecimal && m_extra;
        return key == CBOBusinessSettingsModel::FlatnessKeyExtraDecimal;
    }

private:
    int m_unitSystem;
    bool m_extra;
};

TEST_F(ResultsCalculatorTest, ValuesAreShownInTheSettingsUnits)
{
    struct SCase
    {
        int unitSystem;
        bool extraDecimal;
        double mm;
        const char* value;
        const char* length;
    };
    const SCase cases[] = {
        {1, false, -0.25, "-0.25", "-0.25"},
        {1, true, -0.25, "-0.250", "-0.250"},
        {1, false, U, "---", "---"},
        // 0.25 mm = 9.84 mils; the extra decimal is for mm only.
        {2, false, 0.25, "9.8", "9.8"},
        {2, true, 0.25, "9.8", "9.84"},
        {3, false, 0.25, "9.8", "9.8"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.unitSystem << " " << c.extraDecimal << " " << c.mm);
        // The settings are one shared instance, so each case clears the previous case's model and
        // installs a new one.
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(new CUnitModel(c.unitSystem, c.extraDecimal)));
        CBValue value;
        value.SetValueType(CBBaseValue::TypeFineLength);
        value.SetValue(c.mm);
        // Undefined values show the placeholder in both functions. In unit system 2, FormatValue
        // ignores the extra decimal while FormatLength shows it: 9.8 against 9.84.
        EXPECT_EQ(CBOResultsCalculator::FormatValue(value), QLatin1String(c.value));
        EXPECT_EQ(CBOResultsCalculator::FormatLength(c.mm), QLatin1String(c.length));
    }
}
} // namespace
