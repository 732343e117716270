/*
 * Implements the static unit conversions, decimal counts and unit names of CQVUnit. Most
 * conversions wrap a scale or formula in Defined so that UNDEFINED_DOUBLE passes through
 * unchanged. The switch-based conversions pick a formula by unit code and answer UNDEFINED_DOUBLE
 * for codes they do not handle. Names come from a table indexed by unit code and are translated
 * through GetTranslatedString. Clock positions map to angles at 30 degrees per hour and back in
 * whole degrees.
 */
#include "CQVUnit.h"

#include "CITranslator.h"
#include "RoundToInt.h"
#include "Undefined.h"

#include <array>
#include <cmath>

namespace
{
// One row per unit code, giving the text ids that GetUnitName and GetFineUnitName translate; for
// codes 2 and 3 the fine id equals the name id of codes 14 and 15.
struct UnitTexts
{
    int name;     // language text id of the unit's name
    int fineName; // of the fine unit that the unit system uses
};

// Indexed by unit code; code 0 has no unit.
constexpr std::array<UnitTexts, 17> unitTexts{{
    {0, 0},
    {245, 245},   // 1 metric: mm
    {243, 244},   // 2 inch, fine: mils
    {243, 247},   // 3 inch, fine: thousandths
    {240, 240},   // 4 degrees Celsius
    {241, 241},   // 5 degrees Fahrenheit
    {242, 242},   // 6 degrees of angle
    {2454, 2454}, // 7 arc seconds
    {248, 248},   // 8 milliradians
    {2451, 2451}, // 9 mm/m
    {2452, 2452}, // 10 mm/m, second name
    {2453, 2453}, // 11 mm/m, third name
    {246, 246},   // 12 radians
    {245, 245},   // 13 mm
    {244, 244},   // 14 mils
    {247, 247},   // 15 thousandths
    {243, 243},   // 16 inch
}};

// Only codes 1 to 16 pass, so the row for code 0 is never read and no code indexes past the array.
bool IsKnownUnit(int unit)
{
    return unit > 0 && unit < static_cast<int>(unitTexts.size());
}

// The conversion f of a defined x; the undefined value stays undefined.
template <typename F> double Defined(double x, F f)
{
    // The test is exact equality, so only the exact undefined value is passed through; any other
    // value, however close, is converted.
    return x == UNDEFINED_DOUBLE ? x : f(x);
}

constexpr int secondsPerHour = 3600;
// A full dial is 12 hours, 43200 seconds, spread over 360 degrees.
constexpr int dialSeconds = 12 * secondsPerHour;
// One degree of the dial is 12 hours / 360 = 120 seconds.
constexpr int secondsPerDegree = dialSeconds / 360;
constexpr double degreesPerHour = 30.0;
}

double CQVUnit::Mm2Inch(double x)
{
    return Defined(x, [](double v) { return v * INCH_PER_MM; });
}

double CQVUnit::Inch2Mm(double x)
{
    return Defined(x, [](double v) { return v * MM_PER_INCH; });
}

double CQVUnit::Mm2Mils(double x)
{
    // MILS_PER_MM is 1 / 0.0254, so 1 mm gives about 39.37 mils.
    return Defined(x, [](double v) { return v * MILS_PER_MM; });
}

double CQVUnit::Mils2Mm(double x)
{
    return Defined(x, [](double v) { return v * MM_PER_MIL; });
}

double CQVUnit::ToMilli(double x)
{
    return Defined(x, [](double v) { return v * 1000.0; });
}

double CQVUnit::FromMilli(double x)
{
    return Defined(x, [](double v) { return v * 0.001; });
}

double CQVUnit::Rad2MRad(double x)
{
    return ToMilli(x);
}

double CQVUnit::MRad2Rad(double x)
{
    return FromMilli(x);
}

double CQVUnit::Celsius2Fahrenheit(double x)
{
    return Defined(x, [](double v) { return v * 1.8 + 32.0; });
}

double CQVUnit::Fahrenheit2Celsius(double x)
{
    return Defined(x, [](double v) { return (v - 32.0) * 5.0 / 9.0; });
}

// A difference has no offset: the offsets of the two ends cancel. The
// undefined value must not reach the subtraction, which would turn it into
// a number.
double CQVUnit::CelsiusDiff2FahrenheitDiff(double x)
{
    // Both terms reduce to v * 1.8: a rise of 10 degrees Celsius gives 50 - 32 = 18 degrees
    // Fahrenheit.
    return Defined(x, [](double v) { return Celsius2Fahrenheit(v) - Celsius2Fahrenheit(0.0); });
}

double CQVUnit::FahrenheitDiff2CelsiusDiff(double x)
{
    // The inverse: 18 gives (18 - 32) * 5/9 + 32 * 5/9 = 10.
    return Defined(x, [](double v) { return Fahrenheit2Celsius(v) - Fahrenheit2Celsius(0.0); });
}

double CQVUnit::Degree2Rad(double x)
{
    return Defined(x, [](double v) { return v * PI / 180.0; });
}

double CQVUnit::Rad2Degree(double x)
{
    return Defined(x, [](double v) { return v * 180.0 / PI; });
}

double CQVUnit::Angle2MmPerM(double rad)
{
    // Gives a grade in mm per metre: 45 degrees, which is pi/4 rad, gives tan(pi/4) * 1000 = 1000.
    return Defined(rad, [](double v) { return std::tan(v) * 1000.0; });
}

double CQVUnit::Degree2AngleUnit(double degrees, int unit)
{
    // Needed because the arc-second branch multiplies without Defined; the other branches would
    // pass the undefined value through anyway.
    if (degrees == UNDEFINED_DOUBLE)
        return degrees;
    switch (unit)
    {
    case UnitRadian:
        return Degree2Rad(degrees);
    case UnitMilliRadian:
        return Rad2MRad(Degree2Rad(degrees));
    case UnitMmPerM:
    case UnitMmPerM2:
    case UnitMmPerM3:
        return Angle2MmPerM(Degree2Rad(degrees));
    case UnitArcSecond:
        return degrees * ARC_SECONDS_PER_DEGREE;
    default:
        return degrees;
    }
}

double CQVUnit::MmPerM2Rad(double x)
{
    // The inverse of Angle2MmPerM: 1000 mm/m gives atan(1) = pi/4 rad.
    return Defined(x, [](double v) { return std::atan(v * 0.001); });
}

double CQVUnit::Seconds2Hours(double x)
{
    // Example: 5400 seconds give 1.5 hours, and read as arc seconds, 5400 give 1.5 degrees.
    return x * (1.0 / secondsPerHour);
}

double CQVUnit::Hours2Seconds(double x)
{
    return x * secondsPerHour;
}

double CQVUnit::MmToUnit(double x, int unit)
{
    switch (unit)
    {
    case UnitMm:
        return x;
    case UnitMils:
    case UnitThou:
        return Mm2Mils(x);
    case UnitInch:
        return Mm2Inch(x);
    default:
        // An unknown code answers UNDEFINED_DOUBLE whatever x is, the same value an undefined
        // input yields for the known codes.
        return UNDEFINED_DOUBLE;
    }
}

double CQVUnit::UnitToMm(double x, int unit)
{
    switch (unit)
    {
    case UnitMm:
        return x;
    case UnitMils:
    case UnitThou:
        return Mils2Mm(x);
    case UnitInch:
        return Inch2Mm(x);
    default:
        return UNDEFINED_DOUBLE;
    }
}

double CQVUnit::MmToSystem(double x, int system)
{
    switch (system)
    {
    case UnitMetric:
        return x;
    case UnitInchMils:
    case UnitInchThou:
        // Both inch systems measure coarse lengths in inch, so 25.4 mm gives 1 in either.
        return Mm2Inch(x);
    default:
        return UNDEFINED_DOUBLE;
    }
}

double CQVUnit::SystemToMm(double x, int system)
{
    switch (system)
    {
    case UnitMetric:
        return x;
    case UnitInchMils:
    case UnitInchThou:
        return Inch2Mm(x);
    default:
        return UNDEFINED_DOUBLE;
    }
}

double CQVUnit::ClockTime2Angle(int hours, int minutes, int seconds)
{
    // Example: 3:30:00 gives (3 + 0.5) * 30 = 105 degrees; 12:00:00 gives 360, not 0.
    return (hours + minutes / 60.0 + seconds / static_cast<double>(secondsPerHour)) *
           degreesPerHour;
}

void CQVUnit::Angle2ClockTime(double degrees, int& hours, int& minutes, int& seconds)
{
    // Whole turns are taken off so that no field of the time is negative or
    // beyond the dial; angles from 0 to 360 are not affected.
    const int wholeDegrees = (RoundToInt(degrees) % 360 + 360) % 360;
    // s is a multiple of 120, so the seconds field is always 0 and minutes is always even; for
    // example, 105 degrees gives s = 12600.
    const int s = wholeDegrees * secondsPerDegree;
    // 12600 / 3600 gives 3; the top of the dial, 0 to 29 degrees, gives 0 here.
    hours = s / secondsPerHour;
    // The first hour shows as 12, so 12:00:00, which ClockTime2Angle turns into 360, comes back as
    // 12:00:00.
    if (hours == 0)
        hours = 12;
    // 12600 % 3600 = 1800, which gives 30 minutes, so 105 degrees reads 3:30:00.
    minutes = s % secondsPerHour / 60;
    seconds = s % 60;
}

int CQVUnit::GetLengthDecimals(int unit)
{
    switch (unit)
    {
    case UnitMils:
    case UnitThou:
        return 1;
    case UnitInch:
        return 3;
    default:
        return 0;
    }
}

int CQVUnit::GetFineLengthDecimals(int unit)
{
    switch (unit)
    {
    case UnitMm:
        return 2;
    case UnitMils:
    case UnitThou:
    case UnitInch:
        return 1;
    default:
        return 0;
    }
}

int CQVUnit::GetAngleDecimals(int unit)
{
    // Codes 6 to 11, from degrees through arc seconds to the mm/m units, show one decimal; radians
    // show two.
    if (unit >= UnitDegree && unit <= UnitMmPerM3)
        return 1;
    return unit == UnitRadian ? 2 : 0;
}

int CQVUnit::GetFineAngleDecimals(int unit)
{
    if (unit >= UnitDegree && unit <= UnitMilliRadian)
        return 1;
    // The three mm/m codes and radians, codes 9 to 12; all other codes, temperatures and lengths
    // included, get 0.
    if (unit >= UnitMmPerM && unit <= UnitRadian)
        return 2;
    return 0;
}

int CQVUnit::GetTemperatureDecimals(int unit)
{
    return unit == UnitCelsius || unit == UnitFahrenheit ? 1 : 0;
}

int CQVUnit::GetTemperatureDiffDecimals(int unit)
{
    return GetTemperatureDecimals(unit);
}

int CQVUnit::GetSystemLengthDecimals(int system)
{
    return system == UnitInchMils || system == UnitInchThou ? 3 : 0;
}

int CQVUnit::GetSystemFineLengthDecimals(int system)
{
    switch (system)
    {
    case UnitMetric:
        return 2;
    case UnitInchMils:
    case UnitInchThou:
        return 1;
    default:
        return 0;
    }
}

QString CQVUnit::GetUnitName(int unit)
{
    return IsKnownUnit(unit) ? GetTranslatedString(unitTexts[unit].name)
                             : QString(QLatin1String(""));
}

QString CQVUnit::GetFineUnitName(int unit)
{
    return IsKnownUnit(unit) ? GetTranslatedString(unitTexts[unit].fineName)
                             : QString(QLatin1String(""));
}

QString CQVUnit::GetUnitSymbol(int unit)
{
    switch (unit)
    {
    case UnitMetric:
    case UnitMm:
        return QStringLiteral("mm");
    case UnitInchMils:
    case UnitInchThou:
    case UnitInch:
        return QStringLiteral("inch");
    case UnitMils:
        return QStringLiteral("mils");
    case UnitThou:
        return QStringLiteral("thous");
    default:
        // Temperatures, angles and unknown codes fall back to the translated name, with
        // GetUnitName's range check applied.
        return GetUnitName(unit);
    }
}
