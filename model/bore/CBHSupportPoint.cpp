#include "CBHSupportPoint.h"

#include "CBArchive.h"
#include "ClassIds.h"

#include <QSignalBlocker>

CBHSupportPoint::CBHSupportPoint(QObject* parent, const char* name) : CBShimmedPoint(parent, name)
{
    Init(0.0);
}

CBHSupportPoint::CBHSupportPoint(const CBHSupportPoint* source, QObject* parent, const char* name)
    : CBShimmedPoint(source, parent, name)
{
    Init(0.0);
    if (!source)
        return;
    const QSignalBlocker quiet(m_angle);
    m_angle = source->m_angle;
}

CBHSupportPoint::CBHSupportPoint(double angle, QObject* parent, const char* name)
    : CBShimmedPoint(parent, name)
{
    Init(angle);
}

CBHSupportPoint::~CBHSupportPoint()
{
    // The angle going with the point is no change of it.
    disconnect(&m_angle, nullptr, this, nullptr);
}

// The angle is stored in degrees: the plane hands over angle values, and
// taking them as display values would turn them under another angle unit.
void CBHSupportPoint::Init(double angle)
{
    m_angle.SetValueType(CBBaseValue::TypeAngle);
    m_angle.SetValue(angle);
    connect(&m_angle, &CBValue::signalModified, this, &CBObject::signalModified);
}

int CBHSupportPoint::GetClassId()
{
    return ClassId::CBHSupportPoint;
}

bool CBHSupportPoint::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHSupportPoint) || !CBShimmedPoint::Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_angle;
    else
        ar << m_angle;
    EndObject(ar, ClassId::CBHSupportPoint);
    return ar.IsOk();
}

void CBHSupportPoint::Assign(const CBHSupportPoint& other)
{
    if (&other == this)
        return;
    m_angle = other.m_angle;
    CBShimmedPoint::operator=(&other);
}

CBValue& CBHSupportPoint::GetAngle()
{
    return m_angle;
}

double CBHSupportPoint::GetAngleValue() const
{
    return m_angle.GetValue();
}

void CBHSupportPoint::SetAngle(double value, const QString& text)
{
    // A change signals through the angle; the point signals in any case.
    const bool same = m_angle.IsSame(value, text);
    m_angle.SetDisplayValue(value, text);
    if (same)
        emit signalModified();
}
