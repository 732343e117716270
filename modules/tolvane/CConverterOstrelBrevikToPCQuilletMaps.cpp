// The value maps of the instrument-to-host bore / centerline engine.
#include "CConverterOstrelBrevikToPCQuillet.h"

#include "CAxoHollinTrendPoint.h"
#include "CAxoSettings.h"
#include "CBHTrendPoint.h"
#include "Undefined.h"



#include <array>
#include <numbers>
#include <utility>

namespace
{
using Pair = std::pair<int, int>;

// The host value of an instrument value in the table; otherwise the default.
template <std::size_t N>
int Lookup(const std::array<Pair, N>& table, int value, int otherwise)
{
    // Linear scan where the first matching pair wins. For example, labelsModes maps 0 to 2, and 7
    // (not in the table) gives the default 0.
    for (const auto& [instrument, host] : table)
    {
        if (instrument == value)
            return host;
    }
    return otherwise;
}

// Values 0 to last cross unchanged, plus offset.
int InRange(int value, int last, int offset)
{
    // A value outside 0 to last gives 0 whatever the offset. For example, InRange(2, 2, 1) is 3
    // and InRange(3, 2, 1) is 0. With offset 0, a valid 0 and an invalid value both give 0.
    return value >= 0 && value <= last ? value + offset : 0;
}

constexpr std::array<Pair, 4> labelsModes{{{1, 1}, {0, 2}, {2, 3}, {3, 4}}};
constexpr std::array<Pair, 3> laserSetupTypes{{{1, 2}, {2, 1}, {3, 3}}};
constexpr std::array<Pair, 2> sensorTypes{{{1, 1}, {2, 2}}};
// Instrument 8 maps to 4 and 3 to 7 shift up by two, so the table order does not follow the
// numbering.
constexpr std::array<Pair, 9> boreTypes{
    {{0, 1}, {1, 2}, {2, 3}, {8, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}}};
constexpr std::array<Pair, 4> ovalModes{{{1, 4}, {2, 12}, {3, 1}, {4, 2}}};
constexpr std::array<Pair, 2> moveDirections{{{0, 9}, {1, 10}}};
// The host value used for any move direction other than 0 or 1.
constexpr int moveBothDirections = 8;
// Elements whose planes are all of host type 3.
constexpr int allThirdTypeElement = 5;
} // namespace

int CConverterOstrelBrevikToPCQuillet::MapReferenceType(int referenceLine, int optimizing)
{
    constexpr std::array<std::array<int, 2>, 2> types{{{1, 2}, {5, 6}}};
    const bool known = (referenceLine == 0 || referenceLine == 1) &&
                       (optimizing == 0 || optimizing == 1);
    return known ? types[std::size_t(referenceLine)][std::size_t(optimizing)] : 0;
}

int CConverterOstrelBrevikToPCQuillet::MapResultViewType(int viewType)
{
    return InRange(viewType, 2, 1);
}

int CConverterOstrelBrevikToPCQuillet::MapResultType(int type)
{
    // Unlike the other maps, an unknown type falls back to 2, not 0.
    return type >= 0 && type <= 2 ? type : 2;
}

int CConverterOstrelBrevikToPCQuillet::MapAxisNameMode(int labelsMode)
{
    return Lookup(labelsModes, labelsMode, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapCoordinateSystem(int system)
{
    return InRange(system, 1, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapNamingSchema(int schema)
{
    return InRange(schema, 6, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapLaserSetupType(int type)
{
    return Lookup(laserSetupTypes, type, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapLaserType(int type)
{
    return InRange(type, 5, 1);
}

int CConverterOstrelBrevikToPCQuillet::MapSensorType(int type)
{
    return Lookup(sensorTypes, type, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapLaserSetupDirection(int direction)
{
    return InRange(direction, 1, 1);
}

int CConverterOstrelBrevikToPCQuillet::MapBoreType(int elementType)
{
    return Lookup(boreTypes, elementType, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapGroupType(int type)
{
    return InRange(type, 2, 1);
}

int CConverterOstrelBrevikToPCQuillet::MapCorrectionMethod(int method)
{
    return InRange(method, 2, 1);
}

int CConverterOstrelBrevikToPCQuillet::MapSpliceMethod(int method)
{
    return InRange(method, 2, 1);
}

int CConverterOstrelBrevikToPCQuillet::MapCurveApproximation(int algorithm)
{
    return InRange(algorithm, 3, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapOvalMode(int mode)
{
    return Lookup(ovalModes, mode, 0);
}

int CConverterOstrelBrevikToPCQuillet::MapMoveDirection(int direction)
{
    // Directions 0 and 1 give 9 and 10; every other value, -1 included, gives moveBothDirections.
    return Lookup(moveDirections, direction, moveBothDirections);
}

int CConverterOstrelBrevikToPCQuillet::MapPlaneType(int elementType, int planeType)
{
    // Element type 5 overrides the plane's own type. For other elements, plane type 0 gives 1, 1
    // gives 2, and anything else gives 0.
    if (elementType == allThirdTypeElement)
        return 3;
    return InRange(planeType, 1, 1);
}

std::int64_t CConverterOstrelBrevikToPCQuillet::ToPCTime(const QDateTime& time)
{
    // Null and invalid times both become NULL_TIME rather than 0.
    if (time.isNull() || !time.isValid())
        return CAxoSettings::NULL_TIME;
    // Example: 1500 ms gives 1 second, and -1500 ms gives -(2499 / 1000) = -2 seconds.
    const qint64 ms = time.toMSecsSinceEpoch();
    // Whole seconds, counted down for times before 1970 as well.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void CConverterOstrelBrevikToPCQuillet::ToPCPoint(CAxoMeasPoint& out, const CBMeasuredPoint& in)
{
    // The four readings fill a 2 by 2 grid: values 1 and 2 in row 0, values 3 and 4 in row 1.
    out.SetValue(0, 0, ToPCFloat(in.GetValue1()));
    out.SetValue(0, 1, ToPCFloat(in.GetValue2()));
    out.SetValue(1, 0, ToPCFloat(in.GetValue3()));
    out.SetValue(1, 1, ToPCFloat(in.GetValue4()));
    const double degrees = in.GetAngle();
    // Only an exact UNDEFINED_DOUBLE angle stays undefined. Any other angle goes from degrees to
    // radians, so 90 becomes about 1.5708 and 180 about 3.1416.
    out.SetAngle(degrees == UNDEFINED_DOUBLE ? CAxoSettings::UNDEFINED
                                             : float(degrees * std::numbers::pi / 180.0));
    out.SetEnabled(in.IsEnabled());
}

CAxoHollinTrendPoint* CConverterOstrelBrevikToPCQuillet::CreateTrendPoint(const CBHTrendPoint& in)
{
    // Returns a free point that the caller must adopt or release.
    CAxoHollinTrendPoint* point = CAxoHollinTrendPoint::CreateInstance();
    ToPCPoint(*point, in);
    point->SetTime(ToPCTime(in.GetDateTime()));
    point->SetCollectedInTrendScreen(in.IsCollectedInTrendScreen());
    return point;
}
