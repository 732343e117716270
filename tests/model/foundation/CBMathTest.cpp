/*
 * Table-driven checks of CBMath's static helpers: trigonometric functions with an optional
 * small-angle shortcut and undefined answers outside their domain, straight-line helpers, validity
 * and tiny-value checks, and least-squares lines. Each table row carries a name that SCOPED_TRACE
 * reports when the row fails. Outputs are seeded with 7 where the test must show that they are
 * overwritten.
 */
#include "CBMath.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
constexpr double PI = 3.141592653589793;
constexpr double ONE_DEGREE = PI / 180.0;

struct TrigCase
{
    const char* name;
    std::function<double()> call;
    double expected;
};

TEST(CBMathTrigonometry, ValuesShortcutsAndUndefinedAnswers)
{
    // With the flag set, Sin, ASin, Tan and ATan return the argument itself, Cot and ACot return
    // its reciprocal, and ATan2 returns y / x, for example 1 / 100 = 0.01. Sin takes the shortcut
    // up to and including one degree and computes above it, yet the -1.0 rows show that a negative
    // argument far beyond one degree also comes back unchanged. Division by zero, and inverse
    // sines or cosines outside -1..1, give UNDEFINED_DOUBLE. ATan2XY takes x first, so ATan2XY(-1,
    // 1) equals ATan2(1, -1).
    const TrigCase cases[] = {
        {"Sin", [] { return CBMath::Sin(PI / 6, false); }, 0.5},
        {"Sin small", [] { return CBMath::Sin(0.01, true); }, 0.01},
        {"Sin small at one degree", [] { return CBMath::Sin(ONE_DEGREE, true); }, ONE_DEGREE},
        {"Sin small above one degree", [] { return CBMath::Sin(0.5, true); }, std::sin(0.5)},
        {"Sin small negative", [] { return CBMath::Sin(-1.0, true); }, -1.0},
        {"Sin negative", [] { return CBMath::Sin(-1.0, false); }, std::sin(-1.0)},
        {"ASin", [] { return CBMath::ASin(0.5, false); }, PI / 6},
        {"ASin small", [] { return CBMath::ASin(0.01, true); }, 0.01},
        {"ASin beyond 1", [] { return CBMath::ASin(1.5, false); }, UNDEFINED_DOUBLE},
        {"ASin below -1", [] { return CBMath::ASin(-1.5, true); }, UNDEFINED_DOUBLE},
        {"Cos", [] { return CBMath::Cos(PI / 3); }, 0.5},
        {"ACos", [] { return CBMath::ACos(0.5); }, PI / 3},
        {"ACos below -1", [] { return CBMath::ACos(-2.0); }, UNDEFINED_DOUBLE},
        {"Tan", [] { return CBMath::Tan(PI / 4, false); }, 1.0},
        {"Tan small", [] { return CBMath::Tan(0.01, true); }, 0.01},
        {"ATan", [] { return CBMath::ATan(1.0, false); }, PI / 4},
        {"ATan small negative", [] { return CBMath::ATan(-5.0, true); }, -5.0},
        {"Cot", [] { return CBMath::Cot(PI / 4, false); }, 1.0},
        {"Cot small", [] { return CBMath::Cot(0.01, true); }, 100.0},
        {"Cot of 0", [] { return CBMath::Cot(0.0, false); }, UNDEFINED_DOUBLE},
        {"ACot", [] { return CBMath::ACot(1.0, false); }, PI / 4},
        {"ACot small", [] { return CBMath::ACot(100.0, true); }, 0.01},
        {"ACot of 0", [] { return CBMath::ACot(0.0, false); }, UNDEFINED_DOUBLE},
        {"ATan2", [] { return CBMath::ATan2(1.0, 1.0, false); }, PI / 4},
        {"ATan2 second quadrant", [] { return CBMath::ATan2(1.0, -1.0, false); }, 3 * PI / 4},
        {"ATan2 small", [] { return CBMath::ATan2(1.0, 100.0, true); }, 0.01},
        {"ATan2 x 0", [] { return CBMath::ATan2(1.0, 0.0, false); }, UNDEFINED_DOUBLE},
        {"ATan2XY", [] { return CBMath::ATan2XY(-1.0, 1.0, false); }, 3 * PI / 4},
        {"ATan2XY x 0", [] { return CBMath::ATan2XY(0.0, 1.0, false); }, UNDEFINED_DOUBLE},
    };
    for (const TrigCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.call(), c.expected);
    }
}

TEST(CBMathTrigonometry, ClassId)
{
    CBMath math;
    EXPECT_EQ(math.GetClassId(), ClassId::CBMath);
    EXPECT_EQ(ClassId::CBMath, 313000);
}

TEST(CBMathLines, LineThroughPoints)
{
    double slope = 7, intercept = 7;
    // Slope (7 - 3) / (3 - 1) = 2 and intercept 3 - 2 × 1 = 1; two points with the same x give a
    // vertical line, reported as 0 and 0.
    CBMath::LineThroughPoints(1.0, 3.0, 3.0, 7.0, slope, intercept);
    EXPECT_DOUBLE_EQ(slope, 2.0);
    EXPECT_DOUBLE_EQ(intercept, 1.0);
    CBMath::LineThroughPoints(2.0, 3.0, 2.0, 7.0, slope, intercept);
    EXPECT_EQ(slope, 0.0);
    EXPECT_EQ(intercept, 0.0);
}

TEST(CBMathLines, NearestPointToOrigin)
{
    double x = 0, y = 0;
    // For the line y = x + 2, the foot of the perpendicular from the origin is (-m·b / (1 + m²), b
    // / (1 + m²)) = (-1, 1); the level line y = -3 gives (0, -3).
    CBMath::NearestPointToOrigin(1.0, 2.0, x, y);
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    CBMath::NearestPointToOrigin(0.0, -3.0, x, y);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, -3.0);
}

TEST(CBMathLines, LineRelation)
{
    double factor = 0, offset = 0;
    // y1 = 4t + 1, y2 = 2t + 3: y1 = 2 y2 - 5.
    CBMath::LineRelation(4.0, 1.0, 2.0, 3.0, factor, offset);
    // The factor is the slope ratio 4 / 2 and the offset is 1 - 2 × 3.
    EXPECT_DOUBLE_EQ(factor, 2.0);
    EXPECT_DOUBLE_EQ(offset, -5.0);
    // A level second line has no slope ratio: the factor falls back to 1 and the offset to the
    // intercept difference, 1 - 3 = -2.
    CBMath::LineRelation(4.0, 1.0, 0.0, 3.0, factor, offset);
    EXPECT_DOUBLE_EQ(factor, 1.0);
    EXPECT_DOUBLE_EQ(offset, -2.0);
    // An undefined value in any one of the four arguments makes both outputs undefined.
    for (int undefinedAt = 0; undefinedAt < 4; ++undefinedAt)
    {
        SCOPED_TRACE(undefinedAt);
        double args[4] = {4.0, 1.0, 2.0, 3.0};
        args[undefinedAt] = UNDEFINED_DOUBLE;
        factor = offset = 0;
        CBMath::LineRelation(args[0], args[1], args[2], args[3], factor, offset);
        EXPECT_EQ(factor, UNDEFINED_DOUBLE);
        EXPECT_EQ(offset, UNDEFINED_DOUBLE);
    }
}

TEST(CBMathChecks, IsValid)
{
    EXPECT_TRUE(CBMath::IsValid(0.0));
    EXPECT_TRUE(CBMath::IsValid(-999.0));
    EXPECT_TRUE(CBMath::IsValid(1e300));
    // UNDEFINED_DOUBLE, two other large whole numbers, NaN and both infinities are invalid while
    // 1e300 is valid, so validity is not a plain size bound.
    EXPECT_FALSE(CBMath::IsValid(UNDEFINED_DOUBLE));
    EXPECT_FALSE(CBMath::IsValid(9223372036854775808.0));
    EXPECT_FALSE(CBMath::IsValid(9205357638345293824.0));
    EXPECT_FALSE(CBMath::IsValid(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(CBMath::IsValid(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(CBMath::IsValid(-std::numeric_limits<double>::infinity()));
}

TEST(CBMathChecks, ZeroIfTiny)
{
    // Values strictly below 1e-6 in size become zero, 1e-6 itself survives, and a tiny negative
    // becomes +0.0 rather than -0.0.
    EXPECT_EQ(CBMath::ZeroIfTiny(9.9e-7), 0.0);
    EXPECT_EQ(CBMath::ZeroIfTiny(-9.9e-7), 0.0);
    EXPECT_FALSE(std::signbit(CBMath::ZeroIfTiny(-1e-9)));
    EXPECT_EQ(CBMath::ZeroIfTiny(1e-6), 1e-6);
    EXPECT_EQ(CBMath::ZeroIfTiny(-2.5), -2.5);
}

struct RegressionCase
{
    const char* name;
    QList<double> xy;
    double slope;
    double intercept;
};

TEST(CBMathRegression, LeastSquaresLine)
{
    // Fewer than three points, or all points at one x, give slope and intercept 0, and an odd
    // trailing value is ignored. In the scattered row the means are x 1.5 and y 1, and the sums of
    // deviation products and squares are 3 and 5. So the slope is 3 / 5 = 0.6 and the intercept is
    // 1 - 0.6 × 1.5 = 0.1.
    const RegressionCase cases[] = {
        {"no points", {}, 0.0, 0.0},
        {"two points are too few", {0, 1, 1, 3}, 0.0, 0.0},
        {"three points on a line", {0, 1, 1, 3, 2, 5}, 2.0, 1.0},
        {"scattered", {0, 0, 1, 1, 2, 1, 3, 2}, 0.6, 0.1},
        {"all at one x", {1, 1, 1, 2, 1, 3}, 0.0, 0.0},
        {"a lone trailing x is no point", {0, 1, 1, 3, 2, 5, 99}, 2.0, 1.0},
    };
    for (const RegressionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        double slope = 7, intercept = 7;
        CBMath::LinearRegression(c.xy, slope, intercept);
        EXPECT_NEAR(slope, c.slope, 1e-12);
        EXPECT_NEAR(intercept, c.intercept, 1e-12);
    }
}

struct ThroughPointCase
{
    const char* name;
    QList<double> xy;
    int fixedIndex;
    double slope;
    double intercept;
};

TEST(CBMathRegression, LeastSquaresLineThroughAPoint)
{
    // The fitted line passes through the pair at fixedIndex. Through (0,0) the slope is Σdx·dy /
    // Σdx² = (1 + 8) / (1 + 4) = 9/5. Two points are enough here, and a single point gives a level
    // line through it whatever the index. An index outside the pairs, one that points at a lone
    // trailing x, or all points at the fixed x give 0 and 0.
    const ThroughPointCase cases[] = {
        {"through the origin", {0, 0, 1, 1, 2, 4}, 0, 9.0 / 5.0, 0.0},
        {"through the last point", {0, 1, 1, 3, 2, 5}, 2, 2.0, 1.0},
        {"two points", {1, 2, 3, 6}, 1, 2.0, 0.0},
        {"a single point is a level line", {4, 7}, 0, 0.0, 7.0},
        {"a single point whatever the index", {4, 7}, 3, 0.0, 7.0},
        {"nothing", {}, 0, 0.0, 0.0},
        {"three numbers", {1, 2, 3}, 0, 0.0, 0.0},
        {"all at the point's x", {2, 1, 2, 3}, 0, 0.0, 0.0},
        {"index beyond the points", {0, 0, 1, 1, 2, 4}, 3, 0.0, 0.0},
        {"index of the lone trailing x", {0, 0, 1, 1, 2}, 2, 0.0, 0.0},
        {"negative index", {0, 0, 1, 1, 2, 4}, -1, 0.0, 0.0},
    };
    for (const ThroughPointCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        double slope = 7, intercept = 7;
        CBMath::LinearRegressionThroughPoint(c.xy, c.fixedIndex, slope, intercept);
        EXPECT_NEAR(slope, c.slope, 1e-12);
        EXPECT_NEAR(intercept, c.intercept, 1e-12);
    }
}
}
