#pragma once

// Unit conversions of the host library. An undefined number (see
// CAxoSettings) stays undefined.
class CAxoUnit
{
public:
    // What a value measures; the host keeps each in its base unit.
    enum EValueType : int
    {
        TypeNone = 0,         // a plain number or a count
        TypeLength = 1,       // mm
        TypeAngle = 2,        // degree
        TypeTemperature = 3,  // degree Celsius
        TypeSpeed = 4,        // revolutions per minute
        TypePositionAngle = 7 // degree around the shaft (V-shape, bearing points)
    };

    static float Rad2MRad(float value);
    static float MRad2Rad(float value);
    static float Inch2Mm(float value);
    static float Mils2Inch(float value);
    // keepUndefined false converts an undefined number like any other.
    static float Degree2Rad(float value, bool keepUndefined);
    static float Rad2Degree(float value, bool keepUndefined);
};
