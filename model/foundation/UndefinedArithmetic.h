#pragma once

#include "Undefined.h"

// Arithmetic on model numbers that may be undefined: a result is undefined
// when either operand is, so that the mark never turns into a number.
inline double DefinedSum(double a, double b)
{
    return a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : a + b;
}

inline double DefinedDifference(double a, double b)
{
    return a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : a - b;
}

inline double DefinedProduct(double a, double b)
{
    return a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : a * b;
}

// The caller rules out a divisor of 0.
inline double DefinedQuotient(double a, double b)
{
    return a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : a / b;
}
