/*
 * Checks the static helpers for four dial gauge readings. They normalise the readings, build them
 * from two pair differences, compare them with a tolerance, match and test for normal form, and
 * store values. Readings wraps four fine-length values, so helpers that take a value array can be
 * fed plain numbers and read back.
 */
#include "CBDialGaugeBase.h"
#include "CBValue.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using Four = std::array<double, 4>;

constexpr double U = UNDEFINED_DOUBLE;
constexpr double NEAR = 1e-12;

// Four readings as the base operations take them.
struct Readings
{
    // The default argument leaves every reading undefined; the value type is set before
    // SetReadings stores the numbers.
    explicit Readings(const Four& r = {U, U, U, U})
    {
        for (CBValue& value : values)
            value.SetValueType(CBBaseValue::TypeFineLength);
        CBDialGaugeBase::SetReadings(values.data(), r[0], r[1], r[2], r[3]);
    }
    Four Get() const
    {
        return {values[0].GetValue(), values[1].GetValue(), values[2].GetValue(),
                values[3].GetValue()};
    }
    CBValue* data() { return values.data(); }

    std::array<CBValue, 4> values;
};

// A tolerance is needed because normalising subtracts and halves, which leaves rounding
// differences from the decimal literals.
void ExpectNear(const Four& actual, const Four& expected)
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i], expected[i], NEAR);
    }
}

struct NormalizeCase
{
    const char* name;
    Four readings;
    Four normalized;
};

TEST(CBDialGaugeBase, NormalizeZeroesTheFirstPositionAndBalancesTheSides)
{
    // Normalising subtracts the first reading from all four. It then moves positions 1 and 3 by
    // half the difference of the opposite-pair sums. "sides out of balance" shifts
    // 0.05,0.3,0.25,0.1 to 0,0.25,0.2,0.05. Its sums, 0.2 and 0.3, differ by 0.1, so 0.05 comes
    // off positions 1 and 3, giving 0,0.2,0.2,0.
    const NormalizeCase cases[] = {
        {"already normalised", {0, 0.1, 0.2, 0.1}, {0, 0.1, 0.2, 0.1}},
        {"shifted by 0.1", {0.1, 0.2, 0.3, 0.2}, {0, 0.1, 0.2, 0.1}},
        {"sides out of balance", {0.05, 0.3, 0.25, 0.1}, {0, 0.2, 0.2, 0.0}},
        {"negative readings", {-0.1, -0.4, -0.5, 0.2}, {0, -0.5, -0.4, 0.1}},
        {"all zero", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const NormalizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Four r = c.readings;
        EXPECT_TRUE(CBDialGaugeBase::Normalize(r[0], r[1], r[2], r[3]));
        ExpectNear(r, c.normalized);
        EXPECT_NEAR(r[0] + r[2], r[1] + r[3], NEAR) << "opposite pairs sum alike";

        Readings values(c.readings);
        EXPECT_TRUE(CBDialGaugeBase::NormalizeValues(values.data()));
        ExpectNear(values.Get(), c.normalized);
    }
}

TEST(CBDialGaugeBase, AnUndefinedReadingCannotBeNormalised)
{
    for (int missing = 0; missing < 4; ++missing)
    {
        SCOPED_TRACE(missing);
        Four r = {0.1, 0.2, 0.3, 0.2};
        r[missing] = U;
        // A normalisation that fails leaves all four inputs as they were.
        const Four before = r;
        EXPECT_FALSE(CBDialGaugeBase::Normalize(r[0], r[1], r[2], r[3]));
        EXPECT_EQ(r, before);

        Readings values(before);
        // The typed text on reading 0 reveals whether NormalizeValues writes anything; when
        // reading 0 is itself the undefined one, no text is expected.
        values.values[0].SetDisplayValue(values.values[0].GetValue(), QStringLiteral("typed"));
        EXPECT_FALSE(CBDialGaugeBase::NormalizeValues(values.data()));
        EXPECT_EQ(values.Get(), before);
        EXPECT_EQ(values.values[0].GetText(), missing == 0 ? QString() : QStringLiteral("typed"))
            << "a failed normalisation stores nothing";
    }
}

TEST(CBDialGaugeBase, SetFromTwoGivesNormalisedReadings)
{
    struct Case
    {
        double x;
        double y;
        Four readings;
    };
    // x is reading 2 minus reading 0, and y is reading 3 minus reading 1. For 0.4 and 0.2 the
    // balance rule makes readings 1 and 3 sum to 0.4 with a difference of 0.2, so they are 0.1 and
    // 0.3.
    const Case cases[] = {
        {0.4, 0.2, {0, 0.1, 0.4, 0.3}},
        {0.4, -0.2, {0, 0.3, 0.4, 0.1}},
        {-0.2, 0.0, {0, -0.1, -0.2, -0.1}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Readings values;
        CBDialGaugeBase::SetFromTwo(values.data(), c.x, c.y);
        ExpectNear(values.Get(), c.readings);
        EXPECT_TRUE(CBDialGaugeBase::IsNormalized(values.data()));
        const Four r = values.Get();
        EXPECT_NEAR(r[2] - r[0], c.x, NEAR) << "the pair of orientation 1";
        EXPECT_NEAR(r[3] - r[1], c.y, NEAR) << "the pair of orientation 0";
    }
}

TEST(CBDialGaugeBase, AlmostEqualComparesSignedReadings)
{
    struct Case
    {
        double a;
        double b;
        bool equal;
    };
    // These cases place the tolerance above 0.00009 and below 0.0002. Signs count, so 0.1 and -0.1
    // differ, while two undefined readings are equal.
    const Case cases[] = {
        {0.1, 0.1, true},     {0.1, 0.10005, true},  {0.10005, 0.1, true}, {0.1, 0.1002, false},
        {0.0, 0.00009, true}, {0.0, -0.00009, true}, {0.1, -0.1, false},   {-0.25, 0.25, false},
        {U, U, true},         {U, 0.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(CBDialGaugeBase::AlmostEqual(c.a, c.b), c.equal);
    }
}

TEST(CBDialGaugeBase, MatchesEveryPosition)
{
    Readings values({0, 0.1, 0.2, 0.1});
    EXPECT_TRUE(CBDialGaugeBase::Matches(0, 0.1, 0.2, 0.1, values.data()));
    // Every position is compared with a tolerance, so offsets of 0.00005 at positions 0 and 3
    // still match.
    EXPECT_TRUE(CBDialGaugeBase::Matches(0.00005, 0.1, 0.2, 0.10005, values.data()));
    EXPECT_FALSE(CBDialGaugeBase::Matches(0, 0.1, 0.2, 0.2, values.data()));
    EXPECT_FALSE(CBDialGaugeBase::Matches(0, -0.1, -0.2, -0.1, values.data()))
        << "sign-flipped readings are other readings";
}

TEST(CBDialGaugeBase, IsNormalized)
{
    const struct
    {
        const char* name;
        Four readings;
        bool normalized;
    } cases[] = {
        {"normalised", {0, 0.1, 0.2, 0.1}, true},
        {"within the tolerance", {0.00005, 0.1, 0.2, 0.1}, true},
        {"not starting at 0", {0.1, 0.2, 0.3, 0.2}, false},
        {"sides out of balance", {0, 0.3, 0.2, 0.1}, false},
        // Normalised it is 0, -0.1, -0.2, -0.1: the same magnitudes.
        {"normalising flips signs", {0, 0.1, -0.2, 0.1}, false},
        {"undefined", {U, U, U, U}, false},
        {"one reading missing", {0, U, 0.2, 0.1}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Readings values(c.readings);
        EXPECT_EQ(CBDialGaugeBase::IsNormalized(values.data()), c.normalized);
    }
}

TEST(CBDialGaugeBase, SetReadingsStoresBaseUnitValues)
{
    Readings values;
    // The typed text on reading 2 checks that SetReadings replaces the text along with the number.
    values.values[2].SetDisplayValue(3.0, QStringLiteral("3"));
    CBDialGaugeBase::SetReadings(values.data(), 0.5, -0.25, 1.5, 0.0);
    EXPECT_EQ(values.Get(), (Four{0.5, -0.25, 1.5, 0.0}));
    EXPECT_NE(values.values[2].GetText(), QStringLiteral("3")) << "the typed text goes";
    CBDialGaugeBase::SetReadingsUndefined(values.data());
    EXPECT_EQ(values.Get(), (Four{U, U, U, U}));
    for (const CBValue& value : values.values)
        EXPECT_FALSE(value.IsDefined());
}
} // namespace
