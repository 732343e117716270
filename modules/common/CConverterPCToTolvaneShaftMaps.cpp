// The host-to-instrument maps of CConverterPCToTolvaneShaft: fixed tables,
// one per quantity; a host value outside a table gets the table's default.
#include "CConverterPCToTolvaneShaft.h"

#include "CAxoFixation.h"
#include "CAxoSensorBaseMeasurement.h"
#include "CBBaseCoupling.h"
#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CShaftKinds.h"

#include <array>
#include <utility>

namespace
{
using Pair = std::pair<int, int>;

// The instrument kinds with one mode of their own: the mode a new
// measurement of the kind has (a sensor measurement keeps 5 as 0).
constexpr std::array<Pair, 2> kindModes{{
    {CBCoupling::MeasurementManual, 5},
    {CBCoupling::MeasurementMove, 0},
}};

// Host EMeasReferenceType to the instrument's reference type.
constexpr std::array<Pair, 3> referenceTypes{{{1, 1}, {2, 2}, {3, 4}}};

// Host picture type to machine type, for the types whose variant is 0
// whatever the subtype; types 2, 4, 7 and 9 have rules of their own.
constexpr std::array<Pair, 9> plainPictures{{
    {0, 0},
    {1, 6},
    {3, 4},
    {5, 9},
    {6, 10},
    {8, 3},
    {10, 8},
    {11, 12},
    {12, 13},
}};

// 0, 1, 2 unchanged; every other value fallback.
int OneOrTwo(int value, int fallback)
{
    return value == 1 || value == 2 ? value : fallback;
}
} // namespace

int CConverterPCToTolvaneShaft::MapOrientation(int hostOrientation)
{
    return hostOrientation == 1 ? 1 : 2;
}

int CConverterPCToTolvaneShaft::MapCouplingType(int hostType)
{
    return CShaftKinds::ToInstrument(CShaftKinds::COUPLING_TYPES, hostType,
                                     CBBaseCoupling::TypeShortFlexible);
}

int CConverterPCToTolvaneShaft::MapCouplingMode(int hostMode)
{
    // A mode outside the table goes on as it is: the instrument refuses it
    // when it does not fit the coupling type.
    return CShaftKinds::ToInstrument(CShaftKinds::COUPLING_FORMATS, hostMode, hostMode);
}

int CConverterPCToTolvaneShaft::MapToleranceType(int hostType)
{
    return OneOrTwo(hostType, 0);
}

int CConverterPCToTolvaneShaft::MapMeasurementMode(int hostMode, int deviceKind)
{
    constexpr int noOwnMode = -1;
    const int own = CShaftKinds::Lookup(kindModes, deviceKind, noOwnMode);
    return own != noOwnMode ? own : CShaftKinds::ToInstrument(CShaftKinds::MEASUREMENT_MODES, hostMode, 0);
}

int CConverterPCToTolvaneShaft::MapDialGaugeMethod(int hostMethod)
{
    return hostMethod >= 2 && hostMethod <= 5 ? hostMethod : 1;
}

int CConverterPCToTolvaneShaft::MapReferenceType(int hostType)
{
    return CShaftKinds::Lookup(referenceTypes, hostType, 0);
}

int CConverterPCToTolvaneShaft::MapFlangeShape(int hostShape)
{
    return OneOrTwo(hostShape, CBFlange::ShapeRound);
}

int CConverterPCToTolvaneShaft::MapBoltPattern(int hostPattern)
{
    return OneOrTwo(hostPattern, CBFlange::MountEllipse);
}

int CConverterPCToTolvaneShaft::MapFlangeViewDirection(bool hostFlag)
{
    return hostFlag ? 1 : 0;
}

int CConverterPCToTolvaneShaft::MapBearingType(bool hostFlag)
{
    return hostFlag ? CBBearing::FullBearing : CBBearing::HalfBearing;
}

int CConverterPCToTolvaneShaft::MapFixationPlacement(std::uint16_t hostPlacement)
{
    return hostPlacement <= CBMachine::Placement2 ? static_cast<int>(hostPlacement)
                                                  : static_cast<int>(CBMachine::PlacementNone);
}

int CConverterPCToTolvaneShaft::MapLaserPosition(int hostPosition)
{
    // The instrument turns the sign of an Ostrel measurement's angularity
    // for laser position 1: the reversed laser must stay reversed.
    return hostPosition == CAxoSensorBaseMeasurement::LaserPositionReversed ? 1 : 0;
}

bool CConverterPCToTolvaneShaft::MapMachinePictureType(int hostType, int hostSubType,
                                                       int& machineType, int& pictureVariant,
                                                       CBaseConverter& findings)
{
    machineType = 0;
    pictureVariant = 0;
    switch (hostType)
    {
    case 2:
        machineType = 5;
        if (hostSubType == 1)
            findings.AddWarning(CodePictureSubtype);
        return true;
    case 4:
        machineType = 7;
        pictureVariant = hostSubType == 2 ? 1 : 0;
        return true;
    case 7:
        machineType = 11;
        pictureVariant = hostSubType == 2 ? 1 : 0;
        return true;
    case 9:
        machineType = hostSubType == 0 ? 2 : 1;
        pictureVariant = hostSubType == 1 ? 1 : 0;
        return true;
    default:
        break;
    }
    constexpr int unknown = -1;
    const int plain = CShaftKinds::Lookup(plainPictures, hostType, unknown);
    if (plain == unknown)
        return false;
    machineType = plain;
    return true;
}

int CConverterPCToTolvaneShaft::MapFixationType(const CAxoFixation& fixation)
{
    for (const CShaftKinds::SFixation& kind : CShaftKinds::FIXATIONS)
    {
        if (fixation.IsKindOf(kind.hostKind))
            return kind.instrumentType;
    }
    return CShaftKinds::OTHER_FIXATION_TYPE;
}

int CConverterPCToTolvaneShaft::MapMeasurementKind(int hostKind)
{
    const CShaftKinds::SMeasurement* kind = CShaftKinds::Find(
        CShaftKinds::MEASUREMENTS, &CShaftKinds::SMeasurement::hostKind, hostKind);
    return kind ? kind->instrumentType : 0;
}
