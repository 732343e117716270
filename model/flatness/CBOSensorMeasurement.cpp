/*
 * Extends the generic measurement with a receiver reading, temperature, count, text, spare and
 * extra values, and an owned CBOExtend whose signalModified is forwarded as the measurement's own.
 * The reading setters share StoreReading, which blocks the object's signals while fields and the
 * time stamp change and then emits once. Copying goes through CopySensorPart with the extend's
 * signals blocked. The modified, error and clear calls pass on to the extend only when deep.
 * Serialize writes the parts in a fixed order that reading mirrors.
 */
#include "CBOSensorMeasurement.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "SameText.h"

#include <QSignalBlocker>

CBOSensorMeasurement::CBOSensorMeasurement(QObject* parent, const char* name)
    : CBOMeasurement(parent, name)
{
    m_temperature.SetValueType(CBBaseValue::TypeTemperature);
    ConnectExtend();
}

CBOSensorMeasurement::CBOSensorMeasurement(const CBOSensorMeasurement* source, QObject* parent,
                                           const char* name)
    : CBOMeasurement(source, parent, name)
{
    m_temperature.SetValueType(CBBaseValue::TypeTemperature);
    if (source)
        CopySensorPart(*source);
    ConnectExtend();
}

void CBOSensorMeasurement::ConnectExtend()
{
    connect(&m_extend, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBOSensorMeasurement::CopySensorPart(const CBOSensorMeasurement& other)
{
    // Without the blocker, assigning m_extend could emit through the ConnectExtend forwarding; the
    // blocker lifts when this function returns.
    const QSignalBlocker quietExtend(m_extend);
    m_temperature = other.m_temperature;
    m_count = other.m_count;
    m_text = other.m_text;
    m_spare = other.m_spare;
    m_extend = other.m_extend;
    m_reading = other.m_reading;
    m_extraValue = other.m_extraValue;
}

int CBOSensorMeasurement::GetClassId()
{
    return ClassId::CBOSensorMeasurement;
}

void CBOSensorMeasurement::SetModified(unsigned bits, bool deep)
{
    CBOMeasurement::SetModified(bits, deep);
    // A shallow call leaves the extend's flags alone.
    if (deep)
        m_extend.SetModified(bits, deep);
}

void CBOSensorMeasurement::ClearModified(bool deep)
{
    CBOMeasurement::ClearModified(deep);
    if (deep)
        m_extend.ClearModified(deep);
}

void CBOSensorMeasurement::ClearError(bool deep)
{
    CBOMeasurement::ClearError(deep);
    if (deep)
        m_extend.ClearError(deep);
}

int CBOSensorMeasurement::GetLastError(bool clear)
{
    // If the base reports an error, the extend's error is neither returned nor cleared, even when
    // clear is set.
    if (const int error = CBOMeasurement::GetLastError(clear))
        return error;
    return m_extend.GetLastError(clear);
}

bool CBOSensorMeasurement::Serialize(CBArchive& ar)
{
    // The frame of this class whatever the kind: the move measurement nests it.
    if (!BeginObject(ar, ClassId::CBOSensorMeasurement))
        return ar.IsOk();
    // Parts follow in file order: base measurement, reading, the four plain fields, the extend,
    // then the extra value; any change here must keep reading and writing in step.
    if (!CBOMeasurement::Serialize(ar) || !m_reading.Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_temperature >> m_count >> m_text >> m_spare;
    else
        ar << m_temperature << m_count << m_text << m_spare;
    if (!m_extend.Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_extraValue;
    else
        ar << m_extraValue;
    EndObject(ar, ClassId::CBOSensorMeasurement);
    return ar.IsOk();
}

int CBOSensorMeasurement::GetType() const
{
    return TypeSensor;
}

CBOResultXy CBOSensorMeasurement::GetResult() const
{
    // For example, a reading of (3.0, 1.5) with an extend offset of (0.5, 0.5) yields (2.5, 1.0).
    return CBOResultXy(m_reading.GetValue1(), m_reading.GetValue2()) - m_extend.GetOffset();
}

double CBOSensorMeasurement::GetPointValue() const
{
    return m_reading.GetAngle();
}

CBOSensorMeasurement& CBOSensorMeasurement::operator=(const CBOSensorMeasurement& other)
{
    CopySensorPart(other);
    // The sensor part is copied quietly first, so anything the base assignment emits already sees
    // the new sensor values.
    CBOMeasurement::operator=(other);
    return *this;
}

template <typename Update>
void CBOSensorMeasurement::StoreReading(double value1, double value2, double angle, double value3,
                                        double value4, Update update)
{
    {
        // The inner scope matters: the blocker must be gone before the emit below, or that single
        // signal would be swallowed too.
        const QSignalBlocker quiet(this);
        m_reading.SetValue1(value1);
        m_reading.SetValue2(value2);
        m_reading.SetValue3(value3);
        m_reading.SetValue4(value4);
        m_reading.SetAngle(angle);
        update();
        StampTime();
    }
    emit signalModified();
}

void CBOSensorMeasurement::SetReading(double value1, double value2, double angle, double value3,
                                      double value4)
{
    StoreReading(value1, value2, angle, value3, value4, [] {});
}

// The type of the fifth argument picks the overload: SetReading(a, b, c, 20.0, 32, d, e) lands
// here with a count, while passing 32.0 lands in the extra-value form.
void CBOSensorMeasurement::SetReading(double value1, double value2, double angle,
                                      double temperature, int count, double value3, double value4)
{
    StoreReading(value1, value2, angle, value3, value4,
                 [&]
                 {
                     m_temperature.SetValue(temperature);
                     m_count = count;
                 });
}

void CBOSensorMeasurement::SetReading(double value1, double value2, double angle,
                                      double temperature, double extra, double value3,
                                      double value4)
{
    StoreReading(value1, value2, angle, value3, value4,
                 [&]
                 {
                     m_temperature.SetValue(temperature);
                     m_extraValue = extra;
                 });
}

const CBMeasuredPoint& CBOSensorMeasurement::GetReading() const
{
    return m_reading;
}

const CBValue& CBOSensorMeasurement::GetTemperature() const
{
    return m_temperature;
}

int CBOSensorMeasurement::GetCount() const
{
    return m_count;
}

const QString& CBOSensorMeasurement::GetText() const
{
    return m_text;
}

void CBOSensorMeasurement::SetText(const QString& text)
{
    // SameText decides equality, so a text it counts as the same is neither stored nor signalled.
    if (SameText(m_text, text))
        return;
    m_text = text;
    emit signalModified();
}

CBOExtend& CBOSensorMeasurement::GetExtend()
{
    return m_extend;
}

const CBOExtend& CBOSensorMeasurement::GetExtend() const
{
    return m_extend;
}

void CBOSensorMeasurement::SetExtend(const CBOExtend& extend)
{
    // Emits nothing directly; any signal the extend gives during assignment reaches the
    // measurement through ConnectExtend.
    m_extend = extend;
}
