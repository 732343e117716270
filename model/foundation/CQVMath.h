#pragma once

// Fast trigonometry from a fixed table, angle-range tests and rounding.
//
// Sin and Cos cost one multiplication, one truncation and one table read;
// they are exact to the table's six decimals at steps of 4 x 2 pi / 32764.
class CQVMath
{
public:
    // Table entries per turn: entry k of each half is at k x 2 pi / 32764.
    static constexpr int TABLE_STEPS = 32764;
    // The index of an angle in radians: TABLE_STEPS / (2 pi).
    static constexpr double INDEX_SCALE = 5214.552555462859;

    virtual ~CQVMath() = default;

    // NaN for NaN and infinite angles.
    static double Sin(double rad);
    static double Cos(double rad);
    static double Tan(double rad);

    // a <= x <= b; when a > b the range wraps: x >= a or x <= b.
    static bool IsBetween(double a, double b, double x);
    // In degrees: e, how far a lies above reference, against f, how far b
    // lies below it, each in (0, 360]: e < f; at e = f the answer is !tie.
    static bool IsAngleBefore(double a, double b, double reference, bool tie);
    static int Min(int a, int b);
    // RoundToInt as a double.
    static double Round(double x);
};
