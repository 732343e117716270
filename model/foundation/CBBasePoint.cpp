/*
 * Holds an x/y pair of doubles and does component-wise arithmetic on it: each operator routes both
 * coordinates through the Defined helpers of UndefinedArithmetic and stores the result with Set. A
 * point starts with both coordinates at UNDEFINED_DOUBLE, and Clear returns it there.
 */
#include "CBBasePoint.h"

#include "ClassIds.h"
#include "UndefinedArithmetic.h"

CBBasePoint::CBBasePoint() : m_x(UNDEFINED_DOUBLE), m_y(UNDEFINED_DOUBLE) {}

CBBasePoint::CBBasePoint(double x, double y) : m_x(x), m_y(y) {}

CBBasePoint::CBBasePoint(const CBBasePoint* source) : CBBasePoint()
{
    if (source)
        *this = *source;
}

int CBBasePoint::GetClassId()
{
    return ClassId::CBBasePoint;
}

double CBBasePoint::GetX() const
{
    return m_x;
}

void CBBasePoint::SetX(double x)
{
    m_x = x;
}

double CBBasePoint::GetY() const
{
    return m_y;
}

void CBBasePoint::SetY(double y)
{
    m_y = y;
}

void CBBasePoint::Set(double x, double y)
{
    m_x = x;
    m_y = y;
}

void CBBasePoint::Clear()
{
    Set(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE);
}

bool CBBasePoint::operator==(const CBBasePoint& other) const
{
    // Plain == is used, so two undefined points are equal because both hold the same mark, while
    // NaN coordinates would never compare equal.
    return m_x == other.m_x && m_y == other.m_y;
}

bool CBBasePoint::operator!=(const CBBasePoint& other) const
{
    return !(*this == other);
}

CBBasePoint& CBBasePoint::operator/=(double divisor)
{
    // Checked before DefinedQuotient so that a zero divisor never reaches a coordinate; for
    // example (4, 6) /= 0 gives two undefined coordinates rather than infinities.
    if (divisor == 0.0 || divisor == UNDEFINED_DOUBLE)
    {
        Clear();
        return *this;
    }
    Set(DefinedQuotient(m_x, divisor), DefinedQuotient(m_y, divisor));
    return *this;
}

CBBasePoint& CBBasePoint::operator*=(double factor)
{
    Set(DefinedProduct(m_x, factor), DefinedProduct(m_y, factor));
    return *this;
}

CBBasePoint& CBBasePoint::operator+=(const CBBasePoint& other)
{
    Set(DefinedSum(m_x, other.m_x), DefinedSum(m_y, other.m_y));
    return *this;
}

CBBasePoint& CBBasePoint::operator-=(const CBBasePoint& other)
{
    Set(DefinedDifference(m_x, other.m_x), DefinedDifference(m_y, other.m_y));
    return *this;
}
