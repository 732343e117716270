#pragma once

#include <QString>

// Range checks of entered values, in display units, with the limit table of
// the model's value kinds and the range messages 340001 to 340004.
class CBValidator
{
public:
    // Rows of the limit table (GetLimits).
    enum ELimitKind
    {
        LimitLength = 0,             // -1000000 .. 1000000 mm, -40000 .. 40000 inch
        LimitPositiveLength = 1,     // 0 .. 1000000 mm, 0 .. 40000 inch
        LimitLengthFrom1Mm = 2,      // 1 .. 100000 mm, 0.04 .. 4000 inch
        LimitFineLength = 3,         // -1000 .. 1000 mm, -40000 .. 40000 mils
        LimitPositiveFineLength = 4, // 0 .. 1000 mm, 0 .. 40000 mils
        LimitFineLengthFrom1Mm = 5,  // 1 .. 1000 mm, 40 .. 40000 mils
        LimitAngle0To360 = 6,        // degrees, shown in the settings' angle unit
        LimitAngle0To180 = 7,
        LimitAngle90To270 = 8,
        LimitAngle180To360 = 9
    };

    // The metric limits, for the validators of other classes.
    static constexpr double METRIC_LENGTH_MAX = 1000000;
    static constexpr double METRIC_LENGTH_MIN = -1000000;
    static constexpr double METRIC_DISTANCE_MAX = 100000;
    static constexpr double METRIC_DISTANCE_MIN = -100000;
    static constexpr double METRIC_DISTANCE_LEAST = 1;
    static constexpr double METRIC_FINE_LENGTH_MAX = 1000;
    static constexpr double METRIC_FINE_LENGTH_MIN = -1000;
    static constexpr double METRIC_FINE_LENGTH_LEAST = 1;

    static bool IsInRange(double value, double low, double high, bool lowInclusive,
                          bool highInclusive);

    // From the base unit into the unit the settings show it in.
    static double LengthToDisplay(double mm);
    static double FineLengthToDisplay(double mm);
    static double TemperatureToDisplay(double celsius);
    static double TemperatureDiffToDisplay(double celsius);
    static double AngleToDisplay(double degrees);

    // The limits of kind in display units, by the settings' unit system (the
    // metric column for system 1, the imperial one otherwise). False, and
    // low and high untouched, for a kind outside the table.
    static bool GetLimits(int kind, double& low, double& high);
    static bool IsValid(double value, int kind, bool lowInclusive, bool highInclusive);

    // Whether value (in display units) lies within low and high (in base
    // units of quantity, a value type); when not, appends the range message
    // with the limits in display units and answers false.
    static bool CheckRange(double value, double low, double high, QString& message,
                           bool lowInclusive, bool highInclusive, int quantity);
    // The same against the limits of kind; a kind outside the table answers
    // false without a message.
    static bool CheckValue(double value, int kind, QString& message, bool lowInclusive,
                           bool highInclusive);
};
