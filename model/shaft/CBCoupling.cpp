#include "CBCoupling.h"

#include "CBTolerance.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <cmath>
#include <optional>

namespace
{
// A value this close beyond its limit still lies within it.
constexpr double LIMIT_SLACK = 0.000001;
constexpr int LEVEL_ACCEPTABLE = 1;
constexpr int LEVEL_EXCELLENT = 2;
constexpr int STATE_EXCELLENT = 0;
constexpr int STATE_ACCEPTABLE = 1;
constexpr int STATE_OUTSIDE = 2;

// A limit query of the tolerance: GetAngle, GetOffset, GetFirstValue or
// GetSecondValue.
using LimitQuery = bool (CBBaseCoupling::*)(double*, int, int);
constexpr LimitQuery ANGLE_LIMIT = &CBBaseCoupling::GetAngle;
constexpr LimitQuery OFFSET_LIMIT = &CBBaseCoupling::GetOffset;
constexpr LimitQuery FIRST_LIMIT = &CBBaseCoupling::GetFirstValue;
constexpr LimitQuery SECOND_LIMIT = &CBBaseCoupling::GetSecondValue;

bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

// The limit of the level; nothing when the query fails or gives no number.
std::optional<double> Limit(CBTolerance& tolerance, LimitQuery query, int orientation, int level)
{
    double limit = UNDEFINED_DOUBLE;
    if (!(tolerance.*query)(&limit, orientation, level) || !IsDefined(limit))
        return std::nullopt;
    return limit;
}

// Both limits of a value, level 2 first.
struct Limits
{
    double excellent;
    double acceptable;
};

std::optional<Limits> BothLimits(CBTolerance& tolerance, LimitQuery query, int orientation)
{
    const std::optional<double> excellent =
        Limit(tolerance, query, orientation, LEVEL_EXCELLENT);
    const std::optional<double> acceptable =
        Limit(tolerance, query, orientation, LEVEL_ACCEPTABLE);
    if (!excellent || !acceptable)
        return std::nullopt;
    return Limits{*excellent, *acceptable};
}

bool Within(double value, double limit)
{
    return std::fabs(value) <= std::fabs(limit) + LIMIT_SLACK;
}

// One value against its two limits.
int RateValue(CBTolerance& tolerance, LimitQuery query, int orientation, double value)
{
    if (!IsDefined(value))
        return STATE_OUTSIDE;
    const std::optional<Limits> limits = BothLimits(tolerance, query, orientation);
    if (!limits)
        return STATE_OUTSIDE;
    if (Within(value, limits->excellent))
        return STATE_EXCELLENT;
    return Within(value, limits->acceptable) ? STATE_ACCEPTABLE : STATE_OUTSIDE;
}

// A pair: both within level 2 is excellent; the first beyond level 1 is
// outside; else the second decides.
int RatePair(CBTolerance& tolerance, LimitQuery firstQuery, LimitQuery secondQuery,
             int orientation, double first, double second)
{
    if (!IsDefined(first) || !IsDefined(second))
        return STATE_OUTSIDE;
    const std::optional<Limits> firstLimits = BothLimits(tolerance, firstQuery, orientation);
    const std::optional<Limits> secondLimits = BothLimits(tolerance, secondQuery, orientation);
    if (!firstLimits || !secondLimits)
        return STATE_OUTSIDE;
    if (Within(first, firstLimits->excellent) && Within(second, secondLimits->excellent))
        return STATE_EXCELLENT;
    if (!Within(first, firstLimits->acceptable))
        return STATE_OUTSIDE;
    return Within(second, secondLimits->acceptable) ? STATE_ACCEPTABLE : STATE_OUTSIDE;
}

// (x0 / l0)^2 + (x1 / l1)^2 of the two orientations at a level; nothing when
// a value or limit is undefined or a limit is 0.
std::optional<double> Ellipse(CBTolerance& tolerance, LimitQuery query, const double values[2],
                              int level)
{
    double sum = 0.0;
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        const std::optional<double> limit = Limit(tolerance, query, orientation, level);
        if (!IsDefined(values[orientation]) || !limit || *limit == 0.0)
            return std::nullopt;
        const double ratio = values[orientation] / *limit;
        sum += ratio * ratio;
    }
    return sum;
}

int RateVectorPair(CBTolerance& tolerance, LimitQuery firstQuery, LimitQuery secondQuery,
                   const double first[2], const double second[2])
{
    const std::optional<double> firstExcellent =
        Ellipse(tolerance, firstQuery, first, LEVEL_EXCELLENT);
    const std::optional<double> firstAcceptable =
        Ellipse(tolerance, firstQuery, first, LEVEL_ACCEPTABLE);
    const std::optional<double> secondExcellent =
        Ellipse(tolerance, secondQuery, second, LEVEL_EXCELLENT);
    const std::optional<double> secondAcceptable =
        Ellipse(tolerance, secondQuery, second, LEVEL_ACCEPTABLE);
    if (!firstExcellent || !firstAcceptable || !secondExcellent || !secondAcceptable)
        return STATE_OUTSIDE;
    if (*firstExcellent < 1.0 && *secondExcellent < 1.0)
        return STATE_EXCELLENT;
    if (*firstAcceptable >= 1.0)
        return STATE_OUTSIDE;
    return *secondAcceptable < 1.0 ? STATE_ACCEPTABLE : STATE_OUTSIDE;
}

// Beyond the acceptable limit l1, closer than 2 l1 - l2.
bool InBand(double value, const Limits& limits)
{
    return limits.acceptable < value && value < 2.0 * limits.acceptable - limits.excellent;
}

bool BelowBandEnd(double value, const Limits& limits)
{
    return value < 2.0 * limits.acceptable - limits.excellent;
}

Limits Magnitudes(const Limits& limits)
{
    return {std::fabs(limits.excellent), std::fabs(limits.acceptable)};
}

bool IsAngleOnly(CBBaseCoupling::ECouplingType type)
{
    return type == CBBaseCoupling::TypeUniversalJoint || type == CBBaseCoupling::TypeCardanShaft;
}
}

CBCoupling::CBCoupling(QObject* parent, const char* name) : CBObject(parent, name)
{
    m_rpm.SetValueType(CBBaseValue::TypeNone);
}

int CBCoupling::GetClassId()
{
    return ClassId::CBCoupling;
}

int CBCoupling::RaiseError(int errorCode, int messageId, const QString& where, const QString& text)
{
    return CBObject::RaiseError(errorCode, messageId, where, text);
}

int CBCoupling::GetLastError(bool clear)
{
    return CBObject::GetLastError(clear);
}

CBValue& CBCoupling::GetRpm()
{
    return m_rpm;
}

int CBCoupling::GetToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    if (tolerance.IsVector())
        return GetVectorToleranceState(orientation, resultType);
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (!ResultOf(orientation, resultType, angle, offset))
        return STATE_OUTSIDE;
    const ECouplingType type = GetCouplingType();
    if (IsAngleOnly(type))
        return RateValue(tolerance, ANGLE_LIMIT, orientation, angle);
    if (type == TypeSpacerShaft)
    {
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        FormatPair(tolerance, angle, offset, first, second);
        return RatePair(tolerance, FIRST_LIMIT, SECOND_LIMIT, orientation, first, second);
    }
    return RatePair(tolerance, ANGLE_LIMIT, OFFSET_LIMIT, orientation, angle, offset);
}

int CBCoupling::GetFirstValueToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    if (tolerance.IsVector())
        return GetVectorToleranceState(orientation, resultType);
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (!ResultOf(orientation, resultType, angle, offset))
        return STATE_OUTSIDE;
    const ECouplingType type = GetCouplingType();
    if (type == TypeSpacerShaft)
    {
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        FormatPair(tolerance, angle, offset, first, second);
        return RateValue(tolerance, FIRST_LIMIT, orientation, first);
    }
    if (!IsAngleOnly(type) && !IsDefined(offset))
        return STATE_OUTSIDE;
    return RateValue(tolerance, ANGLE_LIMIT, orientation, angle);
}

int CBCoupling::GetSecondValueToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    if (tolerance.IsVector())
        return GetVectorToleranceState(orientation, resultType);
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    const ECouplingType type = GetCouplingType();
    if (!ResultOf(orientation, resultType, angle, offset) || IsAngleOnly(type))
        return STATE_OUTSIDE;
    if (type == TypeSpacerShaft)
    {
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        FormatPair(tolerance, angle, offset, first, second);
        return RateValue(tolerance, SECOND_LIMIT, orientation, second);
    }
    if (!IsDefined(angle))
        return STATE_OUTSIDE;
    return RateValue(tolerance, OFFSET_LIMIT, orientation, offset);
}

int CBCoupling::GetVectorToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    double angles[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    double offsets[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    for (int o = 0; o < 2; ++o)
    {
        if (!ResultOf(o, resultType, angles[o], offsets[o]))
            return STATE_OUTSIDE;
    }
    const ECouplingType type = GetCouplingType();
    if (IsAngleOnly(type))
        return RateVectorPair(tolerance, ANGLE_LIMIT, ANGLE_LIMIT, angles, angles);
    if (type == TypeSpacerShaft)
    {
        double firsts[2];
        double seconds[2];
        for (int o = 0; o < 2; ++o)
            FormatPair(tolerance, angles[o], offsets[o], firsts[o], seconds[o]);
        return RateVectorPair(tolerance, FIRST_LIMIT, SECOND_LIMIT, firsts, seconds);
    }
    return RateVectorPair(tolerance, ANGLE_LIMIT, OFFSET_LIMIT, angles, offsets);
}

bool CBCoupling::IsNearTolerance(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (tolerance.IsVector() || !ResultOf(orientation, resultType, angle, offset))
        return false;
    const ECouplingType type = GetCouplingType();
    if (IsAngleOnly(type))
    {
        const std::optional<Limits> limits = BothLimits(tolerance, ANGLE_LIMIT, orientation);
        return IsDefined(angle) && limits && InBand(std::fabs(angle), Magnitudes(*limits));
    }
    LimitQuery firstQuery = ANGLE_LIMIT;
    LimitQuery secondQuery = OFFSET_LIMIT;
    double first = angle;
    double second = offset;
    if (type == TypeSpacerShaft)
    {
        firstQuery = FIRST_LIMIT;
        secondQuery = SECOND_LIMIT;
        FormatPair(tolerance, angle, offset, first, second);
    }
    std::optional<Limits> firstLimits = BothLimits(tolerance, firstQuery, orientation);
    std::optional<Limits> secondLimits = BothLimits(tolerance, secondQuery, orientation);
    if (!IsDefined(first) || !IsDefined(second) || !firstLimits || !secondLimits)
        return false;
    // The spacer formats compare signed values.
    if (type != TypeSpacerShaft)
    {
        first = std::fabs(first);
        second = std::fabs(second);
        firstLimits = Magnitudes(*firstLimits);
        secondLimits = Magnitudes(*secondLimits);
    }
    return (InBand(first, *firstLimits) && BelowBandEnd(second, *secondLimits)) ||
           (InBand(second, *secondLimits) && BelowBandEnd(first, *firstLimits));
}

bool CBCoupling::GetToleranceLimits(double out[2], int orientation, int level)
{
    out[0] = UNDEFINED_DOUBLE;
    out[1] = UNDEFINED_DOUBLE;
    CBTolerance& tolerance = GetTolerance();
    if (!tolerance.GetAngle(&out[1], orientation, level))
        return false;
    if (tolerance.GetOffset(&out[0], orientation, level))
        return IsDefined(out[0]) && IsDefined(out[1]);
    return IsAngleOnly(GetCouplingType()) && IsDefined(out[1]);
}

bool CBCoupling::ResultOf(int orientation, int resultType, double& angle, double& offset)
{
    double result0[2] = {0.0, 0.0};
    double result1[2] = {0.0, 0.0};
    if (!GetResult(resultType, result0, result1))
        return false;
    const double* result = orientation == 0 ? result0 : result1;
    offset = result[0];
    angle = result[1];
    return true;
}

void CBCoupling::FormatPair(CBTolerance& tolerance, double angle, double offset, double& first,
                              double& second)
{
    const ECouplingFormat format = tolerance.GetCouplingFormat();
    const double diameter = GetCouplingDiameterValue();
    const double length = GetCouplingLength().GetValue();
    CalcFirstValue(&first, format, angle, diameter, offset, length);
    CalcSecondValue(&second, format, angle, diameter, offset, length);
}
