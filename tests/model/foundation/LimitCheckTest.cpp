/*
 * Tests CheckLimitKind with the shipped English texts. A missing value always fails and asks for
 * one. A given value passes or fails depending on the row and the two boolean template arguments.
 */
#include "LimitCheck.h"
#include "TestSupport.h"
#include "UnitSettings.h"

#include <gtest/gtest.h>

namespace
{
using LimitCheck = UnitSettingsTest;

TEST_F(LimitCheck, WithoutAValueAsksForOne)
{
    ASSERT_TRUE(UseShippedEnglish());
    QString message = QStringLiteral("old");
    // The earlier text "old" must be replaced, not kept.
    EXPECT_FALSE((CheckLimitKind<0, true, true>(nullptr, nullptr, &message)));
    EXPECT_EQ(message, QStringLiteral("Please enter a value."));
    // A null message pointer must still give a failed check.
    EXPECT_FALSE((CheckLimitKind<0, true, true>(nullptr, nullptr, nullptr)));
}

TEST_F(LimitCheck, ChecksTheRowOfTheLimitTable)
{
    ASSERT_TRUE(UseShippedEnglish());
    const double inside = 360.0;
    const double zero = 0.0;
    QString message;
    EXPECT_TRUE((CheckLimitKind<6, true, true>(&inside, nullptr, &message)));
    // The same value in the same row fails once the third argument is false, and that failure
    // fills the message.
    EXPECT_FALSE((CheckLimitKind<6, true, false>(&inside, nullptr, &message)));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE((CheckLimitKind<1, true, true>(&zero, nullptr, nullptr)));
    EXPECT_FALSE((CheckLimitKind<1, false, true>(&zero, nullptr, nullptr)));
}
}
