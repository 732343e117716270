/*
 * Implements a shimmed point that also carries an angle, checked to lie within 0 to 360 degrees
 * and, when a bearing is set, checked by that bearing as well. Changes to the angle are forwarded
 * as the point's signalModified. The bearing is a plain pointer that copies share, and CheckAngle
 * reaches it through the point passed as the validator context.
 */
#include "CBSupportPoint.h"

#include "CBArchive.h"
#include "CBBearing.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "LimitCheck.h"

#include <QSignalBlocker>

namespace
{
QString NoText()
{
    return QString(QLatin1String(""));
}
}

CBSupportPoint::CBSupportPoint(QObject* parent, const char* name) : CBShimmedPoint(parent, name)
{
    Init(0.0);
}

CBSupportPoint::CBSupportPoint(double angle, QObject* parent, const char* name)
    : CBShimmedPoint(parent, name)
{
    Init(angle);
}

CBSupportPoint::CBSupportPoint(const CBSupportPoint* other, QObject* parent, const char* name)
    : CBShimmedPoint(other, parent, name)
{
    Init(0.0);
    if (!other)
        return;
    // A copy is not a change of the new point.
    const QSignalBlocker quiet(this);
    // The bearing is shared, not owned; both points refer to the same bearing.
    m_angle = other->m_angle;
    m_bearing = other->m_bearing;
}

CBSupportPoint::~CBSupportPoint()
{
    disconnect(&m_angle, nullptr, this, nullptr);
}

void CBSupportPoint::Init(double angle)
{
    m_angle.SetValueType(CBBaseValue::TypeAngle);
    // The initial angle is set before the validator is installed, so CheckAngle is not applied to
    // it.
    m_angle.SetDisplayValue(angle, NoText());
    // This point is the validator context, so CheckAngle can reach its bearing.
    m_angle.SetValidator(&CBSupportPoint::CheckAngle, this);
    connect(&m_angle, &CBValue::signalModified, this, &CBObject::signalModified);
}

int CBSupportPoint::GetClassId()
{
    return ClassId::CBSupportPoint;
}

bool CBSupportPoint::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBSupportPoint))
        return false;
    // The base frame is nested inside this class's frame, followed by the angle.
    CBShimmedPoint::Serialize(ar);
    if (ar.IsReading())
        ar >> m_angle;
    else
        ar << m_angle;
    EndObject(ar, ClassId::CBSupportPoint);
    return ar.IsOk();
}

CBSupportPoint& CBSupportPoint::operator=(const CBSupportPoint& other)
{
    if (&other == this)
        return *this;
    // Unlike the copy constructor, assignment does not block signals.
    m_angle = other.m_angle;
    m_bearing = other.m_bearing;
    CBShimmedPoint::operator=(&other);
    return *this;
}

CBValue& CBSupportPoint::GetAngle()
{
    return m_angle;
}

double CBSupportPoint::GetAngleValue() const
{
    return m_angle.GetValue();
}

void CBSupportPoint::SetAngle(double value, const QString& text)
{
    // A change signals through the angle; an unchanged angle signals here.
    const bool same = m_angle.IsSame(value, text);
    m_angle.SetDisplayValue(value, text);
    if (same)
        emit signalModified();
}

CBBearing* CBSupportPoint::GetBearing() const
{
    return m_bearing;
}

void CBSupportPoint::SetBearing(CBBearing* bearing)
{
    m_bearing = bearing;
}

bool CBSupportPoint::CheckAngle(const double* value, void* context, QString* message)
{
    if (!CheckLimitKind<CBValidator::LimitAngle0To360, true, true>(value, context, message))
        return false;
    auto* point = static_cast<CBSupportPoint*>(context);
    CBBearing* bearing = point->m_bearing;
    // A point without a bearing passes on the range alone; otherwise the bearing decides. Example:
    // 400 fails the range check and the bearing is never asked.
    return !bearing || bearing->CheckSupportPointAngle(value, point, message);
}
