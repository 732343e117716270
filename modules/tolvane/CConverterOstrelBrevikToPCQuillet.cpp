/*
 * Builds a host train from an instrument overhaul job. Convert empties the train, adds one Hollin
 * train element and fills it in a fixed order: settings, laser setups, bores with their planes and
 * measurements, groups with the preset line, then the splice table. Later steps find earlier
 * results by id through FindLaserSetup and FindPlane, so the order of these steps must be kept.
 * Each host object is created free and handed to its parent through Adopt. A refused object is
 * released there, so nothing is left without an owner.
 */
#include "CConverterOstrelBrevikToPCQuillet.h"

#include "CAxoBearingPoint.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoLaserInfo.h"
#include "CAxoMeasurementJob.h"
#include "CAxoMeasuringUnit.h"
#include "CAxoSensorBaseMeasurement.h"
#include "CAxoSensorInfo.h"
#include "CAxoTrain.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasuringUnit.h"
#include "CBHNameGenerator.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHResultType.h"
#include "CBHSplice.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "CBHSupportPoint.h"
#include "CBHTrendPoint.h"

#include <string>

namespace
{
using Engine = CConverterOstrelBrevikToPCQuillet;

// An element type that takes no presets on the host.
constexpr int noPresetElementType = 5;
// The host's gauge orientation of every bore from the instrument.
constexpr int gaugeOrientation = 2;
// Splice items carry one slope and offset pair per axis; ConvertSplice reads and writes axes 0 and
// 1.
constexpr int splicePlaneAxes = 2;

// Adds a free object to its host parent; one the parent refuses is released.
template <class T, class Parent>
bool Adopt(T* object, Parent&& add)
{
    // The add callback returns the parent's CAxoError; only ErrorOK moves ownership to the parent.
    // Callers that ignore the false answer drop that one object and carry on. Trend points, units
    // and bearing points are handled that way.
    if (add(object) == CAxoError::ErrorOK)
        return true;
    object->ReleaseInstance();
    return false;
}

// Reads the current host name into a wide string and passes it to AssignWString with the new name.
// The result is written back to the name-value object.
void SetName(CAxoNameValue& target, const QString& name)
{
    std::wstring text = target.GetName();
    CBaseConverter::AssignWString(text, name);
    target.SetName(text);
}
} // namespace

bool CConverterOstrelBrevikToPCQuillet::Convert(CBHOverhaul* source, CAxoTrain* target,
                                                CAxoMeasurementJob* job)
{
    // Both pointers are needed; error 1 is recorded and nothing in the train or job is touched.
    if (!source || !target)
    {
        AddError(1);
        return false;
    }
    // The job is optional; a null job skips only the job fields.
    if (job)
        ConvertJob(*source, *job);
    // Existing elements are removed before the new one is built. If a later step fails, the train
    // keeps only the part-built element, or nothing at all if adoption fails.
    target->RemoveAllTrainElements();
    CAxoHollinTrainElement* te = CAxoHollinTrainElement::CreateInstance();
    // A refused train element is released and the train stays empty.
    if (!Adopt(te, [&](CAxoHollinTrainElement* e) { return target->AddTrainElement(e, 1); }))
        return false;
    // Settings cannot fail, so they run before the chain of steps that can.
    ConvertSettings(*source, *target, *te);
    // The && chain stops at the first false step. Setups must exist before bores, because
    // measurements look them up. Bores and their planes must exist before groups and splice items,
    // because both look up planes.
    return ConvertLaserSetups(*source, *te) && ConvertBores(*source, *te) &&
           ConvertGroups(*source, *te) && ConvertSplice(*source, *te);
}

void CConverterOstrelBrevikToPCQuillet::ConvertJob(CBHOverhaul& source, CAxoMeasurementJob& job)
{
    // Each id and name is converted with ToWString. Both dates go through ToPCTime, so
    // milliseconds are dropped and a null date becomes NULL_TIME.
    job.SetID(ToWString(source.GetId()));
    job.SetCreatorName(ToWString(source.GetCreatorName()));
    job.SetModifierName(ToWString(source.GetModifierName()));
    job.SetCreatingDeviceID(ToWString(source.GetCreatingDeviceId()));
    job.SetModifingDeviceID(ToWString(source.GetModifyingDeviceId()));
    job.SetCreationDate(ToPCTime(source.GetCreationDate()));
    job.SetModifiedDate(ToPCTime(source.GetModificationDate()));
}

void CConverterOstrelBrevikToPCQuillet::ConvertSettings(CBHOverhaul& source, CAxoTrain& train,
                                                        CAxoHollinTrainElement& te)
{
    const CBHResultType& result = source.GetResultType();
    // Both the reference line and the optimizing flag must be 0 or 1, or the host gets 0.
    te.SetReferenceType(MapReferenceType(result.GetReferenceLine(), result.GetOptimizing()));
    te.SetViewType(MapResultViewType(result.GetViewType()));

    const CBHOverhaulProperties& properties = source.GetProperties();
    // Most device options are copied as they stand. The two scales pass through ToPCFloat, and the
    // averagings become host indices below.
    CAxoHollinDeviceCompatibility& device = te.GetDevCompatibility();
    device.SetVisibleDistances(properties.GetVisibleDistances());
    device.SetViewType(properties.GetViewType());
    device.SetOptionA(properties.GetOptionA());
    te.SetCoordinateSystem(MapCoordinateSystem(properties.GetCoordinateSystem()));
    device.SetOptionB(properties.GetOptionB());
    device.SetScaling(properties.GetScaling());
    device.SetFirstScale(ToPCFloat(properties.GetFirstScale().GetValue()));
    device.SetSecondScale(ToPCFloat(properties.GetSecondScale().GetValue()));
    te.SetAxisNameMode(MapAxisNameMode(properties.GetLabelsVH()));
    te.SetUserAxisLabel(0, ToWString(properties.GetFirstAxisLabel()));
    te.SetUserAxisLabel(1, ToWString(properties.GetSecondAxisLabel()));
    device.SetOptionI(properties.GetOptionBits());
    device.SetOptionJ(properties.GetCycleFlags());
    device.SetOptionD(properties.GetOptionD());
    device.SetOptionC(properties.GetOptionC());
    // The host keeps averaging as an index, so the instrument value is turned into one by
    // GetIndexFromAveriging.
    device.SetFirstAveraging(
        CAxoSensorBaseMeasurement::GetIndexFromAveriging(properties.GetFirstAveraging()));
    device.SetSecondAveraging(
        CAxoSensorBaseMeasurement::GetIndexFromAveriging(properties.GetSecondAveraging()));
    device.SetOptionE(properties.GetOptionE());
    device.SetOptionF(properties.GetOptionF());
    device.SetOptionG(properties.GetOptionG());
    device.SetOptionH(properties.GetOptionH());
    device.SetLowResolution(properties.IsLowResolution());
    device.SetVersion(properties.GetVersion());
    // The naming schema comes from the structure's name generator, not from the properties. Values
    // outside 0 to 6 become 0.
    te.SetNamingSchema(
        MapNamingSchema(source.GetStructure().GetNameGenerator().GetNamingSchema()));
    SetName(te.GetName(), properties.GetName());
    SetName(te.GetSerialNumber(), properties.GetSerialNumber());
    // The result type belongs to the train, not the element. Values outside 0 to 2 become 2, not
    // 0.
    train.SetResultType(MapResultType(result.GetType()));
}

bool CConverterOstrelBrevikToPCQuillet::ConvertLaserSetups(CBHOverhaul& source,
                                                           CAxoHollinTrainElement& te)
{
    // Clearing first keeps a repeated conversion from doubling the setups.
    te.RemoveAllLaserSetups();
    // The first refused setup ends the loop with false; setups already added stay in te.
    for (int i = 0; i < source.GetLaserSetupCount(); ++i)
    {
        CAxoHollinLaserSetup* setup = CreateLaserSetup(*source.GetLaserSetup(i));
        if (!Adopt(setup, [&](CAxoHollinLaserSetup* s) { return te.AddLaserSetup(s); }))
            return false;
    }
    return true;
}

// Returns a free setup that the caller must adopt. A refused trend point or unit is released
// inside, and the setup is still returned without it.
CAxoHollinLaserSetup* CConverterOstrelBrevikToPCQuillet::CreateLaserSetup(CBHLaserSetup& source)
{
    CAxoHollinLaserSetup* setup = CAxoHollinLaserSetup::CreateInstance();
    setup->SetID(source.GetId());
    setup->SetType(MapLaserSetupType(source.GetType()));
    setup->Select(source.IsSelected());
    SetName(setup->GetName(), source.GetName());
    // An empty instrument name marks the setup as auto-named, with its host name set from that
    // empty name.
    setup->SetAutoName(source.GetName().isEmpty());
    setup->SetTime(ToPCTime(source.GetDateTime()));
    // Trend points are converted in source order; a refused one is dropped.
    setup->RemoveAllTrendPoints();
    for (int i = 0; i < source.GetTrendPointCount(); ++i)
    {
        Adopt(CreateTrendPoint(*source.GetTrendPoint(i)),
              [&](CAxoHollinTrendPoint* p) { return setup->AddTrendPoint(p); });
    }
    // Laser, sensor and control sensor are each optional, and a missing one leaves that slot
    // unset. The enabled flag below is copied whether or not a control sensor exists.
    if (CBHMeasuringUnit* laser = source.GetLaser())
        Adopt(CreateUnit(laser), [&](CAxoMeasuringUnit* u) { return setup->SetLaser(u); });
    if (CBHMeasuringUnit* sensor = source.GetSensor())
        Adopt(CreateUnit(sensor), [&](CAxoMeasuringUnit* u) { return setup->SetSensor(u); });
    if (CBHMeasuringUnit* control = source.GetControlSensor())
    {
        Adopt(CreateUnit(control),
              [&](CAxoMeasuringUnit* u) { return setup->SetControlSensor(u); });
    }
    setup->SetControlSensorEnabled(source.IsControlSensorEnabled());
    setup->SetDirection(MapLaserSetupDirection(source.GetDirection()));
    // The drift error limit passes through ToPCFloat, so -999.666 arrives as the host's undefined
    // value.
    setup->SetDriftErrorLimit(ToPCFloat(source.GetDriftErrorLimit().GetValue()), true);
    return setup;
}

// Source is dereferenced at once; every caller passes a unit it has just checked for null.
CAxoMeasuringUnit* CConverterOstrelBrevikToPCQuillet::CreateUnit(CBHMeasuringUnit* source)
{
    CAxoMeasuringUnit* unit = CAxoMeasuringUnit::CreateInstance();
    unit->SetPosition(ToPCFloat(source->GetPosition().GetValue()), true);
    // Laser and sensor info are each created only when enabled; a unit with neither has only
    // position, serial number and addresses.
    if (source->IsLaserEnabled())
    {
        CAxoLaserInfo* laser = CAxoLaserInfo::CreateInstance();
        laser->SetType(MapLaserType(source->GetLaserType()));
        Adopt(laser, [&](CAxoLaserInfo* l) { return unit->SetLaserInfo(l); });
    }
    if (source->IsSensorEnabled())
    {
        CAxoSensorInfo* sensor = CAxoSensorInfo::CreateInstance();
        sensor->SetType(MapSensorType(source->GetSensorType()));
        sensor->SetAveraging(source->GetAveraging());
        Adopt(sensor, [&](CAxoSensorInfo* s) { return unit->SetSensorInfo(s); });
    }
    // The sensor serial wins when the sensor is enabled and has one. Otherwise the laser serial is
    // used if the laser is enabled. For example, an enabled sensor with an empty serial and an
    // enabled laser gives the laser's serial, and with both disabled the serial is empty.
    QString serialNumber;
    if (source->IsSensorEnabled() && !source->GetSensorSerialNumber().isEmpty())
        serialNumber = source->GetSensorSerialNumber();
    else if (source->IsLaserEnabled())
        serialNumber = source->GetLaserSerialNumber();
    unit->SetSerialNumber(ToWString(serialNumber));
    unit->SetAddress(source->GetAddress());
    unit->SetPort(source->GetPort());
    // The whole 48-bit address: the host keeps it in 64 bits.
    unit->SetBluetoothAddress(source->GetBluetoothAddress());
    unit->SetBluetoothDeviceName(ToWString(source->GetBluetoothDeviceName()));
    return unit;
}

bool CConverterOstrelBrevikToPCQuillet::ConvertBores(CBHOverhaul& source,
                                                     CAxoHollinTrainElement& te)
{
    // Clearing first keeps a repeated conversion from doubling the bores.
    te.RemoveAllBores();
    CBHOverhaulStructure& structure = source.GetStructure();
    // Each structure element becomes one bore, in element order.
    for (int i = 0; i < structure.GetElementCount(); ++i)
    {
        CBHElement& element = *structure.GetElement(i);
        CAxoHollinBore* bore = CAxoHollinBore::CreateInstance();
        SetName(bore->GetName(), element.GetName());
        bore->SetAutoName(element.IsAutoName());
        bore->SetType(MapBoreType(element.GetType()));
        bore->SetAngle(ToPCFloat(element.GetAngle().GetValue()), true);
        bore->SetPosition(ToPCFloat(element.GetPosition().GetValue()), true);
        // Every bore gets the same fixed gauge orientation, whatever the element says.
        bore->SetGaugeOrientation(gaugeOrientation);
        // An element of type 5 never takes presets, even with its preset flag on. For example,
        // type 5 with the flag on gives false, and type 0 with the flag on gives true.
        bore->SetPresetEnabled(element.IsPresetEnabled() &&
                               element.GetType() != noPresetElementType);
        // Any non-circular element becomes a half shape.
        bore->SetShape(element.IsCircularShape() ? CAxoHollinBore::ShapeCircular
                                                 : CAxoHollinBore::ShapeHalf);
        // The bore joins te before its planes and presets are converted. Its presets come last,
        // after this bore's planes are in place. Any failure stops all later bores.
        if (!Adopt(bore, [&](CAxoHollinBore* b) { return te.AddBore(b); }) ||
            !ConvertPlanes(element, *bore, te) ||
            !ConvertPresets(element.GetLinePreset(), *bore, te))
            return false;
    }
    return true;
}

// The element's type is passed with each plane's own type, so a plane of an element of type 5
// becomes host type 3.
bool CConverterOstrelBrevikToPCQuillet::ConvertPlanes(CBHElement& element, CAxoHollinBore& bore,
                                                      CAxoHollinTrainElement& te)
{
    for (CBHMeasurementPlane* source : element.GetPlanes())
    {
        CAxoHollinPlane* plane = CAxoHollinPlane::CreateInstance();
        plane->SetID(source->GetId());
        plane->SetType(MapPlaneType(element.GetType(), source->GetType()));
        plane->SetPosition(ToPCFloat(source->GetPosition()), true);
        plane->SetDiameter(ToPCFloat(source->GetDiameter().GetValue()), true);
        plane->SetCorrectionMethod(MapCorrectionMethod(source->GetCorrectionMethod()));
        plane->SetIncluded(source->IsIncluded());
        plane->RemoveAllBearingPoints();
        // Each support point becomes a bearing point holding only its angle; a refused one is
        // dropped.
        for (int i = 0; i < source->GetSupportPointCount(); ++i)
        {
            CAxoBearingPoint* point = CAxoBearingPoint::CreateInstance();
            point->GetValue().SetValue(ToPCFloat(source->GetSupportPoint(i)->GetAngle().GetValue()),
                                       true);
            Adopt(point, [&](CAxoBearingPoint* p) { return plane->AddBearingPoint(p); });
        }
        // The plane is adopted before its measurements, and a failure in either ends the bore
        // conversion.
        if (!Adopt(plane, [&](CAxoHollinPlane* p) { return bore.AddPlane(p); }) ||
            !ConvertMeasurements(*source, *plane, te))
            return false;
    }
    return true;
}

// Upper groups come first, then lower groups, then the preset line. The first group that fails
// stops the rest.
bool CConverterOstrelBrevikToPCQuillet::ConvertGroups(CBHOverhaul& source,
                                                      CAxoHollinTrainElement& te)
{
    te.RemoveAllGroups();
    CBHOverhaulStructure& structure = source.GetStructure();
    for (int i = 0; i < structure.GetUpperGroupCount(); ++i)
    {
        if (!ConvertGroup(source, *structure.GetUpperGroup(i), te))
            return false;
    }
    for (int i = 0; i < structure.GetLowerGroupCount(); ++i)
    {
        if (!ConvertGroup(source, *structure.GetLowerGroup(i), te))
            return false;
    }
    CAxoHollinGroup& line = *te.GetPresetLine();
    // The preset line is passed -1 as its group id. A group of upper or lower type takes only
    // planes whose matching group id is -1. A group of any other type takes every plane te can
    // find.
    AddGroupPlanes(source, -1, line, te);
    return ConvertPresets(source.GetLinePreset(), line, te);
}

bool CConverterOstrelBrevikToPCQuillet::ConvertGroup(CBHOverhaul& source, CBHGroup& group,
                                                     CAxoHollinTrainElement& te)
{
    // Unlike bores, the group joins te before its fields are set, so a refusal returns false with
    // nothing filled in.
    CAxoHollinGroup* target = CAxoHollinGroup::CreateInstance();
    if (!Adopt(target, [&](CAxoHollinGroup* g) { return te.AddGroup(g); }))
        return false;
    target->SetID(group.GetId());
    SetName(target->GetName(), group.GetName());
    target->SetAutoName(group.IsAutoName());
    target->SetType(MapGroupType(group.GetType()));
    target->SetPresetEnabled(group.IsPresetEnabled());
    // A prefix that is only the name's first character stays automatic.
    const QString prefix = group.GetPrefix();
    // Example: the name "Alpha" with the prefix "A" sets nothing, while the prefix "Al" is stored.
    // An empty name with an empty prefix also sets nothing.
    if (prefix != group.GetName().left(1))
        target->SetPrefix(ToWString(prefix));
    target->SetAngle(ToPCFloat(group.GetAngle().GetValue()), true);
    target->SetPosition(ToPCFloat(group.GetPosition()), true);
    // Planes are matched on the instrument group id, which was copied to the host group above.
    AddGroupPlanes(source, group.GetId(), *target, te);
    return ConvertPresets(group.GetLinePreset(), *target, te);
}

// Scans the structure's plane list rather than te. Membership follows the host group type after
// mapping. A plane not found in te is skipped, so only planes already converted with their bores
// can join.
void CConverterOstrelBrevikToPCQuillet::AddGroupPlanes(CBHOverhaul& source, int groupId,
                                                       CAxoHollinGroup& group,
                                                       const CAxoHollinTrainElement& te)
{
    const CBHOverhaulStructure& structure = source.GetStructure();
    for (int i = 0; i < structure.GetPlaneCount(); ++i)
    {
        const CBHMeasurementPlane* candidate = structure.GetPlane(i);
        bool member = true;
        if (group.GetType() == CAxoHollinGroup::GroupTypeUpper)
            member = candidate->GetUpperGroupId() == groupId;
        else if (group.GetType() == CAxoHollinGroup::GroupTypeLower)
            member = candidate->GetLowerGroupId() == groupId;
        if (CAxoHollinPlane* plane = te.FindPlane(candidate->GetId()); plane && member)
            group.AddPlane(plane);
    }
}

bool CConverterOstrelBrevikToPCQuillet::ConvertSplice(CBHOverhaul& source,
                                                      CAxoHollinTrainElement& te)
{
    // SetType(0) is applied to the table before any items are added.
    CAxoHollinSpliceTable& table = te.GetSpliceTable();
    table.SetType(0);
    for (CBHSpliceTableItem* splice : source.GetSplice().GetSpliceTable().GetItems())
    {
        CAxoHollinSpliceTableItem* item = CAxoHollinSpliceTableItem::CreateInstance();
        item->SetReferenceSetup(te.FindLaserSetup(splice->GetReferenceSetupId()));
        item->SetLaserSetup(te.FindLaserSetup(splice->GetLaserSetupId()));
        item->SetMethod(MapSpliceMethod(splice->GetMethod()));
        // Slope and offset are copied per axis through ToPCFloat.
        for (int axis = 0; axis < splicePlaneAxes; ++axis)
        {
            item->SetSlope(axis, ToPCFloat(splice->GetTransformation(axis).GetSlope()));
            item->SetOffset(axis, ToPCFloat(splice->GetTransformation(axis).GetOffset()));
        }
        // Plane ids that te cannot find are skipped, so an item may end with fewer planes than the
        // source.
        for (int i = 0; i < splice->GetPlaneCount(); ++i)
        {
            if (CAxoHollinPlane* plane = te.FindPlane(splice->GetPlaneId(i)))
                item->AddPlane(plane);
        }
        // A refused item is released and the remaining items are not converted.
        if (!Adopt(item, [&](CAxoHollinSpliceTableItem* s) { return table.Add(s); }))
            return false;
    }
    return true;
}

// Handles sides 0 and 1. A plane id of -1 means no plane on that side. Otherwise the plane is
// looked up in te, and the target's own reference plane for that side is the fallback. Each side
// then takes two presets, one per orientation. The first preset SetPreset refuses ends with false.
bool CConverterOstrelBrevikToPCQuillet::ConvertPresets(const CBHLinePreset& source,
                                                       CAxoHollinPresetElement& target,
                                                       const CAxoHollinTrainElement& te)
{
    for (int side = 0; side < 2; ++side)
    {
        const int planeId = source.GetPlaneId(side);
        if (planeId == -1)
            continue;
        CAxoHollinPlane* plane = te.FindPlane(planeId);
        if (!plane)
            plane = target.GetReferencePlane(side);
        // A side whose plane is gone has nothing to carry.
        if (!plane)
            continue;
        for (int orientation = 0; orientation < 2; ++orientation)
        {
            if (!target.SetPreset(plane, orientation,
                                  ToPCFloat(source.GetPreset(orientation, side).GetValue())))
                return false;
        }
    }
    return true;
}
