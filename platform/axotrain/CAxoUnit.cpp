/*
 * Converts values by multiplying them by a fixed factor in double precision, then narrowing the
 * result to float. An undefined number is returned untouched, except where a caller passes
 * keepUndefined false.
 */
#include "CAxoUnit.h"

#include "CAxoSettings.h"

#include <numbers>

namespace
{
constexpr double MILLI = 1000.0;
constexpr double MM_PER_INCH = 25.4;
constexpr double DEGREES_PER_HALF_TURN = 180.0;

float Scaled(float value, double factor, bool keepUndefined = true)
{
    if (keepUndefined && CAxoSettings::IsUndefined(value))
        return value;
    // For example, Inch2Mm(2) gives 2 * 25.4 = 50.8.
    return static_cast<float>(value * factor);
}
} // namespace

float CAxoUnit::Rad2MRad(float value)
{
    return Scaled(value, MILLI);
}

float CAxoUnit::MRad2Rad(float value)
{
    return Scaled(value, 1.0 / MILLI);
}

float CAxoUnit::Inch2Mm(float value)
{
    return Scaled(value, MM_PER_INCH);
}

float CAxoUnit::Mils2Inch(float value)
{
    return Scaled(value, 1.0 / MILLI);
}

float CAxoUnit::Degree2Rad(float value, bool keepUndefined)
{
    // For example, 180 degrees gives pi, about 3.1415927f.
    return Scaled(value, std::numbers::pi / DEGREES_PER_HALF_TURN, keepUndefined);
}

float CAxoUnit::Rad2Degree(float value, bool keepUndefined)
{
    return Scaled(value, DEGREES_PER_HALF_TURN / std::numbers::pi, keepUndefined);
}
