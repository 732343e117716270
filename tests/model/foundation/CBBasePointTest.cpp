/*
 * Checks a two-coordinate point type. It covers construction from numbers, from another point or a
 * null pointer, the setters, assignment, Clear, exact equality and the compound arithmetic
 * operators. The arithmetic runs as one parameterised table: an undefined coordinate stays
 * undefined, and an undefined or zero divisor makes both coordinates undefined.
 */
#include "CBBasePoint.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// U is the marker held by every coordinate that has no value; the default constructor and Clear
// both produce it.
constexpr double U = UNDEFINED_DOUBLE;

void ExpectPoint(const CBBasePoint& p, double x, double y)
{
    EXPECT_EQ(p.GetX(), x);
    EXPECT_EQ(p.GetY(), y);
}

TEST(CBBasePoint, ConstructionAndAccess)
{
    CBBasePoint empty;
    EXPECT_EQ(empty.GetClassId(), 348000);
    ExpectPoint(empty, U, U);
    ExpectPoint(CBBasePoint(1.5, -2.0), 1.5, -2.0);

    const CBBasePoint source(3.0, 4.0);
    ExpectPoint(CBBasePoint(&source), 3.0, 4.0);
    // A null source pointer is accepted and yields a point with both coordinates undefined.
    ExpectPoint(CBBasePoint(static_cast<const CBBasePoint*>(nullptr)), U, U);
    CBBasePoint copy(source);
    ExpectPoint(copy, 3.0, 4.0);

    CBBasePoint p;
    p.SetX(7.0);
    ExpectPoint(p, 7.0, U);
    p.SetY(8.0);
    ExpectPoint(p, 7.0, 8.0);
    p.Set(-1.0, -2.0);
    ExpectPoint(p, -1.0, -2.0);
    p = source;
    ExpectPoint(p, 3.0, 4.0);
    p.Clear();
    ExpectPoint(p, U, U);
}

TEST(CBBasePoint, ComparesBothCoordinatesExactly)
{
    EXPECT_TRUE(CBBasePoint(1.0, 2.0) == CBBasePoint(1.0, 2.0));
    EXPECT_FALSE(CBBasePoint(1.0, 2.0) != CBBasePoint(1.0, 2.0));
    // A difference of 1e-15 in y already makes the points unequal, so no tolerance is applied.
    EXPECT_TRUE(CBBasePoint(1.0, 2.0) != CBBasePoint(1.0, 2.0 + 1e-15));
    EXPECT_TRUE(CBBasePoint(1.0, 2.0) != CBBasePoint(1.5, 2.0));
    // Undefined coordinates compare equal to each other.
    EXPECT_TRUE(CBBasePoint() == CBBasePoint(U, U));
}

struct ArithmeticCase
{
    const char* name;
    CBBasePoint start;
    // apply changes the point in place; x and y are the coordinates expected afterwards.
    std::function<void(CBBasePoint&)> apply;
    double x;
    double y;
};

class CBBasePointArithmetic : public testing::TestWithParam<ArithmeticCase>
{
};

TEST_P(CBBasePointArithmetic, KeepsUndefinedCoordinatesUndefined)
{
    CBBasePoint p = GetParam().start;
    GetParam().apply(p);
    ExpectPoint(p, GetParam().x, GetParam().y);
}

// Coordinates are combined independently. In SubtractFromUndefined x becomes 1 - 1 = 0 while the
// undefined y stays U. Dividing by 0 is treated like dividing by U: 3,6 becomes U,U.
const ArithmeticCase arithmeticCases[] = {
    {"DivideBoth", {3.0, -6.0}, [](CBBasePoint& p) { p /= 3.0; }, 1.0, -2.0},
    {"DivideByZero", {3.0, 6.0}, [](CBBasePoint& p) { p /= 0.0; }, U, U},
    {"DivideByUndefined", {3.0, 6.0}, [](CBBasePoint& p) { p /= U; }, U, U},
    {"DivideUndefinedCoordinate", {U, 6.0}, [](CBBasePoint& p) { p /= 2.0; }, U, 3.0},
    {"MultiplyBoth", {1.5, -2.0}, [](CBBasePoint& p) { p *= 2.0; }, 3.0, -4.0},
    {"MultiplyByUndefined", {1.0, 2.0}, [](CBBasePoint& p) { p *= U; }, U, U},
    {"MultiplyUndefinedCoordinate", {1.0, U}, [](CBBasePoint& p) { p *= 2.0; }, 2.0, U},
    {"MultiplyUndefinedByMinusOne", {U, U}, [](CBBasePoint& p) { p *= -1.0; }, U, U},
    {"Add", {1.0, 2.0}, [](CBBasePoint& p) { p += CBBasePoint(3.0, 4.0); }, 4.0, 6.0},
    {"AddUndefinedOperand", {1.0, 2.0}, [](CBBasePoint& p) { p += CBBasePoint(3.0, U); }, 4.0, U},
    {"AddToUndefined", {U, 2.0}, [](CBBasePoint& p) { p += CBBasePoint(3.0, 4.0); }, U, 6.0},
    {"Subtract", {1.0, 2.0}, [](CBBasePoint& p) { p -= CBBasePoint(3.0, 5.0); }, -2.0, -3.0},
    {"SubtractUndefinedOperand",
     {1.0, 2.0},
     [](CBBasePoint& p) { p -= CBBasePoint(U, 1.0); },
     U,
     1.0},
    {"SubtractFromUndefined", {1.0, U}, [](CBBasePoint& p) { p -= CBBasePoint(1.0, 1.0); }, 0.0, U},
};

// Each case's name becomes the test name suffix, so a failure reads, for example,
// Cases/CBBasePointArithmetic.KeepsUndefinedCoordinatesUndefined/DivideByZero.
INSTANTIATE_TEST_SUITE_P(Cases, CBBasePointArithmetic, testing::ValuesIn(arithmeticCases),
                         [](const auto& info) { return std::string(info.param.name); });
}
