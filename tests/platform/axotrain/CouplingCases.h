#pragma once

#include <array>
#include <string>

// The host coupling modes with the instrument format each shows its pair in.
struct ModeCase
{
    int mode;
    int format;
    const char* name;
};

inline constexpr std::array<ModeCase, 11> modeCases{{
    {1, 2, "AngleOffset"},
    {2, 3, "GapOffset"},
    {3, 4, "OffsetAOffsetB"},
    {4, 6, "AngleAAngleB"},
    {5, 5, "GapAGapB"},
    {6, 8, "GapOffsetA"},
    {7, 7, "GapOffsetB"},
    {8, 10, "AngleOffsetA"},
    {9, 9, "AngleOffsetB"},
    {10, 0, "Angle"},
    {11, 1, "Gap"},
}};

// The worked coupling of the instrument's own tests: 2 mrad and 0.05 mm on a
// coupling of 200 mm diameter and 300 mm length.
inline constexpr double WORKED_ANGLE = 0.002;
inline constexpr double WORKED_OFFSET = 0.05;
inline constexpr double WORKED_DIAMETER = 200.0;
inline constexpr double WORKED_LENGTH = 300.0;

inline bool HasSecondValue(int format)
{
    return format >= 2;
}

inline bool FirstIsAngle(int format)
{
    return format == 0 || format == 2 || format == 6 || format == 9 || format == 10;
}

inline bool SecondIsAngle(int format)
{
    return format == 6;
}
