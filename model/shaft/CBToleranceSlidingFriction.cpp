/*
 * Derives a coupling's angle limit from a permitted sliding velocity instead of stored values.
 * GetAngle combines the stored velocity with the coupling diameter and rpm through one of two
 * equations, chosen by m_equation, while the offset limit is always 0.0. Stored first and second
 * values are read with the orientation forced to 0, and SetValues refuses every write with a
 * domain error. The equation and velocity setters emit signalModified only on a real change, and
 * Serialize writes both after the tolerance frame and reads them back in the same order.
 */
#include "CBToleranceSlidingFriction.h"

#include "CBArchive.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"

#include <numbers>

namespace
{
// Both orientations share one limit.
constexpr int LIMIT_ORIENTATION = 0;
constexpr double SECONDS_PER_MINUTE = 60.0;

bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}
}

int CBToleranceSlidingFriction::GetClassId()
{
    return ClassId::CBToleranceSlidingFriction;
}

bool CBToleranceSlidingFriction::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBToleranceSlidingFriction))
        return false;
    CBTolerance::Serialize(ar);
    if (ar.IsReading())
        ar >> m_equation >> m_velocity;
    else
        ar << m_equation << m_velocity;
    EndObject(ar, ClassId::CBToleranceSlidingFriction);
    return ar.IsOk();
}

int CBToleranceSlidingFriction::GetToleranceType()
{
    return ToleranceSlidingFriction;
}

CBToleranceSlidingFriction&
CBToleranceSlidingFriction::operator=(const CBToleranceSlidingFriction& other)
{
    // Self-assignment returns early; otherwise each setter may emit signalModified before the base
    // assignment runs.
    if (&other == this)
        return *this;
    SetEquation(other.m_equation);
    SetVelocity(other.m_velocity);
    CBTolerance::operator=(other);
    return *this;
}

bool CBToleranceSlidingFriction::GetFirstValue(double* out, int orientation, int level)
{
    return CBBaseCoupling::GetFirstValue(out, LIMIT_ORIENTATION, level);
}

bool CBToleranceSlidingFriction::GetSecondValue(double* out, int orientation, int level)
{
    return CBBaseCoupling::GetSecondValue(out, LIMIT_ORIENTATION, level);
}

// Limits of this tolerance come from GetAngle and GetOffset, so every write attempt raises a
// domain error and changes nothing.
bool CBToleranceSlidingFriction::SetValues(double first, double second, int orientation)
{
    RaiseError(ErrorCode::Domain, MessageId::SlidingFrictionValuesRefused,
               QStringLiteral("SetValues"), QString());
    return false;
}

bool CBToleranceSlidingFriction::GetAngle(double* out, int orientation, int level)
{
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    const QString where = QStringLiteral("GetFirstValue");
    const double diameter = GetCouplingDiameterValue();
    // Diameter and rpm are divisors below, so zero is refused along with undefined. The velocity
    // only has to be defined, so a zero velocity gives an angle limit of 0.
    if (!IsDefined(diameter) || diameter == 0.0)
    {
        RaiseError(ErrorCode::ResultCheck, MessageId::SlidingFrictionDiameterUndefined, where,
                   QString());
        return false;
    }
    const double rpm = GetRpm();
    if (!IsDefined(rpm) || rpm == 0.0)
    {
        RaiseError(ErrorCode::ResultCheck, MessageId::SlidingFrictionRpmUndefined, where,
                   QString());
        return false;
    }
    const double velocity = GetVelocity();
    if (!IsDefined(velocity))
    {
        RaiseError(ErrorCode::ResultCheck, MessageId::SlidingFrictionVelocityUndefined, where,
                   QString());
        return false;
    }
    switch (m_equation)
    {
    case EquationWithoutPi:
        *out = SECONDS_PER_MINUTE * velocity / (2.0 * rpm * diameter);
        return true;
    case EquationWithPi:
        *out = SECONDS_PER_MINUTE * velocity / (2.0 * std::numbers::pi * rpm * diameter);
        return true;
    // An equation value other than 0 or 1, such as one read unchecked by Serialize, leaves out at
    // UNDEFINED_DOUBLE.
    default:
        RaiseError(ErrorCode::Domain, MessageId::SlidingFrictionUnknownEquation, where, QString());
        return false;
    }
}

bool CBToleranceSlidingFriction::GetOffset(double* out, int orientation, int level)
{
    if (!out)
        return false;
    *out = 0.0;
    return true;
}

int CBToleranceSlidingFriction::GetEquation()
{
    return m_equation;
}

void CBToleranceSlidingFriction::SetEquation(int equation)
{
    if (equation == m_equation)
        return;
    m_equation = equation;
    emit signalModified();
}

double CBToleranceSlidingFriction::GetVelocity()
{
    return m_velocity;
}

void CBToleranceSlidingFriction::SetVelocity(double velocity)
{
    if (velocity == m_velocity)
        return;
    m_velocity = velocity;
    emit signalModified();
}

const QList<int>& CBToleranceSlidingFriction::GetEquations()
{
    // Built once on first call and shared by all callers.
    static const QList<int> equations{EquationWithoutPi, EquationWithPi};
    return equations;
}

QString CBToleranceSlidingFriction::GetEquationText(int equation)
{
    switch (equation)
    {
    case EquationWithoutPi:
        return CBTranslator::GetMessageText(MessageId::SlidingFrictionEquation0Text);
    case EquationWithPi:
        return CBTranslator::GetMessageText(MessageId::SlidingFrictionEquation1Text);
    default:
        return CBTranslator::GetMessageText(MessageId::SlidingFrictionUnknownEquation);
    }
}
