/*
 * Turns a bore / centerline job into one readable text, a line for each stored field, so that
 * tests can compare two jobs as a whole. DeviceBoreJobListing walks the job from the top: its base
 * and property fields, the result type, the laser setups, the structure's elements with their
 * planes and measurements, the groups, the job's line preset and the splice. Each helper writes
 * into the same DeviceListing, and most open a named Scope that lasts until the helper returns.
 * Setups, planes, elements and groups appear only by their ids, formatted by Id, so that a test
 * can renumber them by order of appearance.
 */
#include "DeviceBoreJobListing.h"

#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementLaserDrift.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHMeasuringUnit.h"
#include "CBHOverhaul.h"
#include "CBHSplice.h"
#include "CBHSpliceAuto.h"
#include "CBHSpliceManual.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "CBHSupportPoint.h"
#include "CBHTrendPoint.h"
#include "CBMeasuredPoint.h"
#include "DeviceListing.h"

namespace
{
// Names an object by its kind and number, as the header's renumbering expects: Id("plane", 40)
// gives "plane 40".
QString Id(const char* kind, int id)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(id);
}

QString PointText(const CBMeasuredPoint& point)
{
    return QStringLiteral("%1 %2 %3 %4 at %5 deg%6")
        .arg(point.GetValue1(), 0, 'g', 7)
        .arg(point.GetValue2(), 0, 'g', 7)
        .arg(point.GetValue3(), 0, 'g', 7)
        .arg(point.GetValue4(), 0, 'g', 7)
        .arg(point.GetAngle(), 0, 'g', 7)
        .arg(point.IsEnabled() ? QString() : QStringLiteral(", disabled"));
}

// A trend point gets its own scope named by the caller, so setups list theirs as indexed "trend
// point" entries and the laser drift as "drift start" / "drift end".
void ListTrendPoint(DeviceListing& out, const QString& name, const CBHTrendPoint& point)
{
    const DeviceListing::Scope scope(out, name);
    out.Line(QStringLiteral("point"), PointText(point));
    out.Time(QStringLiteral("time"), point.GetDateTime());
    out.Flag(QStringLiteral("collected in trend screen"), point.IsCollectedInTrendScreen());
}

// A missing unit is a single "none" line with no scope, so a listing tells an absent unit from one
// whose fields are all zero.
void ListUnit(DeviceListing& out, const char* name, CBHMeasuringUnit* unit)
{
    if (!unit)
    {
        out.Line(QLatin1String(name), QStringLiteral("none"));
        return;
    }
    // From here the unit's fields are written inside a scope named by the caller ("laser",
    // "sensor", "control sensor" or "measuring unit").
    const DeviceListing::Scope scope(out, QLatin1String(name));
    out.Value(QStringLiteral("position"), unit->GetPosition());
    out.Integer(QStringLiteral("laser fixation"), unit->GetLaserFixation());
    out.Flag(QStringLiteral("laser enabled"), unit->IsLaserEnabled());
    out.Integer(QStringLiteral("laser type"), unit->GetLaserType());
    out.Text(QStringLiteral("laser serial number"), unit->GetLaserSerialNumber());
    out.Flag(QStringLiteral("sensor enabled"), unit->IsSensorEnabled());
    out.Integer(QStringLiteral("sensor type"), unit->GetSensorType());
    out.Integer(QStringLiteral("averaging"), unit->GetAveraging());
    out.Text(QStringLiteral("sensor serial number"), unit->GetSensorSerialNumber());
    out.Integer(QStringLiteral("address"), unit->GetAddress());
    out.Integer(QStringLiteral("port"), unit->GetPort());
    out.Integer(QStringLiteral("bluetooth address"), unit->GetBluetoothAddress());
    out.Text(QStringLiteral("bluetooth name"), unit->GetBluetoothDeviceName());
}

void ListSetup(DeviceListing& out, CBHLaserSetup& setup)
{
    const DeviceListing::Scope scope(out, QStringLiteral("laser setup"));
    out.Line(QStringLiteral("id"), Id("setup", setup.GetId()));
    out.Text(QStringLiteral("name"), setup.GetName());
    out.Integer(QStringLiteral("type"), setup.GetType());
    out.Flag(QStringLiteral("selected"), setup.IsSelected());
    out.Time(QStringLiteral("time"), setup.GetDateTime());
    out.Integer(QStringLiteral("direction"), setup.GetDirection());
    out.Value(QStringLiteral("drift error limit"), setup.GetDriftErrorLimit());
    out.Flag(QStringLiteral("control sensor enabled"), setup.IsControlSensorEnabled());
    // Each of the three units may be null; ListUnit writes "none" for it instead of failing.
    ListUnit(out, "laser", setup.GetLaser());
    ListUnit(out, "sensor", setup.GetSensor());
    ListUnit(out, "control sensor", setup.GetControlSensor());
    // Trend points are dereferenced without a check, so every index below GetTrendPointCount must
    // answer an object.
    for (int i = 0; i < setup.GetTrendPointCount(); ++i)
        ListTrendPoint(out, DeviceListing::Indexed("trend point", i), *setup.GetTrendPoint(i));
    // The reference point is listed by its values only, not as a scope, and is "none" when the
    // setup has none.
    const CBHTrendPoint* reference = setup.GetReferenceTrendPoint();
    out.Line(QStringLiteral("reference trend point"),
             reference ? PointText(*reference) : QStringLiteral("none"));
}

// Opens no scope of its own, so the caller's scope holds these lines; the job's line preset is
// wrapped in one by DeviceBoreJobListing.
void ListPreset(DeviceListing& out, const CBHLinePreset& preset)
{
    // Side is the outer loop: the plane id of a side comes before its two presets.
    for (int side = 0; side < 2; ++side)
    {
        out.Line(DeviceListing::Indexed("preset plane", side),
                 Id("plane", preset.GetPlaneId(side)));
        // The label names side first, while GetPreset takes orientation first; the entry "preset"
        // (1, 0) holds GetPreset(0, 1).
        for (int orientation = 0; orientation < 2; ++orientation)
            out.Value(DeviceListing::Indexed("preset", side, orientation),
                      preset.GetPreset(orientation, side));
    }
}

void ListSensorParts(DeviceListing& out, CBHMeasurementXySensor& sensor)
{
    out.Value(QStringLiteral("temperature"), sensor.GetTemperature());
    out.Number(QStringLiteral("basement angle"), sensor.GetBasementAngle());
    // Passed by address, so the measuring unit of a sensor measurement is never listed as "none".
    ListUnit(out, "measuring unit", &sensor.GetMeasuringUnit());
    out.Flag(QStringLiteral("extended"), sensor.IsExtended());
    out.Line(QStringLiteral("extend vector"), PointText(sensor.GetExtendVector()));
    CBHMeasurementLaserDrift& drift = sensor.GetLaserDrift();
    // Drift points are listed only when present, so a measurement without drift adds no "drift"
    // scopes.
    if (drift.HasStartPoint())
        ListTrendPoint(out, QStringLiteral("drift start"), drift.GetStartPoint());
    if (drift.HasEndPoint())
        ListTrendPoint(out, QStringLiteral("drift end"), drift.GetEndPoint());
}

// Fields that depend on the measurement's kind, chosen by qobject_cast on the object's real class.
void ListKindFields(DeviceListing& out, CBHMeasurementXy& m)
{
    // A manual measurement has no sensor parts; it lists its readings and values and stops here.
    if (auto* manual = qobject_cast<CBHMeasurementXyManual*>(&m))
    {
        out.Integer(QStringLiteral("input mode"), manual->GetInputMode());
        for (int i = 0; i < 4; ++i)
            out.Value(DeviceListing::Indexed("radial reading", i), manual->GetRadialReading(i));
        for (int i = 0; i < 2; ++i)
            out.Value(DeviceListing::Indexed("value", i), manual->GetValue(i));
        return;
    }
    // Dereferenced without a check: the code relies on every measurement that is not manual being
    // a CBHMeasurementXySensor.
    auto& sensor = *qobject_cast<CBHMeasurementXySensor*>(&m);
    // Every sensor kind lists the shared sensor parts first; kinds not matched below list only
    // those.
    ListSensorParts(out, sensor);
    if (auto* oval = qobject_cast<CBHMeasurementXyOval*>(&m))
    {
        out.Integer(QStringLiteral("algorithm"), oval->GetAlgorithm());
        // Points come from GetPoint up to GetPointCount(true), the only count this listing asks
        // for.
        for (int i = 0; i < oval->GetPointCount(true); ++i)
            out.Line(DeviceListing::Indexed("point", i), PointText(*oval->GetPoint(i)));
    }
    else if (auto* move = qobject_cast<CBHMeasurementXyMove*>(&m))
    {
        out.Integer(QStringLiteral("move mode"), move->GetMoveMode());
        out.Integer(QStringLiteral("direction"), move->GetDirection());
        out.Number(QStringLiteral("sensor distance"), move->GetSensorDistance());
        out.Number(QStringLiteral("move x"), move->GetMoveValues().GetX());
        out.Number(QStringLiteral("move y"), move->GetMoveValues().GetY());
        for (int i = 0; i < 2; ++i)
            out.Line(DeviceListing::Indexed("reading", i), PointText(move->GetReading(i)));
    }
    else if (auto* absolute = qobject_cast<CBHMeasurementXyAbsolute*>(&m))
        out.Line(QStringLiteral("point"), PointText(absolute->GetPoint()));
    else if (auto* two = qobject_cast<CBHMeasurementXyTwoPoints*>(&m))
    {
        // A two-points measurement always lists exactly two points, whatever it holds.
        for (int i = 0; i < 2; ++i)
            out.Line(DeviceListing::Indexed("point", i), PointText(two->GetPoint(i)));
    }
    else if (auto* turbine = qobject_cast<CBHMeasurementXyOrthodoxTurbine*>(&m))
    {
        // An orthodox turbine measurement always lists four points.
        for (int i = 0; i < 4; ++i)
            out.Line(DeviceListing::Indexed("point", i), PointText(turbine->GetPoint(i)));
    }
}

void ListMeasurement(DeviceListing& out, CBHMeasurementXy& m, int index)
{
    // Measurements are indexed by their position in the plane, so their order in the plane shows
    // in the listing.
    const DeviceListing::Scope scope(out, DeviceListing::Indexed("measurement", index));
    out.Integer(QStringLiteral("kind"), m.GetKind());
    out.Integer(QStringLiteral("mode"), m.GetMeasurementMode());
    out.Flag(QStringLiteral("selected"), m.IsSelected());
    out.Time(QStringLiteral("time"), m.GetDateTime());
    // The laser setup is referred to by id only; its fields are listed once under the job's
    // setups.
    out.Line(QStringLiteral("laser setup"), Id("setup", m.GetLaserSetupId()));
    out.Number(QStringLiteral("result x"), m.GetResult().GetX());
    out.Number(QStringLiteral("result y"), m.GetResult().GetY());
    // Kind fields come last, inside the same measurement scope.
    ListKindFields(out, m);
}

void ListPlane(DeviceListing& out, CBHMeasurementPlane& plane)
{
    const DeviceListing::Scope scope(out, QStringLiteral("plane"));
    out.Line(QStringLiteral("id"), Id("plane", plane.GetId()));
    out.Integer(QStringLiteral("type"), plane.GetType());
    out.Number(QStringLiteral("position"), plane.GetPosition());
    out.Value(QStringLiteral("inner distance"), plane.GetInnerDistance());
    out.Value(QStringLiteral("diameter"), plane.GetDiameter());
    out.Integer(QStringLiteral("correction method"), plane.GetCorrectionMethod());
    out.Flag(QStringLiteral("included"), plane.IsIncluded());
    out.Flag(QStringLiteral("measurable"), plane.IsMeasurable());
    // Support points are listed by angle value alone, indexed by position.
    for (int i = 0; i < plane.GetSupportPointCount(); ++i)
        out.Number(DeviceListing::Indexed("support point", i),
                   plane.GetSupportPoint(i)->GetAngleValue());
    // Each measurement pointer is dereferenced, so GetMeasurementAt must answer an object for
    // every index below the count.
    for (int i = 0; i < plane.GetMeasurementCount(); ++i)
        ListMeasurement(out, *plane.GetMeasurementAt(i), i);
}

void ListElement(DeviceListing& out, CBHElement& element)
{
    const DeviceListing::Scope scope(out, QStringLiteral("element"));
    out.Line(QStringLiteral("id"), Id("element", element.GetId()));
    out.Text(QStringLiteral("name"), element.GetName());
    out.Flag(QStringLiteral("auto name"), element.IsAutoName());
    out.Integer(QStringLiteral("type"), element.GetType());
    out.Value(QStringLiteral("position"), element.GetPosition());
    out.Value(QStringLiteral("angle"), element.GetAngle());
    out.Flag(QStringLiteral("circular shape"), element.IsCircularShape());
    out.Flag(QStringLiteral("position linking"), element.IsPositionLinking());
    out.Flag(QStringLiteral("preset enabled"), element.IsPresetEnabled());
    // The preset lines land directly inside the element scope, since ListPreset opens none.
    ListPreset(out, element.GetLinePreset());
    // Planes are listed whole inside their element, in the order GetPlanes gives.
    for (CBHMeasurementPlane* plane : element.GetPlanes())
        ListPlane(out, *plane);
}

// The same layout serves upper, lower and job groups; only the scope name tells them apart.
void ListGroup(DeviceListing& out, const char* name, CBHGroup& group)
{
    const DeviceListing::Scope scope(out, QLatin1String(name));
    out.Line(QStringLiteral("id"), Id("group", group.GetId()));
    // The parent goes through Id like every other reference, so renumbering covers it too.
    out.Line(QStringLiteral("parent"), Id("group", group.GetParentId()));
    out.Text(QStringLiteral("name"), group.GetName());
    out.Flag(QStringLiteral("auto name"), group.IsAutoName());
    out.Integer(QStringLiteral("type"), group.GetType());
    out.Number(QStringLiteral("position"), group.GetPosition());
    out.Text(QStringLiteral("prefix"), group.GetPrefix());
    out.Value(QStringLiteral("angle"), group.GetAngle());
    out.Flag(QStringLiteral("preset enabled"), group.IsPresetEnabled());
    ListPreset(out, group.GetLinePreset());
}

// Written at the top level, with no scope, so these are the listing's first lines.
void ListBase(DeviceListing& out, CBHOverhaul& job)
{
    out.Text(QStringLiteral("id"), job.GetId());
    out.Text(QStringLiteral("creator"), job.GetCreatorName());
    out.Text(QStringLiteral("modifier"), job.GetModifierName());
    out.Text(QStringLiteral("creating device"), job.GetCreatingDeviceId());
    out.Text(QStringLiteral("modifying device"), job.GetModifyingDeviceId());
    out.Time(QStringLiteral("created"), job.GetCreationDate());
    out.Time(QStringLiteral("modified"), job.GetModificationDate());
}

void ListProperties(DeviceListing& out, CBHOverhaulProperties& p)
{
    const DeviceListing::Scope scope(out, QStringLiteral("properties"));
    out.Text(QStringLiteral("name"), p.GetName());
    out.Text(QStringLiteral("serial number"), p.GetSerialNumber());
    out.Integer(QStringLiteral("order"), p.GetOrder());
    out.Value(QStringLiteral("angle"), p.GetAngle());
    out.Integer(QStringLiteral("visible distances"), p.GetVisibleDistances());
    out.Integer(QStringLiteral("view type"), p.GetViewType());
    out.Flag(QStringLiteral("option a"), p.GetOptionA());
    out.Flag(QStringLiteral("option b"), p.GetOptionB());
    out.Integer(QStringLiteral("coordinate system"), p.GetCoordinateSystem());
    out.Integer(QStringLiteral("scaling"), p.GetScaling());
    out.Value(QStringLiteral("first scale"), p.GetFirstScale());
    out.Value(QStringLiteral("second scale"), p.GetSecondScale());
    out.Integer(QStringLiteral("labels mode"), p.GetLabelsVH());
    // Only the axis labels for mode 3 are listed, whatever labels mode the job has.
    out.Text(QStringLiteral("first user axis label"), p.GetFirstAxisLabelByMode(3));
    out.Text(QStringLiteral("second user axis label"), p.GetSecondAxisLabelByMode(3));
    out.Integer(QStringLiteral("option bits"), p.GetOptionBits());
    out.Integer(QStringLiteral("cycle flags"), p.GetCycleFlags());
    out.Integer(QStringLiteral("option c"), p.GetOptionC());
    out.Integer(QStringLiteral("option d"), p.GetOptionD());
    out.Flag(QStringLiteral("low resolution"), p.IsLowResolution());
    out.Integer(QStringLiteral("first averaging"), p.GetFirstAveraging());
    out.Integer(QStringLiteral("second averaging"), p.GetSecondAveraging());
    out.Integer(QStringLiteral("option e"), p.GetOptionE());
    out.Integer(QStringLiteral("option f"), p.GetOptionF());
    out.Flag(QStringLiteral("option g"), p.GetOptionG());
    out.Flag(QStringLiteral("option h"), p.GetOptionH());
    out.Integer(QStringLiteral("version"), p.GetVersion());
}

void ListResultType(DeviceListing& out, const CBHResultType& r)
{
    const DeviceListing::Scope scope(out, QStringLiteral("result type"));
    out.Integer(QStringLiteral("type"), r.GetType());
    out.Integer(QStringLiteral("optimizing"), r.GetOptimizing());
    out.Integer(QStringLiteral("line preset"), r.GetLinePreset());
    out.Integer(QStringLiteral("view type"), r.GetViewType());
    out.Integer(QStringLiteral("reference line"), r.GetReferenceLine());
}

void ListSplice(DeviceListing& out, CBHSplice& splice)
{
    {
        const DeviceListing::Scope scope(out, QStringLiteral("splice work"));
        CBHSpliceManual& manual = splice.GetManual();
        out.Integer(QStringLiteral("manual state"), manual.GetState());
        // A plane not set is "none"; a set one is named by id only, like every plane reference.
        out.Line(QStringLiteral("manual first plane"),
                 manual.IsFirstPlaneSet() ? Id("plane", manual.GetFirstPlane().GetId())
                                          : QStringLiteral("none"));
        out.Line(QStringLiteral("manual second plane"),
                 manual.IsSecondPlaneSet() ? Id("plane", manual.GetSecondPlane().GetId())
                                           : QStringLiteral("none"));
        out.Integer(QStringLiteral("auto state"), splice.GetAuto().GetState());
    }
    const CBHSpliceTable& table = splice.GetSpliceTable();
    // Items are read through GetItems().at(i), which requires GetItems to hold at least
    // GetItemCount entries.
    for (int i = 0; i < table.GetItemCount(); ++i)
    {
        CBHSpliceTableItem& item = *table.GetItems().at(i);
        const DeviceListing::Scope scope(out, DeviceListing::Indexed("splice item", i));
        out.Line(QStringLiteral("reference setup"), Id("setup", item.GetReferenceSetupId()));
        out.Line(QStringLiteral("laser setup"), Id("setup", item.GetLaserSetupId()));
        out.Integer(QStringLiteral("method"), item.GetMethod());
        // Slope and offset of the transformation for each of the two axes, indexed by axis.
        for (int axis = 0; axis < 2; ++axis)
        {
            const CBHLineTransformation& t = item.GetTransformation(axis);
            out.Number(DeviceListing::Indexed("slope", axis), t.GetSlope());
            out.Number(DeviceListing::Indexed("offset", axis), t.GetOffset());
        }
        for (int p = 0; p < item.GetPlaneCount(); ++p)
            out.Line(DeviceListing::Indexed("plane", p), Id("plane", item.GetPlaneId(p)));
    }
}
} // namespace

// The order of the calls below is the order of the listing, so any change to it changes every
// expected text that tests compare against.
QString DeviceBoreJobListing(CBHOverhaul& job)
{
    DeviceListing out;
    ListBase(out, job);
    ListProperties(out, job.GetProperties());
    ListResultType(out, job.GetResultType());
    CBHOverhaulStructure& structure = job.GetStructure();
    // The naming schema is one top-level line, written before the setups.
    out.Integer(QStringLiteral("naming schema"), structure.GetNameGenerator().GetNamingSchema());
    for (int i = 0; i < job.GetLaserSetupCount(); ++i)
        ListSetup(out, *job.GetLaserSetup(i));
    // Elements come from the structure, each with its planes and their measurements nested inside.
    for (int i = 0; i < structure.GetElementCount(); ++i)
        ListElement(out, *structure.GetElement(i));
    for (int i = 0; i < structure.GetUpperGroupCount(); ++i)
        ListGroup(out, "upper group", *structure.GetUpperGroup(i));
    for (int i = 0; i < structure.GetLowerGroupCount(); ++i)
        ListGroup(out, "lower group", *structure.GetLowerGroup(i));
    // The job's own group follows the upper and lower groups under the name "job group".
    ListGroup(out, "job group", job.GetOverhaulGroup());
    {
        // ListPreset opens no scope, so this one keeps the job's preset lines apart from the group
        // just listed.
        const DeviceListing::Scope scope(out, QStringLiteral("line preset"));
        ListPreset(out, job.GetLinePreset());
    }
    ListSplice(out, job.GetSplice());
    return out.GetText();
}
