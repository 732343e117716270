/*
 * Rebuilds a host shaft train from an instrument train. Convert empties the target and sets its
 * train-wide settings. ConvertElements then creates one host element per instrument machine, each
 * with the coupling on its left. ConvertMachine fills each machine through ConvertThermalGrowth,
 * then ConvertFixations (with ConvertFlange and ConvertBearing), then ConvertSoftFeet, which calls
 * ConvertFeetState for each state. After the elements, the target applies its measurements and
 * ConvertHistory copies the history labels. Values pass through the base class helpers, so the
 * instrument's undefined marker becomes the host's.
 */
#include "CConverterTolvaneToPCShaft.h"

#include "CAxoBearing.h"
#include "CAxoCoupling.h"
#include "CAxoFlange.h"
#include "CAxoFoot.h"
#include "CAxoHistoryEntry.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoSoftFoot.h"
#include "CAxoTrain.h"
#include "CBBearing.h"
#include "CBBoltPoint.h"
#include "CBCoupling.h"
#include "CBFlange.h"
#include "CBFoot.h"
#include "CBHistoryLabelItem.h"
#include "CBMachine.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBTrain.h"
#include "CShaftKinds.h"
#include "Undefined.h"

#include <vector>

namespace
{
// The two orientations the thermal-growth and flange-size loops run over, 0 and 1.
constexpr int ORIENTATIONS = 2;

CBValue& ThermalGrowth(CBFixation& fixation, int orientation)
{
    // Any orientation other than Vertical reads the horizontal growth.
    return orientation == CBFixation::Vertical ? fixation.GetThermalGrowthVertical()
                                               : fixation.GetThermalGrowthHorizontal();
}

// A thermal growth that is not there counts as 0.
bool IsZero(const CBValue* value)
{
    // Compares the stored number only, without IsDefined, so only a missing value or an exact 0
    // counts.
    return !value || value->GetValue() == 0.0;
}

void SetThermalGrowth(CAxoValue& target, const CBValue* source)
{
    // A missing fixation gives the host a plain 0 rather than undefined; a present value is
    // converted as it is, undefined included.
    if (source)
        CBaseConverter::ToPCValue(target, source);
    else
        target.SetValue(0.0f, true);
}

// The coupling between element index - 1's machine and element index's.
CBCoupling* CouplingOnTheLeft(const CBTrain& train, int index)
{
    // The coupling at index - 1 counts only when index - 2 is a machine, so indexes 0 and 1 never
    // get one. qobject_cast answers null when index - 1 holds no coupling. Example: with machine,
    // coupling, machine at 0, 1 and 2, index 2 gets the coupling at 1.
    if (index < 2 || train.GetElementTypeAt(index - 2) != CBTrainElement::ElementMachine)
        return nullptr;
    return qobject_cast<CBCoupling*>(train.GetElementAt(index - 1));
}
} // namespace

CConverterTolvaneToPCShaft::CConverterTolvaneToPCShaft() = default;

CConverterTolvaneToPCShaft::~CConverterTolvaneToPCShaft() = default;

bool CConverterTolvaneToPCShaft::Convert(CBTrain& source, CAxoTrain* target)
{
    if (!target)
        return false;
    // Removing element 0 as many times as the count was at the start empties the train without
    // indexing past its end.
    for (int count = target->GetCount(); count > 0; --count)
        target->RemoveTrainElement(0);
    target->SetOrientation(MapOrientation(source.GetOrientation()));
    target->SetShimMode(MapShimMode(source.GetShimMode()));
    ConvertElements(source, *target);
    target->ApplyMeasurements();
    ConvertHistory(source, *target);
    return true;
}

std::time_t CConverterTolvaneToPCShaft::ToPCTime(const QDateTime& time)
{
    // An invalid date and time gives 0 rather than a time.
    return time.isValid() ? static_cast<std::time_t>(time.toSecsSinceEpoch()) : 0;
}

float CConverterTolvaneToPCShaft::ToPCAngle(double rad)
{
    // ToPCFloat translates the undefined marker first; the host's unit helper then turns radians
    // into milliradians.
    return CAxoUnit::Rad2MRad(ToPCFloat(rad));
}

void CConverterTolvaneToPCShaft::SetFormatted(CAxoValue& target, const CBValue& source,
                                              const CUnitFormat& format)
{
    // Works on a copy, so a value that does not convert leaves target untouched; on success,
    // target takes the copy's value as formatted for format.
    CAxoValue value = target;
    if (ToPCValue(value, &source))
        target.SetValue(value.GetValue(format), false);
}

// Each host element is a machine with the coupling on its left; a coupling
// that does not join two machines has no element to go with.
void CConverterTolvaneToPCShaft::ConvertElements(CBTrain& source, CAxoTrain& target)
{
    const CUnitFormat& format = target.GetUnitFormat();
    // Counted once over the whole source, so that the last machine can be recognised from the
    // target's growing count.
    const int machines = source.CountElementsOfType(CBTrainElement::ElementMachine);
    for (int i = 0; i < source.GetElementCount(); ++i)
    {
        auto* machine = qobject_cast<CBMachine*>(source.GetElementAt(i));
        if (!machine)
            continue;
        CAxoShaftTrainElement* element = CAxoShaftTrainElement::CreateInstance();
        if (CBCoupling* coupling = CouplingOnTheLeft(source, i))
        {
            CAxoCoupling* hostCoupling = CAxoCoupling::CreateInstance();
            ConvertCoupling(*coupling, *hostCoupling, format);
            element->SetCoupling(hostCoupling);
        }
        CAxoMachine hostMachine;
        ConvertMachine(*machine, hostMachine, format);
        element->SetMachine(hostMachine);

        int position = CAxoShaftTrainElement::PositionMiddle;
        // The target's count before this element is added decides the position: count 0 gives
        // first, count machines - 1 gives last, and any other count gives middle. Example: with 3
        // machines the counts 0, 1 and 2 give first, middle and last. A lone machine gets last,
        // because the second test overrides the first.
        if (target.GetCount() == 0)
            position = CAxoShaftTrainElement::PositionFirst;
        if (machines == target.GetCount() + 1)
            position = CAxoShaftTrainElement::PositionLast;
        element->SetPosition(position);
        const CBValue& left = machine->GetDistanceLeft();
        // A first element takes no left distance and a last one no right distance, and an
        // undefined distance is not set at all.
        if (position != CAxoShaftTrainElement::PositionFirst && left.IsDefined())
            element->SetDistance(ToPCFloat(left.GetValue()), CAxoSettings::SideLeft);
        const CBValue& right = machine->GetDistanceRight();
        if (position != CAxoShaftTrainElement::PositionLast && right.IsDefined())
            element->SetDistance(ToPCFloat(right.GetValue()), CAxoSettings::SideRight);
        // Each element is added on the right, so the host order follows the instrument order.
        target.AddTrainElement(element, CAxoSettings::SideRight);
    }
}

void CConverterTolvaneToPCShaft::ConvertMachine(CBMachine& source, CAxoMachine& target,
                                                const CUnitFormat& format)
{
    target.SetName(ToWString(source.GetName()));
    // The placement is mapped first because the picture-type mapping takes it, together with the
    // fixation count.
    const std::uint16_t placement = MapFixationPlacement(source.GetFixationPlacement());
    int pictureType = 0;
    int pictureSubType = 0;
    MapMachinePictureType(source.GetMachineType(), source.GetPictureVariant(),
                          source.GetFixationCount(), placement, pictureType, pictureSubType);
    target.SetMachinePictureType(pictureType, pictureSubType);
    target.SetPlacement(placement);
    target.SetAngleToBasement(ToPCFloat(source.GetAngleToBasement()), true);
    target.SetFlag(CAxoMachine::FlagVShape, source.IsVShape());
    const CBValue* vShapeAngles[] = {&source.GetVShapeAngleLeft(), &source.GetVShapeAngleRight()};
    // The loop indexes vShapeAngles by side, so SideLeft and SideRight must be 0 and 1 in that
    // order.
    for (int side = CAxoSettings::SideLeft; side <= CAxoSettings::SideRight; ++side)
    {
        // Starts from the machine's current angle so that an undefined source leaves it undefined.
        // The type is set afterwards because ToPCValue sets a length, angle or temperature type of
        // its own.
        CAxoValue angle = target.GetVShapeAngle(side);
        ToPCValue(angle, vShapeAngles[side]);
        angle.SetType(CAxoUnit::TypePositionAngle);
        target.SetVShapeAngle(angle, side);
    }
    target.SetReference(source.IsStatic(), false);
    ConvertThermalGrowth(source, target);
    ConvertFixations(source, target, format);
    ConvertSoftFeet(source, target);
}

// The left values come from the first fixation that has thermal growth, the
// right ones from the last, when that is another one.
void CConverterTolvaneToPCShaft::ConvertThermalGrowth(CBMachine& source, CAxoMachine& target)
{
    std::vector<CBFixation*> growing;
    for (int i = 0; i < source.GetFixationCount(); ++i)
    {
        CBFixation* fixation = source.GetFixation(i);
        if (fixation && fixation->HasThermalGrowth())
            growing.push_back(fixation);
    }
    // Example: with growth on fixations 0, 2 and 3, left reads fixation 0 and right fixation 3.
    // With growth on one fixation only, right stays null and becomes 0 when left is not zero.
    CBFixation* first = growing.empty() ? nullptr : growing.front();
    CBFixation* last = growing.size() > 1 ? growing.back() : nullptr;
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        const CBValue* left = first ? &ThermalGrowth(*first, orientation) : nullptr;
        const CBValue* right = last ? &ThermalGrowth(*last, orientation) : nullptr;
        // When both sides are zero or missing, the orientation is left undefined rather than set
        // to 0.
        if (IsZero(left) && IsZero(right))
        {
            target.SetThermalGrowthLF(CAxoSettings::UNDEFINED, orientation, true);
            target.SetThermalGrowthRF(CAxoSettings::UNDEFINED, orientation, true);
            continue;
        }
        SetThermalGrowth(target.GetThermalGrowthLF(orientation), left);
        SetThermalGrowth(target.GetThermalGrowthRF(orientation), right);
    }
    // The flag needs the vertical growth to have ended up set and the source's own thermal growth
    // switch to be on; horizontal growth alone never sets it.
    target.SetFlag(CAxoMachine::FlagThermalGrowth,
                   target.IsThermalGrowthSet(CAxoSettings::OrientationVertical) &&
                       source.IsThermalGrowth());
}

void CConverterTolvaneToPCShaft::ConvertFixations(CBMachine& source, CAxoMachine& target,
                                                  const CUnitFormat& format)
{
    // Each converted fixation overwrites the mounting type, so the last one converted decides it;
    // with none converted it stays MountingNone.
    int mountingType = CAxoMachine::MountingNone;
    for (int i = 0; i < source.GetFixationCount(); ++i)
    {
        CBFixation* fixation = source.GetFixation(i);
        CAxoFixation* hostFixation = nullptr;
        if (qobject_cast<CBFoot*>(fixation))
        {
            hostFixation = CAxoFoot::CreateInstance();
        }
        else if (auto* flange = qobject_cast<CBFlange*>(fixation))
        {
            CAxoFlange* hostFlange = CAxoFlange::CreateInstance();
            ConvertFlange(*flange, *hostFlange);
            hostFixation = hostFlange;
        }
        else if (auto* bearing = qobject_cast<CBBearing*>(fixation))
        {
            CAxoBearing* hostBearing = CAxoBearing::CreateInstance();
            ConvertBearing(*bearing, *hostBearing);
            hostFixation = hostBearing;
        }
        else
        {
            // A fixation that is no foot, flange or bearing is skipped entirely and adds nothing
            // to the machine.
            continue;
        }
        // Fixation 0 keeps its default position; the others take their distance in the train's
        // unit format.
        if (i > 0)
            SetFormatted(hostFixation->GetPosition(), fixation->GetDistance(), format);
        // The host's reference machine stands on fixed fixations.
        hostFixation->SetFixed(fixation->IsFixed() || target.IsReference());
        mountingType = CShaftKinds::Find(CShaftKinds::FIXATIONS, &CShaftKinds::SFixation::hostKind,
                                         hostFixation->GetKindId())
                           ->mountingType;
        target.AddFixation(hostFixation);
    }
    target.SetMachineMountingType(mountingType);
}

// The host regenerates the bolts of a flange whose bolt circle changes, so
// the sizes go first. The bolts are read as the instrument keeps them,
// around the shaft centre, on copies: reading the polar form of a bolt kept
// cartesian would convert the instrument's bolt.
void CConverterTolvaneToPCShaft::ConvertFlange(CBFlange& source, CAxoFlange& target)
{
    target.SetFlangeShape(MapFlangeShape(source.GetShape()));
    target.SetBoltPattern(MapBoltPattern(source.GetMountType()));
    target.SetViewDirection(MapFlangeViewDirection(source.GetViewDirection()));
    // Index 0 takes the X position and index 1 the Y position.
    target.SetShaftPosition(ToPCFloat(source.GetShaftPositionX().GetValue()), 0);
    target.SetShaftPosition(ToPCFloat(source.GetShaftPositionY().GetValue()), 1);
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        target.SetFlangeSize(ToPCFloat(source.GetFlangeSize(orientation).GetValue()), orientation);
        target.SetBoltDistance(ToPCFloat(source.GetBoltDistance(orientation).GetValue()),
                               orientation);
    }
    for (int k = 0; k < source.GetBoltCount(); ++k)
    {
        CBBoltPoint polar(source.GetBolt(k));
        CAxoBolt* bolt = CAxoBolt::CreateInstance();
        bolt->SetAngle(ToPCFloat(polar.GetAngle().GetValue()));
        bolt->SetRadius(ToPCFloat(polar.GetRadius().GetValue()), true);
        // Bolts are numbered from 1 in the instrument's order.
        bolt->SetNumber(k + 1);
        target.AddBolt(bolt);
    }
}

// Every support point goes across, whatever the bearing type: they are read
// from a copy that counts them all.
void CConverterTolvaneToPCShaft::ConvertBearing(const CBBearing& source, CAxoBearing& target)
{
    target.SetFullBearing(MapBearingType(source.GetBearingType()));
    // The numbering is updated for the new bearing type before any point is added.
    target.UpdateNumbers();
    CBBearing allPoints(&source);
    allPoints.SetBearingType(CBBearing::FullBearing);
    for (int i = 0; i < allPoints.GetSupportPointCount(); ++i)
    {
        CAxoBearingPoint* point = CAxoBearingPoint::CreateInstance();
        CAxoValue angle = point->GetValue();
        ToPCValue(angle, &allPoints.GetSupportPoint(i)->GetAngle());
        angle.SetType(CAxoUnit::TypePositionAngle);
        point->SetValue(angle);
        // Only a point AddBearingPoint refuses is released here.
        if (!CAxoError::IsOK(target.AddBearingPoint(point, true, false)))
            point->ReleaseInstance();
    }
}

void CConverterTolvaneToPCShaft::ConvertSoftFeet(CBMachine& source, CAxoMachine& target)
{
    std::vector<CBSFFeetState*> states;
    // Only the current feet state is converted when there is one; otherwise every stored state is
    // converted, in order.
    if (CBSFFeetState* current = source.GetCurrentFeetState())
    {
        states.push_back(current);
    }
    else
    {
        for (int i = 0; i < source.GetFeetStateCount(); ++i)
            states.push_back(source.GetFeetState(i));
    }
    for (CBSFFeetState* state : states)
    {
        CAxoSoftFoot* softFoot = CAxoSoftFoot::CreateInstance();
        ConvertFeetState(*state, *softFoot);
        target.AddSoftFoot(softFoot);
    }
}

// The host keeps each foot's height per mm of feet distance.
void CConverterTolvaneToPCShaft::ConvertFeetState(CBSFFeetState& source, CAxoSoftFoot& target)
{
    // A state whose foot count differs from the host's FEET converts nothing, so the soft foot
    // stays as it was created.
    if (source.GetFootCount() != CAxoSoftFoot::FEET)
        return;
    const CBValue& distance = source.GetFeetDistance();
    ToPCValue(target.GetFirstValue(), &distance);
    ToPCValue(target.GetSecondValue(), &source.GetTolerance());
    target.SetTime(ToPCTime(source.GetTime()));
    // Example: a height of 0.2 over a feet distance of 400 stores 0.0005. A missing or zero
    // distance, or an undefined height, stores the host's undefined marker instead.
    const bool perDistance = distance.IsDefined() && distance.GetValue() != 0.0;
    for (int n = 0; n < CAxoSoftFoot::FEET; ++n)
    {
        const CShaftKinds::SFootPlace& place = CShaftKinds::SOFT_FOOT_PLACES[n];
        // SOFT_FOOT_PLACES gives the side and fixation index of host foot n; a foot missing there
        // leaves entry n as it was created.
        CBSFFoot* foot = source.GetFoot(place.side, place.fixationIndex);
        if (!foot)
            continue;
        const double height = foot->GetMeasuredValue();
        const float raw = perDistance && height != UNDEFINED_DOUBLE
                              ? ToPCFloat(height / distance.GetValue())
                              : CAxoSettings::UNDEFINED;
        target.SetMeasuredValue(n, raw, true, foot->IsMeasured());
        // Every feeler gauge value is converted through ToPCFloat, so undefined gauges stay
        // undefined.
        for (int gauge = 0; gauge < CAxoSoftFoot::GAUGES; ++gauge)
            target.SetFeelerGageValue(n, gauge,
                                      ToPCFloat(foot->GetFeelerGaugeValue(gauge).GetValue()), true,
                                      true);
    }
}

void CConverterTolvaneToPCShaft::ConvertHistory(CBTrain& source, CAxoTrain& target)
{
    for (int i = 0; i < source.GetHistoryLabelCount(); ++i)
    {
        const CBHistoryLabelItem* label = source.GetHistoryLabel(i);
        // Null labels and labels carrying FIXED_LINK_ID are not copied to the host history.
        if (!label || label->GetLinkId() == CBHistoryLabelItem::FIXED_LINK_ID)
            continue;
        CAxoHistoryEntry* entry = CAxoHistoryEntry::CreateInstance();
        entry->SetName(ToWString(label->GetName()));
        entry->SetTime(ToPCTime(label->GetTime()));
        entry->SetLinkID(label->GetLinkId());
        target.AddHistoryEntry(entry);
    }
}
