#pragma once

#include "CBValue.h"

// A value to hand to a setter: a length in mm or an angle in degrees.
class ValueOf
{
public:
    ValueOf(double value, int type)
    {
        m_value.SetValueType(type);
        m_value.SetValue(value);
    }
    operator const CBValue&() const { return m_value; }

private:
    CBValue m_value;
};

inline ValueOf LengthOf(double mm)
{
    return ValueOf(mm, CBBaseValue::TypeLength);
}

inline ValueOf AngleOf(double degrees)
{
    return ValueOf(degrees, CBBaseValue::TypeAngle);
}
