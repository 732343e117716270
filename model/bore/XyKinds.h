#pragma once

#include "CBHResultXy.h"
#include "CBMeasuredPoint.h"
#include "Undefined.h"

#include <initializer_list>

class CBArchive;

// What the kinds of centre measurement share about their readings and results.
namespace XyKinds
{
// Stores a calculated result; each value signals only a change.
inline void StoreResult(CBHResultXy& result, double x, double y, double deviation)
{
    result.SetX(x);
    result.SetY(y);
    result.SetDeviation(deviation);
}

// A reading not taken yet: readings and angle undefined, enabled.
inline CBMeasuredPoint Untaken()
{
    return CBMeasuredPoint(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE,
                           UNDEFINED_DOUBLE);
}

// The reading's X (reading 1) and Y (reading 2) are defined.
inline bool HasXy(const CBMeasuredPoint& reading)
{
    return reading.GetValue1() != UNDEFINED_DOUBLE && reading.GetValue2() != UNDEFINED_DOUBLE;
}

// X, Y and the angle are defined.
inline bool HasXyAndAngle(const CBMeasuredPoint& reading)
{
    return HasXy(reading) && reading.GetAngle() != UNDEFINED_DOUBLE;
}

inline bool AnyUndefined(std::initializer_list<double> values)
{
    for (const double value : values)
    {
        if (value == UNDEFINED_DOUBLE)
            return true;
    }
    return false;
}

// Reads or writes the readings in the order given; false at the first that
// fails, whose frame stays open.
inline bool SerializeReadings(CBArchive& ar, std::initializer_list<CBMeasuredPoint*> readings)
{
    for (CBMeasuredPoint* reading : readings)
    {
        if (!reading->Serialize(ar))
            return false;
    }
    return true;
}
} // namespace XyKinds
