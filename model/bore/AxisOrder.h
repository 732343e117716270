#pragma once

#include "Undefined.h"

// Whether position a (mm) comes before position b along the bore axis: an
// undefined position comes after every defined one, and two undefined
// positions are at one place.
inline bool ComesBefore(double a, double b)
{
    return a != UNDEFINED_DOUBLE && (b == UNDEFINED_DOUBLE || a < b);
}
