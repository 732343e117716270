/*
 * Turns the planes of an overhaul's bore structure into one record per plane, holding X and Y
 * values for the view that a CBHResultType selects. Calculate drives the sequence. ResizeRecords
 * matches the records to the structure's plane count, and BuildPlaneData fills in measured values
 * and element presets, interpolates auxiliary planes and sums the line presets. After that, either
 * neighbour offsets or the optional reference line, job line and angles are computed, and
 * CalculateMaxima finishes. Records store raw values per value kind and axis and yield values by
 * code; the getters read them back by structure plane index. Almost every step needs the overhaul
 * held in m_overhaul and fails or does nothing without it.
 */
#include "CBHPolygon.h"

#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLinePreset.h"
#include "CBHLineTransformation.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHSplice.h"
#include "CBMath.h"
#include "Undefined.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Two-element arrays such as lines, sums and largest are indexed by these values, so the code
// relies on AxisX and AxisY being 0 and 1.
constexpr int axes[] = {CBHPolygonPlane::AxisX, CBHPolygonPlane::AxisY};
constexpr int angleDecimals = 3;

// An exact comparison with the sentinel that marks a missing value.
bool IsDefined(double value)
{
    return value != UNDEFINED_DOUBLE;
}

// A plane of the structure and its element and groups, each null where
// absent.
struct SPlaneContext
{
    CBHMeasurementPlane* plane = nullptr;
    CBHElement* element = nullptr;
    CBHGroup* lower = nullptr;
    CBHGroup* upper = nullptr;
};

// Asks the structure, in one call, for the plane at planeIndex together with its element and its
// lower and upper groups.
SPlaneContext ContextOf(const CBHOverhaulStructure& structure, int planeIndex)
{
    SPlaneContext c;
    structure.GetPlaneContext(planeIndex, c.plane, c.element, c.lower, c.upper);
    return c;
}

// Elements of these types have several planes and a preset line of their
// own between their first and last plane.
bool HasPresetLine(const CBHElement* element)
{
    return CBHElement::IsMultiPlaneType(element->GetType());
}

// The line at position, or fallback where the line is undefined.
double LineValueAt(const CBHLineTransformation& line, double position, double fallback)
{
    return line.IsDefined() ? line.Apply(position) : fallback;
}

// The least-squares line of the (position, value) points: one point gives a
// level line, two the line through them; with more, forced through the
// point at fixedIndex unless that is -1. False without points.
bool FitLine(const QList<double>& points, int fixedIndex, double& slope, double& offset)
{
    // Points are interleaved as position then value, so half the size is the point count, and
    // fixedIndex counts points rather than list entries. Example: {0, 1, 10, 3} holds two points
    // and gives the line through (0, 1) and (10, 3).
    switch (points.size() / 2)
    {
    case 0:
        return false;
    case 1:
        slope = 0.0;
        // points[1] is the single point's value, so the line is level at that value.
        offset = points[1];
        return true;
    case 2:
        CBMath::LineThroughPoints(points[0], points[1], points[2], points[3], slope, offset);
        return true;
    default:
        if (fixedIndex == -1)
            CBMath::LinearRegression(points, slope, offset);
        else
            CBMath::LinearRegressionThroughPoint(points, fixedIndex, slope, offset);
        return true;
    }
}
} // namespace

// The maxima and the included point index stay undefined until a Calculate gets through.
CBHPolygon::CBHPolygon(QObject* overhaul)
    : m_largestX(UNDEFINED_DOUBLE), m_largestY(UNDEFINED_DOUBLE),
      m_largestDiameter(UNDEFINED_DOUBLE), m_includedIndex(UNDEFINED_INT)
{
    SetOverhaul(overhaul);
}

CBHPolygon::~CBHPolygon() = default;

const char* CBHPolygon::className() const
{
    return "CBHPolygon";
}

void CBHPolygon::SetOverhaul(QObject* overhaul)
{
    m_overhaul = overhaul;
}

bool CBHPolygon::Recalculate(CBHLaserSetup* reference)
{
    CBHOverhaul* overhaul = Overhaul();
    // Uses the result type the overhaul currently holds; returns false without an overhaul.
    return overhaul && Calculate(overhaul->GetResultType(), reference);
}

bool CBHPolygon::Calculate(const CBHResultType& resultType, CBHLaserSetup* reference)
{
    // Stored first because BaseCode, ShownCode and BuildPlaneData all read m_resultType during the
    // later steps.
    m_resultType.Assign(resultType);
    // Cleared so that a failed run does not leave the previous run's X and Y maxima; only
    // CalculateMaxima sets them again.
    m_largestX = UNDEFINED_DOUBLE;
    m_largestY = UNDEFINED_DOUBLE;
    // ResizeRecords must run first, because BuildPlaneData fails when the record count differs
    // from the structure's plane count.
    if (!ResizeRecords() || !BuildPlaneData(reference))
        return false;
    const int viewType = resultType.GetViewType();
    // Neighbour offsets replace the reference line, job line and angles, which are worked out only
    // in the other views.
    if (viewType == CBHResultType::ViewNeighbourOffsets)
    {
        if (!CalculateNeighbourOffsets())
            return false;
    }
    else
    {
        if (resultType.GetOptimizing() == CBHResultType::OptimizingOn)
            CalculateReferenceLine();
        if (resultType.GetLinePreset() == CBHResultType::LinePresetOn)
            ApplyJobLine();
        // Angles come after the reference and job lines because AddAnglesBetween reads the shown
        // values, and ShownCode makes those include both lines.
        if (viewType == CBHResultType::ViewAngles && !CalculateAngles())
            return false;
    }
    // Runs last so that the maxima cover the values of the view just computed.
    CalculateMaxima();
    return true;
}

int CBHPolygon::GetPlaneCount() const
{
    return int(m_records.size());
}

CBHResultXy CBHPolygon::GetPlaneResult(int planeIndex) const
{
    return PlaneValues(planeIndex, ShownCode());
}

CBHResultXy CBHPolygon::GetPlanePreset(int planeIndex) const
{
    return PlaneValues(planeIndex, CBHPolygonPlane::CodePresets);
}

bool CBHPolygon::GetPlaneInfo(int planeIndex, double& diameter, double& position,
                              bool& included) const
{
    const CBHPolygonPlane* record = Record(planeIndex);
    // For an index outside the records, the outputs become undefined and false, and the call
    // returns false.
    diameter = record ? record->GetDiameter() : UNDEFINED_DOUBLE;
    position = record ? record->GetPosition() : UNDEFINED_DOUBLE;
    included = record && record->IsIncluded();
    return record != nullptr;
}

double CBHPolygon::GetMaximum(int index) const
{
    switch (index)
    {
    case MaximumX:
        return m_largestX;
    case MaximumY:
        return m_largestY;
    case MaximumDiameter:
        return m_largestDiameter;
    default:
        return UNDEFINED_DOUBLE;
    }
}

double CBHPolygon::GetMaximumDiameter() const
{
    return m_largestDiameter;
}

double CBHPolygon::GetAngle(int planeIndex, int key, int axis) const
{
    const CBHPolygonPlane* record = Record(planeIndex);
    return record ? record->GetAngle(key, axis) : UNDEFINED_DOUBLE;
}

QString CBHPolygon::GetAngleText(int planeIndex, int key, int axis) const
{
    const double angle = GetAngle(planeIndex, key, axis);
    // An undefined angle shows the shared undefined text instead of a number.
    if (!IsDefined(angle))
        return QString::fromLatin1(UNDEFINED_TEXT);
    // Fixed notation with angleDecimals digits, so 1.23456 becomes 1.235.
    return QStringLiteral("%1").arg(angle, 0, 'f', angleDecimals);
}

int CBHPolygon::BaseCode() const
{
    // TypeMeasured and every other type fall to the default, the measured code.
    switch (m_resultType.GetType())
    {
    case CBHResultType::TypePresets:
        return CBHPolygonPlane::CodePresets;
    case CBHResultType::TypeMeasuredMinusPresets:
        return CBHPolygonPlane::CodeMeasuredLessPresets;
    default:
        return CBHPolygonPlane::CodeMeasured;
    }
}

int CBHPolygon::ShownCode() const
{
    // In the neighbour view the offset code is shown, whatever the result type.
    if (m_resultType.GetViewType() == CBHResultType::ViewNeighbourOffsets)
        return CBHPolygonPlane::CodeNeighbourOffset;
    // The last of the family: less reference and job line.
    return BaseCode() + 2;
}

CBHOverhaul* CBHPolygon::Overhaul() const
{
    // Null when no object is held or when it is not a CBHOverhaul.
    return qobject_cast<CBHOverhaul*>(m_overhaul.data());
}

CBHPolygonPlane* CBHPolygon::Record(int index) const
{
    // The bounds check shared by all getters: a negative or stale index gives null instead of
    // reading past the records.
    if (index < 0 || index >= GetPlaneCount())
        return nullptr;
    return m_records[std::size_t(index)].get();
}

CBHResultXy CBHPolygon::PlaneValues(int planeIndex, int code) const
{
    const CBHOverhaul* overhaul = Overhaul();
    const CBHPolygonPlane* record = Record(planeIndex);
    CBHResultXy values;
    if (!overhaul || !record)
        return values;
    double x = record->GetValue(code, CBHPolygonPlane::AxisX);
    // Mirrored coordinates flip only X, and only a defined X, so the undefined sentinel is never
    // negated into a value that looks real.
    if (IsDefined(x) &&
        overhaul->GetProperties().GetCoordinateSystem() == CBHOverhaulProperties::CoordinatesMirrored)
        x = -x;
    values.SetX(x);
    values.SetY(record->GetValue(code, CBHPolygonPlane::AxisY));
    // The deviation is always the raw measured one from the X slot, whatever code the values use.
    values.SetDeviation(
        record->GetRawValue(CBHPolygonPlane::ValueDeviation, CBHPolygonPlane::AxisX));
    return values;
}

bool CBHPolygon::ResizeRecords()
{
    const CBHOverhaul* overhaul = Overhaul();
    if (!overhaul)
        return false;
    const auto count = std::size_t(overhaul->GetStructure().GetPlaneCount());
    // Extra records are destroyed, kept ones are reset so that no value from the last run
    // survives, and missing ones are appended fresh.
    if (m_records.size() > count)
        m_records.resize(count);
    for (const auto& record : m_records)
        record->Reset();
    while (m_records.size() < count)
        m_records.push_back(std::make_unique<CBHPolygonPlane>());
    return true;
}

bool CBHPolygon::BuildPlaneData(CBHLaserSetup* reference)
{
    CBHOverhaul* overhaul = Overhaul();
    if (!overhaul)
        return false;
    const int type = m_resultType.GetType();
    // TypeMeasured fills measured values only, TypePresets fills presets only, and every other
    // type fills both.
    const bool measured = type != CBHResultType::TypePresets;
    const bool presets = type != CBHResultType::TypeMeasured;

    // Rotating items are derived from the measurements: made again for a
    // rotating reference, and of no use to a fixed one. A rotating splice
    // that finds no fit leaves the fixed setups' planes undefined, which the
    // records show.
    CBHSplice& splice = overhaul->GetSplice();
    if (overhaul->IsReferenceRotating())
        splice.GetRotating().Calculate();
    else
        splice.RemoveRotatingItems();

    // Read again after the splice work. If the count no longer matches the records sized by
    // ResizeRecords, the records are dropped and the calculation fails.
    const int planeCount = overhaul->GetStructure().GetPlaneCount();
    if (GetPlaneCount() != planeCount)
    {
        m_records.clear();
        return false;
    }
    for (int i = 0; i < planeCount; ++i)
        FillRecord(*m_records[std::size_t(i)], i, reference, measured, presets);
    // Runs after every record is filled, since auxiliary planes take their values from the
    // measured values of the preset's planes.
    if (measured && !InterpolateUnmeasuredPlanes())
        return false;
    return !presets || ApplyLinePresets();
}

void CBHPolygon::FillRecord(CBHPolygonPlane& record, int planeIndex, CBHLaserSetup* reference,
                            bool measured, bool presets) const
{
    // Needs an overhaul; BuildPlaneData checks for one before its loop.
    const SPlaneContext c = ContextOf(Overhaul()->GetStructure(), planeIndex);
    CBHMeasurementPlane* plane = c.plane;
    const CBHElement* element = c.element;
    // A plane that lacks either of these keeps its reset record.
    if (!plane || !element)
        return;
    record.SetPosition(plane->GetPosition());
    record.SetDiameter(plane->GetDiameter().GetValue());
    record.SetIncluded(plane->IsIncluded());
    const bool measuredPlane = plane->GetType() == CBHResultPlane::PlaneMeasured;
    // The element id marks measured planes of multi-plane elements; CalculateAngles pairs records
    // that share an id.
    if (measuredPlane && HasPresetLine(element))
        record.SetElementId(element->GetId());
    if (measured && measuredPlane)
    {
        const CBHResultXy result =
            reference ? plane->GetResultInSetup(reference) : plane->GetResult();
        record.SetRawValue(CBHPolygonPlane::ValueMeasured, CBHPolygonPlane::AxisX, result.GetX());
        record.SetRawValue(CBHPolygonPlane::ValueMeasured, CBHPolygonPlane::AxisY, result.GetY());
        record.SetRawValue(CBHPolygonPlane::ValueDeviation, CBHPolygonPlane::AxisX,
                           result.GetDeviation());
    }
    // Only single-plane elements other than Type5 give a per-plane preset, taken from side 0 of
    // their line preset. Multi-plane elements are handled as lines in SumLinePresets.
    if (presets && element->IsPresetEnabled() && element->GetType() != CBHElement::Type5 &&
        !HasPresetLine(element))
    {
        const CBHLinePreset& preset = element->GetLinePreset();
        for (const int axis : axes)
            record.SetRawValue(CBHPolygonPlane::ValueElementPreset, axis,
                               preset.GetPreset(axis, 0).GetValue());
    }
}

void CBHPolygon::GetPresetLine(const CBHLinePreset& preset, int mode, CBHLineTransformation& x,
                               CBHLineTransformation& y) const
{
    const CBHOverhaul* overhaul = Overhaul();
    if (!overhaul)
        return;
    // Set before the checks below, so every later early return leaves both lines undefined; only a
    // missing overhaul leaves them untouched.
    x.SetUndefined();
    y.SetUndefined();
    const CBHOverhaulStructure& structure = overhaul->GetStructure();
    const int a = structure.GetPlaneIndex(preset.GetPlaneId(0));
    const int b = structure.GetPlaneIndex(preset.GetPlaneId(1));
    if (a == -1)
        return;
    CBHLineTransformation* lines[] = {&x, &y};
    // The side's value on axis: the preset's own, or its plane's measured one.
    const auto sideValue = [&](int side, int planeIndex, int axis)
    {
        if (mode == 1)
            return preset.GetPreset(axis, side).GetValue();
        const CBHPolygonPlane* record = Record(planeIndex);
        return record ? record->GetRawValue(CBHPolygonPlane::ValueMeasured, axis)
                      : UNDEFINED_DOUBLE;
    };
    const CBHPolygonPlane* first = Record(a);
    // A single plane, or both sides on the same plane, gives a level line at side 0's value.
    if (b == -1 || b == a)
    {
        if (!first)
            return;
        for (const int axis : axes)
            *lines[axis] = CBHLineTransformation(0.0, sideValue(0, a, axis));
        return;
    }
    const CBHPolygonPlane* second = Record(b);
    const double positionA = first ? first->GetPosition() : UNDEFINED_DOUBLE;
    const double positionB = second ? second->GetPosition() : UNDEFINED_DOUBLE;
    for (const int axis : axes)
    {
        const double valueA = first ? sideValue(0, a, axis) : UNDEFINED_DOUBLE;
        const double valueB = second ? sideValue(1, b, axis) : UNDEFINED_DOUBLE;
        // The line runs through the two side points. Example: planes at 100 and 300 with values
        // 0.2 and 0.6 give 0.4 at 200. Equal positions cannot give a slope, so side A's value is
        // used as a level line.
        if (positionA != positionB)
            lines[axis]->SetFromTwoPoints(positionA, valueA, positionB, valueB);
        else
            *lines[axis] = CBHLineTransformation(0.0, valueA);
    }
}

bool CBHPolygon::InterpolateUnmeasuredPlanes()
{
    CBHOverhaul* overhaul = Overhaul();
    if (!overhaul)
        return false;
    const CBHOverhaulStructure& structure = overhaul->GetStructure();
    for (int i = 0; i < GetPlaneCount(); ++i)
    {
        CBHPolygonPlane& record = *m_records[std::size_t(i)];
        const auto [plane, element, lower, upper] = ContextOf(structure, i);
        // Only auxiliary planes that have a position get values here; measured planes keep what
        // FillRecord read.
        if (!IsDefined(record.GetPosition()) || !plane ||
            plane->GetType() != CBHResultPlane::PlaneAuxiliary)
            continue;
        // The governing line is chosen in this order: the multi-plane element's own, the lower
        // group's, the upper group's, and finally the overhaul's own line preset.
        const CBHLinePreset* governing = &overhaul->GetLinePreset();
        if (element && HasPresetLine(element))
            governing = &element->GetLinePreset();
        else if (lower)
            governing = &lower->GetLinePreset();
        else if (upper)
            governing = &upper->GetLinePreset();
        CBHLineTransformation x;
        CBHLineTransformation y;
        // Mode 0 runs the line through the measured values of the preset's planes, so the
        // auxiliary plane lands on that line or on its extension.
        GetPresetLine(*governing, 0, x, y);
        record.SetRawValue(CBHPolygonPlane::ValueMeasured, CBHPolygonPlane::AxisX,
                           x.Apply(record.GetPosition()));
        record.SetRawValue(CBHPolygonPlane::ValueMeasured, CBHPolygonPlane::AxisY,
                           y.Apply(record.GetPosition()));
    }
    return true;
}

void CBHPolygon::SumLinePresets(const CBHElement* element, const CBHGroup* lower,
                                const CBHGroup* upper, CBHLineTransformation& x,
                                CBHLineTransformation& y) const
{
    QList<const CBHLinePreset*> contributions;
    // Only enabled presets count; a single-plane element's preset is already a per-plane value
    // from FillRecord.
    if (element && element->IsPresetEnabled() && HasPresetLine(element))
        contributions.append(&element->GetLinePreset());
    for (const CBHGroup* group : {lower, upper})
    {
        if (group && group->IsPresetEnabled())
            contributions.append(&group->GetLinePreset());
    }
    bool contributed[] = {false, false};
    CBHLineTransformation* sums[] = {&x, &y};
    for (const int axis : axes)
        *sums[axis] = CBHLineTransformation(0.0, 0.0);
    for (const CBHLinePreset* preset : contributions)
    {
        CBHLineTransformation lines[2];
        GetPresetLine(*preset, 1, lines[0], lines[1]);
        for (const int axis : axes)
        {
            if (!lines[axis].IsDefined())
                continue;
            *sums[axis] += lines[axis];
            contributed[axis] = true;
        }
    }
    for (const int axis : axes)
    {
        if (!contributed[axis])
            sums[axis]->SetUndefined();
    }
}

bool CBHPolygon::ApplyLinePresets()
{
    const CBHOverhaul* overhaul = Overhaul();
    if (!overhaul)
        return false;
    const CBHOverhaulStructure& structure = overhaul->GetStructure();
    for (int i = 0; i < GetPlaneCount(); ++i)
    {
        CBHPolygonPlane& record = *m_records[std::size_t(i)];
        const SPlaneContext c = ContextOf(structure, i);
        CBHLineTransformation lines[2];
        SumLinePresets(c.element, c.lower, c.upper, lines[0], lines[1]);
        for (const int axis : axes)
            record.SetRawValue(CBHPolygonPlane::ValueLinePresets, axis,
                               LineValueAt(lines[axis], record.GetPosition(), 0.0));
    }
    return true;
}

void CBHPolygon::ApplyJobLine()
{
    CBHOverhaul* overhaul = Overhaul();
    // The job line applies only when the overhaul group's preset is enabled.
    if (!overhaul || !overhaul->GetOverhaulGroup().IsPresetEnabled())
        return;
    CBHLineTransformation lines[2];
    GetPresetLine(overhaul->GetLinePreset(), 1, lines[0], lines[1]);
    // Nothing is written when neither axis has a line.
    if (!lines[0].IsDefined() && !lines[1].IsDefined())
        return;
    for (const auto& record : m_records)
    {
        for (const int axis : axes)
            record->SetRawValue(CBHPolygonPlane::ValueJobLine, axis,
                                lines[axis].Apply(record->GetPosition()));
    }
}

void CBHPolygon::BuildLists()
{
    const int code = BaseCode();
    // Fills m_xPoints and m_yPoints with interleaved position and value pairs. The values come
    // from the base code, so the reference and job lines are not part of the fit.
    const auto collect = [this, code](bool includedOnly)
    {
        m_xPoints.clear();
        m_yPoints.clear();
        m_includedIndex = UNDEFINED_INT;
        for (const auto& record : m_records)
        {
            const double position = record->GetPosition();
            const double x = record->GetValue(code, CBHPolygonPlane::AxisX);
            const double y = record->GetValue(code, CBHPolygonPlane::AxisY);
            if ((includedOnly && !record->IsIncluded()) || !IsDefined(position) ||
                !IsDefined(x) || !IsDefined(y))
                continue;
            // Among all planes, the point index of the last included plane is kept, so the fit is
            // forced through it.
            if (!includedOnly && record->IsIncluded())
                m_includedIndex = int(m_xPoints.size() / 2);
            m_xPoints << position << x;
            m_yPoints << position << y;
        }
    };
    collect(true);
    // Fewer than two included points cannot fix a line, so every plane with defined values is used
    // instead. Example: one included plane, second of four defined planes, gives four points with
    // m_includedIndex 1.
    if (m_xPoints.size() / 2 < 2)
        collect(false);
}

void CBHPolygon::CalculateReferenceLine()
{
    BuildLists();
    const QList<double>* points[] = {&m_xPoints, &m_yPoints};
    for (const int axis : axes)
    {
        double slope = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        // Without a point the axis keeps no reference.
        if (!FitLine(*points[axis], m_includedIndex, slope, offset))
            continue;
        for (const auto& record : m_records)
        {
            const double position = record->GetPosition();
            if (IsDefined(position))
                record->SetRawValue(CBHPolygonPlane::ValueReference, axis,
                                    slope * position + offset);
        }
    }
}

bool CBHPolygon::CalculateNeighbourOffsets()
{
    if (m_records.empty() || !Overhaul())
        return false;
    const int code = BaseCode();
    const std::size_t last = m_records.size() - 1;
    for (const int axis : axes)
    {
        // End planes have only one neighbour, so their offset is 0.0; a single record gets 0.0 as
        // both first and last.
        m_records.front()->SetRawValue(CBHPolygonPlane::ValueNeighbourOffset, axis, 0.0);
        for (std::size_t i = 1; i < last; ++i)
        {
            const CBHPolygonPlane& previous = *m_records[i - 1];
            const CBHPolygonPlane& next = *m_records[i + 1];
            CBHPolygonPlane& record = *m_records[i];
            const double valueP = previous.GetValue(code, axis);
            const double valueN = next.GetValue(code, axis);
            const double value = record.GetValue(code, axis);
            const double positionP = previous.GetPosition();
            const double positionN = next.GetPosition();
            // Stays undefined when any value is missing or when both neighbours share a position,
            // which would divide by zero.
            double offset = UNDEFINED_DOUBLE;
            if (IsDefined(valueP) && IsDefined(valueN) && IsDefined(value) &&
                positionP != positionN)
            {
                // a and b are the slope and offset of the line through the two neighbours.
                // Dividing by sqrt(a*a + 1) turns the vertical gap into the perpendicular
                // distance. Example: neighbours (0, 0) and (200, 0.2) with the plane at (100, 0.3)
                // give a = 0.001, b = 0, offset ≈ 0.2.
                const double a = (valueN - valueP) / (positionN - positionP);
                const double b = (valueN * positionP - positionN * valueP) / (positionP - positionN);
                offset = (value - a * record.GetPosition() - b) / std::sqrt(a * a + 1.0);
            }
            record.SetRawValue(CBHPolygonPlane::ValueNeighbourOffset, axis, offset);
        }
        m_records.back()->SetRawValue(CBHPolygonPlane::ValueNeighbourOffset, axis, 0.0);
    }
    return true;
}

void CBHPolygon::AddAnglesBetween(int a, int b, int key)
{
    CBHPolygonPlane* first = Record(a);
    CBHPolygonPlane* second = Record(b);
    if (!first || !second)
        return;
    // Ordered by position so that the angle runs from the lower position to the higher one,
    // whichever index comes first.
    if (second->GetPosition() < first->GetPosition())
        std::swap(first, second);
    const double distance = second->GetPosition() - first->GetPosition();
    if (distance == 0.0)
        return;
    const int code = ShownCode();
    // ASin(1) is a quarter turn in the unit that ATan returns with the same flag, so this factor
    // scales that unit to degrees.
    const double degreesPerRadian = 90.0 / CBMath::ASin(1.0, false);
    for (const int axis : axes)
    {
        const double u = first->GetValue(code, axis);
        const double w = second->GetValue(code, axis);
        if (!IsDefined(u) || !IsDefined(w))
            continue;
        // Both planes get the same angle under key. Example: values 0.0 and 0.5 over a distance of
        // 500 give the arctangent of 0.001, about 0.057 degrees.
        const double angle = CBMath::ATan((w - u) / distance, false) * degreesPerRadian;
        first->AddAngle(key, axis, angle);
        second->AddAngle(key, axis, angle);
    }
}

bool CBHPolygon::CalculateAngles()
{
    const CBHOverhaul* overhaul = Overhaul();
    if (m_records.empty() || !overhaul)
        return false;
    const CBHOverhaulStructure& structure = overhaul->GetStructure();
    const auto groupAngles = [&](const CBHGroup* group)
    {
        const CBHLinePreset& preset = group->GetLinePreset();
        AddAnglesBetween(structure.GetPlaneIndex(preset.GetPlaneId(0)),
                         structure.GetPlaneIndex(preset.GetPlaneId(1)), group->GetId());
    };
    // Group angles are keyed by group id and taken between the two planes of the group's line
    // preset; upper groups are added before lower ones.
    for (int i = 0; i < structure.GetUpperGroupCount(); ++i)
        groupAngles(structure.GetUpperGroup(i));
    for (int i = 0; i < structure.GetLowerGroupCount(); ++i)
        groupAngles(structure.GetLowerGroup(i));

    const int count = GetPlaneCount();
    for (int i = 0; i < count; ++i)
    {
        const int elementId = m_records[std::size_t(i)]->GetElementId();
        if (elementId == UNDEFINED_INT)
            continue;
        for (int j = i + 1; j < count; ++j)
        {
            if (m_records[std::size_t(j)]->GetElementId() != elementId)
                continue;
            // Element angles use UNDEFINED_INT as key. Jumping i to j stops the pair's second
            // plane from starting a new pair; for example, records 2, 3 and 5 of one element pair
            // only 2 with 3.
            AddAnglesBetween(i, j, UNDEFINED_INT);
            i = j;
            break;
        }
    }
    return true;
}

void CBHPolygon::CalculateMaxima()
{
    // Starting at 0.0 keeps the maxima non-negative and gives 0.0 when no value is defined.
    m_largestX = 0.0;
    m_largestY = 0.0;
    m_largestDiameter = 0.0;
    const int code = ShownCode();
    double* largest[] = {&m_largestX, &m_largestY};
    for (const auto& record : m_records)
    {
        for (const int axis : axes)
        {
            const double value = record->GetValue(code, axis);
            if (IsDefined(value))
                *largest[axis] = std::max(*largest[axis], std::abs(value));
        }
        const double diameter = record->GetDiameter();
        if (IsDefined(diameter))
            m_largestDiameter = std::max(m_largestDiameter, diameter);
    }
}
