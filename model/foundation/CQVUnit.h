#pragma once

#include <QString>

// The unit codes of the model and the conversions between the base units
// (millimetres, degrees Celsius, degrees of angle) and the units a user may
// choose, with the decimals each unit is shown with and its name.
//
// Unless an operation says otherwise, the undefined value -999.666 passes
// through a conversion unchanged.
class CQVUnit
{
public:
    // Codes 1 to 3 name a unit system (business settings) and, as a unit,
    // the length unit of that system.
    enum EUnit
    {
        UnitMetric = 1,      // metric unit system; as a unit: millimetres
        UnitInchMils = 2,    // inch unit system with mils; as a unit: inch
        UnitInchThou = 3,    // inch unit system with thousandths; as a unit: inch
        UnitCelsius = 4,     // degrees Celsius
        UnitFahrenheit = 5,  // degrees Fahrenheit
        UnitDegree = 6,      // degrees of angle
        UnitArcSecond = 7,   // degrees x 3600
        UnitMilliRadian = 8, // milliradians
        UnitMmPerM = 9,      // mm per metre; 10 and 11 convert alike and differ in name
        UnitMmPerM2 = 10,
        UnitMmPerM3 = 11,
        UnitRadian = 12, // radians
        UnitMm = 13,     // millimetres
        UnitMils = 14,   // 0.001 inch
        UnitThou = 15,   // 0.001 inch, named thousandths
        UnitInch = 16    // inch
    };

    static constexpr double MM_PER_INCH = 25.4;
    static constexpr double INCH_PER_MM = 0.03937007874015748;
    static constexpr double MM_PER_MIL = 0.0254;
    static constexpr double MILS_PER_MM = 1.0 / MM_PER_MIL;
    static constexpr double PI = 3.141592653589793;
    static constexpr double ARC_SECONDS_PER_DEGREE = 3600.0;

    virtual ~CQVUnit() = default;

    static double Mm2Inch(double x);
    static double Inch2Mm(double x);
    // Also converts to thousandths, which are the same length.
    static double Mm2Mils(double x);
    static double Mils2Mm(double x);
    static double ToMilli(double x);
    static double FromMilli(double x);
    static double Rad2MRad(double x);
    static double MRad2Rad(double x);
    static double Celsius2Fahrenheit(double x);
    static double Fahrenheit2Celsius(double x);
    static double CelsiusDiff2FahrenheitDiff(double x);
    static double FahrenheitDiff2CelsiusDiff(double x);
    static double Degree2Rad(double x);
    static double Rad2Degree(double x);
    static double Angle2MmPerM(double rad);
    // Degrees in an angle unit (7 to 12); other codes leave them degrees.
    static double Degree2AngleUnit(double degrees, int unit);
    static double MmPerM2Rad(double x);
    // Plain scales without the undefined test; also arc seconds to degrees and back.
    static double Seconds2Hours(double x);
    static double Hours2Seconds(double x);

    // Between mm and a length unit (13 to 16); -999.666 for other codes.
    static double MmToUnit(double x, int unit);
    static double UnitToMm(double x, int unit);
    // Between mm and the length unit of a unit system (1 to 3); -999.666 for other codes.
    static double MmToSystem(double x, int system);
    static double SystemToMm(double x, int system);

    // 12 o'clock is 0 degrees, each hour 30 degrees.
    static double ClockTime2Angle(int hours, int minutes, int seconds);
    // The whole degrees of the angle as a time on the dial, 12:00:00 for 0.
    static void Angle2ClockTime(double degrees, int& hours, int& minutes, int& seconds);

    static int GetLengthDecimals(int unit);
    static int GetFineLengthDecimals(int unit);
    static int GetAngleDecimals(int unit);
    static int GetFineAngleDecimals(int unit);
    static int GetTemperatureDecimals(int unit);
    static int GetTemperatureDiffDecimals(int unit);
    static int GetSystemLengthDecimals(int system);
    static int GetSystemFineLengthDecimals(int system);

    // The language text of the unit's name; empty for an unknown code.
    static QString GetUnitName(int unit);
    // As GetUnitName; the unit systems 2 and 3 name their fine units.
    static QString GetFineUnitName(int unit);
    // Fixed symbols for the length units, the unit name for the others.
    static QString GetUnitSymbol(int unit);
};
