/*
 * Converts a coupling's angle and offset into the pair of values each of eleven display formats
 * shows, and back again. FormatOfMode maps a host coupling mode to a format. IsGeometryComplete
 * tells whether the diameter and length that format needs are present. FirstValue and SecondValue
 * compute the shown values and are empty when an operand is missing, and AngleAndOffset inverts
 * them. The helpers EndB, EndA, GapOf and PerLength do the shared arithmetic, and each turns an
 * empty operand into an empty result.
 */
#include "CAxoCouplingFormula.h"

#include <array>
#include <cmath>

namespace
{
using Number = CAxoCouplingFormula::Number;

// The numeric order matters: IsKnown, IsSpacer and IsGeometryComplete test formats by range, so 4
// to 10 must stay the formats that use the length, and 4 to 6 those that divide by it.
enum Format : int
{
    Angle = 0,
    Gap = 1,
    AngleOffset = 2,
    GapOffset = 3,
    OffsetAOffsetB = 4,
    GapAGapB = 5,
    AngleAAngleB = 6,
    GapOffsetB = 7,
    GapOffsetA = 8,
    AngleOffsetB = 9,
    AngleOffsetA = 10
};

// The format of host modes 1 to 11.
constexpr std::array<int, 11> formatOfMode{AngleOffset,  GapOffset,  OffsetAOffsetB,
                                           AngleAAngleB, GapAGapB,   GapOffsetA,
                                           GapOffsetB,   AngleOffsetA, AngleOffsetB,
                                           Angle,        Gap};

bool IsKnown(int format)
{
    return format >= 0 && format < CAxoCouplingFormula::FORMAT_COUNT;
}

bool IsGap(int format)
{
    return format == Gap || format == GapOffset || format == GapOffsetB || format == GapOffsetA;
}

bool IsSpacer(int format)
{
    return format >= OffsetAOffsetB;
}

// The offset at the coupling's ends B (+) and A (-).
Number EndB(Number a, Number o, Number l)
{
    if (!a || !o || !l)
        return std::nullopt;
    return *o + *a * *l / 2.0;
}

Number EndA(Number a, Number o, Number l)
{
    if (!a || !o || !l)
        return std::nullopt;
    return *o - *a * *l / 2.0;
}

Number GapOf(Number a, Number d)
{
    if (!a || !d)
        return std::nullopt;
    return *d * std::sin(*a);
}

// end / L, scaled by D where given; empty for L = 0.
Number PerLength(Number end, Number l, double scale)
{
    // A length of 0 gives empty rather than a division by zero; otherwise, for example, end 0.05,
    // L 100 and scale 1 give 0.0005.
    if (!end || !l || *l == 0.0)
        return std::nullopt;
    return scale * *end / *l;
}
} // namespace

int CAxoCouplingFormula::FormatOfMode(int mode)
{
    // Mode 1 gives AngleOffset (2), mode 10 gives Angle (0) and mode 11 gives Gap (1); 0, negative
    // modes and modes from 12 upward give -1.
    return mode >= 1 && mode <= static_cast<int>(formatOfMode.size())
               ? formatOfMode[static_cast<std::size_t>(mode - 1)]
               : -1;
}

bool CAxoCouplingFormula::IsAngle(int format, int value)
{
    // Any value other than 0 counts as the second one, and of the second values only format 6's is
    // reported as an angle.
    if (value == 0)
        return format == Angle || format == AngleOffset || format == AngleAAngleB ||
               format == AngleOffsetB || format == AngleOffsetA;
    return format == AngleAAngleB;
}

bool CAxoCouplingFormula::IsGeometryComplete(int format, const SGeometry& geometry)
{
    if (!IsKnown(format))
        return false;
    // Formats 1 and 3 need a diameter but accept 0 or less here; AngleAndOffset then rejects such
    // a diameter through its ratio test.
    const bool diameterAboveZero = format == GapAGapB || format == GapOffsetB || format == GapOffsetA;
    if (IsGap(format) || format == GapAGapB)
    {
        if (!geometry.diameter || (diameterAboveZero && *geometry.diameter <= 0.0))
            return false;
    }
    if (IsSpacer(format))
    {
        // Formats 7 to 10 need a length but accept any value, because they only multiply by it.
        const bool lengthAboveZero = format <= AngleAAngleB;
        if (!geometry.length || (lengthAboveZero && *geometry.length <= 0.0))
            return false;
    }
    return true;
}

Number CAxoCouplingFormula::FirstValue(int format, Number angle, Number offset,
                                       const SGeometry& geometry)
{
    const Number& l = geometry.length;
    switch (format)
    {
    case Angle:
    case AngleOffset:
    case AngleOffsetB:
    case AngleOffsetA:
        return angle;
    case Gap:
    case GapOffset:
    case GapOffsetB:
    case GapOffsetA:
        return GapOf(angle, geometry.diameter);
    case OffsetAOffsetB:
        return EndB(angle, offset, l);
    case GapAGapB:
        // The diameter is dereferenced for the scale, so its absence has to give empty here rather
        // than inside PerLength.
        return geometry.diameter ? PerLength(EndA(angle, offset, l), l, -*geometry.diameter)
                                 : std::nullopt;
    case AngleAAngleB:
        return PerLength(EndA(angle, offset, l), l, -1.0);
    default:
        return std::nullopt;
    }
}

Number CAxoCouplingFormula::SecondValue(int format, Number angle, Number offset,
                                        const SGeometry& geometry)
{
    const Number& l = geometry.length;
    switch (format)
    {
    case AngleOffset:
    case GapOffset:
        return offset;
    case OffsetAOffsetB:
    case GapOffsetA:
    case AngleOffsetA:
        return EndA(angle, offset, l);
    case GapOffsetB:
    case AngleOffsetB:
        return EndB(angle, offset, l);
    case GapAGapB:
        return geometry.diameter ? PerLength(EndB(angle, offset, l), l, *geometry.diameter)
                                 : std::nullopt;
    case AngleAAngleB:
        return PerLength(EndB(angle, offset, l), l, 1.0);
    default:
        return std::nullopt;
    }
}

// Inverts FirstValue and SecondValue. For format 4, a 0.001, o 0.1 and L 100 show 0.15 and 0.05;
// here a = (0.15 - 0.05) / 100 = 0.001 and o = 0.05 + 0.001 * 100 / 2 = 0.1. Angle and offset are
// written only on success.
bool CAxoCouplingFormula::AngleAndOffset(int format, double first, double second,
                                         const SGeometry& geometry, double& angle,
                                         Number& offset)
{
    if (!IsGeometryComplete(format, geometry))
        return false;
    const double d = geometry.diameter.value_or(0.0);
    const double l = geometry.length.value_or(0.0);
    double a = first;
    if (IsGap(format))
    {
        // For formats 1 and 3, d may be 0, which makes the ratio infinite or NaN.
        const double ratio = first / d;
        // Written so that a ratio that is no number fails too.
        if (!(ratio >= -1.0 && ratio <= 1.0))
            return false;
        a = std::asin(ratio);
    }
    Number o;
    switch (format)
    {
    case AngleOffset:
    case GapOffset:
        o = second;
        break;
    case OffsetAOffsetB:
        a = (first - second) / l;
        o = second + a * l / 2.0;
        break;
    case GapAGapB:
        a = first / d + second / d;
        // first / d equals (a L / 2 - o) / L, so multiplying it by L and subtracting the result
        // from a L / 2 leaves o.
        o = a * l / 2.0 - (first / d) * l;
        break;
    case AngleAAngleB:
        a = first + second;
        o = a * l / 2.0 - first * l;
        break;
    case GapOffsetB:
    case AngleOffsetB:
        o = second - a * l / 2.0;
        break;
    case GapOffsetA:
    case AngleOffsetA:
        o = second + a * l / 2.0;
        break;
    default:
        break;
    }
    angle = a;
    offset = o;
    return true;
}
