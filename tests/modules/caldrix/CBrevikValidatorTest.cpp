/*
 * Tests CBrevikValidator, which checks a flat position plane against the instrument's limits.
 * MakePlane builds a plane from a shape. Each case gives the expected answers of CheckPlane,
 * CheckMeasurementCount and IsSplittable, the error codes that reach a RecordingSink, and the
 * trace lines taken through the fixture's TakeLines. Further tests cover the ranges by plane type,
 * the module lock each validator holds, and the kind of error the sink receives.
 */
#include "CBrevikValidator.h"
#include "CAxoFlatPositionPlane.h"
#include "CAxoFlatnessErrorImpl.h"
#include "CAxoUnit.h"
#include "CMVModuleInstance.h"
#include "ValidatorFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::wstring>;
using Codes = std::vector<int>;

// As a type, makes MakePlane return null, so the validator is built with no plane.
constexpr int noPlane = -1;

// A plane: its type (or none), rows, columns, and the measurements of its
// last point.
struct SPlaneShape
{
    // The case names use 0 for a single line, 1 for a rectangle, 2 for a circle and 3 for another
    // type.
    int type;
    int rows;
    int columns;
    // The number of measurements added to the point in the last row and column only.
    int measurements;
};

// What the validator answers for a plane.
struct SAnswers
{
    bool checkPlane;
    bool checkMeasurementCount;
    // IsSplittable's answer; it is false only for rectangles with zero rows or columns.
    bool splittable;
};

struct SPlaneCase
{
    const char* name;
    SPlaneShape plane;
    SAnswers answers;
    // Codes that reach the sink from CheckPlane, compared in order.
    Codes errors; // CheckPlane's, in order
    Lines trace;  // CheckPlane's lines
};

// Builds the plane a shape describes, or none. Create takes the column count first and the row
// count second.
std::unique_ptr<CAxoFlatPositionPlane> MakePlane(const SPlaneShape& shape)
{
    if (shape.type == noPlane)
        return nullptr;
    auto plane = std::make_unique<CAxoFlatPositionPlane>();
    plane->SetType(shape.type);
    plane->Create(shape.columns, shape.rows, CAxoValue::DIM_LEN_ZERO, CAxoValue::DIM_LEN_ZERO);
    // The point in the last row and column. Every case with a zero row or column count adds no
    // measurements.
    CAxoFlatPoint* last = plane->GetPoint(shape.rows - 1, shape.columns - 1);
    for (int i = 0; i < shape.measurements; ++i)
        last->AddMeasurement(CAxoFlatMeasurement::CreateInstance());
    return plane;
}

// The trace texts the validator writes as the plane's checks fail.
const wchar_t* const pointsLine = L"The point count exceeds the limits";
const wchar_t* const rowsLine = L"The row/circle count exceeds the limits";
const wchar_t* const columnsLine = L"The columns/angle count exceeds the limits";
const wchar_t* const passed = L"CheckPlane: OK";
const wchar_t* const failed = L"CheckPlane: FAILED";

// Builds the first trace line; for example PlaneLine(2, 50) gives "Plane: 2 x 50 (rows x
// columns)".
std::wstring PlaneLine(int rows, int columns)
{
    return L"Plane: " + std::to_wstring(rows) + L" x " + std::to_wstring(columns) +
           L" (rows x columns)";
}

// Worked rows: a 1 x 101 rectangle breaks the 100-point and 100-column limits (800, 803), and a 2
// x 50 rectangle breaks only the single-row limit (801). A circle allows nothing above zero, so 1
// x 8 gives 800, 805 and 807 while 0 x 0 passes. The other type and no plane still trace the row
// and column lines, and the no-plane case reports no code. Three measurements on the last point
// pass the measurement check; four fail it.
const SPlaneCase planeCases[] = {
    {"Rectangle1x100", {1, 1, 100, 0}, {true, true, true}, {}, {PlaneLine(1, 100), passed}},
    {"Rectangle1x101",
     {1, 1, 101, 0},
     {false, true, true},
     {800, 803},
     {PlaneLine(1, 101), pointsLine, columnsLine, failed}},
    {"Rectangle2x50",
     {1, 2, 50, 0},
     {false, true, true},
     {801},
     {PlaneLine(2, 50), rowsLine, failed}},
    {"Rectangle0x5",
     {1, 0, 5, 0},
     {false, true, false},
     {802},
     {PlaneLine(0, 5), rowsLine, failed}},
    {"Rectangle1x0",
     {1, 1, 0, 0},
     {false, true, false},
     {804},
     {PlaneLine(1, 0), columnsLine, failed}},
    {"Rectangle0x0",
     {1, 0, 0, 0},
     {false, true, false},
     {802, 804},
     {PlaneLine(0, 0), rowsLine, columnsLine, failed}},
    {"Rectangle1x3FourMeasurements",
     {1, 1, 3, 4},
     {true, false, true},
     {},
     {PlaneLine(1, 3), passed}},
    {"Rectangle2x2ThreeMeasurements",
     {1, 2, 2, 3},
     {false, true, true},
     {801},
     {PlaneLine(2, 2), rowsLine, failed}},
    {"SingleLine1x100", {0, 1, 100, 0}, {true, true, true}, {}, {PlaneLine(1, 100), passed}},
    {"SingleLine1x0",
     {0, 1, 0, 0},
     {false, true, true},
     {804},
     {PlaneLine(1, 0), columnsLine, failed}},
    {"SingleLine0x3",
     {0, 0, 3, 0},
     {false, true, true},
     {801},
     {PlaneLine(0, 3), rowsLine, failed}},
    {"SingleLine2x3",
     {0, 2, 3, 0},
     {false, true, true},
     {801},
     {PlaneLine(2, 3), rowsLine, failed}},
    {"SingleLine1x101",
     {0, 1, 101, 0},
     {false, true, true},
     {800, 803},
     {PlaneLine(1, 101), pointsLine, columnsLine, failed}},
    {"SingleLine1x2FourMeasurements",
     {0, 1, 2, 4},
     {true, false, true},
     {},
     {PlaneLine(1, 2), passed}},
    {"Circle1x8",
     {2, 1, 8, 0},
     {false, true, true},
     {800, 805, 807},
     {PlaneLine(1, 8), pointsLine, rowsLine, columnsLine, failed}},
    {"Circle0x0", {2, 0, 0, 0}, {true, true, true}, {}, {PlaneLine(0, 0), passed}},
    {"Circle0x8", {2, 0, 8, 0}, {false, true, true}, {807}, {PlaneLine(0, 8), columnsLine, failed}},
    {"Circle3x0", {2, 3, 0, 0}, {false, true, true}, {805}, {PlaneLine(3, 0), rowsLine, failed}},
    {"OtherType1x1",
     {3, 1, 1, 0},
     {false, true, true},
     {800},
     {PlaneLine(1, 1), pointsLine, rowsLine, columnsLine, failed}},
    {"OtherType0x0",
     {3, 0, 0, 0},
     {false, true, true},
     {},
     {PlaneLine(0, 0), rowsLine, columnsLine, failed}},
    {"NoPlane", {noPlane, 0, 0, 0}, {false, false, true}, {}, {rowsLine, columnsLine, failed}},
};

// Adds the parameter table to ValidatorTraceTest, which supplies TakeLines.
class CBrevikValidatorPlaneTest : public ValidatorTraceTest,
                                  public ::testing::WithParamInterface<SPlaneCase>
{
};
} // namespace

// CheckPlane's answer, its errors in order and its trace lines; without a
// sink the same answer and lines, no error.
TEST_P(CBrevikValidatorPlaneTest, CheckPlane)
{
    const SPlaneCase& row = GetParam();
    const auto plane = MakePlane(row.plane);
    CBrevikValidator validator(plane.get());
    RecordingSink sink;
    // With a sink set, each failed check hands its error to the sink.
    validator.SetErrorSink(&sink);
    EXPECT_EQ(validator.CheckPlane(), row.answers.checkPlane);
    EXPECT_EQ(sink.Codes(), row.errors);
    // TakeLines empties what was recorded, so the second validator below is compared only with its
    // own lines.
    EXPECT_EQ(TakeLines(), row.trace);

    // No sink: it must give the same answer and trace, and nothing can receive errors.
    CBrevikValidator unwatched(plane.get());
    EXPECT_EQ(unwatched.CheckPlane(), row.answers.checkPlane);
    EXPECT_EQ(TakeLines(), row.trace);
}

// The measurement check stands apart from CheckPlane.
TEST_P(CBrevikValidatorPlaneTest, CheckMeasurementCount)
{
    const SPlaneCase& row = GetParam();
    const auto plane = MakePlane(row.plane);
    CBrevikValidator validator(plane.get());
    RecordingSink sink;
    validator.SetErrorSink(&sink);
    EXPECT_EQ(validator.CheckMeasurementCount(), row.answers.checkMeasurementCount);
    const bool refused = !row.answers.checkMeasurementCount;
    // Code 809 reaches the sink only when a plane exists; with no plane the check fails without a
    // code.
    EXPECT_EQ(sink.Codes(), refused && plane ? Codes{809} : Codes{});
    // A passing check writes no trace. A failing one writes one line, and the wording depends on
    // whether a plane was given.
    const Lines trace = !refused ? Lines{}
                        : plane  ? Lines{L"Too many measurements"}
                                 : Lines{L"The measurement count exceeds the limits"};
    EXPECT_EQ(TakeLines(), trace);
}

TEST_P(CBrevikValidatorPlaneTest, IsSplittable)
{
    const SPlaneCase& row = GetParam();
    const auto plane = MakePlane(row.plane);
    CBrevikValidator validator(plane.get());
    RecordingSink sink;
    validator.SetErrorSink(&sink);
    EXPECT_EQ(validator.IsSplittable(), row.answers.splittable);
    // IsSplittable never reports an error, only a trace line when it answers false.
    EXPECT_TRUE(sink.Codes().empty());
    // "Not splitable" is matched as the validator spells it.
    EXPECT_EQ(TakeLines(), row.answers.splittable ? Lines{} : Lines{L"Not splitable"});
}

INSTANTIATE_TEST_SUITE_P(Planes, CBrevikValidatorPlaneTest, ::testing::ValuesIn(planeCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct SLimitsCase
{
    const char* name;
    int type;
    // Each range is compared as a whole SRange of minimum and maximum.
    CRestrictionValidator::SRange columns;
    CRestrictionValidator::SRange rows;
    CRestrictionValidator::SRange points;
};
} // namespace

// The ranges by plane type; the rest is the same for every plane and none.
TEST(CBrevikValidatorTest, LimitsByPlaneType)
{
    // Single lines and rectangles allow 1 to 100 columns and points and exactly one row; every
    // other type and no plane get all-zero ranges.
    const SLimitsCase cases[] = {
        {"single line", 0, {1, 100}, {1, 1}, {1, 100}},
        {"rectangle", 1, {1, 100}, {1, 1}, {1, 100}},
        {"circle", 2, {0, 0}, {0, 0}, {0, 0}},
        {"other type", 7, {0, 0}, {0, 0}, {0, 0}},
        {"no plane", noPlane, {0, 0}, {0, 0}, {0, 0}},
    };
    // The expected width and length limit; both compare equal to this same 40000 length value.
    const CAxoValue extent(40000.0f, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 4);
    for (const SLimitsCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        CAxoFlatPositionPlane plane;
        plane.SetType(row.type);
        // For no plane the local plane is built but the validator is given null.
        CBrevikValidator validator(row.type == noPlane ? nullptr : &plane);
        EXPECT_EQ(validator.GetColumnRange(), row.columns);
        EXPECT_EQ(validator.GetRowRange(), row.rows);
        EXPECT_EQ(validator.GetPointRange(), row.points);
        // The fixed-point range, maximum extents, extra limit and plane-type check are the same
        // for every row.
        EXPECT_EQ(validator.GetFixedPointRange(), (CRestrictionValidator::SRange{0, 3}));
        EXPECT_EQ(validator.GetMaximumWidth(), extent);
        EXPECT_EQ(validator.GetMaximumLength(), extent);
        EXPECT_EQ(validator.GetExtraLimit(), 2);
        // CheckPlaneType accepts even type 7 and the missing plane.
        EXPECT_TRUE(validator.CheckPlaneType());
    }
}

// Every live validator holds the module; Release ends one.
TEST(CBrevikValidatorTest, EachValidatorLocksTheModule)
{
    CMVModuleInstance* module = GetModuleInstance();
    // Taken as a baseline, since other validators may already hold the module.
    const int before = module->GetLockCount();
    {
        // Each construction adds one lock, so two live validators give before + 2.
        CBrevikValidator onStack(nullptr);
        CRestrictionValidator* given = new CBrevikValidator(nullptr);
        EXPECT_EQ(module->GetLockCount(), before + 2);
        // Release ends the heap validator and drops the count by one.
        given->Release();
        EXPECT_EQ(module->GetLockCount(), before + 1);
    }
    // The stack validator's destruction at the end of the block brings the count back to the
    // baseline.
    EXPECT_EQ(module->GetLockCount(), before);
}

// An error reaches the sink as an error of the module with the flatness
// texts; the sink owns it.
TEST(CBrevikValidatorTest, ErrorsCarryTheFlatnessTexts)
{
    CAxoFlatPositionPlane plane;
    plane.SetType(CAxoFlatPositionPlane::PlaneTypeRectangular);
    // Zero columns and one row, so only the column check fails, with the too-small code 804.
    plane.Create(0, 1, CAxoValue::DIM_LEN_ZERO, CAxoValue::DIM_LEN_ZERO);
    CBrevikValidator validator(&plane);
    RecordingSink sink;
    validator.SetErrorSink(&sink);
    EXPECT_FALSE(validator.CheckColumnCount());
    ASSERT_EQ(sink.Errors().size(), 1u);
    const CAxoError& error = *sink.Errors()[0];
    EXPECT_EQ(error.ExGetResultCode(), 804);
    EXPECT_EQ(error.ExGetSeverity(), CAxoError::SeverityError);
    EXPECT_EQ(error.ExGetFacility(), CAxoError::FacilityModule);
    EXPECT_NE(dynamic_cast<const CAxoFlatnessErrorImpl*>(error.GetErrorImplementation()), nullptr);

    // CreateErrorImpl returns a new impl that the caller must free; unique_ptr does so.
    std::unique_ptr<CAxoErrorImpl> impl(validator.CreateErrorImpl());
    EXPECT_NE(dynamic_cast<CAxoFlatnessErrorImpl*>(impl.get()), nullptr);
}
