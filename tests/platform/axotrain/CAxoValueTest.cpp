/*
 * Covers CUnitFormat, which turns a float into text, and CAxoValue, which holds a float with a
 * unit type, a size kind, a place and the text it was given or made from. FormatNumber writes the
 * fewest digits that read back to the same float, in plain notation, padded with zeros up to a
 * minimum number of decimals. GetDecimals picks that minimum from type and size. CAxoValue refuses
 * bad text without any change. Both its formatted text and its stored text parse back to the same
 * float.
 */
#include "CAxoSettings.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"
#include "CUnitFormat.h"
#include "SeparatorGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>
#include <cmath>

namespace
{
constexpr float U = CAxoSettings::UNDEFINED;
} // namespace

TEST(CUnitFormatTest, NumbersWithTheDigitsTheyNeed)
{
    struct Row
    {
        float value;
        int minDecimals;
        wchar_t separator;
        const wchar_t* text;
    };
    // minDecimals is only a floor. -0.25 with 1 keeps both digits, and 1/3 with 2 prints all of
    // 0.33333334, which the float needs to read back. 100 with 0 drops the point entirely.
    const Row rows[] = {
        {12.5f, 0, L'.', L"12.5"},
        {12.5f, 2, L'.', L"12.50"},
        {12.5f, 2, L',', L"12,50"},
        {0.1f, 0, L'.', L"0.1"},
        {100.0f, 0, L'.', L"100"},
        {100.0f, 1, L'.', L"100.0"},
        {-0.25f, 1, L'.', L"-0.25"},
        {1.0f / 3.0f, 2, L'.', L"0.33333334"},
        {123456.79f, 0, L'.', L"123456.79"},
        {1e-7f, 0, L'.', L"0.0000001"},
        {3e9f, 0, L'.', L"3000000000"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUnitFormat::FormatNumber(row.value, row.minDecimals, row.separator), row.text)
            << row.value;
}

TEST(CUnitFormatTest, DecimalsByValueTypeAndSize)
{
    // A default format uses the metric system, and the decimal counts below are for that system.
    const CUnitFormat format;
    EXPECT_EQ(format.GetUnitSystem(), CUnitFormat::UnitSystemMetric);
    struct Row
    {
        int type;
        int size;
        int decimals;
    };
    // An unknown size (9) with length still gets 2 decimals, while an unknown type (99) gets 0.
    const Row rows[] = {
        {CAxoUnit::TypeNone, CAxoValue::SizeNone, 0},
        {CAxoUnit::TypeLength, CAxoValue::SizeDimension, 1},
        {CAxoUnit::TypeLength, CAxoValue::SizeResult, 2},
        {CAxoUnit::TypeLength, 9, 2},
        {CAxoUnit::TypeAngle, CAxoValue::SizeDimension, 2},
        {CAxoUnit::TypeTemperature, CAxoValue::SizeResult, 1},
        {CAxoUnit::TypeSpeed, CAxoValue::SizeDimension, 0},
        {CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 1},
        {99, CAxoValue::SizeDimension, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(format.GetDecimals(row.type, row.size), row.decimals)
            << row.type << " " << row.size;
}

TEST(CAxoValueTest, ANewValueIsUndefinedWithoutText)
{
    const CAxoValue value;
    EXPECT_FALSE(value.IsDefined());
    EXPECT_EQ(value.GetValue(true), U);
    EXPECT_EQ(value.GetText(), L"");
    EXPECT_EQ(value.GetType(), CAxoUnit::TypeNone);
    EXPECT_EQ(value.GetSize(), CAxoValue::SizeNone);
    EXPECT_EQ(value.GetStringType(), 0);
    // Formatting an undefined value gives empty text, not the digits of the marker.
    EXPECT_EQ(value.GetValue(CUnitFormat()), L"");
}

TEST(CAxoValueTest, ThePresets)
{
    struct Row
    {
        // A reference, so each row checks the shared preset object itself.
        const CAxoValue& value;
        bool defined;
        int type;
        int size;
    };
    const Row rows[] = {
        {CAxoValue::DIM_LEN_ZERO, true, CAxoUnit::TypeLength, CAxoValue::SizeDimension},
        {CAxoValue::DIM_LEN_UNDEF, false, CAxoUnit::TypeLength, CAxoValue::SizeDimension},
        {CAxoValue::DIM_ANG_ZERO, true, CAxoUnit::TypeAngle, CAxoValue::SizeDimension},
        {CAxoValue::DIM_ANG_UNDEF, false, CAxoUnit::TypeAngle, CAxoValue::SizeDimension},
        {CAxoValue::RES_LEN_ZERO, true, CAxoUnit::TypeLength, CAxoValue::SizeResult},
        {CAxoValue::RES_LEN_UNDEF, false, CAxoUnit::TypeLength, CAxoValue::SizeResult},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.value.IsDefined(), row.defined);
        EXPECT_EQ(row.value.GetValue(true), row.defined ? 0.0f : U);
        EXPECT_EQ(row.value.GetType(), row.type);
        EXPECT_EQ(row.value.GetSize(), row.size);
    }
}

// Zero is exactly zero (either sign); undefined is neither zero nor defined.
TEST(CAxoValueTest, ZeroAndUndefined)
{
    struct Row
    {
        float value;
        bool zero;
        bool undefined;
    };
    // Infinity counts as undefined because it lies above the threshold. 1e-30 is not zero because
    // the zero check is exact, with no tolerance.
    const Row rows[] = {
        {0.0f, true, false},
        {-0.0f, true, false},
        {1e-30f, false, false},
        {-0.001f, false, false},
        {U, false, true},
        {std::numeric_limits<float>::infinity(), false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        const CAxoValue value(row.value, CAxoUnit::TypeLength, CAxoValue::SizeResult, 0);
        EXPECT_EQ(value.IsZero(), row.zero);
        EXPECT_EQ(value.IsUndefined(), row.undefined);
        EXPECT_EQ(value.IsDefined(), !row.undefined);
    }
}

TEST(CAxoValueTest, ATypedTextIsKeptAsGiven)
{
    const SeparatorGuard comma(L',');
    // Starting from a preset copy keeps its length type and dimension size; SetValue then changes
    // only the number and the text.
    CAxoValue value = CAxoValue::DIM_LEN_UNDEF;
    // "12,5" is accepted only because the comma is the separator in this scope.
    ASSERT_TRUE(value.SetValue(L"12,5", false));
    EXPECT_EQ(value.GetValue(true), 12.5f);
    EXPECT_EQ(value.GetText(), L"12,5");
    EXPECT_EQ(value.GetValue(CUnitFormat()), L"12,5");

    EXPECT_FALSE(value.SetValue(L"twelve", true));
    EXPECT_EQ(value.GetValue(true), 12.5f) << "a refused text changes nothing";
    EXPECT_EQ(value.GetText(), L"12,5");
    EXPECT_EQ(value.GetType(), CAxoUnit::TypeLength);
}

TEST(CAxoValueTest, ANumberKeepsItsDigitsAsText)
{
    // The last argument is the place and is kept as given. The text is made with the fewest digits
    // that read back, so 0.1f shows as 0.1 and not as its longer binary expansion.
    CAxoValue value(0.1f, CAxoUnit::TypeLength, CAxoValue::SizeResult, 4);
    EXPECT_EQ(value.GetText(), L"0.1");
    EXPECT_EQ(value.GetPlace(), 4);
    value.SetValue(1.0f / 3.0f, true);
    EXPECT_EQ(value.GetText(), L"0.33333334");
    // SetUndefined also clears the text, so old digits can't outlive the number.
    value.SetUndefined();
    EXPECT_FALSE(value.IsDefined());
    EXPECT_EQ(value.GetText(), L"");
}

TEST(CAxoValueTest, FormattedTextHasTheKindsDecimalsAndTheUsersSeparator)
{
    const SeparatorGuard comma(L',');
    const CUnitFormat format;
    // Length dimensions take at least 1 decimal (88 to 88,0), length results 2 (0.5 to 0,50) and
    // speed 0 (1500).
    EXPECT_EQ(CAxoValue(88.0f, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 0).GetValue(format),
              L"88,0");
    EXPECT_EQ(CAxoValue(0.5f, CAxoUnit::TypeLength, CAxoValue::SizeResult, 0).GetValue(format),
              L"0,50");
    EXPECT_EQ(CAxoValue(1500.0f, CAxoUnit::TypeSpeed, CAxoValue::SizeDimension, 0).GetValue(format),
              L"1500");
    EXPECT_EQ(CAxoValue(0.123f, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 0).GetValue(format),
              L"0,123")
        << "more decimals where the number needs them";
}

// Whatever the number, its formatted text reads back to the same float.
TEST(CAxoValueTest, AValueSurvivesItsTextAndBack)
{
    for (const wchar_t separator : {L'.', L','})
    {
        const SeparatorGuard guard(separator);
        // A fixed seed keeps the 2000 random values the same on every run.
        std::mt19937 random(17);
        std::uniform_real_distribution<float> magnitude(-8.0f, 8.0f);
        // 3.3e38 is still below the undefined threshold, so it must come back as a defined number.
        std::vector<float> values{0.0f,        -0.0f, 1.0f / 3.0f, 12.5f, -999.666f,
                                  123456.789f, 1e-6f, 2.5e7f,      3.3e38f};
        for (int i = 0; i < 2000; ++i)
        {
            const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            // Powers of ten from -8 to 8 spread the values over sixteen decades, with alternating
            // signs.
            values.push_back(sign * std::pow(10.0f, magnitude(random)));
        }
        const CUnitFormat format;
        for (const float number : values)
        {
            for (const int size : {CAxoValue::SizeDimension, CAxoValue::SizeResult})
            {
                const CAxoValue value(number, CAxoUnit::TypeLength, size, 0);
                CAxoValue back = CAxoValue::DIM_LEN_UNDEF;
                // The formatted text uses the current separator and padded decimals, and it must
                // still parse to the same float as the stored text.
                ASSERT_TRUE(back.SetValue(value.GetValue(format), false)) << number;
                EXPECT_EQ(back.GetValue(true), number);
                ASSERT_TRUE(back.SetValue(value.GetText(), false)) << number;
                EXPECT_EQ(back.GetValue(true), number);
            }
        }
    }
}

TEST(CAxoValueTest, TypeAndStringTypeAreKept)
{
    CAxoValue value;
    value.SetType(CAxoUnit::TypeTemperature);
    value.SetStringType(4);
    value.SetValue(21.5f, true);
    EXPECT_EQ(value.GetType(), CAxoUnit::TypeTemperature);
    EXPECT_EQ(value.GetStringType(), 4);
    const CAxoValue copy = value;
    EXPECT_EQ(copy, value);
}
