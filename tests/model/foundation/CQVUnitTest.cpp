/*
 * Tests the unit helpers: conversions between units, conversions by length-unit code and by unit
 * system, clock time to angle and back, decimals for each unit code, unit names and symbols, and
 * the fixed-point text of CQVDouble. Most conversions return UNDEFINED_DOUBLE unchanged, and an
 * unknown code or system yields UNDEFINED_DOUBLE. Tests that compare texts first switch to the
 * shipped English texts.
 */
#include "CQVUnit.h"
#include "CITranslator.h"
#include "CQVDouble.h"
#include "GermanLocaleGuard.h"
#include "TestSupport.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
constexpr double PI = 3.141592653589793;

// std::function lets conversion functions of different kinds share one table.
struct ConversionCase
{
    const char* name;
    std::function<double(double)> convert;
    double in;
    double expected;
    bool passesUndefined; // -999.666 comes back unchanged
};

// The worked values include 25.4 mm = 1 inch, 10 °C = 50 °F, -40 °C = -40 °F, and a Celsius
// difference of 10 = 18 Fahrenheit with no offset. An angle of PI/4 corresponds to 1000 mm per m.
// The two time conversions are the only ones that do not pass the undefined value through.
TEST(CQVUnitConversions, KnownValuesAndTheUndefinedValue)
{
    const ConversionCase cases[] = {
        {"Mm2Inch", CQVUnit::Mm2Inch, 25.4, 1.0, true},
        {"Mm2Inch negative", CQVUnit::Mm2Inch, -50.8, -2.0, true},
        {"Inch2Mm", CQVUnit::Inch2Mm, 2.0, 50.8, true},
        {"Mm2Mils", CQVUnit::Mm2Mils, 0.0254, 1.0, true},
        {"Mm2Mils of 1 mm", CQVUnit::Mm2Mils, 1.0, 39.37007874015748, true},
        {"Mils2Mm", CQVUnit::Mils2Mm, 10.0, 0.254, true},
        {"ToMilli", CQVUnit::ToMilli, 1.5, 1500.0, true},
        {"FromMilli", CQVUnit::FromMilli, 1500.0, 1.5, true},
        {"Rad2MRad", CQVUnit::Rad2MRad, 0.002, 2.0, true},
        {"MRad2Rad", CQVUnit::MRad2Rad, 2.0, 0.002, true},
        {"Celsius2Fahrenheit", CQVUnit::Celsius2Fahrenheit, 10.0, 50.0, true},
        {"Celsius2Fahrenheit negative", CQVUnit::Celsius2Fahrenheit, -40.0, -40.0, true},
        {"Fahrenheit2Celsius", CQVUnit::Fahrenheit2Celsius, 68.0, 20.0, true},
        {"CelsiusDiff2FahrenheitDiff", CQVUnit::CelsiusDiff2FahrenheitDiff, 10.0, 18.0, true},
        {"CelsiusDiff2FahrenheitDiff negative", CQVUnit::CelsiusDiff2FahrenheitDiff, -5.0, -9.0,
         true},
        {"FahrenheitDiff2CelsiusDiff", CQVUnit::FahrenheitDiff2CelsiusDiff, 18.0, 10.0, true},
        {"Degree2Rad", CQVUnit::Degree2Rad, 180.0, PI, true},
        {"Rad2Degree", CQVUnit::Rad2Degree, PI / 2, 90.0, true},
        {"Angle2MmPerM", CQVUnit::Angle2MmPerM, PI / 4, 1000.0, true},
        {"MmPerM2Rad", CQVUnit::MmPerM2Rad, 1000.0, PI / 4, true},
        {"MmPerM2Rad negative", CQVUnit::MmPerM2Rad, -1000.0, -PI / 4, true},
        {"Seconds2Hours", CQVUnit::Seconds2Hours, 5400.0, 1.5, false},
        {"Hours2Seconds", CQVUnit::Hours2Seconds, 1.5, 5400.0, false},
    };
    for (const ConversionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.convert(c.in), c.expected);
        if (c.passesUndefined)
            EXPECT_EQ(c.convert(UNDEFINED_DOUBLE), UNDEFINED_DOUBLE);
        else
            EXPECT_DOUBLE_EQ(c.convert(UNDEFINED_DOUBLE), c.convert(1.0) * UNDEFINED_DOUBLE);
    }
}

// Exact comparisons: the factor must be exactly 1 / 0.0254, and Mm2Inch(1) must be exactly
// 0.03937007874015748.
TEST(CQVUnitConversions, MilsFactorIsTheInverseOfTheMilLength)
{
    EXPECT_EQ(CQVUnit::MILS_PER_MM, 1.0 / 0.0254);
    EXPECT_DOUBLE_EQ(CQVUnit::MILS_PER_MM, 39.37007874015748);
    EXPECT_EQ(CQVUnit::Mm2Inch(1.0), 0.03937007874015748);
}

struct UnitCodeCase
{
    int code;
    double toUnit;   // of 25.4 mm
    double fromUnit; // of 1 in that unit, in mm
};

// Codes 13 to 16 convert 25.4 mm into 25.4 mm, 1000, 1000 and 1, and one unit of each back into
// mm. Every other code, including the neighbours 12 and 17, yields UNDEFINED_DOUBLE in both
// directions.
TEST(CQVUnitConversions, ByLengthUnitCode)
{
    const UnitCodeCase cases[] = {
        {13, 25.4, 1.0},
        {14, 1000.0, 0.0254},
        {15, 1000.0, 0.0254},
        {16, 1.0, 25.4},
    };
    for (const UnitCodeCase& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_DOUBLE_EQ(CQVUnit::MmToUnit(25.4, c.code), c.toUnit);
        EXPECT_DOUBLE_EQ(CQVUnit::UnitToMm(1.0, c.code), c.fromUnit);
        EXPECT_EQ(CQVUnit::MmToUnit(UNDEFINED_DOUBLE, c.code), UNDEFINED_DOUBLE);
    }
    for (int other : {0, 1, 2, 3, 6, 12, 17, -1})
    {
        SCOPED_TRACE(other);
        EXPECT_EQ(CQVUnit::MmToUnit(25.4, other), UNDEFINED_DOUBLE);
        EXPECT_EQ(CQVUnit::UnitToMm(1.0, other), UNDEFINED_DOUBLE);
    }
}

// System 1 keeps millimetres, and systems 2 and 3 both convert to inch. A length-unit code such as
// 13 is not a system and yields UNDEFINED_DOUBLE.
TEST(CQVUnitConversions, ByUnitSystem)
{
    EXPECT_DOUBLE_EQ(CQVUnit::MmToSystem(25.4, 1), 25.4);
    EXPECT_DOUBLE_EQ(CQVUnit::MmToSystem(25.4, 2), 1.0);
    EXPECT_DOUBLE_EQ(CQVUnit::MmToSystem(25.4, 3), 1.0);
    EXPECT_EQ(CQVUnit::MmToSystem(25.4, 13), UNDEFINED_DOUBLE);
    EXPECT_DOUBLE_EQ(CQVUnit::SystemToMm(2.0, 1), 2.0);
    EXPECT_DOUBLE_EQ(CQVUnit::SystemToMm(2.0, 2), 50.8);
    EXPECT_DOUBLE_EQ(CQVUnit::SystemToMm(2.0, 3), 50.8);
    EXPECT_EQ(CQVUnit::SystemToMm(2.0, 0), UNDEFINED_DOUBLE);
}

struct ClockCase
{
    double degrees;
    int hours, minutes, seconds;
};

TEST(CQVUnitClock, AngleToClockTime)
{
    const ClockCase cases[] = {
        {0.0, 12, 0, 0},    {45.4, 1, 30, 0},  {45.5, 1, 32, 0},  {90.0, 3, 0, 0},
        {359.0, 11, 58, 0}, {359.5, 12, 0, 0}, {360.0, 12, 0, 0}, {390.0, 1, 0, 0},
        {-30.0, 11, 0, 0},  {-0.5, 12, 0, 0},  {-0.6, 11, 58, 0}, {720.0, 12, 0, 0},
    };
    for (const ClockCase& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        int h = -1, m = -1, s = -1;
        CQVUnit::Angle2ClockTime(c.degrees, h, m, s);
        EXPECT_EQ(h, c.hours);
        EXPECT_EQ(m, c.minutes);
        EXPECT_EQ(s, c.seconds);
    }
}

// This direction uses 30° per hour, 0.5° per minute and 1/120° per second, so 36 s give 0.3°. Hour
// 12 gives 360 rather than wrapping to 0.
TEST(CQVUnitClock, ClockTimeToAngle)
{
    EXPECT_DOUBLE_EQ(CQVUnit::ClockTime2Angle(3, 0, 0), 90.0);
    EXPECT_DOUBLE_EQ(CQVUnit::ClockTime2Angle(1, 30, 0), 45.0);
    EXPECT_DOUBLE_EQ(CQVUnit::ClockTime2Angle(0, 0, 36), 0.3);
    EXPECT_DOUBLE_EQ(CQVUnit::ClockTime2Angle(12, 0, 0), 360.0);
}

struct DecimalsCase
{
    const char* name;
    std::function<int(int)> decimals;
    // Expected decimals of the codes 0 to 17.
    std::array<int, 18> byCode;
};

// Each rule is checked for every code from 0 to 17, and -1 must give 0 decimals for every rule.
TEST(CQVUnitDecimals, EveryRuleForEveryCode)
{
    const DecimalsCase cases[] = {
        {"length",
         CQVUnit::GetLengthDecimals,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 3, 0}},
        {"fine length",
         CQVUnit::GetFineLengthDecimals,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 0}},
        {"angle",
         CQVUnit::GetAngleDecimals,
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0}},
        {"fine angle",
         CQVUnit::GetFineAngleDecimals,
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 0}},
        {"temperature",
         CQVUnit::GetTemperatureDecimals,
         {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"temperature difference",
         CQVUnit::GetTemperatureDiffDecimals,
         {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"system length",
         CQVUnit::GetSystemLengthDecimals,
         {0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"system fine length",
         CQVUnit::GetSystemFineLengthDecimals,
         {0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const DecimalsCase& c : cases)
    {
        for (int code = 0; code < static_cast<int>(c.byCode.size()); ++code)
        {
            SCOPED_TRACE(std::string(c.name) + ", code " + std::to_string(code));
            EXPECT_EQ(c.decimals(code), c.byCode[code]);
        }
        EXPECT_EQ(c.decimals(-1), 0);
    }
}

struct UnitTextCase
{
    int code;
    int nameId;
    int fineNameId;
    const char* symbol; // null: the unit name
};

// Codes 2 and 3 share a name but have different fine names. Where a case has no symbol, the unit
// name itself must serve as the symbol.
TEST(CQVUnitTexts, NamesFineNamesAndSymbols)
{
    ASSERT_TRUE(UseShippedEnglish());
    const UnitTextCase cases[] = {
        {1, 245, 245, "mm"},       {2, 243, 244, "inch"},     {3, 243, 247, "inch"},
        {4, 240, 240, nullptr},    {5, 241, 241, nullptr},    {6, 242, 242, nullptr},
        {7, 2454, 2454, nullptr},  {8, 248, 248, nullptr},    {9, 2451, 2451, nullptr},
        {10, 2452, 2452, nullptr}, {11, 2453, 2453, nullptr}, {12, 246, 246, nullptr},
        {13, 245, 245, "mm"},      {14, 244, 244, "mils"},    {15, 247, 247, "thous"},
        {16, 243, 243, "inch"},
    };
    for (const UnitTextCase& c : cases)
    {
        SCOPED_TRACE(c.code);
        const QString name = GetTranslatedString(c.nameId);
        EXPECT_FALSE(name.isEmpty()) << "the shipped language names every unit";
        EXPECT_EQ(CQVUnit::GetUnitName(c.code), name);
        EXPECT_EQ(CQVUnit::GetFineUnitName(c.code), GetTranslatedString(c.fineNameId));
        EXPECT_EQ(CQVUnit::GetUnitSymbol(c.code), c.symbol ? QString::fromLatin1(c.symbol) : name);
    }
    // Unknown codes give empty texts, and the name must also not be null.
    for (int unknown : {0, 17, -1})
    {
        SCOPED_TRACE(unknown);
        EXPECT_TRUE(CQVUnit::GetUnitName(unknown).isEmpty());
        EXPECT_FALSE(CQVUnit::GetUnitName(unknown).isNull());
        EXPECT_TRUE(CQVUnit::GetFineUnitName(unknown).isEmpty());
        EXPECT_TRUE(CQVUnit::GetUnitSymbol(unknown).isEmpty());
    }
}

TEST(CQVUnitTexts, ShippedNamesOfTheMainUnits)
{
    ASSERT_TRUE(UseShippedEnglish());
    EXPECT_EQ(CQVUnit::GetUnitName(13), QStringLiteral("mm"));
    EXPECT_EQ(CQVUnit::GetFineUnitName(2), QStringLiteral("mils"));
    // The Celsius symbol begins with the degree sign, U+00B0.
    EXPECT_EQ(CQVUnit::GetUnitSymbol(4), QString::fromUtf8("\u00B0C"));
    EXPECT_EQ(CQVUnit::GetUnitSymbol(7), QStringLiteral("arcsec"));
}

struct NumberTextCase
{
    double value;
    int precision;
    const char* text;
};

// Cases cover rounding (-1.25 to -1.3, 0.125 to 0.13), a negative precision falling back to six
// decimals, the minus sign kept on a value that rounds to zero, and no group separators.
TEST(CQVDoubleText, FixedPointWithThePrecision)
{
    const NumberTextCase cases[] = {
        {1.0, 3, "1.000"},
        {25.4, 0, "25"},
        {-1.25, 1, "-1.3"},
        {0.125, 2, "0.13"},
        {1.5, -1, "1.500000"},
        {-0.04, 1, "-0.0"},
        {1234567.891, 2, "1234567.89"},
    };
    for (const NumberTextCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CQVDouble::ToString(c.value, c.precision), QLatin1String(c.text));
    }
}

// Under a German locale the text must still use a decimal point and no grouping.
TEST(CQVDoubleText, DecimalPointWhateverTheLocale)
{
    GermanLocaleGuard german;
    EXPECT_EQ(CQVDouble::ToString(1234.5, 2), QStringLiteral("1234.50"));
}
}
