/*
 * Exercises a flat position plane, its grid of points, a flat measurement and the train element
 * that owns a plane, with each test building fresh objects. Plane() makes a plane already created
 * with fixed extents of 1000 and 500. The tests then set fields and read them back through getters
 * or compare the whole CAxoDump listing. Together they pin down what happens outside the grid
 * (null points, undefined dimensions), what Create resets and keeps, how offsets move dimensions,
 * the two tolerance and maximum slots, 32-bit name offsets, raw measurement values and the
 * element's refusal of objects that are not free.
 */
#include "CAxoDump.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace
{
// Wraps a float as a length value; the dump below shows extents and dimensions made this way as
// "type 1 size 1 string 0".
CAxoValue Length(float value)
{
    return CAxoValue(value, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 0);
}

// Create takes columns before rows, while GetPoint takes the row first; Plane(3, 2) therefore has
// 3 columns and 2 rows.
std::unique_ptr<CAxoFlatPositionPlane> Plane(int columns, int rows)
{
    auto plane = std::make_unique<CAxoFlatPositionPlane>();
    plane->Create(columns, rows, Length(1000.0f), Length(500.0f));
    return plane;
}
} // namespace

// Points lie row by row; outside the plane there is none.
TEST(CAxoFlatPositionPlaneTest, PointsByRowAndColumn)
{
    // Valid rows are 0 and 1, valid columns 0 to 2, so exactly six points exist.
    const auto plane = Plane(3, 2);
    EXPECT_EQ(plane->GetRowCount(), 2);
    EXPECT_EQ(plane->GetColumnCount(), 3);
    // Each point gets the text "r/c" so the reads below can tell row from column.
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < 3; ++c)
            plane->GetPoint(r, c)->SetDescription(std::to_wstring(r) + L"/" + std::to_wstring(c));
    }
    // With row and column swapped, (1, 0) would return "0/1" and (0, 2) would be row 2, which is
    // out of range; both checks fail unless GetPoint reads row first.
    EXPECT_EQ(plane->GetPoint(1, 0)->GetDescription(), L"1/0");
    EXPECT_EQ(plane->GetPoint(0, 2)->GetDescription(), L"0/2");
    struct SRow
    {
        int row;
        int column;
    };
    // Each pair steps just past one edge: a negative row or column, row 2 equal to the row count,
    // column 3 equal to the column count, and (1, 3) on the last valid row.
    for (const SRow& outside : {SRow{-1, 0}, SRow{0, -1}, SRow{2, 0}, SRow{0, 3}, SRow{1, 3}})
    {
        // Puts the failing pair into the failure message.
        SCOPED_TRACE(testing::Message() << outside.row << ", " << outside.column);
        EXPECT_EQ(plane->GetPoint(outside.row, outside.column), nullptr);
    }
}

// Create on a filled plane leaves nothing of the earlier content but the
// plane's own fields outside the grid.
TEST(CAxoFlatPositionPlaneTest, CreateReplacesTheContent)
{
    const auto plane = Plane(2, 2);
    // Every kind of state the plane and one point can hold is set before the second Create, so the
    // dump shows which of it survives.
    plane->SetType(CAxoFlatPositionPlane::PlaneTypeCircular);
    plane->SetDescription(L"Table");
    plane->SetReferenceType(4);
    plane->SetRowDimension(0, Length(10.0f), true);
    plane->SetColumnDimension(1, Length(20.0f), true);
    plane->SetRowOffset(5);
    plane->SetColumnOffset(6);
    CAxoFlatPoint* point = plane->GetPoint(0, 0);
    point->SetFixed(true);
    point->SetVisible(false);
    point->SetDescription(L"P");
    point->SetTargetOffset(Length(1.0f), true);
    point->AddMeasurement(CAxoFlatMeasurement::CreateInstance());

    // Re-creates the plane as 3 columns by 1 row with extents 0 and 7. In the listing, reference
    // type 4, type 2 and "Table" stay, the offsets return to 0, every dimension reads undefined,
    // and each point is back to fixed false, visible true, an empty description and a zero target
    // offset, with no measurement listed.
    plane->Create(3, 1, CAxoValue::DIM_LEN_ZERO, Length(7.0f));

    // The listing order is the plane's scalars, then tolerance and maximum result per slot, then
    // row dimensions, then column dimensions, then points row by row.
    EXPECT_EQ(CAxoDump::Of(*plane), LR"(CAxoFlatPositionPlane
  referenceType: 4
  type: 2
  description: "Table"
  rowCount: 1
  columnCount: 3
  firstExtent: 0 "0" type 1 size 1 string 0
  secondExtent: 7 "7" type 1 size 1 string 0
  rowOffset: 0
  columnOffset: 0
  tolerance[0]: undefined "" type 1 size 2 string 0
  maximumResult[0]: undefined "" type 1 size 2 string 0
  tolerance[1]: undefined "" type 1 size 2 string 0
  maximumResult[1]: undefined "" type 1 size 2 string 0
  rowDimension[0]: undefined "" type 1 size 1 string 0
  columnDimension[0]: undefined "" type 1 size 1 string 0
  columnDimension[1]: undefined "" type 1 size 1 string 0
  columnDimension[2]: undefined "" type 1 size 1 string 0
  point[0][0]: CAxoFlatPoint
    fixed: false
    visible: true
    description: ""
    targetOffset: 0 "0" type 1 size 2 string 0
  point[0][1]: CAxoFlatPoint
    fixed: false
    visible: true
    description: ""
    targetOffset: 0 "0" type 1 size 2 string 0
  point[0][2]: CAxoFlatPoint
    fixed: false
    visible: true
    description: ""
    targetOffset: 0 "0" type 1 size 2 string 0
)");
    // A negative column count becomes 0 columns while the 4 rows stay, so the plane holds no point
    // and even (0, 0) is null.
    plane->Create(-1, 4, CAxoValue::DIM_LEN_ZERO, CAxoValue::DIM_LEN_ZERO);
    EXPECT_EQ(plane->GetColumnCount(), 0);
    EXPECT_EQ(plane->GetRowCount(), 4);
    EXPECT_EQ(plane->GetPoint(0, 0), nullptr);
}

// Dimensions outside the plane are not kept and read undefined; an offset
// moves every defined dimension of its kind and nothing else.
TEST(CAxoFlatPositionPlaneTest, DimensionsAndTheirOffsets)
{
    const auto plane = Plane(3, 2);
    // Row 2 is past the last of the two rows and column -1 is before the first, so neither value
    // is kept and both reads give undefined.
    plane->SetRowDimension(2, Length(1.0f), true);
    plane->SetColumnDimension(-1, Length(1.0f), true);
    EXPECT_TRUE(plane->GetRowDimension(2).IsUndefined());
    EXPECT_TRUE(plane->GetColumnDimension(-1).IsUndefined());

    // Columns 0 and 2 and row 1 are defined; column 1 and row 0 are left undefined to show that
    // offsets skip them.
    plane->SetColumnDimension(0, Length(0.0f), true);
    plane->SetColumnDimension(2, Length(600.0f), true);
    plane->SetRowDimension(1, Length(250.0f), true);
    // Moves each defined column dimension by -20: 0 becomes -20 and 600 becomes 580, while column
    // 1 stays undefined.
    plane->AddColumnDimensionOffset(Length(-20.0f));
    // An undefined offset leaves the columns as they were, which is why the expectations still
    // read -20 and 580.
    plane->AddColumnDimensionOffset(CAxoValue::DIM_LEN_UNDEF);
    // Row 1 goes from 250 to 252.5; undefined row 0 is not touched.
    plane->AddRowDimensionOffset(Length(2.5f));

    struct SRow
    {
        const char* name;
        const CAxoValue& dimension;
        float expected;
    };
    const SRow rows[] = {
        {"column 0", plane->GetColumnDimension(0), -20.0f},
        {"column 1", plane->GetColumnDimension(1), CAxoSettings::UNDEFINED},
        {"column 2", plane->GetColumnDimension(2), 580.0f},
        {"row 0", plane->GetRowDimension(0), CAxoSettings::UNDEFINED},
        {"row 1", plane->GetRowDimension(1), 252.5f},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // An undefined dimension reads as the value CAxoSettings::UNDEFINED, so one comparison
        // serves defined and undefined rows alike.
        EXPECT_EQ(row.dimension.GetValue(true), row.expected);
        // The unit type stays length for defined, undefined and offset dimensions.
        EXPECT_EQ(row.dimension.GetType(), CAxoUnit::TypeLength);
    }
    // The text follows the offset value: 600 - 20 prints as "580" with no decimals.
    EXPECT_EQ(plane->GetColumnDimension(2).GetText(), L"580");
}

// Tolerance and maximum result keep a slot each for false and true; the
// maximum is undefined until the host sets it, and no point is named.
TEST(CAxoFlatPositionPlaneTest, TwoSlotsOfToleranceAndMaximum)
{
    CAxoFlatPositionPlane plane;
    CAxoFlatPoint dummy;
    // at starts pointing at a real point, so the next check proves GetMaximumResult writes null
    // through it rather than leaving it unchanged.
    CAxoFlatPoint* at = &dummy;
    EXPECT_TRUE(plane.GetMaximumResult(false, &at).IsUndefined());
    EXPECT_EQ(at, nullptr);
    // A null out-pointer is accepted and only the value is returned.
    EXPECT_TRUE(plane.GetMaximumResult(false, nullptr).IsUndefined());
    EXPECT_TRUE(plane.GetTolerance(true).IsUndefined());

    // Slot false and slot true are set to different numbers so a mixed-up slot index shows up as
    // 0.1 against 0.2.
    plane.SetTolerance(false, Length(0.1f));
    plane.SetTolerance(true, Length(0.2f));
    // Only slot true gets a maximum; the check below shows that slot false stays undefined.
    plane.SetMaximumResult(true, Length(0.3f));
    EXPECT_EQ(plane.GetTolerance(false).GetValue(true), 0.1f);
    EXPECT_EQ(plane.GetTolerance(true).GetValue(true), 0.2f);
    EXPECT_TRUE(plane.GetMaximumResult(false, nullptr).IsUndefined());
    EXPECT_EQ(plane.GetMaximumResult(true, nullptr).GetValue(true), 0.3f);
}

// The name offsets keep every 32-bit number, far beyond 16 bits.
TEST(CAxoFlatPositionPlaneTest, NameOffsetsKeepThirtyTwoBits)
{
    CAxoFlatPositionPlane plane;
    // The values cover both 32-bit extremes, -1, 0 and 65536, which does not fit in 16 bits.
    for (std::int32_t offset : {std::numeric_limits<std::int32_t>::min(), -1, 0, 65536,
                                std::numeric_limits<std::int32_t>::max()})
    {
        SCOPED_TRACE(offset);
        plane.SetRowOffset(offset);
        // XOR with 1 gives the column a value different from the row on every pass (0 to 1, -1 to
        // -2, 65536 to 65537), so swapped getters fail.
        plane.SetColumnOffset(offset ^ 1);
        EXPECT_EQ(plane.GetRowOffset(), offset);
        EXPECT_EQ(plane.GetColumnOffset(), offset ^ 1);
    }
}

// The fixed flag is reached through the point's fixed-point interface.
TEST(CAxoFlatPositionPlaneTest, FixedThroughTheInterface)
{
    const auto plane = Plane(1, 1);
    // The plane's point converts implicitly to the fixed-point interface; setting through it must
    // change the flag the plane's own point reports.
    IAxoFixedPoint* fixedPoint = plane->GetPoint(0, 0);
    EXPECT_FALSE(fixedPoint->IsFixed());
    fixedPoint->SetFixed(true);
    EXPECT_TRUE(plane->GetPoint(0, 0)->IsFixed());
}

// A measurement answers its raw values where the conversions read them.
TEST(CAxoFlatPositionPlaneTest, RawValuesOfAMeasurement)
{
    CAxoFlatMeasurement measurement;
    // A new measurement starts with the null time and a zero manual offset.
    EXPECT_EQ(measurement.GetTime(), CAxoSettings::NULL_TIME);
    EXPECT_TRUE(measurement.GetManualOffset().IsZero());
    // The expectations below map the nine raw arguments in order: four go to the value grid
    // [0][0], [0][1], [1][0], [1][1], then sensor phi, value, count, time and sensor number. Count
    // and sensor number sit at the 16-bit extremes, and the time is before 1970.
    measurement.SetRawValues(1.0f, 2.0f, 3.0f, 4.0f, 0.5f, -12.0f, -32768, -2208988800, 32767);
    EXPECT_EQ(measurement.GetValue(0, 0), 1.0f);
    EXPECT_EQ(measurement.GetValue(0, 1), 2.0f);
    EXPECT_EQ(measurement.GetValue(1, 0), 3.0f);
    EXPECT_EQ(measurement.GetValue(1, 1), 4.0f);
    // Index 2 lies outside the 2-by-2 grid and reads UNDEFINED.
    EXPECT_EQ(measurement.GetValue(2, 0), CAxoSettings::UNDEFINED);
    EXPECT_EQ(measurement.GetSensorPhi(), 0.5f);
    EXPECT_EQ(measurement.GetValue(true), -12.0f);
    EXPECT_EQ(measurement.GetCount(), -32768);
    EXPECT_EQ(measurement.GetSensorNumber(), 32767);
    EXPECT_EQ(measurement.GetTime(), -2208988800);
    // Raw values add no tubes: the count stays 0 and tube 0 reads undefined.
    EXPECT_EQ(measurement.GetTubeCount(), 0);
    EXPECT_TRUE(measurement.GetTube(0).IsUndefined());
}

// The element owns one plane and one record: setting another deletes the
// earlier one; an object that is not free is refused.
TEST(CAxoFlatPositionPlaneTest, TheElementOwnsPlaneAndRecord)
{
    CAxoFlatTrainElement element;
    EXPECT_EQ(element.GetPositionPlane(), nullptr);
    EXPECT_EQ(element.GetDeviceCompatibility(), nullptr);
    // CreateInstance gives a free heap object that the element can take and mark as owned.
    CAxoFlatPositionPlane* first = CAxoFlatPositionPlane::CreateInstance();
    EXPECT_EQ(element.SetPositionPlane(first), CAxoError::ErrorOK);
    EXPECT_TRUE(first->IsOwned());
    CAxoFlatPositionPlane* second = CAxoFlatPositionPlane::CreateInstance();
    // After this call the test no longer touches first; the element now holds second.
    EXPECT_EQ(element.SetPositionPlane(second), CAxoError::ErrorOK);
    EXPECT_EQ(element.GetPositionPlane(), second);

    CAxoFlatPositionPlane stackPlane;
    // A stack object did not come from CreateInstance and is refused with ErrorInvalidObject, and
    // the element keeps second.
    EXPECT_EQ(element.SetPositionPlane(&stackPlane), CAxoError::ErrorInvalidObject);
    EXPECT_EQ(element.GetPositionPlane(), second);
    CAxoFlatDeviceCompatibility stackRecord;
    EXPECT_EQ(element.SetDeviceCompatibility(&stackRecord), CAxoError::ErrorInvalidObject);
    // The refused record leaves the element with no record at all.
    EXPECT_EQ(element.GetDeviceCompatibility(), nullptr);

    EXPECT_TRUE(element.IsKind(CAxoKind::TrainElement));
    // The kind id is compared as a plain number.
    EXPECT_EQ(element.GetKindId(), 17153);
}
