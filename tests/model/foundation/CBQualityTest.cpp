/*
 * Checks CBQuality's static grading rules. These are the thresholds per level, and the required
 * point counts and per-criterion requirements looked up by level, criterion, class and mode. Also
 * covered are Evaluate, which maps a measured figure onto a quality from 0 to 1 using a limit for
 * each of the two levels, and grading against a class's stored requirements. Further tests combine
 * weighted qualities and turn a quality into a level. A quality of 0.5 marks level 1 and 0.75
 * marks level 2 throughout, so many expected values fall on or between these two points.
 */
#include "CBQuality.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace
{
// MANUAL has point counts in these tables but no rotation requirement; OVAL has both.
constexpr int MANUAL = 800010;
constexpr int OVAL = 800011;

TEST(CBQuality, ThresholdsAndMargin)
{
    // Only levels 1 and 2 have thresholds; any other level, negative ones included, yields 0.
    EXPECT_EQ(CBQuality::GetQualityThreshold(1), 0.5);
    EXPECT_EQ(CBQuality::GetQualityThreshold(2), 0.75);
    for (const int level : {0, 3, -1, 15})
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(CBQuality::GetQualityThreshold(level), 0.0);
    }
    EXPECT_EQ(CBQuality::GetAngleMargin(), 10.0);
}

struct CountCase
{
    const char* name;
    int level;
    int criterion;
    int classId;
    int mode;
    bool answered;
    int count;
};

TEST(CBQuality, RequiredPointCounts)
{
    // For OVAL the count depends on the mode: modes 0 and 1 agree at level 1, and mode 3 asks the
    // most (20, then 100). Only criterion 2 gets an answer here.
    const CountCase cases[] = {
        {"manual, level 1", 1, 2, MANUAL, 0, true, 3},
        {"manual, level 2", 2, 2, MANUAL, 7, true, 4},
        {"manual, level 3", 3, 2, MANUAL, 0, false, 10000},
        {"manual, criterion 1", 1, 1, MANUAL, 0, false, 10000},
        {"oval, level 1, mode 2", 1, 2, OVAL, 2, true, 3},
        {"oval, level 1, mode 3", 1, 2, OVAL, 3, true, 20},
        {"oval, level 1, mode 4", 1, 2, OVAL, 4, true, 4},
        {"oval, level 1, mode 1", 1, 2, OVAL, 1, true, 5},
        {"oval, level 1, mode 0", 1, 2, OVAL, 0, true, 5},
        {"oval, level 2, mode 2", 2, 2, OVAL, 2, true, 4},
        {"oval, level 2, mode 3", 2, 2, OVAL, 3, true, 100},
        {"oval, level 2, mode 4", 2, 2, OVAL, 4, true, 7},
        {"oval, level 2, mode 1", 2, 2, OVAL, 1, true, 7},
        {"oval, level 0", 0, 2, OVAL, 1, false, 10000},
        {"oval, criterion 4", 1, 4, OVAL, 1, false, 10000},
        {"another class", 1, 2, 342000, 1, false, 10000},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting at -5 shows whether the lookup wrote the count. Lookups without an answer set
        // it to 10000 instead of leaving it alone.
        int count = -5;
        EXPECT_EQ(CBQuality::GetRequiredPointCount(count, c.level, c.criterion, c.classId, c.mode),
                  c.answered);
        EXPECT_EQ(count, c.count);
    }
}

struct RequirementCase
{
    const char* name;
    int level;
    int criterion;
    int classId;
    int mode;
    bool answered;
    double value;
};

TEST(CBQuality, Requirements)
{
    // Judging by the names, criterion 1 is rotation, 4 is deviation and 8 is covered angle. A
    // covered-angle lookup in mode 3 uses mode 1's values, and lookups without an answer set the
    // value to undefined instead of keeping the starting 1.0.
    const RequirementCase cases[] = {
        {"rotation, level 1", 1, 1, OVAL, 1, true, 90.0},
        {"rotation, level 1, mode 2", 1, 1, OVAL, 2, true, 160.0},
        {"rotation, level 2", 2, 1, OVAL, 3, true, 160.0},
        {"rotation, level 2, mode 2", 2, 1, OVAL, 2, true, 200.0},
        {"deviation, level 1", 1, 4, OVAL, 1, true, 0.03},
        {"deviation, level 2", 2, 4, OVAL, 2, true, 0.02},
        {"covered angle, level 1, mode 2", 1, 8, OVAL, 2, true, 30.0},
        {"covered angle, level 1, mode 4", 1, 8, OVAL, 4, true, 40.0},
        {"covered angle, level 2, mode 3 graded as mode 1", 2, 8, OVAL, 3, true, 70.0},
        {"covered angle, level 1, mode 3 graded as mode 1", 1, 8, OVAL, 3, true, 50.0},
        {"covered angle, level 3", 3, 8, OVAL, 1, false, UNDEFINED_DOUBLE},
        {"point count", 1, 2, OVAL, 1, false, UNDEFINED_DOUBLE},
        {"combined", 1, 15, OVAL, 1, false, UNDEFINED_DOUBLE},
        {"rotation, level 0", 0, 1, OVAL, 1, false, UNDEFINED_DOUBLE},
        {"deviation, level 3", 3, 4, OVAL, 1, false, UNDEFINED_DOUBLE},
        {"manual measurement", 1, 1, MANUAL, 1, false, UNDEFINED_DOUBLE},
    };
    for (const RequirementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        double value = 1.0;
        EXPECT_EQ(CBQuality::GetRequirement(value, c.level, c.criterion, c.classId, c.mode),
                  c.answered);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    // Mode 3 counts 100 points at level 2, but its covered angle asks for 70 degrees.
    int count = 0;
    ASSERT_TRUE(CBQuality::GetRequiredPointCount(count, 2, 2, OVAL, 3));
    EXPECT_EQ(count, 100);
}

struct EvaluateCase
{
    const char* name;
    int criterion;
    double value;
    double limit1;
    double limit2;
    double quality;
};

// gtest calls PrintTo to show a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const EvaluateCase& c, std::ostream* os)
{
    *os << c.name;
}

class CBQualityEvaluate : public testing::TestWithParam<EvaluateCase>
{
};

// Deviation falls linearly from 1 at 0 to 0.75 at limit2 and 0.5 at limit1 (0.025 gives 0.625).
// Past limit1 it keeps the slope between the levels, so 0.04 gives 0.25, and it clamps at 0. A
// count rises from 0 at 0 to 0.5 at limit1 (2.5 gives 0.25), keeps 0.125 per point past limit2 (9
// gives 1.0) and stops at 1. Equal limits give 0.
TEST_P(CBQualityEvaluate, Quality)
{
    const EvaluateCase& c = GetParam();
    EXPECT_NEAR(CBQuality::Evaluate(c.criterion, c.value, c.limit1, c.limit2), c.quality, 1e-12);
}

// NaN and infinity must give the undefined mark, just as the undefined mark itself does.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Deviation: limit1 0.03 (level 1), limit2 0.02 (level 2). Counts: 5 and 7.
const EvaluateCase evaluateCases[] = {
    {"DeviationZero", 4, 0.0, 0.03, 0.02, 1.0},
    {"DeviationHalfwayToLevel2", 4, 0.01, 0.03, 0.02, 0.875},
    {"DeviationAtLevel2", 4, 0.02, 0.03, 0.02, 0.75},
    {"DeviationBetweenLevels", 4, 0.025, 0.03, 0.02, 0.625},
    {"DeviationAtLevel1", 4, 0.03, 0.03, 0.02, 0.5},
    {"DeviationBeyondLevel1", 4, 0.05, 0.03, 0.02, 0.0},
    {"DeviationFallsLinearlyBeyondLevel1", 4, 0.04, 0.03, 0.02, 0.25},
    {"DeviationFarBeyond", 4, 1.0, 0.03, 0.02, 0.0},
    {"CountZero", 2, 0.0, 5.0, 7.0, 0.0},
    {"CountBelowLevel1", 2, 2.5, 5.0, 7.0, 0.25},
    {"CountAtLevel1", 2, 5.0, 5.0, 7.0, 0.5},
    {"CountBetweenLevels", 2, 6.0, 5.0, 7.0, 0.625},
    {"CountAtLevel2", 2, 7.0, 5.0, 7.0, 0.75},
    {"CountRisesBeyondLevel2", 2, 9.0, 5.0, 7.0, 1.0},
    {"CountStopsAtOne", 2, 100.0, 5.0, 7.0, 1.0},
    {"RotationAtLevel1", 1, 90.0, 90.0, 160.0, 0.5},
    {"CoveredAngleNegative", 8, -10.0, 50.0, 70.0, 0.0},
    {"EqualLimitsGiveAFlatLine", 2, 9.0, 5.0, 5.0, 0.0},
    {"Combined", 15, 1.0, 5.0, 7.0, UNDEFINED_DOUBLE},
    {"UndefinedValue", 2, UNDEFINED_DOUBLE, 5.0, 7.0, UNDEFINED_DOUBLE},
    {"UndefinedLimit1", 4, 0.01, UNDEFINED_DOUBLE, 0.02, UNDEFINED_DOUBLE},
    {"UndefinedLimit2", 1, 90.0, 90.0, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE},
    {"NaNValue", 2, NaN, 5.0, 7.0, UNDEFINED_DOUBLE},
    {"InfiniteValue", 2, INF, 5.0, 5.0, UNDEFINED_DOUBLE},
    {"InfiniteLimit", 4, 0.01, INF, 0.02, UNDEFINED_DOUBLE},
};

// Each case becomes its own test named after its name field, so the names must be unique and valid
// as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CBQualityEvaluate, testing::ValuesIn(evaluateCases),
                         [](const testing::TestParamInfo<EvaluateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CBQuality, EvaluateCount)
{
    // EvaluateCount grades an integer count like criterion 2: 6 between 5 and 7 gives 0.625, and
    // 20 clamps to 1. A negative count, or any criterion other than 2, gives the undefined mark.
    EXPECT_DOUBLE_EQ(CBQuality::EvaluateCount(2, 6, 5, 7), 0.625);
    EXPECT_DOUBLE_EQ(CBQuality::EvaluateCount(2, 0, 5, 7), 0.0);
    EXPECT_DOUBLE_EQ(CBQuality::EvaluateCount(2, 20, 5, 7), 1.0);
    EXPECT_EQ(CBQuality::EvaluateCount(2, -1, 5, 7), UNDEFINED_DOUBLE);
    for (const int criterion : {1, 4, 8, 15, 0})
    {
        SCOPED_TRACE(criterion);
        EXPECT_EQ(CBQuality::EvaluateCount(criterion, 6, 5, 7), UNDEFINED_DOUBLE);
    }
}
TEST(CBQuality, GradingAgainstAClassesRequirements)
{
    // GradeFigure looks up the class's limits for the criterion and mode, then evaluates the
    // figure. An angle range of 0 grades 0 even for a class without requirements. Negative
    // figures, and figures with no requirement, give the undefined mark.
    constexpr int oval = ClassId::CBHMeasurementXyOval;
    const struct
    {
        const char* name;
        int criterion;
        double figure;
        int classId;
        double quality;
    } cases[] = {
        {"angle range of 0", 1, 0.0, oval, 0.0},
        {"angle range of 0 without requirements", 1, 0.0, ClassId::CBEllipseMeasurement, 0.0},
        {"negative angle range", 1, -5.0, oval, UNDEFINED_DOUBLE},
        {"covered angle", 8, 60.0, oval, 0.625},
        {"negative covered angle", 8, -1.0, oval, UNDEFINED_DOUBLE},
        {"deviation of 0", 4, 0.0, oval, 1.0},
        {"deviation", 4, 0.025, oval, 0.625},
        {"undefined deviation", 4, UNDEFINED_DOUBLE, oval, UNDEFINED_DOUBLE},
        {"no requirement", 1, 120.0, ClassId::CBEllipseMeasurement, UNDEFINED_DOUBLE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CBQuality::GradeFigure(c.criterion, c.figure, c.classId, 0), c.quality);
    }
    // Point counts use the class's required counts: 6 grades 0.625 in mode 0, as with limits 5 and
    // 7. In mode 2 the counts are 3 and 4, so 6 clamps at 1. A count of 0 is undefined rather than
    // 0.
    EXPECT_DOUBLE_EQ(CBQuality::GradePointCount(6, oval, 0), 0.625);
    EXPECT_DOUBLE_EQ(CBQuality::GradePointCount(6, oval, 2), 1.0) << "mode 2 asks 3 and 4";
    EXPECT_EQ(CBQuality::GradePointCount(0, oval, 0), UNDEFINED_DOUBLE);
}

TEST(CBQuality, CombiningAndLevels)
{
    const struct
    {
        const char* name;
        double a, b;
        double combined;
    } cases[] = {
        {"below the first level", 0.4, 0.4, 0.4},
        {"one undefined: held below the first level", 1.0, UNDEFINED_DOUBLE, 0.49},
        {"one below the first level", 0.95, 0.3, 0.49},
        {"one below the second level", 0.95, 0.6, 0.74},
        {"both good", 0.8, 0.9, 0.85},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Equal weights average 0.8 and 0.9 to 0.85. Any part below a threshold caps the result
        // just under it, at 0.49 or 0.74, and an undefined part counts as below the first
        // threshold.
        EXPECT_DOUBLE_EQ(CBQuality::Combine({{c.a, 0.5}, {c.b, 0.5}}), c.combined);
    }
    // The level is 2 from 0.75 up and 1 from 0.5 up, otherwise 0, and the undefined mark gives 0.
    EXPECT_EQ(CBQuality::GetQualityLevel(0.75), 2);
    EXPECT_EQ(CBQuality::GetQualityLevel(0.74), 1);
    EXPECT_EQ(CBQuality::GetQualityLevel(0.5), 1);
    EXPECT_EQ(CBQuality::GetQualityLevel(0.49), 0);
    EXPECT_EQ(CBQuality::GetQualityLevel(UNDEFINED_DOUBLE), 0);
}
} // namespace
