#pragma once

#include "CBValue.h"

// value becomes a length of the display value given, with an empty text.
inline void SetDisplayLength(CBValue& value, double display)
{
    value.SetValueType(CBBaseValue::TypeLength);
    value.SetDisplayValue(display, QLatin1String(""));
}

// The spacing of new rings in display units where nothing else fixes it:
// 100 while lengths show in mm, else 10.
inline double DefaultRingSpacing()
{
    CBValue length;
    length.SetValueType(CBBaseValue::TypeLength);
    return length.GetDisplayUnit() == CQVUnit::UnitMm ? 100.0 : 10.0;
}
