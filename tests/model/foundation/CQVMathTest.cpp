#include "CQVMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double PI = 3.141592653589793;
constexpr double STEP = 2 * PI / 32764;

TEST(CQVMathTable, ExactPoints)
{
    EXPECT_EQ(CQVMath::Sin(0.0), 0.0);
    EXPECT_EQ(CQVMath::Sin(PI / 2), 1.0);
    EXPECT_EQ(CQVMath::Sin(3 * PI / 2), -1.0);
    EXPECT_EQ(CQVMath::Cos(0.0), 1.0);
    EXPECT_EQ(CQVMath::Cos(PI), -1.0);
    // An index is truncated to a multiple of 4: pi lands on index 16380,
    // two steps before the zero of the sine.
    EXPECT_EQ(CQVMath::Sin(PI), std::round(std::sin(2 * STEP) * 1e6) / 1e6);
    EXPECT_EQ(CQVMath::Sin(-PI / 2), -1.0);
}

TEST(CQVMathTable, EntriesHaveSixDecimalsAndStepsOfFour)
{
    // The angle of index 400 (a multiple of 4) and the next three indexes
    // give the same entry, rounded to six decimals.
    const double expected = std::round(std::sin(400 * STEP) * 1e6) / 1e6;
    for (int i = 400; i < 404; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(CQVMath::Sin((i + 0.5) * STEP), expected);
    }
    EXPECT_EQ(CQVMath::Cos(400.5 * STEP), std::round(std::cos(400 * STEP) * 1e6) / 1e6);
}

TEST(CQVMathTable, CloseToTheLibraryWithinOneTurn)
{
    // Truncation to a table step costs at most 4 steps (7.7e-4 rad) ahead
    // of zero; below zero the wrap through 32768 adds four more.
    for (double a = 0.0; a < 2 * PI; a += 0.013)
    {
        SCOPED_TRACE(a);
        EXPECT_NEAR(CQVMath::Sin(a), std::sin(a), 8e-4);
        EXPECT_NEAR(CQVMath::Cos(a), std::cos(a), 8e-4);
        EXPECT_NEAR(CQVMath::Sin(-a), std::sin(-a), 1.6e-3);
        EXPECT_NEAR(CQVMath::Cos(-a), std::cos(-a), 1.6e-3);
    }
}

TEST(CQVMathTable, AnglesBeyondTheIntRangeKeepTheMaskedBits)
{
    for (double scaled : {3.0e9, -3.0e9, 1.0e15 + 123.0, -7.0e17})
    {
        SCOPED_TRACE(scaled);
        const double rad = scaled / CQVMath::INDEX_SCALE;
        const auto whole = static_cast<long long>(rad * CQVMath::INDEX_SCALE);
        const int index = static_cast<int>(whole & 0x7FFC);
        // The same index inside the int range: one of index / scale lies
        // just above it.
        EXPECT_EQ(CQVMath::Sin(rad), CQVMath::Sin((index + 0.5) / CQVMath::INDEX_SCALE));
        EXPECT_EQ(CQVMath::Cos(rad), CQVMath::Cos((index + 0.5) / CQVMath::INDEX_SCALE));
    }
    EXPECT_TRUE(std::isnan(CQVMath::Sin(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(CQVMath::Cos(std::numeric_limits<double>::infinity())));
}

TEST(CQVMathTable, TanIsTheLibrarys)
{
    EXPECT_EQ(CQVMath::Tan(0.3), std::tan(0.3));
}

struct BetweenCase
{
    double a, b, x;
    bool expected;
};

TEST(CQVMathRanges, IsBetween)
{
    const BetweenCase cases[] = {
        {10, 20, 15, true},  {10, 20, 10, true},   {10, 20, 20, true},    {10, 20, 21, false},
        {350, 10, 5, true},  {350, 10, 355, true}, {350, 10, 180, false}, {10, 350, 5, false},
        {350, 10, 10, true}, {0, 0, 0, true},
    };
    for (const BetweenCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.x);
        EXPECT_EQ(CQVMath::IsBetween(c.a, c.b, c.x), c.expected);
    }
}

struct BeforeCase
{
    double a, b, reference;
    bool tie;
    bool expected;
};

TEST(CQVMathRanges, IsAngleBefore)
{
    const BeforeCase cases[] = {
        {20, 350, 10, false, true},                             // e 10 < f 20
        {40, 350, 10, false, false},                            // e 30 > f 20
        {30, 350, 10, false, true},                             // e = f = 20: not tie
        {30, 350, 10, true, false},  {5, 20, 10, false, false}, // e 355, f 350
        {10, 10, 10, false, true},                              // both 360
    };
    for (const BeforeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.reference);
        EXPECT_EQ(CQVMath::IsAngleBefore(c.a, c.b, c.reference, c.tie), c.expected);
    }
}

TEST(CQVMathRounding, MinAndRound)
{
    EXPECT_EQ(CQVMath::Min(3, -2), -2);
    EXPECT_EQ(CQVMath::Min(3, 3), 3);
    EXPECT_EQ(CQVMath::Round(2.5), 3.0);
    EXPECT_EQ(CQVMath::Round(-2.5), -2.0);
    EXPECT_EQ(CQVMath::Round(-2.51), -3.0);
    EXPECT_EQ(CQVMath::Round(59.5), 60.0);
}
}
