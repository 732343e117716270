/*
 * A reading at a flatness point: a new one takes the next counter id and the current time, while a
 * copy or assignment takes the source's id, time, text and flag unchanged. The archive frame
 * always carries the base class id, so each kind's own frame wraps it. The time and the flag
 * signal only on a real change; the text never signals.
 */
#include "CBOMeasurement.h"

#include "CBArchive.h"
#include "CBClock.h"
#include "ClassIds.h"

CBOMeasurement::CBOMeasurement(QObject* parent, const char* name)
    : CBObject(parent, name), m_id(TakeNextId()), m_time(CBClock::Now())
{
}

CBOMeasurement::CBOMeasurement(const CBOMeasurement* source, QObject* parent, const char* name)
    : CBObject(parent, name)
{
    if (!source)
    {
        m_id = TakeNextId();
        m_time = CBClock::Now();
        return;
    }
    // A copy keeps the source's id, so two measurements can share one.
    m_id = source->m_id;
    m_time = source->m_time;
    m_text = source->m_text;
    m_usedToAverage = source->m_usedToAverage;
}

int CBOMeasurement::TakeNextId()
{
    // Unsigned addition wraps without signed overflow: 2147483647 becomes -2147483648.
    const int id = s_nextId;
    // Two's complement, as the stored int32 counts.
    s_nextId = int(quint32(id) + 1u);
    return id;
}

int CBOMeasurement::GetClassId()
{
    return ClassId::CBOMeasurement;
}

bool CBOMeasurement::Serialize(CBArchive& ar)
{
    // The frame of this class whatever the kind: every kind nests it.
    if (!BeginObject(ar, ClassId::CBOMeasurement))
        return ar.IsOk();
    // Reading and writing keep one order: id, time, text, flag.
    if (ar.IsReading())
        ar >> m_id >> m_time >> m_text >> m_usedToAverage;
    else
        ar << m_id << m_time << m_text << m_usedToAverage;
    EndObject(ar, ClassId::CBOMeasurement);
    return ar.IsOk();
}

int CBOMeasurement::GetIndex() const
{
    return m_id;
}

double CBOMeasurement::GetPointValue() const
{
    // Any kind that does not override it gives 0.
    return 0.0;
}

CBOMeasurement& CBOMeasurement::operator=(const CBOMeasurement& other)
{
    m_id = other.m_id;
    m_time = other.m_time;
    m_text = other.m_text;
    m_usedToAverage = other.m_usedToAverage;
    emit signalModified();
    return *this;
}

const QDateTime& CBOMeasurement::GetTime() const
{
    return CBClock::MakeLocal(m_time);
}

bool CBOMeasurement::SetTime(const QDateTime& time)
{
    if (m_time != time)
    {
        m_time = time;
        emit signalModified();
    }
    // True even when the time was already held.
    return true;
}

void CBOMeasurement::StampTime()
{
    SetTime(CBClock::Now());
}

const QString& CBOMeasurement::GetMeasurementText() const
{
    return m_text;
}

void CBOMeasurement::SetMeasurementText(const QString& text)
{
    m_text = text;
}

bool CBOMeasurement::IsUsedToAverage() const
{
    return m_usedToAverage;
}

void CBOMeasurement::SetUsedToAverage(bool used)
{
    if (used == m_usedToAverage)
        return;
    m_usedToAverage = used;
    emit signalModified();
}

bool CBOMeasurement::IsSensorMeasurement() const
{
    return GetType() == TypeSensor;
}

int CBOMeasurement::GetNextId()
{
    return s_nextId;
}

void CBOMeasurement::SetNextId(int id)
{
    // Any value is taken; the next new measurement gets exactly this id.
    s_nextId = id;
}
