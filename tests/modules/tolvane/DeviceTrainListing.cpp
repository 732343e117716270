/*
 * Renders a train, a coupling or a tolerance table as DeviceListing text that tests can compare
 * line by line. DeviceTrainListing writes the train's header and measuring unit, its history
 * labels, then each element by position. Each element is listed as a machine with its fixations
 * and feet states, or as a coupling with its result, target, tolerance and measurements. Subtypes
 * are chosen with qobject_cast, and each branch lists only the fields of the type it matched.
 * DeviceListing::Scope objects open a named line and indent what follows until the block ends, so
 * the block structure decides the nesting depth of every line.
 */
#include "DeviceTrainListing.h"

#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBFlange.h"
#include "CBHistoryLabelItem.h"
#include "CBMachine.h"
#include "CBManualMeasurement.h"
#include "CBMeasuredPoint.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBSupportPoint.h"
#include "CBTrain.h"
#include "DeviceListing.h"
#include "Undefined.h"

#include <QDateTime>
#include <QStringList>

namespace
{
// Results and measurements hold one value per orientation, indices 0 and 1.
constexpr int ORIENTATIONS = 2;

void ListFlange(DeviceListing& out, CBFlange& flange)
{
    out.Integer(QStringLiteral("shape"), flange.GetShape());
    out.Integer(QStringLiteral("mount type"), flange.GetMountType());
    out.Integer(QStringLiteral("view direction"), flange.GetViewDirection());
    out.Integer(QStringLiteral("dimension mode"), flange.GetDimensionMode());
    out.Value(QStringLiteral("shaft x"), flange.GetShaftPositionX());
    out.Value(QStringLiteral("shaft y"), flange.GetShaftPositionY());
    // Flange size and bolt distance are read for directions 0 and 1.
    for (int direction = 0; direction < 2; ++direction)
    {
        out.Value(DeviceListing::Indexed("flange size", direction),
                  flange.GetFlangeSize(direction));
        out.Value(DeviceListing::Indexed("bolt distance", direction),
                  flange.GetBoltDistance(direction));
    }
    // The count line is written before the bolt lines, so a listing with missing bolts still shows
    // how many were expected.
    out.Integer(QStringLiteral("bolts"), flange.GetBoltCount());
    for (int i = 0; i < flange.GetBoltCount(); ++i)
    {
        CBBoltPoint& bolt = *flange.GetBolt(i);
        // Gives for example "bolt[0]: 45 deg, 60 mm", with raw values formatted to seven
        // significant digits.
        out.Line(DeviceListing::Indexed("bolt", i),
                 QStringLiteral("%1 deg, %2 mm")
                     .arg(bolt.GetAngle().GetValue(), 0, 'g', 7)
                     .arg(bolt.GetRadius().GetValue(), 0, 'g', 7));
    }
}

void ListBearing(DeviceListing& out, CBBearing& bearing)
{
    out.Integer(QStringLiteral("bearing type"), bearing.GetBearingType());
    out.Integer(QStringLiteral("support points"), bearing.GetSupportPointCount());
    // Each support point is listed by its angle only, under its position in the bearing.
    for (int i = 0; i < bearing.GetSupportPointCount(); ++i)
        out.Number(DeviceListing::Indexed("support point", i),
                   bearing.GetSupportPoint(i)->GetAngleValue());
}

void ListFixation(DeviceListing& out, CBFixation& fixation, int index)
{
    // Opens "fixation[i]" and indents the fields below it until the function returns.
    const DeviceListing::Scope scope(out, DeviceListing::Indexed("fixation", index));
    out.Integer(QStringLiteral("type"), fixation.GetFixationType());
    out.Value(QStringLiteral("distance"), fixation.GetDistance());
    out.Flag(QStringLiteral("fixed"), fixation.IsFixed());
    out.Value(QStringLiteral("thermal growth vertical"), fixation.GetThermalGrowthVertical());
    out.Value(QStringLiteral("thermal growth horizontal"), fixation.GetThermalGrowthHorizontal());
    // A fixation that is neither a flange nor a bearing lists only the common fields above.
    if (auto* flange = qobject_cast<CBFlange*>(&fixation))
        ListFlange(out, *flange);
    else if (auto* bearing = qobject_cast<CBBearing*>(&fixation))
        ListBearing(out, *bearing);
}

void ListFeetState(DeviceListing& out, CBSFFeetState& state, int index)
{
    // Each feet state becomes its own indented block, numbered by its position in the machine.
    const DeviceListing::Scope scope(out, DeviceListing::Indexed("feet state", index));
    out.Value(QStringLiteral("feet distance"), state.GetFeetDistance());
    out.Value(QStringLiteral("tolerance"), state.GetTolerance());
    out.Time(QStringLiteral("time"), state.GetTime());
    for (int i = 0; i < state.GetFootCount(); ++i)
    {
        CBSFFoot& foot = *state.GetFootAt(i);
        // A foot is named by side and fixation index, as "foot[1][2]", not by its position in the
        // state, so the names stay stable if the order changes.
        const DeviceListing::Scope footScope(
            out, DeviceListing::Indexed("foot", foot.GetSide(), foot.GetFixationIndex()));
        out.Number(QStringLiteral("measured value"), foot.GetMeasuredValue());
        out.Flag(QStringLiteral("measured"), foot.IsMeasured());
        // Every feeler-gauge slot is listed, including unset ones.
        for (int gauge = 0; gauge < CBSFFoot::FEELER_GAUGES; ++gauge)
            out.Value(DeviceListing::Indexed("feeler gauge", gauge),
                      foot.GetFeelerGaugeValue(gauge));
    }
}

void ListMachine(DeviceListing& out, CBMachine& machine)
{
    // Written as quoted text, so a null name reads (null) and an empty name reads "".
    out.Text(QStringLiteral("name"), machine.GetName());
    out.Flag(QStringLiteral("name set by user"), machine.IsNameSetByUser());
    out.Integer(QStringLiteral("machine type"), machine.GetMachineType());
    out.Integer(QStringLiteral("picture variant"), machine.GetPictureVariant());
    out.Integer(QStringLiteral("fixation placement"), machine.GetFixationPlacement());
    out.Flag(QStringLiteral("v-shape"), machine.IsVShape());
    out.Flag(QStringLiteral("thermal growth"), machine.IsThermalGrowth());
    out.Flag(QStringLiteral("static"), machine.IsStatic());
    out.Number(QStringLiteral("angle to basement"), machine.GetAngleToBasement());
    out.Value(QStringLiteral("v-shape angle left"), machine.GetVShapeAngleLeft());
    out.Value(QStringLiteral("v-shape angle right"), machine.GetVShapeAngleRight());
    out.Value(QStringLiteral("distance left"), machine.GetDistanceLeft());
    out.Value(QStringLiteral("distance right"), machine.GetDistanceRight());
    // Fixations come first, then feet states, each numbered from 0.
    for (int i = 0; i < machine.GetFixationCount(); ++i)
        ListFixation(out, *machine.GetFixation(i), i);
    for (int i = 0; i < machine.GetFeetStateCount(); ++i)
        ListFeetState(out, *machine.GetFeetState(i), i);
}

// Type, format and geometry of any coupling part.
void ListBase(DeviceListing& out, CBBaseCoupling& coupling)
{
    // Also called for the target, the max-value tolerance and a tolerance table, so every coupling
    // part starts with the same four lines.
    out.Integer(QStringLiteral("coupling type"), coupling.GetCouplingType());
    out.Integer(QStringLiteral("coupling format"), coupling.GetCouplingFormat());
    out.Value(QStringLiteral("diameter"), coupling.GetCouplingDiameter());
    out.Value(QStringLiteral("length"), coupling.GetCouplingLength());
}

// Angle (rad) and offset (mm) of each orientation for the level or side.
void ListResult(DeviceListing& out, CBBaseCoupling& coupling, const char* name, int level)
{
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        // Starting from the undefined value means an angle the getter leaves unset prints
        // "undefined" rather than garbage.
        double angle = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        coupling.GetAngle(angle, orientation, level);
        coupling.GetOffset(offset, orientation, level);
        // Named by level, then orientation, as "result[0][1]: 0.001 rad, undefined mm".
        out.Line(DeviceListing::Indexed(name, level, orientation),
                 QStringLiteral("%1 rad, %2 mm")
                     .arg(angle == UNDEFINED_DOUBLE ? QStringLiteral("undefined")
                                                    : QString::number(angle, 'g', 7))
                     .arg(offset == UNDEFINED_DOUBLE ? QStringLiteral("undefined")
                                                     : QString::number(offset, 'g', 7)));
    }
}

void ListTable(DeviceListing& out, CBToleranceTable& table)
{
    out.Text(QStringLiteral("name"), table.GetName());
    out.Text(QStringLiteral("comment"), table.GetComment());
    out.Integer(QStringLiteral("rows"), table.GetRowCount());
    // The range loop has no index, so this counter numbers the rows.
    int index = 0;
    for (const CBToleranceTable::STableRow& row : table.GetRows())
        out.Line(DeviceListing::Indexed("row", index++),
                 QStringLiteral("%1 rpm, level 1 %2 rad %3 mm, level 2 %4 rad %5 mm")
                     .arg(row.rpm, 0, 'g', 7)
                     .arg(row.angle1, 0, 'g', 7)
                     .arg(row.offset1, 0, 'g', 7)
                     .arg(row.angle2, 0, 'g', 7)
                     .arg(row.offset2, 0, 'g', 7));
}

void ListTolerance(DeviceListing& out, CBCoupling& coupling)
{
    // The tolerance block is indented under the coupling, and its type line comes first.
    const DeviceListing::Scope scope(out, QStringLiteral("tolerance"));
    out.Integer(QStringLiteral("type"), coupling.GetToleranceType());
    switch (coupling.GetToleranceType())
    {
    case CBTolerance::ToleranceMaxValue:
        // Max-value tolerances list their geometry and then their limits at level 1, written as
        // "limit[1][o]".
        ListBase(out, coupling.GetToleranceMaxValue());
        ListResult(out, coupling.GetToleranceMaxValue(), "limit", 1);
        break;
    case CBTolerance::ToleranceSlidingFriction:
        out.Number(QStringLiteral("velocity"),
                   coupling.GetToleranceSlidingFriction().GetVelocity());
        out.Integer(QStringLiteral("equation"),
                    coupling.GetToleranceSlidingFriction().GetEquation());
        break;
    // Every other tolerance type is listed through the tolerance table.
    default:
        ListTable(out, coupling.GetToleranceTable());
        break;
    }
}

void ListSensor(DeviceListing& out, CBSensorBaseMeasurement& sensor)
{
    // The serial number is read with argument 1.
    out.Text(QStringLiteral("serial number"), sensor.GetSerialNumber(1));
    out.Integer(QStringLiteral("averaging"), sensor.GetAveraging());
    out.Integer(QStringLiteral("sensor position"), sensor.GetSensorPosition());
    out.Integer(QStringLiteral("laser position"), sensor.GetLaserPosition());
    out.Value(QStringLiteral("sensor to coupling"), *sensor.GetDistFromSensorToCoupling());
}

void ListMeasurement(DeviceListing& out, CBBaseMeasurement& measurement, int index)
{
    // Each measurement is its own block, numbered by its position in the coupling.
    const DeviceListing::Scope scope(out, DeviceListing::Indexed("measurement", index));
    out.Integer(QStringLiteral("kind"), measurement.GetMeasurementType());
    out.Integer(QStringLiteral("mode"), measurement.GetMeasurementMode());
    out.Integer(QStringLiteral("reference type"), measurement.GetReferenceType());
    out.Flag(QStringLiteral("selected"), measurement.IsSelected());
    out.Time(QStringLiteral("time"), measurement.GetTime());
    out.Text(QStringLiteral("operator"), measurement.GetOperatorName());
    QStringList links;
    // History-link ids are joined with single spaces on one line.
    for (int id : measurement.GetHistoryLink().GetIds())
        links << QString::number(id);
    out.Line(QStringLiteral("links"), links.join(u' '));
    // Dial-gauge measurements list four readings per gauge, three setup distances and two sags,
    // then return. None of the later sensor, ostrel or result lines are written for them.
    if (auto* dial = qobject_cast<CBDialGaugeMeasurement*>(&measurement))
    {
        for (int position = 0; position < 4; ++position)
        {
            out.Value(DeviceListing::Indexed("gauge 1", position),
                      *dial->GetFirstGaugeReading(position));
            out.Value(DeviceListing::Indexed("gauge 2", position),
                      *dial->GetSecondGaugeReading(position));
        }
        out.Integer(QStringLiteral("method"), dial->GetMethod());
        for (int i = 0; i < 3; ++i)
            out.Value(DeviceListing::Indexed("setup distance", i), *dial->GetSetupDistance(i));
        for (int i = 0; i < 2; ++i)
            out.Value(DeviceListing::Indexed("sag", i), *dial->GetSag(i));
        return;
    }
    // No return here: a sensor measurement that is also an ostrel measurement goes on to the
    // ostrel lines below.
    if (auto* sensor = qobject_cast<CBSensorBaseMeasurement*>(&measurement))
        ListSensor(out, *sensor);
    if (auto* ostrel = qobject_cast<CBOstrelMeasurement*>(&measurement))
    {
        out.Number(QStringLiteral("basement angle"), ostrel->GetTrainBasementAngle());
        // Points are counted with argument true; a point line reads like "point[0]: 1 2 3 4 at 90
        // deg", with ", disabled" added for a disabled point.
        for (int i = 0; i < ostrel->GetMeasuredPointCount(true); ++i)
        {
            const CBMeasuredPoint& point = *ostrel->GetMeasuredPoint(i);
            out.Line(DeviceListing::Indexed("point", i),
                     QStringLiteral("%1 %2 %3 %4 at %5 deg%6")
                         .arg(point.GetValue1(), 0, 'g', 7)
                         .arg(point.GetValue2(), 0, 'g', 7)
                         .arg(point.GetValue3(), 0, 'g', 7)
                         .arg(point.GetValue4(), 0, 'g', 7)
                         .arg(point.GetAngle(), 0, 'g', 7)
                         .arg(point.IsEnabled() ? QString() : QStringLiteral(", disabled")));
        }
        out.Integer(QStringLiteral("state"), ostrel->GetState());
        return;
    }
    auto* move = qobject_cast<CBMoveMeasurement*>(&measurement);
    // Only move and manual measurements carry angularity and offset lines; any other type ends
    // here.
    if (!move && !qobject_cast<CBManualMeasurement*>(&measurement))
        return;
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        // Values the getters leave unset stay undefined and are printed as "undefined" by Number.
        double angularity = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        measurement.GetAngularity(angularity, orientation);
        measurement.GetOffset(offset, orientation);
        out.Number(DeviceListing::Indexed("angularity", orientation), angularity);
        out.Number(DeviceListing::Indexed("offset", orientation), offset);
    }
}

void ListCoupling(DeviceListing& out, CBCoupling& coupling)
{
    // A coupling lists its geometry, result, rpm and flags, then its target, tolerance and
    // measurements.
    ListBase(out, coupling);
    ListResult(out, coupling, "result", 0);
    out.Value(QStringLiteral("rpm"), coupling.GetRpm());
    out.Flag(QStringLiteral("targets enabled"), coupling.IsTargetsEnabled());
    out.Flag(QStringLiteral("tolerance enabled"), coupling.IsToleranceEnabled());
    {
        // This scope closes at the brace, so the tolerance block below returns to the coupling's
        // depth.
        const DeviceListing::Scope scope(out, QStringLiteral("target"));
        CBTarget& target = coupling.GetTarget();
        ListBase(out, target);
        // The level parameter carries the side here, giving "side[0][o]" and "side[1][o]".
        for (int side = 0; side < 2; ++side)
            ListResult(out, target, "side", side);
    }
    ListTolerance(out, coupling);
    out.Integer(QStringLiteral("measurements"), coupling.GetMeasurementCount());
    for (int i = 0; i < coupling.GetMeasurementCount(); ++i)
        ListMeasurement(out, *coupling.GetMeasurementAt(i), i);
}
} // namespace

QString DeviceTrainListing(CBTrain& train)
{
    DeviceListing out;
    out.Integer(QStringLiteral("orientation"), train.GetOrientation());
    // Header fields stay at depth 0, and nested objects indent from there.
    out.Integer(QStringLiteral("shim mode"), train.GetShimMode());
    {
        const DeviceListing::Scope scope(out, QStringLiteral("measuring unit"));
        CBMeasuringUnit& unit = train.GetMeasuringUnit();
        out.Integer(QStringLiteral("sensor type"), unit.GetSensorType());
        out.Integer(QStringLiteral("address"), unit.GetAddress());
        out.Integer(QStringLiteral("averaging"), unit.GetAveraging());
        out.Integer(QStringLiteral("port"), unit.GetPort());
        out.Integer(QStringLiteral("bluetooth address"), unit.GetBluetoothAddress());
        out.Text(QStringLiteral("bluetooth name"), unit.GetBluetoothDeviceName());
    }
    // The label count line comes before the label lines.
    out.Integer(QStringLiteral("history labels"), train.GetHistoryLabelCount());
    for (int i = 0; i < train.GetHistoryLabelCount(); ++i)
    {
        // The fixed first label is made with the train, named in the
        // language of the moment at the clock's time: the listing names it
        // by its id alone.
        const CBHistoryLabelItem& label = *train.GetHistoryLabel(i);
        const QString text =
            label.GetLinkId() == CBHistoryLabelItem::FIXED_LINK_ID
                ? QStringLiteral("fixed")
                : QStringLiteral("\"%1\" at %2")
                      .arg(label.GetName(), label.GetTime().toUTC().toString(Qt::ISODate));
        // Each label line reads "id 5 "Name" at 2020-01-01T00:00:00Z", or "id N fixed" for the
        // fixed label.
        out.Line(DeviceListing::Indexed("label", i),
                 QStringLiteral("id %1 %2").arg(label.GetLinkId()).arg(text));
    }
    out.Integer(QStringLiteral("current label"), train.GetCurrentHistoryLabel());
    // Elements are named by their position in the train, so machines and couplings share one
    // numbering, as machine[0], coupling[1], machine[2].
    for (int i = 0; i < train.GetElementCount(); ++i)
    {
        CBTrainElement& element = *train.GetElementAt(i);
        if (auto* machine = qobject_cast<CBMachine*>(&element))
        {
            const DeviceListing::Scope scope(out, DeviceListing::Indexed("machine", i));
            ListMachine(out, *machine);
        }
        else if (auto* coupling = qobject_cast<CBCoupling*>(&element))
        {
            const DeviceListing::Scope scope(out, DeviceListing::Indexed("coupling", i));
            ListCoupling(out, *coupling);
        }
    }
    // All scopes have closed here, so the text ends at depth 0.
    return out.GetText();
}

QString DeviceCouplingListing(CBCoupling& coupling)
{
    DeviceListing out;
    // Lists a single coupling at depth 0, with the same lines it has inside a train listing.
    ListCoupling(out, coupling);
    return out.GetText();
}

QString DeviceToleranceTableListing(CBToleranceTable& table)
{
    DeviceListing out;
    // A table listing starts with the base coupling lines, then its name, comment and rows.
    ListBase(out, table);
    ListTable(out, table);
    return out.GetText();
}
