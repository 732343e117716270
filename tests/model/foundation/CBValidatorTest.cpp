/*
 * Tests CBValidator. It checks the metric limit constants and IsInRange for each inclusiveness. It
 * checks GetLimits for every kind under several unit systems and angle units, and IsValid and
 * CheckValue against those limits. It checks CheckRange, which turns base-unit limits into display
 * units before writing its message. The UnitSettingsTest fixture's UseUnits(system, temperature
 * unit, angle unit) sets the display units that each case's name describes. The range message must
 * follow the inclusiveness of each end and always use a decimal point.
 */
#include "CBValidator.h"
#include "CBTranslator.h"
#include "GermanLocaleGuard.h"
#include "MessageIds.h"
#include "TestSupport.h"
#include "UnitSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// PI to double precision, for the expected radian and milliradian limits.
constexpr double PI = 3.141592653589793;

TEST(CBValidatorConstants, MetricColumn)
{
    // The limits are compared exactly, since they are exact constants.
    EXPECT_EQ(CBValidator::METRIC_LENGTH_MAX, 1000000.0);
    EXPECT_EQ(CBValidator::METRIC_LENGTH_MIN, -1000000.0);
    EXPECT_EQ(CBValidator::METRIC_DISTANCE_MAX, 100000.0);
    EXPECT_EQ(CBValidator::METRIC_DISTANCE_MIN, -100000.0);
    EXPECT_EQ(CBValidator::METRIC_DISTANCE_LEAST, 1.0);
    EXPECT_EQ(CBValidator::METRIC_FINE_LENGTH_MAX, 1000.0);
    EXPECT_EQ(CBValidator::METRIC_FINE_LENGTH_MIN, -1000.0);
    EXPECT_EQ(CBValidator::METRIC_FINE_LENGTH_LEAST, 1.0);
}

struct InRangeCase
{
    double value;
    bool lowInclusive;
    bool highInclusive;
    bool expected;
};

TEST(CBValidatorRange, IsInRangeByInclusiveness)
{
    // 0 and 10 pass only when their end is inclusive, 5 passes even with both ends exclusive, and
    // NaN fails every comparison, so it is out of range.
    const InRangeCase cases[] = {
        {0.0, true, true, true},    {0.0, false, true, false},         {10.0, true, true, true},
        {10.0, true, false, false}, {5.0, false, false, true},         {-0.1, true, true, false},
        {10.1, true, true, false},  {std::nan(""), true, true, false},
    };
    for (const InRangeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.lowInclusive << c.highInclusive);
        EXPECT_EQ(CBValidator::IsInRange(c.value, 0.0, 10.0, c.lowInclusive, c.highInclusive),
                  c.expected);
    }
}

// One GetLimits row: the kind, the unit system and angle unit it is read under, and the expected
// limits in display units.
struct LimitCase
{
    const char* name;
    int unitSystem;
    int angleUnit;
    int kind;
    double low;
    double high;
};

class CBValidatorLimits : public UnitSettingsTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(CBValidatorLimits, TableRowInDisplayUnits)
{
    const LimitCase& c = GetParam();
    // Temperature unit 4 is held fixed; only the system and the angle unit vary.
    UseUnits(c.unitSystem, 4, c.angleUnit);
    // Both limits are preset to 7 so that a row which writes nothing would show.
    double low = 7.0;
    double high = 7.0;
    EXPECT_TRUE(CBValidator::GetLimits(c.kind, low, high));
    EXPECT_NEAR(low, c.low, 1e-9);
    EXPECT_NEAR(high, c.high, 1e-9);
}

// Kinds 0 to 9 each appear. The angle rows are the degree limits converted: 360 degrees is 2 * PI
// radians, 180 degrees is 180 * 3600 = 648000 arc seconds, and 90 to 270 degrees is 500 * PI to
// 1500 * PI milliradians.
const LimitCase limitCases[] = {
    {"length_metric", 1, 6, 0, -1000000, 1000000},
    {"length_mils", 2, 6, 0, -40000, 40000},
    {"length_thou", 3, 6, 0, -40000, 40000},
    {"positive_length_metric", 1, 6, 1, 0, 1000000},
    {"positive_length_inch", 2, 6, 1, 0, 40000},
    {"length_from_1mm_metric", 1, 6, 2, 1, 100000},
    {"length_from_1mm_inch", 3, 6, 2, 0.04, 4000},
    {"fine_length_metric", 1, 6, 3, -1000, 1000},
    {"fine_length_mils", 2, 6, 3, -40000, 40000},
    {"positive_fine_length_metric", 1, 6, 4, 0, 1000},
    {"positive_fine_length_thou", 3, 6, 4, 0, 40000},
    {"fine_length_from_1mm_metric", 1, 6, 5, 1, 1000},
    {"fine_length_from_1mm_mils", 2, 6, 5, 40, 40000},
    {"angle_360_degrees", 1, 6, 6, 0, 360},
    {"angle_360_degrees_inch", 2, 6, 6, 0, 360},
    {"angle_180_degrees", 1, 6, 7, 0, 180},
    {"angle_90_270_degrees", 1, 6, 8, 90, 270},
    {"angle_180_360_degrees", 1, 6, 9, 180, 360},
    {"angle_360_radians", 1, 12, 6, 0, 2 * PI},
    {"angle_180_arc_seconds", 1, 7, 7, 0, 648000},
    {"angle_90_270_milliradians", 2, 8, 8, 500 * PI, 1500 * PI},
};

// The empty prefix and the case name give each instance a readable name.
INSTANTIATE_TEST_SUITE_P(, CBValidatorLimits, ::testing::ValuesIn(limitCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CBValidatorChecks = UnitSettingsTest;

TEST_F(CBValidatorChecks, KindsOutsideTheTable)
{
    double low = 7.0;
    double high = 8.0;
    // -1, 10 and 1000 lie outside kinds 0 to 9.
    for (int kind : {-1, 10, 1000})
    {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(CBValidator::GetLimits(kind, low, high));
        // On failure GetLimits leaves both outputs as they were.
        EXPECT_EQ(low, 7.0);
        EXPECT_EQ(high, 8.0);
        // Limits 0 .. 0: only 0 itself passes, and nothing is said.
        EXPECT_TRUE(CBValidator::IsValid(0.0, kind, true, true));
        // The preset text shows that a failing check of an unknown kind writes no message.
        QString message = QStringLiteral("kept");
        EXPECT_FALSE(CBValidator::CheckValue(5.0, kind, message, true, true));
        EXPECT_EQ(message, QStringLiteral("kept"));
    }
}

TEST_F(CBValidatorChecks, IsValidAgainstTheKindsLimits)
{
    UseUnits(2);
    // Under system 2 kind 0 tops out at 40000, which passes only while the high end is inclusive.
    EXPECT_TRUE(CBValidator::IsValid(40000.0, 0, true, true));
    EXPECT_FALSE(CBValidator::IsValid(40000.0, 0, true, false));
    EXPECT_FALSE(CBValidator::IsValid(40001.0, 0, true, true));
    // Kind 2 starts at 0.04 under this system, so 0 is below it.
    EXPECT_FALSE(CBValidator::IsValid(0.0, 2, true, true));
    EXPECT_TRUE(CBValidator::IsValid(360.0, 6, true, true));
    EXPECT_FALSE(CBValidator::IsValid(360.0, 6, true, false));
}

TEST_F(CBValidatorChecks, CheckValueAppendsTheRangeMessage)
{
    ASSERT_TRUE(UseShippedEnglish());
    QString message;
    // 400 lies above kind 6's 0 to 360, so the inclusive message is written, with both limits
    // shown to one decimal.
    EXPECT_FALSE(CBValidator::CheckValue(400.0, 6, message, true, true));
    EXPECT_EQ(message,
              CBTranslator::GetMessageText(MessageId::ValidatorRangeInclusive,
                                           {QStringLiteral("0.0"), QStringLiteral("360.0")}));
    EXPECT_EQ(message, QStringLiteral("The value must lie between 0.0 and 360.0."));

    QString untouched = QStringLiteral("as it was");
    // A passing value leaves the message untouched.
    EXPECT_TRUE(CBValidator::CheckValue(359.0, 6, untouched, true, true));
    EXPECT_EQ(untouched, QStringLiteral("as it was"));
}

struct MessageCase
{
    const char* name;
    int unitSystem;
    int angleUnit;
    int kind;
    double value;
    bool lowInclusive;
    bool highInclusive;
    const char* message;
};

TEST_F(CBValidatorChecks, CheckValueMessagesByKindAndSystem)
{
    ASSERT_TRUE(UseShippedEnglish());
    // The decimals follow the kind and the system: none for metric length, three for inch length,
    // two for fine metric, one for mils, and two for radians, so PI shows as 3.14. Each message is
    // chosen by the pair of inclusiveness flags.
    const MessageCase cases[] = {
        {"length metric", 1, 6, 0, 2e6, true, true,
         "The value must lie between -1000000 and 1000000."},
        {"length inch", 2, 6, 1, -1.0, false, true,
         "The value must be greater than 0.000 and at most 40000.000."},
        {"fine length metric", 1, 6, 5, 0.5, true, false,
         "The value must be at least 1.00 and less than 1000.00."},
        {"fine length mils", 3, 6, 4, 5e4, false, false,
         "The value must be greater than 0.0 and less than 40000.0."},
        {"angle radians", 1, 12, 7, 4.0, true, true, "The value must lie between 0.00 and 3.14."},
    };
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseUnits(c.unitSystem, 4, c.angleUnit);
        QString message;
        EXPECT_FALSE(
            CBValidator::CheckValue(c.value, c.kind, message, c.lowInclusive, c.highInclusive));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

TEST_F(CBValidatorChecks, CheckRangeTurnsTheLimitsIntoDisplayUnits)
{
    ASSERT_TRUE(UseShippedEnglish());
    // One CheckRange case: limits in base units, and a display-unit value that lies outside them.
    struct Case
    {
        const char* name;
        int unitSystem;
        int temperatureUnit;
        int angleUnit;
        int quantity;
        double low, high; // base units
        double value;     // display units, outside
        const char* message;
    };
    // The limits are converted before formatting. 25.4 shows as 1.000 inch, 0 to 100 Celsius as
    // 32.0 to 212.0 Fahrenheit, and a 10 degree difference as 18.0 without the 32 offset. A limit
    // of 1 becomes 3600 arc seconds, and 0.0254 in metric rounds to 0.03. Quantity 0 keeps the
    // limits as given.
    const Case cases[] = {
        {"length metric", 1, 4, 6, 1, 0, 10, -5,
         "The value must be greater than 0 and at most 10."},
        {"length inch", 2, 4, 6, 1, 0, 25.4, 2,
         "The value must be greater than 0.000 and at most 1.000."},
        {"temperature fahrenheit", 1, 5, 6, 2, 0, 100, 213,
         "The value must be greater than 32.0 and at most 212.0."},
        {"temperature difference fahrenheit", 1, 5, 6, 4, 0, 10, 19,
         "The value must be greater than 0.0 and at most 18.0."},
        {"angle arc seconds", 1, 4, 7, 3, 0, 1, 3601,
         "The value must be greater than 0.0 and at most 3600.0."},
        {"fine length mils", 2, 4, 6, 5, 0, 0.0254, 2,
         "The value must be greater than 0.0 and at most 1.0."},
        {"fine length thou, half steps", 3, 4, 6, 6, 0, 0.0254, 2,
         "The value must be greater than 0.0 and at most 1.0."},
        {"fine length metric, rounded", 1, 4, 6, 7, 0, 0.0254, 2,
         "The value must be greater than 0.00 and at most 0.03."},
        {"no quantity", 2, 5, 12, 0, 0, 100000, 1e6,
         "The value must be greater than 0 and at most 100000."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseUnits(c.unitSystem, c.temperatureUnit, c.angleUnit);
        QString message;
        EXPECT_FALSE(
            CBValidator::CheckRange(c.value, c.low, c.high, message, false, true, c.quantity));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        QString inside;
        EXPECT_TRUE(
            CBValidator::CheckRange(c.value, c.value - 1.0, c.value, inside, false, true, 0));
        // Null, not just empty: the message was never assigned.
        EXPECT_TRUE(inside.isNull()) << "a value inside leaves the message alone";
    }
}

TEST_F(CBValidatorChecks, EachInclusivenessHasItsMessage)
{
    struct Case
    {
        bool lowInclusive;
        bool highInclusive;
        int messageId;
    };
    // Message ids 340001 to 340004 go with the four pairs of low and high inclusiveness.
    const Case cases[] = {
        {true, true, 340001},
        {true, false, 340002},
        {false, true, 340003},
        {false, false, 340004},
    };
    ASSERT_TRUE(UseShippedEnglish());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.messageId);
        // The '> ' prefix shows that CheckRange appends its message rather than replacing it.
        QString message = QStringLiteral("> ");
        EXPECT_FALSE(
            CBValidator::CheckRange(-5.0, 0.0, 10.0, message, c.lowInclusive, c.highInclusive, 1));
        EXPECT_EQ(message, QStringLiteral("> ") +
                               CBTranslator::GetMessageText(
                                   c.messageId, {QStringLiteral("0"), QStringLiteral("10")}));
    }
}

TEST_F(CBValidatorChecks, DisplayConversions)
{
    // Here 25.4 shows as 1 and fine 0.0254 as 1. 100 Celsius is 100 * 1.8 + 32 = 212, while a
    // difference of 100 is only scaled, to 180. 180 degrees is PI radians, or 1000 * PI
    // milliradians.
    UseUnits(2, 5, 8);
    EXPECT_DOUBLE_EQ(CBValidator::LengthToDisplay(25.4), 1.0);
    EXPECT_DOUBLE_EQ(CBValidator::FineLengthToDisplay(0.0254), 1.0);
    EXPECT_DOUBLE_EQ(CBValidator::TemperatureToDisplay(100.0), 212.0);
    EXPECT_DOUBLE_EQ(CBValidator::TemperatureDiffToDisplay(100.0), 180.0);
    EXPECT_DOUBLE_EQ(CBValidator::AngleToDisplay(180.0), 1000.0 * PI);
    // In these units every conversion gives its input back exactly.
    UseUnits(1, 4, 6);
    EXPECT_EQ(CBValidator::LengthToDisplay(25.4), 25.4);
    EXPECT_EQ(CBValidator::FineLengthToDisplay(0.0254), 0.0254);
    EXPECT_EQ(CBValidator::TemperatureToDisplay(100.0), 100.0);
    EXPECT_EQ(CBValidator::TemperatureDiffToDisplay(100.0), 100.0);
    EXPECT_EQ(CBValidator::AngleToDisplay(180.0), 180.0);
    UseUnits(1, 4, 10);
    EXPECT_DOUBLE_EQ(CBValidator::AngleToDisplay(45.0), 1000.0);
}

TEST_F(CBValidatorChecks, MessageNumbersHaveADecimalPointWhateverTheLocale)
{
    ASSERT_TRUE(UseShippedEnglish());
    // The German locale writes a decimal comma, yet the message must still show points.
    GermanLocaleGuard german;
    UseUnits(2);
    QString message;
    // Under system 2 kind 2 runs from 0.040 to 4000.000, so 0 fails.
    EXPECT_FALSE(CBValidator::CheckValue(0.0, 2, message, true, true));
    EXPECT_EQ(message, QStringLiteral("The value must lie between 0.040 and 4000.000."));
}
}
