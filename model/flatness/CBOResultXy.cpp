/*
 * A pair of doubles that serializes as one frame, signals through signalModified when a setter
 * stores a different value, and does arithmetic that leaves the undefined marker untouched. The
 * copy constructor, Clone and every operator that builds a new pair go through a parentless,
 * nameless object, so results of arithmetic never join a QObject tree. Assignment, SetUndefined,
 * the compound operators and reading a frame all change the components without a signal.
 */
#include "CBOResultXy.h"

#include "CBArchive.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <cmath>

// Built by the default constructor, so both components start undefined; it has no parent.
const CBOResultXy CBOResultXy::UNDEFINED(nullptr, "CBOResultXy::UNDEFINED");

CBOResultXy::CBOResultXy(QObject* parent, const char* name)
    : CBObject(parent, name), m_x(UNDEFINED_DOUBLE), m_y(UNDEFINED_DOUBLE)
{
}

CBOResultXy::CBOResultXy(const CBOResultXy* other, QObject* parent, const char* name)
    : CBObject(parent, name), m_x(other ? other->m_x : UNDEFINED_DOUBLE),
      m_y(other ? other->m_y : UNDEFINED_DOUBLE)
{
}

CBOResultXy::CBOResultXy(const CBOResultXy& other)
    : CBObject(nullptr, nullptr), m_x(other.m_x), m_y(other.m_y)
{
}

CBOResultXy::CBOResultXy(double x, double y) : CBObject(nullptr, nullptr), m_x(x), m_y(y) {}

std::unique_ptr<CBOResultXy> CBOResultXy::Clone() const
{
    // Goes through the copy constructor, so the clone has no parent or name.
    return std::make_unique<CBOResultXy>(*this);
}

int CBOResultXy::GetClassId()
{
    return ClassId::CBOResultXy;
}

bool CBOResultXy::Serialize(CBArchive& ar)
{
    // When BeginObject fails the components are left as they were, and the answer is only the
    // archive's state.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
        ar >> m_x >> m_y;
    else
        ar << m_x << m_y;
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

CBOResultXy& CBOResultXy::operator=(const CBOResultXy& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

bool CBOResultXy::operator==(const CBOResultXy& other) const
{
    // Exact comparison: two undefined pairs compare equal, since the marker is an ordinary value.
    return m_x == other.m_x && m_y == other.m_y;
}

double CBOResultXy::GetX() const
{
    return m_x;
}

double CBOResultXy::GetY() const
{
    return m_y;
}

void CBOResultXy::SetX(double x)
{
    if (ChangeField(m_x, x))
        emit signalModified();
}

void CBOResultXy::SetY(double y)
{
    if (ChangeField(m_y, y))
        emit signalModified();
}

void CBOResultXy::SetUndefined()
{
    m_x = UNDEFINED_DOUBLE;
    m_y = UNDEFINED_DOUBLE;
}

bool CBOResultXy::IsDefined() const
{
    return m_x != UNDEFINED_DOUBLE && m_y != UNDEFINED_DOUBLE;
}

double CBOResultXy::GetMagnitude() const
{
    // Example: (3, 4) gives 5; (3, undefined) gives undefined, not 3.
    return IsDefined() ? std::sqrt(m_x * m_x + m_y * m_y) : UNDEFINED_DOUBLE;
}

CBOResultXy& CBOResultXy::operator+=(const CBOResultXy& other)
{
    m_x = DefinedSum(m_x, other.m_x);
    m_y = DefinedSum(m_y, other.m_y);
    return *this;
}

CBOResultXy& CBOResultXy::operator-=(const CBOResultXy& other)
{
    m_x = DefinedDifference(m_x, other.m_x);
    m_y = DefinedDifference(m_y, other.m_y);
    return *this;
}

CBOResultXy CBOResultXy::operator+(const CBOResultXy& other) const
{
    // The copy has no parent, so the sum is a plain value.
    CBOResultXy sum(*this);
    sum += other;
    return sum;
}

CBOResultXy CBOResultXy::operator-(const CBOResultXy& other) const
{
    CBOResultXy difference(*this);
    difference -= other;
    return difference;
}

CBOResultXy& CBOResultXy::operator/=(double divisor)
{
    // Example: (4, undefined) / 2 gives (2, undefined); dividing by 0 makes both components
    // undefined, even a defined x.
    if (divisor == 0.0)
    {
        SetUndefined();
        return *this;
    }
    if (m_x != UNDEFINED_DOUBLE)
        m_x /= divisor;
    if (m_y != UNDEFINED_DOUBLE)
        m_y /= divisor;
    return *this;
}

CBOResultXy CBOResultXy::operator/(double divisor) const
{
    CBOResultXy quotient(*this);
    quotient /= divisor;
    return quotient;
}

CBOResultXy CBOResultXy::operator-() const
{
    CBOResultXy negated(*this);
    // Skipping the marker keeps it; negating it would give 999.666, which would read as a number.
    if (m_x != UNDEFINED_DOUBLE)
        negated.m_x = -m_x;
    if (m_y != UNDEFINED_DOUBLE)
        negated.m_y = -m_y;
    return negated;
}
