/*
 * Tests RoundToInt. Halves round toward positive infinity, negative values included. Values beyond
 * the int range and infinities clamp to INT_MAX or INT_MIN, and NaN gives 0.
 */
#include "RoundToInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
struct RoundCase
{
    double x;
    int expected;
};

TEST(RoundToInt, HalvesRoundUpNegativeValuesToo)
{
    // -0.5 gives 0 and -2.5 gives -2, unlike std::round, which rounds halves away from zero.
    const RoundCase cases[] = {
        {0.0, 0},   {0.4, 0},   {0.5, 1},          {1.5, 2},          {2.5, 3},
        {2.49, 2},  {-0.4, 0},  {-0.5, 0},         {-0.51, -1},       {-1.5, -1},
        {-2.5, -2}, {-2.6, -3}, {-999.666, -1000}, {1e9, 1000000000}, {-1e9, -1000000000},
    };
    for (const RoundCase& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundToInt(c.x), c.expected);
    }
}

TEST(RoundToInt, BeyondTheIntRangeGivesItsEnds)
{
    EXPECT_EQ(RoundToInt(1e12), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e12), INT_MIN);
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(RoundToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    // 2147483646.5 rounds up to exactly INT_MAX, and -2147483648.4 to INT_MIN, so both ends are
    // reached without overflow.
    EXPECT_EQ(RoundToInt(2147483646.5), INT_MAX);
    EXPECT_EQ(RoundToInt(-2147483648.4), INT_MIN);
}
}
