/*
 * A measurement whose result is two keyed-in fine lengths; it adds X and Y after the base's id,
 * time, text and flag in copying, assigning and the archive.
 */
#include "CBOManualMeasurement.h"

#include "CBArchive.h"
#include "ClassIds.h"

CBOManualMeasurement::CBOManualMeasurement(QObject* parent, const char* name)
    : CBOMeasurement(parent, name)
{
    m_x.SetValueType(CBBaseValue::TypeFineLength);
    m_y.SetValueType(CBBaseValue::TypeFineLength);
}

CBOManualMeasurement::CBOManualMeasurement(const CBOManualMeasurement* source, QObject* parent,
                                           const char* name)
    : CBOMeasurement(source, parent, name)
{
    // Set in both constructors, so one made without a source still holds two undefined fine
    // lengths.
    m_x.SetValueType(CBBaseValue::TypeFineLength);
    m_y.SetValueType(CBBaseValue::TypeFineLength);
    if (!source)
        return;
    m_x = source->m_x;
    m_y = source->m_y;
}

int CBOManualMeasurement::GetClassId()
{
    return ClassId::CBOManualMeasurement;
}

bool CBOManualMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    // The base frame nests in this one ahead of X and Y; reading and writing keep that order.
    if (!CBOMeasurement::Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_x >> m_y;
    else
        ar << m_x << m_y;
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

int CBOManualMeasurement::GetType() const
{
    return TypeManual;
}

CBOResultXy CBOManualMeasurement::GetResult() const
{
    return CBOResultXy(m_x.GetValue(), m_y.GetValue());
}

CBOManualMeasurement& CBOManualMeasurement::operator=(const CBOManualMeasurement& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    // The base assignment comes last, so its one signal follows both stored values.
    CBOMeasurement::operator=(other);
    return *this;
}

void CBOManualMeasurement::SetValues(const CBValue& x, const CBValue& y)
{
    m_x = x;
    m_y = y;
    emit signalModified();
}

const CBValue& CBOManualMeasurement::GetXValue() const
{
    return m_x;
}

const CBValue& CBOManualMeasurement::GetYValue() const
{
    return m_y;
}
