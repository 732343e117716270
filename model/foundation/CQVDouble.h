#pragma once

#include <QString>

// Number text of the platform, independent of the process locale.
class CQVDouble
{
public:
    virtual ~CQVDouble() = default;

    // Fixed-point with precision decimals; a negative precision gives six,
    // as printf does.
    static QString ToString(double value, int precision);
};
