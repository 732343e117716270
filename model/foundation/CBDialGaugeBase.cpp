/*
 * Static helpers for the four readings of one indicator, held in arrays of CBValue and shared by
 * the measurement and the double reversed calculator. Normalize rewrites a set so that it starts
 * at 0 and keeps r0 + r2 = r1 + r3. FromTwo builds such a set from its two pair differences.
 * IsNormalized and MatchesTwo compare stored values against those forms within the tolerance.
 */
#include "CBDialGaugeBase.h"

#include "CBValue.h"
#include "Undefined.h"

#include <array>
#include <cmath>

namespace
{
constexpr double READING_TOLERANCE = 0.0001;

std::array<double, CBDialGaugeBase::POSITIONS> FromTwo(double x, double y)
{
    // Example: x 0.4 and y 0.2 give {0, 0.1, 0.4, 0.3}, so r2 - r0 is 0.4, r3 - r1 is 0.2 and both
    // pairs sum to 0.4.
    return {0.0, (x - y) / 2, x, (x + y) / 2};
}

std::array<double, CBDialGaugeBase::POSITIONS> ValuesOf(const CBValue* values)
{
    return {values[0].GetValue(), values[1].GetValue(), values[2].GetValue(), values[3].GetValue()};
}
} // namespace

void CBDialGaugeBase::SetReadings(CBValue* values, double a, double b, double c, double d)
{
    values[0].SetValue(a);
    values[1].SetValue(b);
    values[2].SetValue(c);
    values[3].SetValue(d);
}

void CBDialGaugeBase::SetReadingsUndefined(CBValue* values)
{
    SetReadings(values, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE);
}

bool CBDialGaugeBase::Normalize(double& r0, double& r1, double& r2, double& r3)
{
    for (const double r : {r0, r1, r2, r3})
    {
        if (r == UNDEFINED_DOUBLE)
            return false;
    }
    // Only the two pair differences survive. {0.1, 0.3, 0.5, 0.1} gives across 0.4 and side 0.2,
    // hence {0, 0.3, 0.4, 0.1}.
    const double across = r2 - r0;
    const double side = r1 - r3;
    r0 = 0.0;
    r2 = across;
    r1 = (across + side) / 2;
    r3 = (across - side) / 2;
    return true;
}

bool CBDialGaugeBase::NormalizeValues(CBValue* values)
{
    auto r = ValuesOf(values);
    if (!Normalize(r[0], r[1], r[2], r[3]))
        return false;
    SetReadings(values, r[0], r[1], r[2], r[3]);
    return true;
}

void CBDialGaugeBase::SetFromTwo(CBValue* values, double x, double y)
{
    const auto r = FromTwo(x, y);
    SetReadings(values, r[0], r[1], r[2], r[3]);
}

bool CBDialGaugeBase::AlmostEqual(double a, double b)
{
    return std::fabs(a - b) <= READING_TOLERANCE;
}

bool CBDialGaugeBase::Matches(double a, double b, double c, double d, const CBValue* values)
{
    return AlmostEqual(a, values[0].GetValue()) && AlmostEqual(b, values[1].GetValue()) &&
           AlmostEqual(c, values[2].GetValue()) && AlmostEqual(d, values[3].GetValue());
}

bool CBDialGaugeBase::IsNormalized(const CBValue* values)
{
    auto r = ValuesOf(values);
    // Works on the copy r, so the stored values are never changed here; undefined readings fail
    // inside Normalize.
    if (!AlmostEqual(r[0], 0.0) || !Normalize(r[0], r[1], r[2], r[3]))
        return false;
    return Matches(r[0], r[1], r[2], r[3], values);
}

bool CBDialGaugeBase::MatchesTwo(const CBValue* values, double x, double y)
{
    const auto r = FromTwo(x, y);
    // The FromTwo form is always normalised, so stored readings that are not normalised never
    // match it, even when their pair differences agree.
    return Matches(r[0], r[1], r[2], r[3], values);
}

double CBDialGaugeBase::TwiceSag(double sag)
{
    return sag == UNDEFINED_DOUBLE ? 0.0 : 2 * sag;
}
