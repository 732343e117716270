/*
 * Holds a dial-gauge set-up as a method number plus two fixed arrays of CBValue: three distances
 * and two sags. InitValues gives each value its type and a validator. ConnectValues forwards each
 * value's signalModified to the object's own, and both constructors call it only after any
 * copying. Single-value setters go through SetIfChanged, which ignores a bad index and unchanged
 * input. Assignment and Reset emit signalModified themselves. The completeness and presence checks
 * choose the second distance by the method, and Serialize reads or writes method, distances and
 * sags in one fixed order.
 */
#include "CBDialGaugeSetup.h"

#include "CBArchive.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "MessageIds.h"
#include "Undefined.h"

namespace
{
// Shared by both validators. An absent value fails with the no-value message, and anything else is
// handed to CBValidator with the given limit kind. A null message pointer is redirected to a local
// string, so callers need not supply one and the text is dropped.
bool CheckLimit(const double* value, int kind, QString* message)
{
    QString ignored;
    QString& text = message ? *message : ignored;
    if (!value)
    {
        text += CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    return CBValidator::CheckValue(*value, kind, text, true, true);
}

// Distances are checked against the length limit and sags, below, against the fine-length limit.
// The context pointer is not used.
bool ValidateDistance(const double* value, void*, QString* message)
{
    return CheckLimit(value, CBValidator::LimitLength, message);
}

bool ValidateSag(const double* value, void*, QString* message)
{
    return CheckLimit(value, CBValidator::LimitFineLength, message);
}

// Bounds-checked access to the value arrays: an index below 0 or at or beyond the size gives null.
// For example, index 3 of the three distances gives null, so the setters treat a bad index as
// doing nothing.
template <typename Values> CBValue* At(Values& values, int index)
{
    if (index < 0 || index >= static_cast<int>(values.size()))
        return nullptr;
    return &values[index];
}
} // namespace

CBDialGaugeSetup::CBDialGaugeSetup(QObject* parent, const char* name) : CBObject(parent, name)
{
    // Values are typed and given validators before their signals are connected.
    InitValues();
    ConnectValues();
}

CBDialGaugeSetup::CBDialGaugeSetup(const CBDialGaugeSetup* source, QObject* parent,
                                   const char* name)
    : CBObject(parent, name)
{
    InitValues();
    if (source)
    {
        m_method = source->m_method;
        for (int i = 0; i < DISTANCE_COUNT; ++i)
            m_distances[i] = source->m_distances[i];
        for (int i = 0; i < SAG_COUNT; ++i)
            m_sags[i] = source->m_sags[i];
    }
    ConnectValues();
}

void CBDialGaugeSetup::InitValues()
{
    for (CBValue& distance : m_distances)
    {
        distance.SetValueType(CBBaseValue::TypeLength);
        distance.SetValidator(ValidateDistance, this);
    }
    for (CBValue& sag : m_sags)
    {
        sag.SetValueType(CBBaseValue::TypeFineLength);
        sag.SetValidator(ValidateSag, this);
    }
}

void CBDialGaugeSetup::ConnectValues()
{
    // Each value change is forwarded as the set-up's own change, so observers need watch only this
    // object.
    for (CBValue& distance : m_distances)
        connect(&distance, &CBBaseValue::signalModified, this, &CBObject::signalModified);
    for (CBValue& sag : m_sags)
        connect(&sag, &CBBaseValue::signalModified, this, &CBObject::signalModified);
}

int CBDialGaugeSetup::GetClassId()
{
    return ClassId::CBDialGaugeSetup;
}

CBDialGaugeSetup& CBDialGaugeSetup::operator=(const CBDialGaugeSetup* other)
{
    if (!other)
        return *this;
    m_method = other->m_method;
    for (int i = 0; i < DISTANCE_COUNT; ++i)
        m_distances[i] = other->m_distances[i];
    for (int i = 0; i < SAG_COUNT; ++i)
        m_sags[i] = other->m_sags[i];
    emit signalModified();
    return *this;
}

int CBDialGaugeSetup::GetMethod() const
{
    return m_method;
}

CBValue* CBDialGaugeSetup::GetDistance(int index)
{
    return At(m_distances, index);
}

void CBDialGaugeSetup::SetDistance(int index, double value, const QString& text)
{
    SetIfChanged(GetDistance(index), value, text);
}

CBValue* CBDialGaugeSetup::GetSag(int index)
{
    return At(m_sags, index);
}

void CBDialGaugeSetup::SetSag(int index, double value, const QString& text)
{
    SetIfChanged(GetSag(index), value, text);
}

// Returns without effect for a null value or for input that IsSame reports the value already
// holds, so repeating the same input raises no change. Otherwise it stores the display value and
// its text and emits one signal.
void CBDialGaugeSetup::SetIfChanged(CBValue* value, double displayValue, const QString& text)
{
    if (!value || value->IsSame(displayValue, text))
        return;
    value->SetDisplayValue(displayValue, text);
    emit signalModified();
}

int CBDialGaugeSetup::SecondDistance(int method)
{
    // Method 5 uses the distance between the reverse indicators. Every other method number,
    // including 0 and numbers outside 1 to 5, uses the distance to the centre line.
    return method == DOUBLE_REVERSED ? DistanceReverse : DistanceToCentreLine;
}

bool CBDialGaugeSetup::IsComplete() const
{
    // Method 0 counts as no method chosen. For example, method 5 with distances 0 and 2 defined is
    // complete even while distance 1 is undefined.
    return m_method != 0 && m_distances[DistanceToCoupling].IsDefined() &&
           m_distances[SecondDistance(m_method)].IsDefined();
}

bool CBDialGaugeSetup::HasValues(bool ignoreMethod) const
{
    // With ignoreMethod set, a non-zero method alone counts as a value. Otherwise the defined
    // values decide, and the distance that the current method does not use is not consulted.
    if (ignoreMethod && m_method != 0)
        return true;
    return m_distances[DistanceToCoupling].IsDefined() ||
           m_distances[SecondDistance(m_method)].IsDefined() || m_sags[0].IsDefined() ||
           m_sags[1].IsDefined();
}

void CBDialGaugeSetup::FillUndefinedDistances(const CBDialGaugeSetup* other)
{
    if (!other)
        return;
    for (int i = 0; i < DISTANCE_COUNT; ++i)
    {
        // Only undefined entries are replaced, so this set-up's defined distances are kept. The
        // method and the sags are untouched, and this method emits no signal itself.
        if (!m_distances[i].IsDefined())
            m_distances[i] = other->m_distances[i];
    }
}

void CBDialGaugeSetup::Reset()
{
    m_method = DEFAULT_METHOD;
    for (CBValue& distance : m_distances)
        distance.SetValue(UNDEFINED_DOUBLE);
    for (CBValue& sag : m_sags)
        sag.SetValue(UNDEFINED_DOUBLE);
    emit signalModified();
}

bool CBDialGaugeSetup::Serialize(CBArchive& ar)
{
    // A frame that fails to open returns false before any field is read or written.
    if (!BeginObject(ar, GetClassId()))
        return false;
    if (ar.IsReading())
    {
        // The read order must match the write order below. Changing one branch without the other
        // breaks files that were written earlier.
        ar >> m_method;
        ar.ReadValues(m_distances.data(), DISTANCE_COUNT);
        ar.ReadValues(m_sags.data(), SAG_COUNT);
    }
    else
    {
        ar << m_method;
        ar.WriteValues(m_distances.data(), DISTANCE_COUNT);
        ar.WriteValues(m_sags.data(), SAG_COUNT);
    }
    EndObject(ar, GetClassId());
    // The result is the archive's state after the closing frame, so a failure in any field shows
    // up here.
    return ar.IsOk();
}
