/*
 * Writes the host's flat train into an instrument job. Each flat element whose position plane is a
 * line (0), rectangular (1) or circular (2) plane gets a grid of the matching kind in the job.
 * ConvertPlane creates the grid and lets the grid step fill it row by row: ConvertRow builds the
 * points, ConvertPoint copies each host point and ConvertMeasurement each of its measurements.
 * Only after that does ConvertPlane copy the element's compatibility record and the plane's name,
 * tolerance and reference type. Every step answers 0 when it ran through, and the first non-zero
 * answer ends the conversion and is passed up.
 */
#include "CConverterPCToOstrelBrevikFlatness.h"

#include "CAxoFlatDeviceCompatibility.h"
#include "CAxoFlatMeasurement.h"
#include "CAxoFlatPoint.h"
#include "CAxoFlatPositionPlane.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"
#include "CBOCircularGrid.h"
#include "CBOCircularPoint.h"
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "CBOSingleLineGrid.h"
#include "CBOTolerance.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "GridType.h"


#include <memory>
#include <utility>

namespace
{
using Engine = CConverterPCToOstrelBrevikFlatness;

// The host's plane types.
constexpr int lineType = 0;
constexpr int rectangularType = 1;
constexpr int circularType = 2;

// Writes an Info-level line on this converter's switch, marking each point and measurement as it
// is converted.
void Trace(const wchar_t* text)
{
    CTraceLine::Write(Engine::GetTraceSwitch(), CTraceLine::Info, text);
}

// format starts with the three fields of the line's head.
template <typename... Arguments>
void TraceFormatted(CTraceLine::ESeverity severity, const wchar_t* format, Arguments... arguments)
{
    CTraceLine::WriteFormatted(Engine::GetTraceSwitch(), severity, format, arguments...);
}

// out := the host number as the instrument's, undefined as -999.666.
CBValue& ToDevice(CBValue& out, float value)
{
    out.SetValue(CBaseConverter::ToDeviceDouble(value));
    return out;
}

CBValue& ToDevice(CBValue& out, const CAxoValue& value)
{
    return ToDevice(out, value.GetValue(true));
}

QDateTime DeviceTime(std::int64_t time)
{
    // NULL_TIME gives a null QDateTime; any other value is read as seconds since 1970 in UTC.
    return time == CAxoSettings::NULL_TIME ? QDateTime()
                                           : QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
}

// True as soon as any point of the plane carries a measurement; empty positions are skipped.
bool HoldsMeasurements(const CAxoFlatPositionPlane& plane)
{
    for (int r = 0; r < plane.GetRowCount(); ++r)
    {
        for (int c = 0; c < plane.GetColumnCount(); ++c)
        {
            const CAxoFlatPoint* point = plane.GetPoint(r, c);
            if (point && point->GetMeasurementCount() > 0)
                return true;
        }
    }
    return false;
}
} // namespace

Diagnostics::CSwitch& CConverterPCToOstrelBrevikFlatness::GetTraceSwitch()
{
    static Diagnostics::CSwitch traceSwitch(L"CConverterPCToOstrelBrevikFlatness", L"", 0, 1);
    return traceSwitch;
}

int CConverterPCToOstrelBrevikFlatness::Convert(CBOOmbrelWork& work, CAxoTrain* train)
{
    // Starts at 1 and changes only when a plane is converted, so a null train, or one without a
    // line, rectangular or circular plane, answers 1.
    int result = 1;
    for (int i = 0; train && i < train->GetCount(); ++i)
    {
        // Elements that are not flat or have no plane are skipped. The omitted-measurements test
        // below runs for every plane found, whatever its type, and only ever sets the flag, never
        // clears it.
        auto* element = KindCast<CAxoFlatTrainElement>(train->GetTrainElement(i));
        CAxoFlatPositionPlane* plane = element ? element->GetPositionPlane() : nullptr;
        if (!plane)
            continue;
        if (plane->GetType() == lineType || plane->GetType() == rectangularType ||
            plane->GetType() == circularType)
        {
            result = ConvertPlane(work, *element, *plane);
            // The first plane that fails stops the loop, and nothing here removes the grids made
            // for earlier planes.
            if (result != 0)
                return result;
        }
        // A plane the host has not evaluated goes without measurements
        // only when it holds none: a point's measurements are never dropped
        // for the want of a result.
        if (!plane->GetMaximumResult(false, nullptr).IsDefined() && !HoldsMeasurements(*plane))
            work.SetMeasurementsOmitted(true);
    }
    return result;
}

int CConverterPCToOstrelBrevikFlatness::ConvertPlane(CBOOmbrelWork& work,
                                                     CAxoFlatTrainElement& element,
                                                     CAxoFlatPositionPlane& plane)
{
    // Host type 1 maps to the rectangular grid, 2 to the circular one, and anything else (only 0
    // reaches here) to the single line.
    const int type = plane.GetType() == rectangularType ? GridType::Rectangular
                     : plane.GetType() == circularType  ? GridType::Circular
                                                        : GridType::SingleLine;
    // When CreateGrid answers null, each grid step answers 0 and the test after the switch returns
    // 0 with nothing else set.
    CBOGrid* grid = work.CreateGrid(type);
    // Filled as a file is read, without arranging: a line shifted to 0 as
    // it comes would leave the host's dimensions of the lines after it.
    // The job arranges the grid when it is read again.
    if (grid)
        grid->SetAutoNaming(false);
    int result = 0;
    switch (type)
    {
    case GridType::Rectangular:
        result = ConvertRectangularGrid(grid, &plane);
        break;
    case GridType::Circular:
        result = ConvertCircularGrid(grid, &plane);
        break;
    default:
        result = ConvertSingleLineGrid(grid, &plane);
        break;
    }
    // A failing grid step returns before the parameters, name or tolerance are touched.
    if (result != 0 || !grid)
        return result;
    // Its answer is not used, so without a compatibility record the job's parameters stay as they
    // were. It runs before the reference mapping below, which then overwrites the record's zero
    // and reference mode with the plane's.
    ConvertParameters(work, &element);
    QString name = grid->GetName();
    AssignQString(name, plane.GetDescription());
    grid->SetName(name);
    // Only tolerance 0 of the grid's table is set, on axis 1, for both the manual and the current
    // limit. An undefined host tolerance goes across as -999.666 and makes the tolerance
    // automatic.
    if (CBOTolerance* tolerance = grid->GetToleranceTable().GetTolerance(0))
    {
        const CAxoValue& limit = plane.GetTolerance(false);
        CBValue value;
        ToDevice(value, limit);
        constexpr int flatnessAxis = 1;
        tolerance->SetManualLimit(value, flatnessAxis);
        tolerance->SetLimit(value, flatnessAxis);
        tolerance->SetAutomatic(limit.IsUndefined());
    }
    int zeroMode = 0;
    int referenceMode = 0;
    MapReferenceType(plane.GetReferenceType(), zeroMode, referenceMode);
    CBOResultsParameters& results = work.GetParameters().GetResultsParameters();
    results.SetZeroMode(zeroMode);
    results.SetReferenceMode(referenceMode);
    return 0;
}

void CConverterPCToOstrelBrevikFlatness::MapReferenceType(int referenceType, int& zeroMode,
                                                          int& referenceMode)
{
    // The results' modes: zero mode 1 as computed, 2 minimum 0, 3 maximum 0;
    // reference mode 2 deviations from the reference plane.
    switch (referenceType)
    {
    // Example: type 3 gives zero mode 3 and reference mode 1, and type 5 gives zero mode 2 and
    // reference mode 2. Types 0, 1 and any other outside 2 to 6 give 1 and 1.
    case 2:
    case 3:
        zeroMode = referenceType;
        referenceMode = 1;
        break;
    case 4:
    case 5:
    case 6:
        zeroMode = referenceType - 3;
        referenceMode = 2;
        break;
    default:
        zeroMode = 1;
        referenceMode = 1;
        break;
    }
}

QList<CAxoFlatPoint*> CConverterPCToOstrelBrevikFlatness::RowOf(const CAxoFlatPositionPlane& plane,
                                                                 int row)
{
    // One entry per column in order, null where the plane holds no point there. A null entry makes
    // ConvertPoint answer 1 and fails the row.
    QList<CAxoFlatPoint*> points;
    for (int c = 0; c < plane.GetColumnCount(); ++c)
        points.append(plane.GetPoint(row, c));
    return points;
}

int CConverterPCToOstrelBrevikFlatness::ConvertRow(const QList<CAxoFlatPoint*>& sources,
                                                   const std::function<CBOPoint*(int)>& make,
                                                   QList<CBOPoint*>& points)
{
    for (int c = 0; c < sources.size(); ++c)
    {
        // make builds the grid's point for column c. The point goes into points before it is
        // converted, so a failure deletes it along with the rest.
        points.append(make(c));
        if (const int result = ConvertPoint(points.last(), sources[c]))
        {
            // Not the grid's yet: deleting them un-fixes them too.
            qDeleteAll(std::exchange(points, {}));
            // std::exchange leaves the caller's list empty, so the caller can neither add nor
            // delete these points again. Rows already added to the grid stay there.
            return result;
        }
    }
    return 0;
}

int CConverterPCToOstrelBrevikFlatness::ConvertRectangularGrid(CBOGrid* grid,
                                                               CAxoFlatPositionPlane* plane)
{
    auto* rectangular = qobject_cast<CBORectangularGrid*>(grid);
    // A grid of another kind, or a null plane, answers 0 with nothing done.
    if (!rectangular || !plane)
        return 0;
    for (int r = 0; r < plane->GetRowCount(); ++r)
    {
        const auto make = [&](int c)
        {
            auto* point = new CBORectangularPoint(rectangular);
            CBValue x;
            CBValue y;
            // X comes from the column's dimension and Y from the row's, each as a device value.
            point->SetX(ToDevice(x, plane->GetColumnDimension(c)));
            point->SetY(ToDevice(y, plane->GetRowDimension(r)));
            return point;
        };
        QList<CBOPoint*> points;
        if (const int result = ConvertRow(RowOf(*plane, r), make, points))
            return result;
        // A row with no points is not added. A row the grid refuses has its points deleted and
        // answers 1.
        if (!points.isEmpty() && !rectangular->AddRow(points, false))
        {
            qDeleteAll(points);
            return 1;
        }
    }
    // The dimension offsets are the first column's and first row's dimensions; the name offsets
    // come straight from the plane.
    ToDevice(rectangular->GetColumnDimensionOffset(), plane->GetColumnDimension(0));
    ToDevice(rectangular->GetRowDimensionOffset(), plane->GetRowDimension(0));
    rectangular->SetRowNameOffset(plane->GetRowOffset());
    rectangular->SetColumnNameOffset(plane->GetColumnOffset());
    return 0;
}

int CConverterPCToOstrelBrevikFlatness::ConvertCircularGrid(CBOGrid* grid,
                                                            CAxoFlatPositionPlane* plane)
{
    auto* circular = qobject_cast<CBOCircularGrid*>(grid);
    if (!circular || !plane)
        return 0;
    for (int r = 0; r < plane->GetRowCount(); ++r)
    {
        const auto make = [&](int c)
        {
            auto* point = new CBOCircularPoint(circular);
            CBValue angle;
            CBValue diameter;
            // Columns carry angles in radians, converted here to degrees, so a column dimension of
            // π/2 becomes 90. Rows carry the diameters.
            point->SetAngle(ToDevice(
                angle, CAxoUnit::Rad2Degree(plane->GetColumnDimension(c).GetValue(true), true)));
            point->SetDiameter(ToDevice(diameter, plane->GetRowDimension(r)));
            return point;
        };
        QList<CBOPoint*> points;
        if (const int result = ConvertRow(RowOf(*plane, r), make, points))
            return result;
        // The ring takes its place by its diameter: the plane's innermost
        // first needs no handling.
        if (!points.isEmpty() && !circular->AddRing(points, false))
        {
            qDeleteAll(points);
            return 1;
        }
    }
    circular->SetRingNameOffset(plane->GetRowOffset());
    circular->SetRayNameOffset(plane->GetColumnOffset());
    return 0;
}

int CConverterPCToOstrelBrevikFlatness::ConvertSingleLineGrid(CBOGrid* grid,
                                                              CAxoFlatPositionPlane* plane)
{
    auto* line = qobject_cast<CBOSingleLineGrid*>(grid);
    if (!line || !plane)
        return 0;
    // Only row 0 of the plane is read.
    for (int c = 0; c < plane->GetColumnCount(); ++c)
    {
        CBValue x;
        // A position the line refuses is skipped without converting its host point, and the loop
        // carries on.
        if (!line->AddPoint(ToDevice(x, plane->GetColumnDimension(c))))
            continue;
        // The line sorts its positions: the new point is the one it took
        // last, wherever its position stands.
        CBOPoint* point = line->GetPoints().last();
        if (const int result = ConvertPoint(point, plane->GetPoint(0, c)))
            return result;
    }
    line->SetNameOffset(plane->GetColumnOffset());
    return 0;
}

int CConverterPCToOstrelBrevikFlatness::ConvertPoint(CBOPoint* target, CAxoFlatPoint* source)
{
    // A null point on either side answers 1.
    if (!target || !source)
        return 1;
    Trace(L"Point:");
    const std::wstring& description = source->GetDescription();
    // A fixed host point that the grid cannot fix keeps the target's fixed state and draws a
    // warning. Otherwise the fixed state is copied, so a host point that is not fixed unfixes the
    // target.
    if (source->IsFixed() && !target->CanFix())
    {
        TraceFormatted(CTraceLine::Warning,
                       L"%s: %s: %s: Point %s: beyond the %d fixed points of the grid, not fixed\n",
                       description.c_str(), target->GetGrid()->GetMaxFixedPoints());
    }
    else
    {
        target->SetFixed(source->IsFixed());
    }
    // A hidden host point is marked unused, and a name is set only from a non-empty description.
    target->SetUsed(source->IsVisible());
    if (!description.empty())
        target->SetName(ToQString(description));
    const CAxoValue& offset = source->GetTargetOffset(false);
    // Undefined comes back as undefined; 0 is the point's own start.
    if (!offset.IsZero())
    {
        CBValue value;
        target->SetOffset(ToDevice(value, offset));
    }
    const int count = source->GetMeasurementCount();
    // Only the newest MAX_MEASUREMENTS are kept. With MAX_MEASUREMENTS + 3 measurements, first is
    // 3 and measurements 0 to 2 are dropped.
    const int first = count > MAX_MEASUREMENTS ? count - MAX_MEASUREMENTS : 0;
    if (first > 0)
    {
        TraceFormatted(CTraceLine::Warning,
                       L"%s: %s: %s: Point %s: the oldest %d of %d measurements left out\n",
                       description.c_str(), first, count);
    }
    for (int i = first; i < count; ++i)
    {
        CAxoFlatMeasurement* host = source->GetMeasurement(i);
        std::unique_ptr<CBOMeasurement> measurement;
        // Moved is tested before manual, so a measurement that is both becomes a move measurement.
        // A null host entry gets a sensor measurement, which ConvertMeasurement then refuses with
        // 1.
        if (host && host->IsMoved())
            measurement = std::make_unique<CBOMoveMeasurement>();
        else if (host && host->IsManual())
            measurement = std::make_unique<CBOManualMeasurement>();
        else
            measurement = std::make_unique<CBOSensorMeasurement>();
        // A failing measurement ends the point with its answer, and the measurements added before
        // it stay on the target. The unique_ptr frees each new measurement at the end of its pass.
        if (const int result = ConvertMeasurement(measurement.get(), host))
            return result;
        target->AddMeasurement(*measurement, false, false);
    }
    return 0;
}

int CConverterPCToOstrelBrevikFlatness::ConvertMeasurement(CBOMeasurement* target,
                                                           CAxoFlatMeasurement* source)
{
    if (!target || !source)
        return 1;
    Trace(L"Measurement:");
    // A host measurement that is not valid is still converted but is not used to average.
    target->SetUsedToAverage(source->IsValid());
    if (auto* manual = qobject_cast<CBOManualMeasurement*>(target))
    {
        CBValue x;
        CBValue y;
        // A manual measurement takes the two values of index 0.
        manual->SetValues(ToDevice(x, source->GetValue(0, 0)), ToDevice(y, source->GetValue(0, 1)));
    }
    else if (auto* sensor = qobject_cast<CBOSensorMeasurement*>(target))
    {
        // The seven reading values go in the order SetReading takes them; the sensor angle is
        // converted from radians to degrees and the count is cast to int.
        sensor->SetReading(ToDeviceDouble(source->GetValue(0, 0)),
                           ToDeviceDouble(source->GetValue(0, 1)),
                           ToDeviceDouble(CAxoUnit::Rad2Degree(source->GetSensorPhi(), true)),
                           ToDeviceDouble(source->GetValue(true)), int(source->GetCount()),
                           ToDeviceDouble(source->GetValue(1, 0)),
                           ToDeviceDouble(source->GetValue(1, 1)));
        // The sensor number becomes decimal text.
        sensor->SetText(QString::number(source->GetSensorNumber()));
        CBOExtend& extend = sensor->GetExtend();
        // Every tube, an undefined one as undefined: the count stays.
        for (int i = 0; i < source->GetTubeCount(); ++i)
        {
            const float length = source->GetTube(i).GetValue(true);
            CBValue tube;
            extend.AddOffsetTube(ToDevice(tube, length));
            TraceFormatted(CTraceLine::Info, L"%s: %s: %s:  -  Tube part(%d): Value: X=%.2f\n",
                           i + 1, double(length));
        }
        CBValue base;
        // The host's manual offset becomes the extend's base offset.
        extend.SetBaseOffset(ToDevice(base, source->GetManualOffset()));
    }
    // Every measurement kind gets its time, null for the host's null time.
    target->SetTime(DeviceTime(source->GetTime()));
    return 0;
}

int CConverterPCToOstrelBrevikFlatness::ConvertParameters(CBOOmbrelWork& work,
                                                          CAxoFlatTrainElement* element)
{
    const CAxoFlatDeviceCompatibility* record =
        element ? element->GetDeviceCompatibility() : nullptr;
    // A null element, or one without a record, answers 1 and leaves work unchanged.
    if (!record)
        return 1;
    CBOMeasurementParameters& measurement = work.GetParameters().GetMeasurementParameters();
    // Each measurement parameter is copied one for one from the record.
    measurement.SetOption1(record->measurementOption1);
    measurement.SetMeasurementMethod(record->measurementMethod);
    measurement.SetMeasurementPattern(record->measurementPattern);
    measurement.SetMeasurementsPerPoint(record->measurementsPerPoint);
    measurement.SetOption2(record->measurementOption2);
    measurement.SetOption3(record->measurementOption3);
    CBValue extendValue;
    measurement.SetExtendValue(ToDevice(extendValue, record->extendValue));
    measurement.SetExtendFlag(record->extendFlag);
    // The tube lengths are appended to the measurement extend in the record's order.
    for (const float length : record->tubeLengths)
    {
        CBValue tube;
        measurement.GetExtend().AddOffsetTube(ToDevice(tube, length));
    }
    CBOResultsParameters& results = work.GetParameters().GetResultsParameters();
    // The results parameters are copied too, and ConvertPlane then overwrites the zero and
    // reference mode from the plane.
    results.SetZeroMode(record->zeroMode);
    results.SetReferenceMode(record->referenceMode);
    results.SetOption1(record->resultsOption1);
    results.SetAxisSelection(record->axisSelection);
    results.SetOption2(record->resultsOption2);
    return 0;
}
