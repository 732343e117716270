/*
 * Tests for a polygon plane. Each plane stores raw values per axis, derives from them the values
 * of codes 7 to 16, and keeps angles by key and axis. A parameterised suite fills axis X with
 * chosen raw numbers and axis Y with 9.0, then checks every code against expected values. Other
 * tests cover defaults, Reset, and out-of-range indices, axes and codes, all of which give
 * UNDEFINED_DOUBLE.
 */
#include "CBHPolygonPlane.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;
constexpr int X = CBHPolygonPlane::AxisX;
constexpr int Y = CBHPolygonPlane::AxisY;

// Raw values of one axis, as a calculation leaves them.
struct SRaw
{
    // Distinct non-zero defaults, so that each raw value shows up differently in the derived
    // codes.
    double measured = 0.5;
    double reference = 0.1;
    double linePresets = 0.2;
    double elementPreset = 0.05;
    double neighbourOffset = 0.3;
    double jobLine = 0.04;
};

struct SCodeCase
{
    std::string name;
    SRaw raw;
    // When this is undefined, every code is undefined.
    double position;
    // Codes 7 to 16.
    double expected[10];
};

// Sets the six raw values used by the codes. ValueDeviation is left untouched.
void Fill(CBHPolygonPlane& plane, int axis, const SRaw& raw)
{
    plane.SetRawValue(CBHPolygonPlane::ValueMeasured, axis, raw.measured);
    plane.SetRawValue(CBHPolygonPlane::ValueReference, axis, raw.reference);
    plane.SetRawValue(CBHPolygonPlane::ValueLinePresets, axis, raw.linePresets);
    plane.SetRawValue(CBHPolygonPlane::ValueElementPreset, axis, raw.elementPreset);
    plane.SetRawValue(CBHPolygonPlane::ValueNeighbourOffset, axis, raw.neighbourOffset);
    plane.SetRawValue(CBHPolygonPlane::ValueJobLine, axis, raw.jobLine);
}

// Lets gtest print a case by its name in failure messages.
void PrintTo(const SCodeCase& c, std::ostream* os)
{
    *os << c.name;
}

using BorePolygonPlaneCodes = testing::TestWithParam<SCodeCase>;

const SCodeCase codeCases[] = {
    {"AllDefined",
     {},
     100.0,
     {0.5, 0.4, 0.36, 0.25, 0.15, 0.19, 0.25, 0.15, 0.11, 0.3}},
    {"MeasuredUndefined",
     {.measured = U},
     100.0,
     {U, U, U, 0.25, 0.15, 0.19, U, U, U, 0.3}},
    {"ElementPresetUndefinedCountsZero",
     {.elementPreset = U},
     100.0,
     {0.5, 0.4, 0.36, 0.2, 0.1, 0.14, 0.3, 0.2, 0.16, 0.3}},
    {"NoPresetsAtAll",
     {.linePresets = U, .elementPreset = U},
     100.0,
     {0.5, 0.4, 0.36, 0.0, -0.1, -0.06, 0.5, 0.4, 0.36, 0.3}},
    {"ReferenceAndJobLineUndefinedTakeNothingOff",
     {.reference = U, .jobLine = U},
     100.0,
     {0.5, 0.5, 0.5, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.3}},
    {"PositionUndefined", {}, U, {U, U, U, U, U, U, U, U, U, U}},
};

TEST_P(BorePolygonPlaneCodes, ValueOfEachCode)
{
    const SCodeCase& c = GetParam();
    CBHPolygonPlane plane;
    plane.SetPosition(c.position);
    Fill(plane, X, c.raw);
    // The other axis holds other numbers: each axis reads only its own.
    Fill(plane, Y, SRaw{9.0, 9.0, 9.0, 9.0, 9.0, 9.0});
    for (int code = CBHPolygonPlane::CodeMeasured; code <= CBHPolygonPlane::CodeNeighbourOffset;
         ++code)
    {
        SCOPED_TRACE(code);
        // The loop relies on the codes running consecutively from CodeMeasured, so that code minus
        // CodeMeasured indexes the ten expected values.
        const double expected = c.expected[code - CBHPolygonPlane::CodeMeasured];
        // The undefined value is compared exactly, not within a tolerance.
        if (expected == U)
            EXPECT_EQ(plane.GetValue(code, X), U);
        else
            EXPECT_NEAR(plane.GetValue(code, X), expected, 1e-12);
    }
    // Codes outside 7 to 16 give undefined.
    for (const int code : {0, 6, 17, -1})
        EXPECT_EQ(plane.GetValue(code, X), U) << code;
    // Axes -1 and 2 lie outside the two axes and give undefined.
    for (const int axis : {-1, 2})
        EXPECT_EQ(plane.GetValue(CBHPolygonPlane::CodeMeasured, axis), U) << axis;
}

// Each case's name becomes the test name, so names must consist only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BorePolygonPlaneCodes, testing::ValuesIn(codeCases),
                         [](const auto& info) { return info.param.name; });
} // namespace

// A new plane and a reset plane look the same: every raw value, the position and the diameter are
// undefined, the element id is -1, both flags are false and no angles are stored.
TEST(BorePolygonPlaneTest, DefaultsAndReset)
{
    CBHPolygonPlane plane;
    const auto expectDefaults = [&plane]
    {
        for (int index = 0; index < CBHPolygonPlane::VALUE_COUNT; ++index)
        {
            EXPECT_EQ(plane.GetRawValue(index, X), U) << index;
            EXPECT_EQ(plane.GetRawValue(index, Y), U) << index;
        }
        EXPECT_EQ(plane.GetPosition(), U);
        EXPECT_EQ(plane.GetDiameter(), U);
        EXPECT_EQ(plane.GetElementId(), -1);
        EXPECT_FALSE(plane.IsIncluded());
        EXPECT_FALSE(plane.GetMark());
        EXPECT_EQ(plane.GetAngle(4, X), U);
    };
    expectDefaults();

    plane.SetPosition(10.0);
    plane.SetDiameter(200.0);
    plane.SetElementId(3);
    plane.SetIncluded(true);
    plane.SetMark(true);
    // Reset also clears the stored angles.
    plane.AddAngle(4, X, 0.5);
    Fill(plane, X, {});
    Fill(plane, Y, {});
    plane.Reset();
    expectDefaults();
}

TEST(BorePolygonPlaneTest, RawValuesByIndexAndAxis)
{
    CBHPolygonPlane plane;
    // The deviation is one number for both axes.
    plane.SetRawValue(CBHPolygonPlane::ValueDeviation, Y, 0.02);
    EXPECT_EQ(plane.GetRawValue(CBHPolygonPlane::ValueDeviation, X), 0.02);
    EXPECT_EQ(plane.GetRawValue(CBHPolygonPlane::ValueDeviation, Y), 0.02);

    // The measured value is kept per axis, so setting Y leaves X undefined.
    plane.SetRawValue(CBHPolygonPlane::ValueMeasured, Y, 0.7);
    EXPECT_EQ(plane.GetRawValue(CBHPolygonPlane::ValueMeasured, X), U);
    EXPECT_EQ(plane.GetRawValue(CBHPolygonPlane::ValueMeasured, Y), 0.7);

    const struct
    {
        int index, axis;
    } outside[] = {{-1, X}, {7, X}, {0, -1}, {0, 2}};
    for (const auto& o : outside)
    {
        SCOPED_TRACE(testing::Message() << o.index << ", " << o.axis);
        plane.SetRawValue(o.index, o.axis, 1.0);
        EXPECT_EQ(plane.GetRawValue(o.index, o.axis), U);
    }
    // None of the refused writes reached X's measured value.
    EXPECT_EQ(plane.GetRawValue(CBHPolygonPlane::ValueMeasured, X), U);
}

// A second angle under the same key and axis does not replace the first. A negative key is
// accepted, and axis 2 is refused.
TEST(BorePolygonPlaneTest, AnglesByKeyAndAxis)
{
    CBHPolygonPlane plane;
    plane.AddAngle(7, X, 0.25);
    plane.AddAngle(7, X, 0.75);
    plane.AddAngle(-1, Y, -0.5);
    plane.AddAngle(7, 2, 9.0);

    EXPECT_EQ(plane.GetAngle(7, X), 0.25); // the first under its key
    EXPECT_EQ(plane.GetAngle(7, Y), U);
    EXPECT_EQ(plane.GetAngle(-1, Y), -0.5);
    EXPECT_EQ(plane.GetAngle(8, X), U);
    EXPECT_EQ(plane.GetAngle(7, 2), U);
}
