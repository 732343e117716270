/*
 * Rounds a double to an int as the header describes, clamping before the cast because converting
 * an out-of-range double to int is undefined.
 */
#include "RoundToInt.h"

#include <cmath>
#include <limits>

int RoundToInt(double x)
{
    if (std::isnan(x))
        return 0;
    const double rounded = std::floor(x + 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
