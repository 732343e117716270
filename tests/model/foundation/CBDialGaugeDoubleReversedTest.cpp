/*
 * Checks the double reversed dial gauge calculator, whose fields are each addressed by one bit
 * flag. The fields are two sets of four readings, sags A and B, distances D1 and D2, and vertical
 * and horizontal offset and angle. Readings and parameters are set first. Calculate then
 * normalises the readings in place and derives the four results. CalculateReadings goes the other
 * way, from results to readings. The helpers move four plain numbers in and out through CBValue
 * arrays, as the readings setters and getters take them.
 */
#include "CBDialGaugeDoubleReversed.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using R = CBDialGaugeDoubleReversed;
using Four = std::array<double, 4>;

constexpr double U = UNDEFINED_DOUBLE;
constexpr double NEAR = 1e-12;

struct Values
{
    // The fine length type is set before the value on each reading.
    explicit Values(const Four& r)
    {
        for (int i = 0; i < 4; ++i)
        {
            values[i].SetValueType(CBBaseValue::TypeFineLength);
            values[i].SetValue(r[i]);
        }
    }
    std::array<CBValue, 4> values;
};

// Reads the first set back through the calculator into fresh values; SecondReadings does the same
// for the second set.
Four FirstReadings(const R& calculator)
{
    std::array<CBValue, 4> values;
    calculator.GetFirstReadings(values.data());
    return {values[0].GetValue(), values[1].GetValue(), values[2].GetValue(), values[3].GetValue()};
}

Four SecondReadings(const R& calculator)
{
    std::array<CBValue, 4> values;
    calculator.GetSecondReadings(values.data());
    return {values[0].GetValue(), values[1].GetValue(), values[2].GetValue(), values[3].GetValue()};
}

void SetReadings(R& calculator, const Four& first, const Four& second)
{
    Values a(first);
    Values b(second);
    calculator.SetFirstReadings(a.values.data());
    calculator.SetSecondReadings(b.values.data());
}

TEST(CBDialGaugeDoubleReversed, ANewCalculator)
{
    QObject parent;
    R calculator(&parent, "calc");
    EXPECT_EQ(calculator.GetClassId(), 330000);
    EXPECT_EQ(calculator.parent(), &parent);
    EXPECT_EQ(calculator.objectName(), QStringLiteral("calc"));
    // Qt's cast by class name reaches the base subobject, so the calculator is known to the
    // meta-object system as a CBDialGaugeBase.
    EXPECT_EQ(calculator.qt_metacast("CBDialGaugeBase"),
              static_cast<CBDialGaugeBase*>(&calculator));
    // All sixteen fields, flags 1 to 0x8000, start undefined.
    for (int bit = 0; bit < 16; ++bit)
    {
        SCOPED_TRACE(bit);
        EXPECT_EQ(calculator.GetValue(1 << bit), U);
    }
    EXPECT_FALSE(calculator.AreDefined(R::D1));
    // AreDefined checks every field named in the mask, so an empty mask passes.
    EXPECT_TRUE(calculator.AreDefined(0)) << "no field asked";
}

TEST(CBDialGaugeDoubleReversed, EveryFieldHasItsFlag)
{
    struct Case
    {
        const char* name;
        int flag;
    };
    // The bits run, from low to high, through the first readings, the second readings, the sags,
    // the distances, the offsets V and H and the angles V and H.
    const Case cases[] = {
        {"first 0", 1},       {"first 1", 2},       {"first 2", 4},      {"first 3", 8},
        {"second 0", 16},     {"second 1", 32},     {"second 2", 64},    {"second 3", 128},
        {"sag A", 256},       {"sag B", 512},       {"D1", 1024},        {"D2", 2048},
        {"offset V", 0x1000}, {"offset H", 0x2000}, {"angle V", 0x4000}, {"angle H", 0x8000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        R calculator;
        // Setting one field leaves every other field undefined.
        calculator.SetValue(c.flag, 0.25);
        EXPECT_EQ(calculator.GetValue(c.flag), 0.25);
        EXPECT_TRUE(calculator.AreDefined(c.flag));
        for (const Case& other : cases)
        {
            if (other.flag != c.flag)
            {
                EXPECT_EQ(calculator.GetValue(other.flag), U) << other.name;
            }
        }
    }
}

TEST(CBDialGaugeDoubleReversed, SetValueSetsEveryFlaggedFieldAndGetValueAnswersOneFlag)
{
    R calculator;
    // SetValue writes every field whose bit is in the mask, here four at once.
    calculator.SetValue(R::SagA | R::D1 | R::FirstReading2 | R::AngleH, 1.5);
    EXPECT_EQ(calculator.GetValue(R::SagA), 1.5);
    EXPECT_EQ(calculator.GetValue(R::D1), 1.5);
    EXPECT_EQ(calculator.GetValue(R::FirstReading2), 1.5);
    EXPECT_EQ(calculator.GetValue(R::AngleH), 1.5);
    EXPECT_EQ(calculator.GetValue(R::SagB), U);
    EXPECT_TRUE(calculator.AreDefined(R::SagA | R::D1 | R::FirstReading2 | R::AngleH));
    EXPECT_FALSE(calculator.AreDefined(R::SagA | R::SagB));
    // GetValue needs exactly one known bit; a combined mask, zero or the unknown bit 0x10000 all
    // read as undefined.
    EXPECT_EQ(calculator.GetValue(R::SagA | R::D1), U) << "two flags name no field";
    EXPECT_EQ(calculator.GetValue(0), U);
    EXPECT_EQ(calculator.GetValue(0x10000), U);
    // An unknown bit in a SetValue mask is ignored, and the known bit is still written.
    calculator.SetValue(0x10000 | R::SagB, 2.0);
    EXPECT_EQ(calculator.GetValue(R::SagB), 2.0);
}

// One row holds both sags, both distances, the two sets of readings and the four expected results;
// CalculateReadingsIsTheInverse leaves the readings empty and derives them.
struct ResultsCase
{
    const char* name;
    double sagA, sagB, d1, d2;
    Four first, second;
    double angleH, angleV, offsetH, offsetV;
};

TEST(CBDialGaugeDoubleReversed, CalculateFromKnownReadings)
{
    // "readings not zeroed" normalises to the "no sag" readings, so its results match. The first
    // set minus 0.1 gives 0,0.1,0.4,0.3. The second set minus -0.3 gives 0,-0.2,-0.1,0.1, whose
    // pair sums are already balanced. The sags change only the vertical results: 0.000375 becomes
    // 0.0003 and 0.1625 becomes 0.16.
    const ResultsCase cases[] = {
        {"no sag",
         U,
         U,
         100,
         400,
         {0, 0.1, 0.4, 0.3},
         {0, -0.2, -0.1, 0.1},
         0.000625,
         0.000375,
         0.0375,
         0.1625},
        {"sags",
         0.01,
         0.02,
         100,
         400,
         {0, 0.1, 0.4, 0.3},
         {0, -0.2, -0.1, 0.1},
         0.000625,
         0.0003,
         0.0375,
         0.16},
        {"readings not zeroed",
         U,
         U,
         100,
         400,
         {0.1, 0.2, 0.5, 0.4},
         {-0.3, -0.5, -0.4, -0.2},
         0.000625,
         0.000375,
         0.0375,
         0.1625},
        {"level and in line", U, U, 150, 300, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0},
    };
    for (const ResultsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        R calculator;
        SetReadings(calculator, c.first, c.second);
        EXPECT_TRUE(calculator.SetParametersAndCalculate(c.sagA, c.sagB, c.d1, c.d2));
        EXPECT_NEAR(calculator.GetValue(R::AngleH), c.angleH, NEAR);
        EXPECT_NEAR(calculator.GetValue(R::AngleV), c.angleV, NEAR);
        EXPECT_NEAR(calculator.GetValue(R::OffsetH), c.offsetH, NEAR);
        EXPECT_NEAR(calculator.GetValue(R::OffsetV), c.offsetV, NEAR);
        // The inputs come through unchanged: the sag stays as given, undefined or not, and so does
        // D2.
        EXPECT_EQ(calculator.GetValue(R::SagA), c.sagA);
        EXPECT_EQ(calculator.GetValue(R::D2), c.d2);
    }
}

TEST(CBDialGaugeDoubleReversed, CalculateNormalisesTheReadingsInPlace)
{
    R calculator;
    SetReadings(calculator, {0.1, 0.2, 0.5, 0.4}, {-0.3, -0.5, -0.4, -0.2});
    ASSERT_TRUE(calculator.SetParametersAndCalculate(U, U, 100, 400));
    const Four first = FirstReadings(calculator);
    const Four second = SecondReadings(calculator);
    const Four expectedFirst = {0, 0.1, 0.4, 0.3};
    const Four expectedSecond = {0, -0.2, -0.1, 0.1};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(first[i], expectedFirst[i], NEAR) << i;
        EXPECT_NEAR(second[i], expectedSecond[i], NEAR) << i;
    }
}

TEST(CBDialGaugeDoubleReversed, CalculateNeedsEveryReadingAndBothDistances)
{
    struct Case
    {
        const char* name;
        int undefinedFlag;
    };
    const Case cases[] = {{"first reading 3", R::FirstReading3},
                          {"second reading 0", R::SecondReading0},
                          {"D1", R::D1},
                          {"D2", R::D2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        R calculator;
        SetReadings(calculator, {0, 0.1, 0.4, 0.3}, {0, -0.2, -0.1, 0.1});
        // SetParameters stores the sags and distances without calculating, so one field can be
        // cleared before Calculate runs.
        calculator.SetParameters(U, U, 100, 400);
        calculator.SetValue(c.undefinedFlag, U);
        // A missing reading or distance makes Calculate fail and leaves the results undefined.
        EXPECT_FALSE(calculator.Calculate());
        EXPECT_EQ(calculator.GetValue(R::AngleH), U);
    }
}

TEST(CBDialGaugeDoubleReversed, AZeroD2GivesUndefinedResults)
{
    R calculator;
    SetReadings(calculator, {0, 0.1, 0.4, 0.3}, {0, -0.2, -0.1, 0.1});
    ASSERT_TRUE(calculator.SetParametersAndCalculate(U, U, 100, 400));
    // This proves the first calculation produced results, so the undefined results after the
    // second call are due to D2 being 0.
    ASSERT_NE(calculator.GetValue(R::AngleV), U);
    // With D2 at 0 the call still reports success but leaves all four results undefined.
    EXPECT_TRUE(calculator.SetParametersAndCalculate(U, U, 100, 0));
    for (const int flag : {R::AngleH, R::AngleV, R::OffsetH, R::OffsetV})
        EXPECT_EQ(calculator.GetValue(flag), U) << flag;
}

TEST(CBDialGaugeDoubleReversed, CalculateReadingsIsTheInverse)
{
    const ResultsCase cases[] = {
        {"no sag", U, U, 100, 400, {}, {}, 0.000625, 0.000375, 0.0375, 0.1625},
        {"sags", 0.01, -0.02, 100, 400, {}, {}, 0.000625, 0.0003, 0.0375, 0.16},
        {"negative", U, U, 250, 600, {}, {}, -0.0012, 0.0004, -0.31, -0.05},
        {"D1 beyond D2", 0.005, 0.005, 500, 200, {}, {}, 0.0002, -0.0003, 0.02, 0.07},
        {"zero", U, U, 100, 400, {}, {}, 0, 0, 0, 0},
    };
    for (const ResultsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        R calculator;
        calculator.SetValue(R::AngleH, c.angleH);
        calculator.SetValue(R::AngleV, c.angleV);
        calculator.SetValue(R::OffsetH, c.offsetH);
        calculator.SetValue(R::OffsetV, c.offsetV);
        // After the results are cleared, the derived readings go back through Calculate, and the
        // round trip must reproduce the results within NEAR. The "D1 beyond D2" row has D1 larger
        // than D2.
        ASSERT_TRUE(calculator.SetParametersAndCalculateReadings(c.sagA, c.sagB, c.d1, c.d2));
        calculator.SetValue(R::Results, U);
        ASSERT_TRUE(calculator.Calculate());
        EXPECT_NEAR(calculator.GetValue(R::AngleH), c.angleH, NEAR);
        EXPECT_NEAR(calculator.GetValue(R::AngleV), c.angleV, NEAR);
        EXPECT_NEAR(calculator.GetValue(R::OffsetH), c.offsetH, NEAR);
        EXPECT_NEAR(calculator.GetValue(R::OffsetV), c.offsetV, NEAR);
    }
}

TEST(CBDialGaugeDoubleReversed, CalculateReadingsNeedsDistancesAndResults)
{
    for (const int missing : {R::D1, R::D2, R::AngleH, R::AngleV, R::OffsetH, R::OffsetV})
    {
        SCOPED_TRACE(missing);
        R calculator;
        // Results as a mask writes all four result fields at once; the loop then clears one
        // required field.
        calculator.SetValue(R::Results, 0.001);
        calculator.SetParameters(U, U, 100, 400);
        calculator.SetValue(missing, U);
        EXPECT_FALSE(calculator.CalculateReadings());
        // A failed CalculateReadings writes no readings.
        EXPECT_EQ(calculator.GetValue(R::FirstReading0), U);
    }
}

TEST(CBDialGaugeDoubleReversed, ReadingsThatAlreadyGiveTheResultsKeepTheirTexts)
{
    R calculator;
    calculator.SetValue(R::AngleH, 0.000625);
    calculator.SetValue(R::AngleV, 0.000375);
    calculator.SetValue(R::OffsetH, 0.0375);
    calculator.SetValue(R::OffsetV, 0.1625);
    // Reading 3 of the first set is 0.00004 away from the value these results need, inside the
    // tolerance, and it carries typed text.
    Values first({0, 0.1, 0.4, 0.30004});
    first.values[3].SetDisplayValue(0.30004, QStringLiteral("0.30004"));
    Values second({0, -0.2, -0.1, 0.1});
    calculator.SetFirstReadings(first.values.data());
    calculator.SetSecondReadings(second.values.data());
    // The present readings already give these results within tolerance, so CalculateReadings keeps
    // them, text included, instead of writing new ones.
    ASSERT_TRUE(calculator.SetParametersAndCalculateReadings(U, U, 100, 400));
    std::array<CBValue, 4> out;
    calculator.GetFirstReadings(out.data());
    EXPECT_EQ(out[3].GetValue(), 0.30004) << "within 0.0001 of 0.3";
    EXPECT_EQ(out[3].GetText(), QStringLiteral("0.30004"));
}

// Readings of the opposite results have the same magnitudes: they must not
// pass for the readings of these results.
TEST(CBDialGaugeDoubleReversed, SignFlippedReadingsAreReplaced)
{
    R calculator;
    const double results[4] = {0.000625, 0.000375, 0.0375, 0.1625};
    const int flags[4] = {R::AngleH, R::AngleV, R::OffsetH, R::OffsetV};
    for (int i = 0; i < 4; ++i)
        calculator.SetValue(flags[i], results[i]);
    ASSERT_TRUE(calculator.SetParametersAndCalculateReadings(U, U, 100, 400));
    const Four before = FirstReadings(calculator);

    for (int i = 0; i < 4; ++i)
        calculator.SetValue(flags[i], -results[i]);
    ASSERT_TRUE(calculator.CalculateReadings());
    const Four after = FirstReadings(calculator);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(after[i], -before[i], NEAR) << i;

    // Recalculating from the stored readings must give the negated results, which shows the new
    // readings replaced the old ones of equal magnitude.
    calculator.SetValue(R::Results, U);
    ASSERT_TRUE(calculator.Calculate());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(calculator.GetValue(flags[i]), -results[i], NEAR) << i;
}
} // namespace
