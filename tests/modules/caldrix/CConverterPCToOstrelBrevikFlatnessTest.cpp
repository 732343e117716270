/*
 * Tests the conversion of a host flatness train into an instrument work: which grid a position
 * plane becomes, the names and coordinates of its points, measurements by kind, offsets,
 * tolerances, parameters from the compatibility record, and the cuts the engine makes with
 * warnings. The fixture's AddPlane adds one flat element with a plane, a record and "row:column"
 * point descriptions. Most tests then call Convert and read the grid back from the work. Others
 * call the narrower ConvertPoint, ConvertRow, ConvertParameters or grid converters directly.
 * Warnings are read by collecting the engine's trace lines in an EngineTrace scope around Convert.
 */
#include "CAxoFlatTrainElement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CBORectangularPoint.h"
#include "CBrevikValidator.h"
#include "CConverterPCToOstrelBrevikFlatness.h"
#include "EngineTrace.h"
#include "FlatnessTestModel.h"
#include "InstrumentFlatnessJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Engine = CConverterPCToOstrelBrevikFlatness;
using InstrumentFlatness::UNDEFINED;
using Lines = std::vector<std::wstring>;

// The host's undefined marker, for record fields that hold plain floats; the instrument side
// reports UNDEFINED instead.
constexpr float HOST_UNDEFINED = CAxoSettings::UNDEFINED;
// Close to pi/2 in float. The engine gives angles back in degrees, so this returns near 90, which
// is why the tests use EXPECT_NEAR.
constexpr float HALF_PI = 1.5707964f;

// Returns a copy of kind holding value, so the result keeps the kind of value that was passed in.
CAxoValue Value(const CAxoValue& kind, float value)
{
    CAxoValue v = kind;
    v.SetValue(value, true);
    return v;
}

CAxoValue Length(float mm)
{
    return Value(CAxoValue::DIM_LEN_ZERO, mm);
}

class CConverterPCToOstrelBrevikFlatnessTest : public testing::Test
{
protected:
    // A plane of the type on a new flat element of the train, with a record
    // and the dimensions given, points described "row:column".
    CAxoFlatPositionPlane& AddPlane(int type, const std::vector<float>& rows,
                                    const std::vector<float>& columns)
    {
        // Each call appends a new element. Tests that call AddPlane or AddLine in a loop clear the
        // train first so that only one plane is present.
        auto* element = CAxoFlatTrainElement::CreateInstance();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_EQ(train.AddTrainElement(element, 1), 0);
        auto* plane = CAxoFlatPositionPlane::CreateInstance();
        EXPECT_EQ(element->SetPositionPlane(plane), 0);
        // An empty record is attached so that parameter conversion has one to read; one test later
        // removes it to see that step fail.
        EXPECT_EQ(element->SetDeviceCompatibility(CAxoFlatDeviceCompatibility::CreateInstance()), 0);
        plane->SetType(type);
        // Create takes columns before rows: AddPlane(1, {-10, 40}, {-5, 95, 195}) makes 3 columns
        // by 2 rows.
        plane->Create(int(columns.size()), int(rows.size()), Length(0), Length(0));
        for (std::size_t r = 0; r < rows.size(); ++r)
            plane->SetRowDimension(int(r), Length(rows[r]), true);
        for (std::size_t c = 0; c < columns.size(); ++c)
            plane->SetColumnDimension(int(c), Length(columns[c]), true);
        // The descriptions are what the tests later compare with grid point names, so each host
        // point can be traced to where it landed.
        for (int r = 0; r < plane->GetRowCount(); ++r)
        {
            for (int c = 0; c < plane->GetColumnCount(); ++c)
                plane->GetPoint(r, c)->SetDescription(std::to_wstring(r) + L":" + std::to_wstring(c));
        }
        return *plane;
    }

    CAxoFlatPositionPlane& AddLine(const std::vector<float>& columns)
    {
        // A single line is one row at dimension 0 with the given columns.
        return AddPlane(CAxoFlatPositionPlane::PlaneTypeSingleLine, {0}, columns);
    }

    FlatnessSettingsScope settings;
    CAxoTrain train;
    CBOOmbrelWork work;
};

// A host measurement of every raw value, numbered by first.
CAxoFlatMeasurement& AddMeasurement(CAxoFlatPoint& point, float first)
{
    // Raw values are first to first+3, then the angle, temperature 21.5, count 7, a fixed time
    // value and 42, which comes back as text. GetValue1 therefore identifies the measurement:
    // AddMeasurement(point, 2) reads 2, 3, 4, 5.
    auto* m = CAxoFlatMeasurement::CreateInstance();
    m->SetRawValues(first, first + 1, first + 2, first + 3, HALF_PI, 21.5f, 7, 1709622489, 42);
    EXPECT_EQ(point.AddMeasurement(m), 0);
    return *m;
}

// Gathers names column by column, then row by row within each column. At least one row is read
// even if the grid reports zero rows.
QStringList Names(CBOGrid& grid)
{
    QStringList names;
    for (unsigned c = 0; c < grid.GetColumnCount(); ++c)
    {
        for (unsigned r = 0; r < std::max(1u, grid.GetRowCount()); ++r)
            names << grid.GetPoint(int(c), int(r))->GetName();
    }
    return names;
}
} // namespace

// Rows come from the plane rows, columns from its columns; X from the
// column dimensions, Y from the row dimensions, unshifted, and the first of
// each as the grid's dimension offsets.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, ATwoByThreePlaneBecomesTwoRowsOfThreeColumns)
{
    // Type 1 gives a rectangular grid. The offsets 4 and 70000 go to the name offsets only and
    // shift no coordinate.
    CAxoFlatPositionPlane& plane = AddPlane(1, {-10, 40}, {-5, 95, 195});
    plane.SetRowOffset(4);
    plane.SetColumnOffset(70000);
    ASSERT_EQ(Engine().Convert(work, &train), 0);
    auto* grid = qobject_cast<CBORectangularGrid*>(work.GetGrid());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetRowCount(), 2u);
    ASSERT_EQ(grid->GetColumnCount(), 3u);
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            SCOPED_TRACE(testing::Message() << r << ":" << c);
            // GetPoint takes the column first, then the row.
            CBOPoint& point = *grid->GetPoint(c, r);
            EXPECT_EQ(point.GetName(), QStringLiteral("%1:%2").arg(r).arg(c));
            EXPECT_TRUE(point.IsNameSetByHand());
            // Coordinates are the raw dimensions: point 1:2 is at X 195, Y 40.
            EXPECT_EQ(point.GetX()->GetValue(), plane.GetColumnDimension(c).GetValue(true));
            EXPECT_EQ(point.GetY()->GetValue(), plane.GetRowDimension(r).GetValue(true));
        }
    }
    // The first column and row dimensions, -5 and -10, become the dimension offsets, while the
    // points keep their unshifted values.
    EXPECT_EQ(grid->GetColumnDimensionOffset().GetValue(), -5);
    EXPECT_EQ(grid->GetRowDimensionOffset().GetValue(), -10);
    EXPECT_EQ(grid->GetRowNameOffset(), 4);
    EXPECT_EQ(grid->GetColumnNameOffset(), 70000);
}

// Rings take their places by their diameters, largest first; rays arrive
// in degrees.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, RingsTakeTheirPlacesAndRaysDegrees)
{
    // Type 2 gives a circular grid. The three plane rows become three rings, counted as grid
    // columns, and the two plane columns become two rays, counted as grid rows.
    CAxoFlatPositionPlane& plane = AddPlane(2, {100, 200, 300}, {0, HALF_PI});
    plane.SetRowOffset(1);
    plane.SetColumnOffset(3);
    ASSERT_EQ(Engine().Convert(work, &train), 0);
    auto* grid = qobject_cast<CBOCircularGrid*>(work.GetGrid());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetColumnCount(), 3u);
    ASSERT_EQ(grid->GetRowCount(), 2u);
    // Rings run from the largest diameter down, so ring 0 holds plane row 2 (300) and is named
    // "2:0".
    const double diameters[] = {300, 200, 100};
    for (int ring = 0; ring < 3; ++ring)
    {
        SCOPED_TRACE(ring);
        EXPECT_EQ(grid->GetRingCoordinate(unsigned(ring)).GetValue(), diameters[ring]);
        EXPECT_EQ(grid->GetPoint(ring, 0)->GetName(), QStringLiteral("%1:0").arg(2 - ring));
    }
    EXPECT_EQ(grid->GetRayCoordinate(0).GetValue(), 0);
    // A ray of HALF_PI radians comes back as 90 degrees.
    EXPECT_NEAR(grid->GetRayCoordinate(1).GetValue(), 90, 1e-5);
    EXPECT_EQ(grid->GetRingNameOffset(), 1);
    EXPECT_EQ(grid->GetRayNameOffset(), 3);
}

// Each kind of host measurement becomes the instrument's kind with every
// raw value; undefined tubes and manual offsets come back undefined and the
// tube count stays.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, MeasurementsComeBackByKind)
{
    // Moved outweighs manual: a measurement that is both becomes TypeMove.
    const struct
    {
        const char* kind;
        bool manual;
        bool moved;
        int type;
    } kinds[] = {{"sensor", false, false, CBOMeasurement::TypeSensor},
                 {"manual", true, false, CBOMeasurement::TypeManual},
                 {"move", false, true, CBOMeasurement::TypeMove},
                 {"manual and moved", true, true, CBOMeasurement::TypeMove}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        CAxoFlatPoint host;
        // 0.5 makes the raw values 0.5, 1.5, 2.5 and 3.5, which are checked below.
        CAxoFlatMeasurement& m = AddMeasurement(host, 0.5f);
        m.SetManual(k.manual);
        m.SetMoved(k.moved);
        // An invalid host measurement comes back as not used to average.
        m.SetValid(false);
        m.AddTube(Value(CAxoValue::RES_LEN_ZERO, 50));
        // The first tube is defined and the second undefined; the undefined manual offset becomes
        // the base offset below.
        m.AddTube(CAxoValue::RES_LEN_UNDEF);
        m.SetManualOffset(CAxoValue::RES_LEN_UNDEF);
        CBOOmbrelWork job;
        // A standalone job with a one-point single-line grid, so ConvertPoint can be called
        // directly without a train.
        auto* line = qobject_cast<CBOSingleLineGrid*>(job.CreateGrid(GridType::SingleLine));
        ASSERT_TRUE(line && line->AddPoint(LengthOf(0)));
        CBOPoint& point = *line->GetPoint(0, 0);
        ASSERT_EQ(Engine().ConvertPoint(&point, &host), 0);
        ASSERT_EQ(point.GetMeasurementCount(), 1);
        const CBOMeasurement& device = *point.GetMeasurement(0);
        EXPECT_EQ(device.GetType(), k.type);
        EXPECT_FALSE(device.IsUsedToAverage());
        EXPECT_EQ(device.GetTime(), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC));
        // A manual result keeps only the first two raw values, as X and Y. Any other result is
        // read as a sensor measurement with all four values.
        if (const auto* manual = qobject_cast<const CBOManualMeasurement*>(&device))
        {
            EXPECT_EQ(manual->GetXValue().GetValue(), 0.5);
            EXPECT_EQ(manual->GetYValue().GetValue(), 1.5);
            continue;
        }
        const auto& sensor = *qobject_cast<const CBOSensorMeasurement*>(&device);
        const CBMeasuredPoint& reading = sensor.GetReading();
        EXPECT_EQ((std::vector<double>{reading.GetValue1(), reading.GetValue2(),
                                       reading.GetValue3(), reading.GetValue4()}),
                  (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
        // The HALF_PI angle comes back in degrees.
        EXPECT_NEAR(reading.GetAngle(), 90, 1e-5);
        EXPECT_EQ(sensor.GetTemperature().GetValue(), 21.5);
        EXPECT_EQ(sensor.GetCount(), 7);
        // The last raw value, 42, comes back as text.
        EXPECT_EQ(sensor.GetText(), QStringLiteral("42"));
        const CBOExtend& extend = sensor.GetExtend();
        ASSERT_EQ(extend.GetTubeCount(), 2);
        EXPECT_EQ(extend.GetTube(0)->GetValue(), 50);
        EXPECT_EQ(extend.GetTube(1)->GetValue(), UNDEFINED);
        EXPECT_EQ(extend.GetBaseOffset().GetValue(), UNDEFINED);
    }
}

// A target offset comes back unless it is 0: an undefined one as undefined.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, TargetOffsetsComeBackUnlessZero)
{
    // A zero target leaves the point's offset at 0, a defined one is copied, and an undefined one
    // comes back as UNDEFINED.
    const struct
    {
        CAxoValue target;
        double offset;
    } cases[] = {{CAxoValue::RES_LEN_ZERO, 0},
                 {Value(CAxoValue::RES_LEN_ZERO, 0.5f), 0.5},
                 {CAxoValue::RES_LEN_UNDEF, UNDEFINED}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        CAxoFlatPoint host;
        host.SetTargetOffset(c.target, false);
        CBOOmbrelWork job;
        auto* line = qobject_cast<CBOSingleLineGrid*>(job.CreateGrid(GridType::SingleLine));
        ASSERT_TRUE(line && line->AddPoint(LengthOf(0)));
        ASSERT_EQ(Engine().ConvertPoint(line->GetPoint(0, 0), &host), 0);
        EXPECT_EQ(line->GetPoint(0, 0)->GetOffset().GetValue(), c.offset);
    }
}

// The instrument keeps the newest three measurements of a point; the point
// that loses the others is named in a warning.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, FiveMeasurementsKeepTheNewestThree)
{
    // Five measurements, with first values 0 to 4, in the order they were added.
    CAxoFlatPositionPlane& plane = AddLine({0});
    for (int i = 0; i < 5; ++i)
        AddMeasurement(*plane.GetPoint(0, 0), float(i));
    Lines trace;
    {
        // Lines are collected only while tracing lives, so they are copied out before the scope
        // closes.
        const EngineTrace tracing(L"CConverterPCToOstrelBrevikFlatness");
        ASSERT_EQ(Engine().Convert(work, &train), 0);
        trace = tracing.Lines();
    }
    CBOPoint& point = *work.GetGrid()->GetPoint(0, 0);
    ASSERT_EQ(point.GetMeasurementCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto* sensor = qobject_cast<const CBOSensorMeasurement*>(point.GetMeasurement(i));
        // Values 2, 3 and 4 remain in the order they were added, so the measurements with values 0
        // and 1 were dropped.
        EXPECT_EQ(sensor->GetReading().GetValue1(), 2 + i);
    }
    // The warning names the point by its description and gives both counts.
    EXPECT_NE(std::find(trace.begin(), trace.end(),
                        L"Warning: CConverterPCToOstrelBrevikFlatness: Point 0:0: the oldest 2 of "
                        L"5 measurements left out"),
              trace.end());
}

// The host's reference type decides the results' modes, whatever the
// record says.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, TheReferenceTypeDecidesTheModes)
{
    // The record asks for zero mode 3 and reference mode 2 in every row, and the table shows these
    // are ignored. Reference types 1–3 give zero modes 1–3 with reference mode 1, and types 4–6
    // give the same zero modes with reference mode 2. Types 0 and 7 fall back to 1 and 1: for
    // example, type 5 gives 2 and 2.
    const struct
    {
        int referenceType;
        int zeroMode;
        int referenceMode;
    } table[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1},
                 {4, 1, 2}, {5, 2, 2}, {6, 3, 2}, {7, 1, 1}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.referenceType);
        CAxoTrain host;
        auto* element = CAxoFlatTrainElement::CreateInstance();
        ASSERT_EQ(host.AddTrainElement(element, 1), 0);
        auto* record = CAxoFlatDeviceCompatibility::CreateInstance();
        record->zeroMode = 3;
        record->referenceMode = 2;
        ASSERT_EQ(element->SetDeviceCompatibility(record), 0);
        auto* plane = CAxoFlatPositionPlane::CreateInstance();
        // A 1×1 plane of type 0 is enough for Convert to succeed here.
        plane->SetType(0);
        plane->Create(1, 1, Length(0), Length(0));
        plane->SetReferenceType(row.referenceType);
        ASSERT_EQ(element->SetPositionPlane(plane), 0);
        CBOOmbrelWork job;
        ASSERT_EQ(Engine().Convert(job, &host), 0);
        const CBOResultsParameters& results = job.GetParameters().GetResultsParameters();
        EXPECT_EQ(results.GetZeroMode(), row.zeroMode);
        EXPECT_EQ(results.GetReferenceMode(), row.referenceMode);
    }
}

// An undefined tolerance makes the first tolerance automatic; a defined one
// sets its manual and active limits of axis 1.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, TheToleranceSetsTheFirstTolerance)
{
    // The limit is double(0.05f) rather than 0.05 because the float value is carried over
    // unchanged into a double.
    const struct
    {
        CAxoValue tolerance;
        bool automatic;
        double limit;
    } cases[] = {{CAxoValue::RES_LEN_UNDEF, true, UNDEFINED},
                 {Value(CAxoValue::RES_LEN_ZERO, 0.05f), false, double(0.05f)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.limit);
        // The fixture's train is reused, so it is emptied for each case.
        train.RemoveAllTrainElements();
        AddLine({0}).SetTolerance(false, c.tolerance);
        CBOOmbrelWork job;
        ASSERT_EQ(Engine().Convert(job, &train), 0);
        // Only the first tolerance of the grid's table is affected.
        CBOTolerance& first = *job.GetGrid()->GetToleranceTable().GetTolerance(0);
        EXPECT_EQ(first.IsAutomatic(), c.automatic);
        EXPECT_EQ(first.GetManualLimit(1).GetValue(), c.limit);
        EXPECT_EQ(first.GetActiveLimit(1)->GetValue(), c.limit);
    }
}

// The parameters the record kept come back; the plane's description names
// the grid.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, TheRecordGivesBackTheParameters)
{
    // The plane's description becomes the grid's name.
    AddLine({0}).SetDescription(L"Rail");
    auto* element = KindCast<CAxoFlatTrainElement>(train.GetTrainElement(0));
    CAxoFlatDeviceCompatibility& record = *element->GetDeviceCompatibility();
    record.measurementOption1 = true;
    record.measurementsPerPoint = 3;
    record.measurementOption2 = 77;
    record.measurementOption3 = true;
    record.extendValue = 250.5f;
    record.extendFlag = true;
    // The second tube uses the host's undefined marker and comes back as the instrument's
    // UNDEFINED.
    record.tubeLengths = {100, HOST_UNDEFINED};
    record.resultsOption1 = 3;
    record.axisSelection = 1;
    record.resultsOption2 = 1;
    ASSERT_EQ(Engine().Convert(work, &train), 0);
    EXPECT_EQ(work.GetGrid()->GetName(), QStringLiteral("Rail"));
    const CBOMeasurementParameters& m = work.GetParameters().GetMeasurementParameters();
    EXPECT_TRUE(m.GetOption1());
    EXPECT_EQ(m.GetMeasurementsPerPoint(), 3);
    EXPECT_EQ(m.GetOption2(), 77);
    EXPECT_TRUE(m.GetOption3());
    EXPECT_EQ(m.GetExtendValue().GetValue(), 250.5);
    EXPECT_TRUE(m.GetExtendFlag());
    ASSERT_EQ(m.GetExtend().GetTubeCount(), 2);
    EXPECT_EQ(m.GetExtend().GetTube(1)->GetValue(), UNDEFINED);
    const CBOResultsParameters& r = work.GetParameters().GetResultsParameters();
    EXPECT_EQ(r.GetOption1(), 3);
    EXPECT_EQ(r.GetAxisSelection(), 1);
    EXPECT_EQ(r.GetOption2(), 1);
    // Without a record, ConvertParameters returns 1.
    element->SetDeviceCompatibility(nullptr);
    EXPECT_EQ(Engine().ConvertParameters(work, element), 1);
}

// A plane the host has not evaluated goes without measurements only when
// none of its points holds one.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, OnlyAPlaneWithoutMeasurementsOmitsThem)
{
    // Setting a maximum result is what marks a plane as evaluated. Measurements are omitted only
    // in the case that has neither a result nor any measurement.
    const struct
    {
        const char* name;
        bool evaluated;
        bool measured;
        bool omitted;
    } cases[] = {{"not evaluated, no measurements", false, false, true},
                 {"not evaluated, measured", false, true, false},
                 {"evaluated, no measurements", true, false, false},
                 {"evaluated, measured", true, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        train.RemoveAllTrainElements();
        CAxoFlatPositionPlane& plane = AddLine({0, 100});
        if (c.evaluated)
            plane.SetMaximumResult(false, Value(CAxoValue::RES_LEN_ZERO, 0.02f));
        if (c.measured)
            AddMeasurement(*plane.GetPoint(0, 1), 0);
        CBOOmbrelWork job;
        ASSERT_EQ(Engine().Convert(job, &train), 0);
        EXPECT_EQ(job.AreMeasurementsOmitted(), c.omitted);
    }
}

// The line sorts its positions as they come: each column's name, flags and
// measurements go to the position made for it, at the column's dimension.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, EachColumnOfALineGoesToItsPosition)
{
    // Positions follow ascending dimension: for columns {100, 0, 50}, position 0 is column 1 at 0,
    // then column 2 at 50, then column 0 at 100.
    const struct
    {
        std::vector<float> columns;
        QStringList names; // by position
    } lines[] = {{{-50, 0, 50}, {"0:0", "0:1", "0:2"}}, {{100, 0, 50}, {"0:1", "0:2", "0:0"}}};
    for (const auto& l : lines)
    {
        SCOPED_TRACE(l.names.join(' ').toStdString());
        train.RemoveAllTrainElements();
        CAxoFlatPositionPlane& plane = AddLine(l.columns);
        for (int c = 0; c < 3; ++c)
        {
            CAxoFlatPoint& point = *plane.GetPoint(0, c);
            // Column 0 is fixed and column 2 is invisible, so column 2 should come back as not
            // used.
            point.SetFixed(c == 0);
            point.SetVisible(c != 2);
            // Each measurement's first value equals its column, so a misplaced measurement shows
            // up below.
            AddMeasurement(point, float(c));
        }
        CBOOmbrelWork job;
        ASSERT_EQ(Engine().Convert(job, &train), 0);
        CBOGrid& grid = *job.GetGrid();
        ASSERT_EQ(Names(grid), l.names);
        for (int p = 0; p < 3; ++p)
        {
            CBOPoint& point = *grid.GetPoint(p, 0);
            // The column is read from the name's last character, which is enough for columns 0 to
            // 2.
            const int column = point.GetName().right(1).toInt();
            SCOPED_TRACE(column);
            EXPECT_EQ(point.GetX()->GetValue(), l.columns[column]);
            EXPECT_EQ(point.IsFixed(), column == 0);
            EXPECT_EQ(point.IsUsed(), column != 2);
            const auto* m = qobject_cast<const CBOSensorMeasurement*>(point.GetMeasurement(0));
            EXPECT_EQ(m->GetReading().GetValue1(), column);
        }
        EXPECT_EQ(grid.GetFixedCount(), 1);
    }
}

// A line takes two fixed points: the first two keep it, the third is named
// in a warning.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, ALineKeepsTheFirstTwoFixed)
{
    // Columns 0, 2 and 3 are fixed. Their dimensions already ascend, so position p holds column p.
    CAxoFlatPositionPlane& plane = AddLine({0, 100, 200, 300});
    for (int c = 0; c < 4; ++c)
        plane.GetPoint(0, c)->SetFixed(c != 1);
    Lines trace;
    {
        const EngineTrace tracing(L"CConverterPCToOstrelBrevikFlatness");
        ASSERT_EQ(Engine().Convert(work, &train), 0);
        trace = tracing.Lines();
    }
    CBOGrid& grid = *work.GetGrid();
    const bool fixed[] = {true, false, true, false};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(grid.GetPoint(p, 0)->IsFixed(), fixed[p]) << p;
    EXPECT_EQ(grid.GetFixedCount(), 2);
    // Columns 0 and 2 keep their fixed flag; column 3, the third fixed point, loses it and is
    // named in the warning.
    EXPECT_NE(std::find(trace.begin(), trace.end(),
                        L"Warning: CConverterPCToOstrelBrevikFlatness: Point 0:3: beyond the 2 "
                        L"fixed points of the grid, not fixed"),
              trace.end());
}

// A point that does not convert ends its row: the row's new points, which
// are not the grid's yet, are deleted, and the fixed one among them no
// longer counts.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, ARowThatFailsLeavesNoPointsBehind)
{
    // ConvertRow is called directly with points made on this grid, so the test can see what the
    // grid holds afterwards.
    CBORectangularGrid* grid =
        qobject_cast<CBORectangularGrid*>(work.CreateGrid(GridType::Rectangular));
    CAxoFlatPoint fixed;
    fixed.SetFixed(true);
    QList<CBOPoint*> points;
    // Points are made on the grid but not added to it; ConvertRow decides what happens to them.
    const auto make = [&](int) -> CBOPoint* { return new CBORectangularPoint(grid); };
    // The first host point converts and counts as fixed; the null second one fails the row, so
    // ConvertRow returns 1.
    EXPECT_EQ(Engine().ConvertRow({&fixed, nullptr}, make, points), 1);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(grid->GetFixedCount(), 0);
    EXPECT_EQ(grid->GetPointCount(), 0);
}

// Without a flat plane of a known type nothing converts; a plane of
// another type is still tested for its measurements.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, WithoutAPlaneNothingConverts)
{
    // Convert returns 1 for a null train and again for an empty one.
    EXPECT_EQ(Engine().Convert(work, nullptr), 1);
    EXPECT_EQ(Engine().Convert(work, &train), 1);
    // A shaft element followed by a flat element without a plane still gives 1.
    ASSERT_EQ(train.AddTrainElement(CAxoShaftTrainElement::CreateInstance(), 1), 0);
    ASSERT_EQ(train.AddTrainElement(CAxoFlatTrainElement::CreateInstance(), 1), 0);
    EXPECT_EQ(Engine().Convert(work, &train), 1);
    // Type 5 is not a known type: no grid is made, but the plane is still checked and, having no
    // measurements, marks them omitted.
    AddPlane(5, {0}, {0});
    EXPECT_EQ(Engine().Convert(work, &train), 1);
    EXPECT_EQ(work.GetGrid(), nullptr);
    EXPECT_TRUE(work.AreMeasurementsOmitted());

    // The grid converters return 0 when either argument is null, while ConvertPoint and
    // ConvertMeasurement return 1 without a host.
    Engine engine;
    CAxoFlatPositionPlane plane;
    CBOSensorMeasurement measurement;
    EXPECT_EQ(engine.ConvertRectangularGrid(nullptr, &plane), 0);
    EXPECT_EQ(engine.ConvertCircularGrid(work.CreateGrid(GridType::Circular), nullptr), 0);
    EXPECT_EQ(engine.ConvertSingleLineGrid(nullptr, nullptr), 0);
    EXPECT_EQ(engine.ConvertPoint(nullptr, nullptr), 1);
    EXPECT_EQ(engine.ConvertMeasurement(&measurement, nullptr), 1);
}

// The engine's cuts are the instrument's limits that the validator checks
// first: three measurements a point, two fixed points on a line.
TEST_F(CConverterPCToOstrelBrevikFlatnessTest, TheCutsAreTheValidatorsLimits)
{
    // The fixed-point range maximum is compared with MAX_MEASUREMENTS, and GetExtraLimit with
    // MAX_FIXED_POINTS, so changing either side breaks this test.
    const CBrevikValidator validator(nullptr);
    EXPECT_EQ(validator.GetFixedPointRange().maximum, Engine::MAX_MEASUREMENTS);
    EXPECT_EQ(validator.GetExtraLimit(), CBOSingleLineGrid::MAX_FIXED_POINTS);
}
