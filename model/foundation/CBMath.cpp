/*
 * Provides trigonometric wrappers that answer UNDEFINED_DOUBLE outside their domain and, on
 * request, return the argument itself at or below SMALL_ANGLE. It also has straight-line helpers,
 * a validity test for doubles, and least-squares fits over a flat list of x, y pairs. Both fits
 * take their sums from PairSums.
 */
#include "CBMath.h"

#include "ClassIds.h"
#include "Undefined.h"

#include <cmath>

namespace
{
// 2^63: what a failed conversion of a double to a 64-bit integer gives.
constexpr double int64Overflow = 9223372036854775808.0;
// The bits of a quiet NaN (0x7FC0000000000000) read as an integer.
constexpr double nanBitsAsNumber = 9205357638345293824.0;
constexpr double tiny = 1e-6;

// Sums over the (x, y) pairs of xy; a lone trailing x is no pair.
struct PairSums
{
    explicit PairSums(const QList<double>& xy)
    {
        count = xy.size() / 2;
        for (qsizetype i = 0; i < count; ++i)
        {
            const double x = xy[2 * i];
            const double y = xy[2 * i + 1];
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
    }
    qsizetype count = 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
};
}

int CBMath::GetClassId()
{
    return ClassId::CBMath;
}

double CBMath::Sin(double rad, bool smallAngle)
{
    // With smallAngle set, any rad up to SMALL_ANGLE is returned unchanged, using sin x ≈ x, and
    // Tan and the inverse functions do the same.
    return smallAngle && rad <= SMALL_ANGLE ? rad : std::sin(rad);
}

double CBMath::ASin(double x, bool smallAngle)
{
    if (x < -1.0 || x > 1.0)
        return UNDEFINED_DOUBLE;
    return smallAngle && x <= SMALL_ANGLE ? x : std::asin(x);
}

double CBMath::Cos(double rad)
{
    return std::cos(rad);
}

double CBMath::ACos(double x)
{
    if (x < -1.0 || x > 1.0)
        return UNDEFINED_DOUBLE;
    return std::acos(x);
}

double CBMath::Tan(double rad, bool smallAngle)
{
    return smallAngle && rad <= SMALL_ANGLE ? rad : std::tan(rad);
}

double CBMath::ATan(double x, bool smallAngle)
{
    return smallAngle && x <= SMALL_ANGLE ? x : std::atan(x);
}

double CBMath::Cot(double rad, bool smallAngle)
{
    const double tangent = Tan(rad, smallAngle);
    // A zero tangent, e.g. at rad 0, gives undefined instead of a division by zero.
    if (tangent == 0.0 || tangent == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    return 1.0 / tangent;
}

double CBMath::ACot(double x, bool smallAngle)
{
    if (x == 0.0)
        return UNDEFINED_DOUBLE;
    const double inverse = 1.0 / x;
    return smallAngle && inverse <= SMALL_ANGLE ? inverse : std::atan(inverse);
}

double CBMath::ATan2(double y, double x, bool smallAngle)
{
    // A zero x gives undefined whatever y is.
    if (x == 0.0)
        return UNDEFINED_DOUBLE;
    const double ratio = y / x;
    return smallAngle && ratio <= SMALL_ANGLE ? ratio : std::atan2(y, x);
}

double CBMath::ATan2XY(double x, double y, bool smallAngle)
{
    // Same as ATan2, with the arguments taken in x, y order.
    return ATan2(y, x, smallAngle);
}

void CBMath::LineThroughPoints(double x1, double y1, double x2, double y2, double& slope,
                               double& intercept)
{
    if (x2 == x1)
    {
        slope = 0.0;
        intercept = 0.0;
        return;
    }
    // E.g. (0, 1) and (2, 5) give slope 2 and intercept 1, while equal x values give 0 and 0.
    slope = (y2 - y1) / (x2 - x1);
    intercept = y1 - x1 * slope;
}

void CBMath::NearestPointToOrigin(double slope, double intercept, double& x, double& y)
{
    // This is the foot of the perpendicular from the origin to y = slope·x + intercept. E.g. slope
    // 1 and intercept 2 give d 2 and the point (-1, 1).
    const double d = slope * slope + 1.0;
    x = -(slope * intercept / d);
    y = intercept / d;
}

void CBMath::LineRelation(double a, double b, double c, double d, double& factor, double& offset)
{
    factor = UNDEFINED_DOUBLE;
    offset = UNDEFINED_DOUBLE;
    if (a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE || c == UNDEFINED_DOUBLE ||
        d == UNDEFINED_DOUBLE)
        return;
    if (c == 0.0)
    {
        factor = 1.0;
        offset = b - d;
        return;
    }
    // Solves a = factor·c and b = factor·d + offset. E.g. a 4, b 5, c 2, d 1 give factor 2 and
    // offset 3. With c at 0 the factor is taken as 1.
    factor = a / c;
    offset = (b * c - a * d) / c;
}

bool CBMath::IsValid(double x)
{
    // Rejects infinities and NaN as well as the undefined mark and the two integer-conversion
    // values above.
    return std::isfinite(x) && x != UNDEFINED_DOUBLE && x != int64Overflow && x != nanBitsAsNumber;
}

double CBMath::ZeroIfTiny(double x)
{
    // E.g. 5e-7 becomes 0, while 1e-6 stays as it is.
    return std::abs(x) < tiny ? 0.0 : x;
}

void CBMath::LinearRegression(const QList<double>& xy, double& slope, double& intercept)
{
    slope = 0.0;
    intercept = 0.0;
    constexpr qsizetype leastNumbers = 6; // three points
    if (xy.size() < leastNumbers)
        return;
    const PairSums s(xy);
    const double n = static_cast<double>(s.count);
    // This is zero when every x is equal, which leaves slope and intercept at 0. E.g. (0,1),
    // (1,3), (2,5) give n 3, sx 3, sy 9, sxx 5, sxy 13, den 6, slope 2 and intercept 1.
    const double den = n * s.sxx - s.sx * s.sx;
    if (den == 0.0)
        return;
    slope = (n * s.sxy - s.sy * s.sx) / den;
    intercept = (s.sxx * s.sy - s.sxy * s.sx) / den;
}

void CBMath::LinearRegressionThroughPoint(const QList<double>& xy, int fixedIndex, double& slope,
                                          double& intercept)
{
    slope = 0.0;
    intercept = 0.0;
    constexpr qsizetype leastNumbers = 4; // two points
    if (xy.size() < leastNumbers)
    {
        // A single pair gives a flat line through its y, while three numbers give 0 and 0.
        if (xy.size() == 2)
            intercept = xy[1];
        return;
    }
    // Both numbers of the fixed pair must lie inside the list, otherwise the result stays 0 and 0.
    if (fixedIndex < 0 || 2 * static_cast<qsizetype>(fixedIndex) + 1 >= xy.size())
        return;
    const double xi = xy[2 * fixedIndex];
    const double yi = xy[2 * fixedIndex + 1];
    const PairSums s(xy);
    double spread = 0.0;
    for (qsizetype i = 0; i < s.count; ++i)
        spread += (xy[2 * i] - xi) * (xy[2 * i] - xi);
    // This is zero when every x equals the fixed pair's x.
    if (spread == 0.0)
        return;
    const double n = static_cast<double>(s.count);
    // Least squares with the line forced through the fixed pair: slope is Σ(x−xi)(y−yi) /
    // Σ(x−xi)², expanded into the shared sums. E.g. (0,0), (1,1), (2,4) with fixed index 0 give 9
    // / 5 = 1.8 and intercept 0.
    slope = (s.sxy - xi * s.sy - yi * s.sx + n * xi * yi) / spread;
    intercept = yi - xi * slope;
}
