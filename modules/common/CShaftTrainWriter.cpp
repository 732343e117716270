/*
 * Converts a host shaft train into an instrument train. Write sets the orientation and a fixed
 * measuring unit, adds the host history entries as labels, then appends one machine per host shaft
 * element. Each machine is filled by WriteMachine, which goes on to the fixations (flange or
 * bearing details), the thermal growth on the outer fixations and the first soft foot record,
 * while CShaftCouplingWriter fills the coupling that AddMachineAt placed before the machine. Every
 * numeric value passes through m_values for its limit, and the picture map reports its warnings to
 * m_findings. Entries the train refused under their own id come back last, under new ids.
 */
#include "CShaftTrainWriter.h"

#include "CAxoBearing.h"
#include "CAxoFlange.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoTrainLimits.h"
#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBFlange.h"
#include "CBHistoryLabelItem.h"
#include "CBMachine.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBTrain.h"
#include "CConverterPCToTolvaneShaft.h"
#include "CDeviceValues.h"
#include "CQVQuorvaneSensor.h"
#include "CShaftCouplingWriter.h"
#include "CShaftKinds.h"
#include "Undefined.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
using Engine = CConverterPCToTolvaneShaft;

// Number of orientation indices, 0 and 1, for which WriteFlangeGeometry writes a flange size and a
// bolt distance.
constexpr int ORIENTATIONS = 2;

// The label of a host history entry, under the link id given.
CBHistoryLabelItem LabelOf(const CAxoHistoryEntry& entry, int linkId)
{
    // The host time counts seconds since the epoch and is read as UTC, so the label time does not
    // depend on the local zone.
    return CBHistoryLabelItem(CBaseConverter::ToQString(entry.GetName()),
                              QDateTime::fromSecsSinceEpoch(entry.GetTime(), Qt::UTC), linkId);
}

// The count a limit's maximum allows.
int CountLimit(const CAxoTrainLimits& limits, int limitId)
{
    // Serves as the upper bound in std::min against a host count, so fixations or bolts past this
    // maximum are never written.
    return static_cast<int>(limits.GetMax(limitId));
}
} // namespace

// Only references are kept, so values, couplings and findings must outlive the writer.
CShaftTrainWriter::CShaftTrainWriter(const CDeviceValues& values, CShaftCouplingWriter& couplings,
                                     CBaseConverter& findings)
    : m_values(values), m_couplings(couplings), m_findings(findings)
{
}

CShaftTrainWriter::~CShaftTrainWriter() = default;

const CDeviceValues& CShaftTrainWriter::Values() const
{
    return m_values;
}

// By default every host element is taken; a derived engine can override this to take fewer, always
// counted from the first.
int CShaftTrainWriter::CountElements(const CAxoTrain& source) const
{
    return source.GetCount();
}

void CShaftTrainWriter::Write(const CAxoTrain& source, CBTrain& target)
{
    // The host orientation code is translated by the engine's map, not copied.
    target.SetOrientation(Engine::MapOrientation(source.GetOrientation()));
    CBMeasuringUnit& unit = target.GetMeasuringUnit();
    // Sensor type 1 is used both for the unit itself and to look up that type's default address,
    // so the two always match.
    constexpr int sensorType = 1;
    unit.SetSensorType(sensorType);
    unit.SetAddress(CQVQuorvaneSensor::GetDefaultAddress(sensorType));
    unit.SetAveraging(3);
    unit.SetBluetoothAddress(0);
    unit.SetBluetoothDeviceName(QString());
    unit.SetPort(1);

    // The labels come first: a measurement links only a label the train holds.
    const std::vector<int> refused = WriteHistory(source, target);
    // Holds the last machine whose host machine is the reference; if several are, the last one in
    // the train wins.
    CBMachine* staticMachine = nullptr;
    // Position at which the next machine is inserted; it moves past each machine that was added
    // and stays put when an element is skipped.
    int next = 0;
    // Virtual, so a derived engine decides how many host elements are walked.
    const int count = CountElements(source);
    for (int j = 0; j < count; ++j)
    {
        // KindCast yields null for any element that is not a shaft train element, and the loop
        // skips those.
        const auto* element = KindCast<CAxoShaftTrainElement>(source.GetTrainElement(j));
        if (!element)
            continue;
        // The instrument puts a coupling between the new machine and the one before.
        CBMachine* machine = target.AddMachineAt(next);
        // When the instrument refuses another machine, this element is skipped and next stays
        // where it was.
        if (!machine)
            continue;
        // The element list holds machines and couplings together, so at - 1 is whatever sits just
        // left of this machine.
        const int at = target.IndexOfElement(machine);
        WriteMachine(*element, *machine);
        if (element->GetMachine().IsReference())
            staticMachine = machine;
        // qobject_cast yields null when the element to the left is not a coupling, as for the
        // first machine, so that host coupling is dropped.
        auto* coupling = qobject_cast<CBCoupling*>(target.GetElementAt(at - 1));
        if (coupling && element->GetCoupling())
            m_couplings.Write(*element->GetCoupling(), *coupling);
        // Example: a machine placed at index 2 makes the next one go in at 3, after this machine.
        next = at + 1;
    }
    // A fixed fixation ends the static machine, and a static machine frees
    // every fixation of the train: it comes last so that it stays.
    if (staticMachine)
        staticMachine->SetStatic(true);
    // Runs after every machine and coupling is written, so the new ids are taken above all ids the
    // train then holds.
    WriteNewLabels(source, refused, target);
}

// Adds each host entry under its own link id and returns the indices, in host order, of the
// entries the train refused.
std::vector<int> CShaftTrainWriter::WriteHistory(const CAxoTrain& source, CBTrain& target) const
{
    std::vector<int> refused;
    for (int i = 0; i < source.GetHistoryEntryCount(); ++i)
    {
        const CAxoHistoryEntry& entry = *source.GetHistoryEntry(i);
        if (!target.AddHistoryLabel(LabelOf(entry, entry.GetLinkID())))
            refused.push_back(i);
    }
    return refused;
}

// For each refused entry, adds a label one above the largest link id present at that moment.
void CShaftTrainWriter::WriteNewLabels(const CAxoTrain& source, const std::vector<int>& entries,
                                       CBTrain& target) const
{
    // Every link the measurements hold names a label: an id past the
    // labels' ids is linked by none.
    for (int i : entries)
    {
        // Starting at -1 gives id 0 when the train holds no labels yet.
        int last = -1;
        // The maximum is recomputed for each entry because the label added in the last pass raised
        // it. Example: ids 0, 3 and 5 give 6 for the first refused entry and 7 for the next.
        for (int label = 0; label < target.GetHistoryLabelCount(); ++label)
            last = std::max(last, target.GetHistoryLabel(label)->GetLinkId());
        // An entry is left out rather than given an id that would overflow past the largest int.
        if (last < std::numeric_limits<int>::max())
            target.AddHistoryLabel(LabelOf(*source.GetHistoryEntry(i), last + 1));
    }
}

// Copies the machine's distances, name, picture type, flags, angles, fixations and soft foot; each
// distance and V-shape angle is brought into its limit.
void CShaftTrainWriter::WriteMachine(const CAxoShaftTrainElement& element, CBMachine& target) const
{
    // Limited answers both the number and the text the instrument shows for it.
    const CDeviceValues::SValue left =
        m_values.Limited(element.GetDistanceLeft(), Engine::LimitMachineDistance);
    target.SetDistanceLeft(left.value, left.text);
    const CDeviceValues::SValue right =
        m_values.Limited(element.GetDistanceRight(), Engine::LimitMachineDistance);
    target.SetDistanceRight(right.value, right.text);

    const CAxoMachine& source = element.GetMachine();
    // A machine the host left nameless keeps the name of its type.
    QString name;
    if (CBaseConverter::AssignQString(name, source.GetName()))
        target.SetName(name, true);
    // Out-parameters of MapMachinePictureType, which reports any map warning to m_findings.
    int machineType = 0;
    int pictureVariant = 0;
    Engine::MapMachinePictureType(source.GetPictureType(), source.GetPictureSubType(), machineType,
                                  pictureVariant, m_findings);
    target.SetPictureVariant(pictureVariant);
    target.SetMachineType(static_cast<CBMachine::EMachineType>(machineType));
    target.SetThermalGrowth(source.IsFlag(CAxoMachine::FlagThermalGrowth));
    // Unlike the other angles, the angle to the basement goes through no limit and carries empty
    // text.
    target.SetAngleToBasement(
        CBaseConverter::ToDeviceDouble(source.GetAngleToBasement().GetValue(true)),
        CDeviceValues::EmptyText());
    target.SetVShape(source.IsFlag(CAxoMachine::FlagVShape));
    const CDeviceValues::SValue vLeft =
        m_values.Limited(source.GetVShapeAngle(CAxoSettings::SideLeft), Engine::LimitVShapeAngle);
    target.SetVShapeAngleLeft(vLeft.value, vLeft.text);
    const CDeviceValues::SValue vRight =
        m_values.Limited(source.GetVShapeAngle(CAxoSettings::SideRight), Engine::LimitVShapeAngle);
    target.SetVShapeAngleRight(vRight.value, vRight.text);
    // Fixations are written before the soft foot, whose feet are looked up by fixation index on
    // this machine.
    WriteFixations(source, target);
    target.SetFixationPlacement(static_cast<CBMachine::EFixationPlacement>(
        Engine::MapFixationPlacement(source.GetPlacement())));
    WriteSoftFoot(source, target);
}

// Writes at most the limit's count of fixations. Example: 5 host fixations under a limit of 4
// write the first 4.
void CShaftTrainWriter::WriteFixations(const CAxoMachine& source, CBMachine& target) const
{
    const int count = std::min(source.GetFixationCount(),
                               CountLimit(m_values.GetLimits(), Engine::LimitFixationCount));
    for (int i = 0; i < count; ++i)
    {
        const CAxoFixation& host = *source.GetFixation(i);
        // A fixation the instrument refuses stays behind; the next one takes its place.
        CBFixation* fixation =
            target.AddFixation(target.GetFixationCount(), Engine::MapFixationType(host));
        if (!fixation)
            continue;
        const CDeviceValues::SValue position =
            m_values.Limited(host.GetPosition(), Engine::LimitFixationPosition);
        fixation->SetDistance(position.value, position.text);
        fixation->SetFixed(host.IsFixed());
        // Only flanges and bearings receive further details; any other kind keeps just its
        // distance and fixed state.
        if (const auto* flange = KindCast<CAxoFlange>(&host))
            WriteFlange(*flange, static_cast<CBFlange&>(*fixation));
        else if (const auto* bearing = KindCast<CAxoBearing>(&host))
            WriteBearing(*bearing, static_cast<CBBearing&>(*fixation));
    }
    // Comes after the loop because it addresses the first and last fixation actually written.
    WriteThermalGrowth(source, target);
}

void CShaftTrainWriter::WriteThermalGrowth(const CAxoMachine& source, CBMachine& target) const
{
    // The host keeps the growth at the machine's outer fixations: the first
    // and the last one written, whichever host fixations were dropped.
    const int count = target.GetFixationCount();
    // Brings both growth components into the thermal growth limit before storing them with their
    // text.
    const auto write =
        [this](const CAxoValue& vertical, const CAxoValue& horizontal, CBFixation& fixation)
    {
        const CDeviceValues::SValue v = m_values.Limited(vertical, Engine::LimitThermalGrowth);
        fixation.SetThermalGrowthVertical(v.value, v.text);
        const CDeviceValues::SValue h = m_values.Limited(horizontal, Engine::LimitThermalGrowth);
        fixation.SetThermalGrowthHorizontal(h.value, h.text);
    };
    // Index 0 is passed as the vertical and index 1 as the horizontal component; with a single
    // fixation only the left values are written.
    if (count > 0)
        write(source.GetThermalGrowthLF(0), source.GetThermalGrowthLF(1), *target.GetFixation(0));
    // With two or more fixations the right values go to the last one; with exactly one they are
    // not written at all.
    if (count > 1)
        write(source.GetThermalGrowthRF(0), source.GetThermalGrowthRF(1),
              *target.GetFixation(count - 1));
}

// Maps shape, bolt pattern and view direction, then the geometry, then replaces every bolt with
// the host's, up to the bolt count limit.
void CShaftTrainWriter::WriteFlange(const CAxoFlange& source, CBFlange& target) const
{
    target.SetShape(static_cast<CBFlange::EShape>(Engine::MapFlangeShape(source.GetFlangeShape())));
    target.SetMountType(
        static_cast<CBFlange::EMountType>(Engine::MapBoltPattern(source.GetBoltPattern())));
    target.SetViewDirection(Engine::MapFlangeViewDirection(source.GetViewDirection()));
    // A new size or distance lays the bolts out anew: the host's bolts come after.
    WriteFlangeGeometry(source, target);
    // Removing from index 0 until the count reaches zero clears the bolts the geometry just laid
    // out.
    while (target.GetBoltCount() > 0)
        target.DeleteBoltAt(0);
    const int count =
        std::min(source.GetBoltCount(), CountLimit(m_values.GetLimits(), Engine::LimitBoltCount));
    for (int i = 0; i < count; ++i)
    {
        const CAxoBolt& bolt = *source.GetBolt(i);
        target.AddBolt(CBaseConverter::ToDeviceDouble(bolt.GetAngle()),
                       CBaseConverter::ToDeviceDouble(bolt.GetRadius(true)), false);
    }
}

// Index 0 of the shaft position goes to X and index 1 to Y; sizes and distances pass through Of,
// which applies no limit.
void CShaftTrainWriter::WriteFlangeGeometry(const CAxoFlange& source, CBFlange& target) const
{
    const CDeviceValues::SValue x = m_values.Of(source.GetShaftPosition(0));
    target.SetShaftPositionX(x.value, x.text);
    const CDeviceValues::SValue y = m_values.Of(source.GetShaftPosition(1));
    target.SetShaftPositionY(y.value, y.text);
    // Becomes true when any size or bolt distance in either orientation is defined; otherwise the
    // dimension mode is left as it was.
    bool dimensioned = false;
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        const CAxoValue& size = source.GetFlangeSize(orientation);
        const CDeviceValues::SValue sizeValue = m_values.Of(size);
        target.SetFlangeSize(sizeValue.value, sizeValue.text, orientation);
        const CAxoValue& distance = source.GetBoltDistance(orientation);
        const CDeviceValues::SValue distanceValue = m_values.Of(distance);
        target.SetBoltDistance(distanceValue.value, distanceValue.text, orientation);
        dimensioned = dimensioned || size.IsDefined() || distance.IsDefined();
    }
    if (dimensioned)
        target.SetDimensionMode(1);
}

void CShaftTrainWriter::WriteBearing(const CAxoBearing& source, CBBearing& target) const
{
    // The bearing holds the host's points alone, and every one of them
    // counts while they are added.
    target.DeleteAllSupportPoints();
    target.SetBearingType(CBBearing::FullBearing);
    for (int i = 0; i < source.GetBearingPointCount(); ++i)
        target.AddSupportPoint(
            CBaseConverter::ToDeviceDouble(source.GetBearingPoint(i)->GetValue().GetValue(true)));
    // The final type comes from the host flag once every point has been added.
    target.SetBearingType(
        static_cast<CBBearing::EBearingType>(Engine::MapBearingType(source.IsFullBearing())));
}

// Only the host's first soft foot record is written, and only when the machine has a soft foot.
void CShaftTrainWriter::WriteSoftFoot(const CAxoMachine& source, CBMachine& target) const
{
    if (!source.IsSoftFoot())
        return;
    const CAxoSoftFoot& host = *source.GetSoftFoot(0);
    CBSFFeetState state(&target, nullptr, nullptr);
    const CAxoValue& feetDistance = host.GetFirstValue();
    // An undefined feet distance leaves the state's distance untouched but still decides every
    // height below.
    if (feetDistance.IsDefined())
    {
        const CDeviceValues::SValue distance = m_values.Of(feetDistance);
        state.SetFeetDistance(distance.value, distance.text);
    }
    const CDeviceValues::SValue tolerance = m_values.Of(host.GetSecondValue());
    state.SetTolerance(tolerance.value, tolerance.text);
    // The host keeps each foot's height per mm of feet distance.
    const float distance = feetDistance.GetValue(true);
    for (int n = 0; n < CAxoSoftFoot::FEET; ++n)
    {
        const CShaftKinds::SFootPlace place =
            CShaftKinds::SOFT_FOOT_PLACES[static_cast<std::size_t>(n)];
        const float raw = host.GetMeasuredValue(n, true);
        // Example: 0.02 per mm over a 400 mm feet distance gives a height of 8; an undefined
        // factor or distance gives UNDEFINED_DOUBLE.
        const double height = CAxoSettings::IsDefined(raw) && CAxoSettings::IsDefined(distance)
                                  ? static_cast<double>(raw) * distance
                                  : UNDEFINED_DOUBLE;
        // The value is set before the foot is fetched, and the gauges are written only when that
        // foot exists.
        state.SetMeasuredValue(place.side, place.fixationIndex, height);
        CBSFFoot* foot = state.GetFoot(place.side, place.fixationIndex);
        if (!foot)
            continue;
        for (int gauge = 0; gauge < CAxoSoftFoot::GAUGES; ++gauge)
            foot->SetFeelerGaugeValue(
                gauge, CBaseConverter::ToDeviceDouble(host.GetFeelerGageValue(n, gauge)),
                CDeviceValues::EmptyText());
    }
    state.SetTime(QDateTime::fromSecsSinceEpoch(host.GetTime(), Qt::UTC));
    // The filled state is handed to the machine once its time is set.
    target.AddSoftFoot(state);
}
