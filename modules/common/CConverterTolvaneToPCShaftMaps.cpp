// The value maps of the instrument-to-host shaft engine.
#include "CConverterTolvaneToPCShaft.h"

#include "CAxoBaseCoupling.h"
#include "CAxoSettings.h"
#include "CAxoTrain.h"
#include "CAxoUnit.h"
#include "CBBaseCoupling.h"
#include "CShaftKinds.h"

#include <array>
#include <cstddef>
#include <utility>

namespace
{
using Pair = std::pair<int, int>;

// Reference types 1 and 4 have entries here; MapReferenceType gives 2 for any other value. The
// interpolation table swaps 1 and 2.
constexpr std::array<Pair, 2> referenceTypes{{{1, 1}, {4, 3}}};
constexpr std::array<Pair, 2> interpolationTypes{{{1, 2}, {2, 1}}};
// Tolerance types, flange shapes and bolt patterns keep 1 and 2.
constexpr std::array<Pair, 2> oneAndTwo{{{1, 1}, {2, 2}}};

// The host picture of a machine type: a fixed subtype, one for picture
// variant 1 and one for the others, or one by the fixations.
struct SPicture
{
    int type;
    int subType;
    int subTypeOfVariant1;
    // When true, subType and subTypeOfVariant1 are ignored and SubTypeByFixations picks the
    // subtype.
    bool byFixations;
};

// Indexed by machine type 0 to 13. For example, type 7 gives picture 4 with subtype 2 for variant
// 1 and subtype 1 otherwise. Type 8 gives picture 10 with a subtype taken from its fixations.
constexpr std::array<SPicture, 14> pictures{{
    {0, 0, 0, false},
    {9, 2, 1, false},
    {9, 0, 0, false},
    {8, 0, 0, false},
    {3, 0, 0, false},
    {2, 0, 0, false},
    {1, 0, 0, false},
    {4, 1, 2, false},
    {10, 0, 0, true},
    {5, 0, 0, false},
    {6, 0, 0, false},
    {7, 1, 2, false},
    {11, 1, 1, false},
    {12, 5, 5, false},
}};

// One fixation at placement 1 gives 1, and one at any other placement gives 2. Two fixations give
// 0. None, or more than two, give 3.
int SubTypeByFixations(int fixationCount, int placement)
{
    switch (fixationCount)
    {
    case 0:
        return 3;
    case 1:
        return placement == 1 ? 1 : 2;
    case 2:
        return 0;
    default:
        return 3;
    }
}

// The default size of a host tolerance table whose coupling has none, by the
// RPM of the table's first row: the instrument's built-in tables.
float DefaultBySpeed(double rpm, float at750, float at600)
{
    // Only exact speeds match, so 749.9 rpm yields undefined.
    if (rpm == 750.0)
        return at750;
    if (rpm == 600.0)
        return at600;
    return CAxoSettings::UNDEFINED;
}

float SizeOr(const CBValue& size, double rpm, float at750, float at600)
{
    // A defined size on the coupling wins regardless of RPM; the built-in defaults apply only when
    // it is undefined.
    return size.IsDefined() ? CBaseConverter::ToPCFloat(size.GetValue())
                            : DefaultBySpeed(rpm, at750, at600);
}
} // namespace

int CConverterTolvaneToPCShaft::MapOrientation(int orientation)
{
    // Only 1 is kept; 0, -1 or any other value becomes 0.
    return orientation == 1 ? 1 : 0;
}

int CConverterTolvaneToPCShaft::MapShimMode(int mode)
{
    // Modes from ShimMode0 to ShimMode2 pass through unchanged; anything else becomes
    // ShimModeUnknown.
    return mode >= CAxoTrain::ShimMode0 && mode <= CAxoTrain::ShimMode2 ? mode
                                                                       : CAxoTrain::ShimModeUnknown;
}

int CConverterTolvaneToPCShaft::MapCouplingType(int type)
{
    return CShaftKinds::ToHost(CShaftKinds::COUPLING_TYPES, type, CAxoBaseCoupling::CplTypeNone);
}

int CConverterTolvaneToPCShaft::MapCouplingMode(int format)
{
    return CShaftKinds::ToHost(CShaftKinds::COUPLING_FORMATS, format,
                               CAxoBaseCoupling::CplModeNone);
}

int CConverterTolvaneToPCShaft::MapToleranceType(int type)
{
    return CShaftKinds::Lookup(oneAndTwo, type, 0);
}

int CConverterTolvaneToPCShaft::MapInterpolationType(int type)
{
    return CShaftKinds::Lookup(interpolationTypes, type, 0);
}

int CConverterTolvaneToPCShaft::MapMeasurementMode(int mode)
{
    return CShaftKinds::ToHost(CShaftKinds::MEASUREMENT_MODES, mode, 0);
}

int CConverterTolvaneToPCShaft::MapDialGaugeMethod(int method)
{
    // Methods 2 to 5 are kept; 0, 1, 6 or any other value becomes 1.
    return method >= 2 && method <= 5 ? method : 1;
}

int CConverterTolvaneToPCShaft::MapReferenceType(int type)
{
    return CShaftKinds::Lookup(referenceTypes, type, 2);
}

int CConverterTolvaneToPCShaft::MapFlangeShape(int shape)
{
    return CShaftKinds::Lookup(oneAndTwo, shape, 0);
}

int CConverterTolvaneToPCShaft::MapBoltPattern(int mountType)
{
    return CShaftKinds::Lookup(oneAndTwo, mountType, 0);
}

bool CConverterTolvaneToPCShaft::MapFlangeViewDirection(int direction)
{
    return direction == 1;
}

bool CConverterTolvaneToPCShaft::MapBearingType(int type)
{
    return type == 1;
}

std::uint16_t CConverterTolvaneToPCShaft::MapFixationPlacement(int placement)
{
    // The -1 given for a machine without exactly one fixation, like any value outside 0 to 2,
    // becomes 3.
    return placement >= 0 && placement <= 2 ? static_cast<std::uint16_t>(placement) : 3;
}

bool CConverterTolvaneToPCShaft::MapMachinePictureType(int machineType, int pictureVariant,
                                                       int fixationCount, int placement,
                                                       int& pictureType, int& pictureSubType)
{
    // The outputs are reset first, so a machine type outside the table yields picture 0, subtype
    // 0, and still returns true.
    pictureType = 0;
    pictureSubType = 0;
    if (machineType < 0 || machineType >= static_cast<int>(pictures.size()))
        return true;
    const SPicture& picture = pictures[static_cast<std::size_t>(machineType)];
    pictureType = picture.type;
    if (picture.byFixations)
        pictureSubType = SubTypeByFixations(fixationCount, placement);
    else
        pictureSubType = pictureVariant == 1 ? picture.subTypeOfVariant1 : picture.subType;
    return true;
}

void CConverterTolvaneToPCShaft::ConvertTargetUnits(int couplingMode, float& first, float& second)
{
    // Only angle components are scaled. In angle/angle mode both values change. In the
    // angle/offset and plain angle modes only the first value changes. Any other mode leaves both
    // as they are.
    switch (couplingMode)
    {
    case CAxoBaseCoupling::CplModeAngleAAngleB:
        first = CAxoUnit::Rad2MRad(first);
        second = CAxoUnit::Rad2MRad(second);
        break;
    case CAxoBaseCoupling::CplModeAngleOffset:
    case CAxoBaseCoupling::CplModeAngleOffsetA:
    case CAxoBaseCoupling::CplModeAngleOffsetB:
    case CAxoBaseCoupling::CplModeAngle:
        first = CAxoUnit::Rad2MRad(first);
        break;
    default:
        break;
    }
}

float CConverterTolvaneToPCShaft::GetToleranceTableDiameter(CBBaseCoupling& coupling, double rpm)
{
    // The comparison relies on instrument type order: any type numbered above the spacer shaft has
    // no diameter.
    if (coupling.GetCouplingType() > CBBaseCoupling::TypeSpacerShaft)
        return CAxoSettings::UNDEFINED;
    // Without a diameter, the default is 100 at 750 rpm and 10 inch (254 mm) at 600 rpm.
    return SizeOr(coupling.GetCouplingDiameter(), rpm, 100.0f, CAxoUnit::Inch2Mm(10.0f));
}

float CConverterTolvaneToPCShaft::GetToleranceTableDistance(CBBaseCoupling& coupling, double rpm)
{
    const int type = coupling.GetCouplingType();
    // Only cardan and spacer shafts have a distance. Without one, the default is 100 at 750 rpm
    // and 1 inch (25.4 mm) at 600 rpm.
    if (type != CBBaseCoupling::TypeCardanShaft && type != CBBaseCoupling::TypeSpacerShaft)
        return CAxoSettings::UNDEFINED;
    return SizeOr(coupling.GetCouplingLength(), rpm, 100.0f, CAxoUnit::Inch2Mm(1.0f));
}
