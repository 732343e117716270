/*
 * Turns an Ostrel Brevik work into a host flat position plane held by the train's flat element.
 * Convert builds the plane through ConvertGrid, which dispatches on the grid type to the
 * rectangular, circular or single-line method and then adds the name, tolerance and reference
 * type. Each grid method fills the dimensions and hands every present point to ConvertPoint, which
 * adds its measurements through AddMeasurement and ConvertMeasurement. Convert then attaches the
 * plane and a device compatibility record of the work's parameters. A result of 0 is success
 * throughout; any non-zero result from a point or measurement stops the walk and is passed up.
 */
#include "CConverterOstrelBrevikToPCFlatness.h"

#include "CAxoFlatDeviceCompatibility.h"
#include "CAxoFlatMeasurement.h"
#include "CAxoFlatPoint.h"
#include "CAxoFlatPositionPlane.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"
#include "CBOCircularGrid.h"
#include "CBOMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBOPointAggregator.h"
#include "CBORectangularGrid.h"
#include "CBOSingleLineGrid.h"
#include "CBOTolerance.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "GridType.h"

#include <cwchar>

namespace
{
using Engine = CConverterOstrelBrevikToPCFlatness;

// The angle extent the host's circular plane is created with, as the
// instrument's conversion has always given it: a raw number, not a turn.
constexpr float circularAngleExtent = 3141.0f;

// Every trace goes to the engine's single switch at Info level.
void Trace(const wchar_t* text)
{
    CTraceLine::Write(Engine::GetTraceSwitch(), CTraceLine::Info, text);
}

// format starts with the three fields of the line's head.
template <typename... Arguments>
void TraceFormatted(const wchar_t* format, Arguments... arguments)
{
    CTraceLine::WriteFormatted(Engine::GetTraceSwitch(), CTraceLine::Info, format, arguments...);
}

// The caller's initial value, such as RES_LEN_ZERO or DIM_LEN_UNDEF, sets the kind that ToPCValue
// then fills from in.
CAxoValue PCValue(const CAxoValue& initial, const CBValue* in)
{
    CAxoValue value = initial;
    CBaseConverter::ToPCValue(value, in);
    return value;
}

// Gives a residual length, starting from zero, as a plain float.
float PCFloat(const CBValue& in)
{
    return PCValue(CAxoValue::RES_LEN_ZERO, &in).GetValue(true);
}

// Returns seconds since the epoch; an invalid time becomes NULL_TIME rather than a number.
std::int64_t PCTime(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : CAxoSettings::NULL_TIME;
}

// The owning work of a grid; null for a free grid.
CBOOmbrelWork* WorkOf(const CBOGrid& grid)
{
    return qobject_cast<CBOOmbrelWork*>(grid.GetWork());
}
} // namespace

// Built from the source measurement so that its readings can be read back in host units through
// the GetPC methods.
CConverterOstrelBrevikToPCFlatness::ConverterCBOSensorMeasurement::ConverterCBOSensorMeasurement(
    const CBOSensorMeasurement& source)
    : CBOSensorMeasurement(&source)
{
}

// Each GetPC accessor passes one reading field through ToPCFloat.
float CConverterOstrelBrevikToPCFlatness::ConverterCBOSensorMeasurement::GetPCReading1() const
{
    return ToPCFloat(GetReading().GetValue1());
}

float CConverterOstrelBrevikToPCFlatness::ConverterCBOSensorMeasurement::GetPCReading2() const
{
    return ToPCFloat(GetReading().GetValue2());
}

float CConverterOstrelBrevikToPCFlatness::ConverterCBOSensorMeasurement::GetPCReading3() const
{
    return ToPCFloat(GetReading().GetValue3());
}

float CConverterOstrelBrevikToPCFlatness::ConverterCBOSensorMeasurement::GetPCReading4() const
{
    return ToPCFloat(GetReading().GetValue4());
}

float CConverterOstrelBrevikToPCFlatness::ConverterCBOSensorMeasurement::GetPCAngle() const
{
    return ToPCFloat(GetReading().GetAngle());
}

// A function-local static, so Trace and TraceFormatted reach one switch without an instance.
Diagnostics::CSwitch& CConverterOstrelBrevikToPCFlatness::GetTraceSwitch()
{
    static Diagnostics::CSwitch traceSwitch(L"CConverterOstrelBrevikToPCFlatness", L"", 0, 1);
    return traceSwitch;
}

// A null train fails with 1 before any plane is made.
int CConverterOstrelBrevikToPCFlatness::Convert(CAxoTrain* train, CBOOmbrelWork& work)
{
    if (!train)
        return 1;
    CAxoFlatPositionPlane* plane = CAxoFlatPositionPlane::CreateInstance();
    const int result = ConvertGrid(plane, work.GetGrid());
    // A plane the grid did not fill is released here, since no element has taken it.
    if (!CAxoError::IsOK(result))
    {
        plane->ReleaseInstance();
        return result;
    }
    CAxoFlatTrainElement* element = nullptr;
    // The first flat element of the train receives the plane; any later flat elements are left
    // alone.
    for (int i = 0; i < train->GetCount() && !element; ++i)
        element = KindCast<CAxoFlatTrainElement>(train->GetTrainElement(i));
    // A train without a flat element gets a new one; if adding it fails, both new objects are
    // released and 1 is returned.
    if (!element)
    {
        element = CAxoFlatTrainElement::CreateInstance();
        if (!CAxoError::IsOK(train->AddTrainElement(element, 1)))
        {
            element->ReleaseInstance();
            plane->ReleaseInstance();
            return 1;
        }
    }
    element->SetPositionPlane(plane);
    // This always returns 0, so its result is not used.
    ConvertDeviceCompatibility(element, work);
    return result;
}

int CConverterOstrelBrevikToPCFlatness::ConvertGrid(CAxoFlatPositionPlane* plane, CBOGrid* grid)
{
    if (!plane || !grid)
        return 1;
    int result = 1;
    // An unknown grid type leaves result at 1, so the plane gets no description, tolerance or
    // reference type.
    switch (grid->GetGridType())
    {
    case GridType::Rectangular:
        result = ConvertRectangularGrid(plane, grid);
        break;
    case GridType::Circular:
        result = ConvertCircularGrid(plane, grid);
        break;
    case GridType::SingleLine:
        result = ConvertSingleLineGrid(plane, grid);
        break;
    default:
        break;
    }
    if (!CAxoError::IsOK(result))
        return result;
    std::wstring description = plane->GetDescription();
    AssignWString(description, grid->GetName());
    plane->SetDescription(description);

    // Only the selected tolerance in the grid's table counts; when there is none, the plane keeps
    // its tolerance.
    if (CBOTolerance* tolerance =
            grid->GetToleranceTable().GetTolerance(int(grid->GetSelectedTolerance())))
    {
        // Active limit 2 becomes both the plane's false and true tolerance, so the two are equal.
        const CAxoValue limit = PCValue(CAxoValue::RES_LEN_ZERO, tolerance->GetActiveLimit(2));
        plane->SetTolerance(false, limit);
        plane->SetTolerance(true, limit);
    }
    // A free grid, with no owning work, leaves the reference type unchanged.
    if (CBOOmbrelWork* work = WorkOf(*grid))
    {
        const CBOResultsParameters& results = work->GetParameters().GetResultsParameters();
        plane->SetReferenceType(MapReferenceType(results.GetZeroMode(), results.GetReferenceMode()));
    }
    return result;
}

// Zero modes 2 and 3, and every other zero mode, each map to a pair of host types, chosen by
// whether the reference mode is 2. For example, zero mode 3 gives 6 with reference mode 2 and 3
// with reference mode 1, and an unlisted zero mode gives 4 or 0.
int CConverterOstrelBrevikToPCFlatness::MapReferenceType(int zeroMode, int referenceMode)
{
    constexpr int deviation = 2;
    const bool fromPlane = referenceMode == deviation;
    switch (zeroMode)
    {
    case 2:
        return fromPlane ? 5 : 2;
    case 3:
        return fromPlane ? 6 : 3;
    default:
        return fromPlane ? 4 : 0;
    }
}

int CConverterOstrelBrevikToPCFlatness::ConvertRectangularGrid(CAxoFlatPositionPlane* plane,
                                                               CBOGrid* grid)
{
    auto* rectangular = qobject_cast<CBORectangularGrid*>(grid);
    if (!plane || !rectangular)
        return 0;
    const int rows = int(rectangular->GetRowCount());
    const int columns = int(rectangular->GetColumnCount());
    plane->SetType(1);
    // Create takes the column count before the row count, and the length before the width.
    plane->Create(columns, rows, PCValue(CAxoValue(), &rectangular->GetLength()),
                  PCValue(CAxoValue(), &rectangular->GetWidth()));
    for (int i = 0; i < rows; ++i)
    {
        plane->SetRowDimension(
            i, PCValue(CAxoValue::DIM_LEN_ZERO, &rectangular->GetRowCoordinate(unsigned(i))), true);
    }
    for (int i = 0; i < columns; ++i)
    {
        plane->SetColumnDimension(
            i, PCValue(CAxoValue::DIM_LEN_ZERO, &rectangular->GetColumnCoordinate(unsigned(i))),
            true);
    }
    // The grid is indexed column first and the plane row first; an absent grid point leaves its
    // plane point as created.
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            if (CBOPoint* point = rectangular->GetPoint(c, r))
            {
                if (const int result = ConvertPoint(plane->GetPoint(r, c), point))
                    return result;
            }
        }
    }
    // Name offsets go on after the points. Only the rectangular grid also carries column and row
    // dimension offsets, which the circular and single-line methods do not set.
    plane->SetRowOffset(rectangular->GetRowNameOffset());
    plane->SetColumnOffset(rectangular->GetColumnNameOffset());
    plane->AddColumnDimensionOffset(
        PCValue(CAxoValue(), &rectangular->GetColumnDimensionOffset()));
    plane->AddRowDimensionOffset(PCValue(CAxoValue(), &rectangular->GetRowDimensionOffset()));
    return 0;
}

int CConverterOstrelBrevikToPCFlatness::ConvertCircularGrid(CAxoFlatPositionPlane* plane,
                                                            CBOGrid* grid)
{
    auto* circular = qobject_cast<CBOCircularGrid*>(grid);
    if (!plane || !circular)
        return 0;
    // Rings are the grid's columns, rays its rows.
    const int rings = int(circular->GetColumnCount());
    // The plane gets rays as columns and rings as rows: 8 rays on 3 rings gives 8 columns and 3
    // rows.
    const int rays = int(circular->GetRowCount());
    const CAxoValue diameter = PCValue(CAxoValue::DIM_LEN_ZERO, &circular->GetOuterDiameter());
    CAxoValue angle = CAxoValue::DIM_ANG_ZERO;
    angle.SetValue(circularAngleExtent, false);
    plane->SetType(2);
    plane->Create(rays, rings, angle, diameter);
    for (int i = 0; i < rays; ++i)
    {
        // A missing ray leaves its column angle undefined; a present one is turned from degrees to
        // radians.
        CAxoValue value = CAxoValue::DIM_ANG_UNDEF;
        if (CBOPointAggregator* ray = circular->GetRow(i))
        {
            ToPCValue(value, &ray->GetCoordinate());
            value.SetValue(CAxoUnit::Degree2Rad(value.GetValue(true), true), true);
        }
        plane->SetColumnDimension(i, value, true);
    }
    // The grid keeps its rings largest first; the plane's first row is the
    // innermost.
    for (int i = 0; i < rings; ++i)
    {
        // Example with 3 rings: plane row 0 takes grid ring 2, and row 2 takes ring 0.
        plane->SetRowDimension(i,
                               PCValue(CAxoValue::DIM_LEN_UNDEF,
                                       &circular->GetRingCoordinate(unsigned(rings - 1 - i))),
                               true);
    }
    for (int i = 0; i < rings; ++i)
    {
        for (int j = 0; j < rays; ++j)
        {
            if (CBOPoint* point = circular->GetPoint(i, j))
            {
                // Points follow the same flip, so each point stays with its ring's coordinate.
                if (const int result = ConvertPoint(plane->GetPoint(rings - 1 - i, j), point))
                    return result;
            }
        }
    }
    plane->SetRowOffset(circular->GetRingNameOffset());
    plane->SetColumnOffset(circular->GetRayNameOffset());
    return 0;
}

int CConverterOstrelBrevikToPCFlatness::ConvertSingleLineGrid(CAxoFlatPositionPlane* plane,
                                                              CBOGrid* grid)
{
    auto* line = qobject_cast<CBOSingleLineGrid*>(grid);
    if (!plane || !line)
        return 0;
    const int positions = int(line->GetColumnCount());
    // A single line is type 0: one row, the line's length and zero width.
    plane->SetType(0);
    plane->Create(positions, 1, PCValue(CAxoValue(), &line->GetLength()), CAxoValue::DIM_LEN_ZERO);
    for (int i = 0; i < positions; ++i)
    {
        plane->SetColumnDimension(
            i, PCValue(CAxoValue::DIM_LEN_ZERO, &line->GetColumnCoordinate(unsigned(i))), true);
    }
    for (int i = 0; i < positions; ++i)
    {
        if (CBOPoint* point = line->GetPoint(i, 0))
        {
            if (const int result = ConvertPoint(plane->GetPoint(0, i), point))
                return result;
        }
    }
    // The one row carries no name offset.
    plane->SetRowOffset(0);
    plane->SetColumnOffset(line->GetNameOffset());
    return 0;
}

// A null point on either side fails with 1.
int CConverterOstrelBrevikToPCFlatness::ConvertPoint(CAxoFlatPoint* target, CBOPoint* source)
{
    if (!target || !source)
        return 1;
    Trace(L"Point:");
    target->SetFixed(source->IsFixed());
    target->SetVisible(source->IsUsed());
    if (source->IsFixed())
        Trace(L" -   fixed");
    if (source->IsUsed())
        Trace(L" -   visible");
    std::wstring description = target->GetDescription();
    AssignWString(description, source->GetName());
    target->SetDescription(description);
    // An offset is set only when the source has one; otherwise the target keeps its own.
    if (source->HasOffset())
    {
        const CAxoValue offset = PCValue(CAxoValue::RES_LEN_UNDEF, &source->GetOffset());
        TraceFormatted(L"%s: %s: %s:  -   Offset: %.2f\n", double(offset.GetValue(true)));
        target->SetTargetOffset(offset, false);
    }
    // The first failing measurement ends the point; those added before it stay.
    for (int i = 0; i < source->GetMeasurementCount(); ++i)
    {
        if (const int result = AddMeasurement(target, source->GetMeasurement(i)))
            return result;
    }
    return 0;
}

// Returns the first non-zero result of converting or adding. A null source fails in
// ConvertMeasurement, and the instance is then released.
int CConverterOstrelBrevikToPCFlatness::AddMeasurement(CAxoFlatPoint* target,
                                                       CBOMeasurement* source)
{
    if (!target)
        return 1;
    CAxoFlatMeasurement* measurement = CAxoFlatMeasurement::CreateInstance();
    int result = ConvertMeasurement(measurement, source);
    if (result == 0)
        result = target->AddMeasurement(measurement);
    // Not taken: the fresh measurement is still ours.
    if (result != 0)
        measurement->ReleaseInstance();
    return result;
}

// Reads up to four digits after the first four characters, so "xxxx0042" gives 42. Text of four
// characters or fewer is parsed whole, and text without leading digits gives 0.
short CConverterOstrelBrevikToPCFlatness::SensorNumber(const std::wstring& text)
{
    constexpr std::size_t first = 4;
    constexpr std::size_t digits = 4;
    const std::wstring number = text.size() > first ? text.substr(first, digits) : text;
    return static_cast<short>(std::wcstol(number.c_str(), nullptr, 10));
}

int CConverterOstrelBrevikToPCFlatness::ConvertMeasurement(CAxoFlatMeasurement* target,
                                                           CBOMeasurement* source)
{
    if (!target || !source)
        return 1;
    Trace(L"Measurement:");
    target->SetValid(source->IsUsedToAverage());
    Trace(source->IsUsedToAverage() ? L" -   enabled" : L" -   disabled");
    const CBOResultXy result = source->GetResult();
    const std::int64_t time = PCTime(source->GetTime());
    float readings[4] = {};
    float angle = 0;
    float temperature = 0;
    short count = 0;
    short sensorNumber = 0;
    // A manual measurement copies X into readings 0 and 2 and Y into readings 1 and 3, leaving the
    // angle, temperature, count and sensor number at 0.
    if (source->GetType() == CBOMeasurement::TypeManual)
    {
        const float x = ToPCFloat(result.GetX());
        const float y = ToPCFloat(result.GetY());
        readings[0] = readings[2] = x;
        readings[1] = readings[3] = y;
        target->SetManual(true);
    }
    else if (const auto* sensor = qobject_cast<const CBOSensorMeasurement*>(source))
    {
        // Only a sensor measurement sets the temperature, sensor number, count, tubes, base
        // offset, readings and angle. A measurement that is neither manual nor a sensor one
        // reaches SetRawValues with all of these at 0.
        temperature = PCValue(CAxoValue(), &sensor->GetTemperature()).GetValue(true);
        sensorNumber = SensorNumber(ToWString(sensor->GetText()));
        count = static_cast<short>(sensor->GetCount());
        const CBOExtend& extend = sensor->GetExtend();
        for (int i = 0; i < extend.GetTubeCount(); ++i)
        {
            const CAxoValue tube = PCValue(CAxoValue::RES_LEN_ZERO, extend.GetTube(i));
            // Tubes are added in the extend's order.
            target->AddTube(tube);
            TraceFormatted(L"%s: %s: %s:  -  Tube part(%d): Value: X=%.2f\n", i + 1, double(tube.GetValue(true)));
        }
        // An undefined base offset crosses as undefined, so that it comes
        // back as it was; 0 is the host's own start.
        const CAxoValue base = PCValue(CAxoValue::RES_LEN_ZERO, &extend.GetBaseOffset());
        if (base.GetValue(true) != 0)
            target->SetManualOffset(base);
        const ConverterCBOSensorMeasurement reading(*sensor);
        readings[0] = reading.GetPCReading1();
        readings[1] = reading.GetPCReading2();
        readings[2] = reading.GetPCReading3();
        readings[3] = reading.GetPCReading4();
        angle = CAxoUnit::Degree2Rad(reading.GetPCAngle(), true);
        // The moved flag is set only for sensor measurements.
        target->SetMoved(source->GetType() == CBOMeasurement::TypeMove);
    }
    Trace(source->IsSensorMeasurement() ? L" -   sensor" : L" -   manual");
    // All raw values go in one call, with the time included even for a manual measurement.
    target->SetRawValues(readings[0], readings[1], readings[2], readings[3], angle, temperature,
                         count, time, sensorNumber);
    TraceFormatted(L"%s: %s: %s:  -   Value: X=%.2f Y=%.2f\n", double(readings[0]), double(readings[1]));
    return 0;
}

// Copies the work's measurement and results parameters field by field into a new record given to
// the element; it always returns 0.
int CConverterOstrelBrevikToPCFlatness::ConvertDeviceCompatibility(CAxoFlatTrainElement* element,
                                                                   CBOOmbrelWork& work)
{
    CBOOmbrelParameters& parameters = work.GetParameters();
    const CBOMeasurementParameters& measurement = parameters.GetMeasurementParameters();
    const CBOResultsParameters& results = parameters.GetResultsParameters();
    CAxoFlatDeviceCompatibility* record = CAxoFlatDeviceCompatibility::CreateInstance();
    record->measurementOption1 = measurement.GetOption1();
    record->measurementMethod = measurement.GetMeasurementMethod();
    record->measurementPattern = measurement.GetMeasurementPattern();
    record->measurementsPerPoint = measurement.GetMeasurementsPerPoint();
    record->measurementOption2 = measurement.GetOption2();
    record->measurementOption3 = measurement.GetOption3();
    record->extendValue = PCFloat(measurement.GetExtendValue());
    record->extendFlag = measurement.GetExtendFlag();
    const CBOExtend& extend = measurement.GetExtend();
    // Tube lengths are appended in the extend's order, each as a residual length from zero.
    for (int i = 0; i < extend.GetTubeCount(); ++i)
        record->tubeLengths.push_back(PCFloat(*extend.GetTube(i)));
    record->zeroMode = results.GetZeroMode();
    record->referenceMode = results.GetReferenceMode();
    record->resultsOption1 = results.GetOption1();
    record->axisSelection = results.GetAxisSelection();
    record->resultsOption2 = results.GetOption2();
    element->SetDeviceCompatibility(record);
    return 0;
}
