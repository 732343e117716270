#pragma once

#include "CBOResultXy.h"
#include "Undefined.h"

#include <cmath>

// The component of a result on a result axis: x for axis 0, y for any other.
// -999.666 when it is undefined or not a finite number, so that a broken
// reading never enters a fit or a statistic.
inline double ResultComponent(const CBOResultXy& result, int axis)
{
    const double value = axis == 0 ? result.GetX() : result.GetY();
    return std::isfinite(value) ? value : UNDEFINED_DOUBLE;
}
