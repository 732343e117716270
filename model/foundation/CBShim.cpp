/*
 * Holds one shim's thickness as a length value, together with a free text, and reports each change
 * of the thickness as a change of the shim. Init sets up the value, its validator and the
 * connection that forwards the value's signal to slotModified. Every constructor calls Init before
 * anything else; the copying constructor then takes over the source's fields. Serialize writes or
 * reads both fields inside a frame of the shim's class id.
 */
#include "CBShim.h"

#include "CBArchive.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "LimitCheck.h"

#include <QSignalBlocker>

namespace
{
constexpr int thicknessDecimals = 3;
}

CBShim::CBShim(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init(0.0);
}

CBShim::CBShim(const CBShim* source, QObject* parent, const char* name) : CBObject(parent, name)
{
    Init(0.0);
    if (source)
    {
        // A copy is not a change of the new shim.
        const QSignalBlocker quiet(m_thickness);
        m_thickness = source->m_thickness;
        m_text = source->m_text;
    }
}

CBShim::CBShim(double thickness, QObject* parent, const char* name) : CBObject(parent, name)
{
    Init(thickness);
}

CBShim::~CBShim()
{
    // Emitted while the shim still exists, so that whoever watches it, such as a shimmed point,
    // learns that it is going.
    emit signalModified();
}

void CBShim::Init(double thickness)
{
    m_thickness.SetValueType(CBBaseValue::TypeLength);
    m_thickness.SetValue(thickness);
    m_thickness.SetDecimals(thicknessDecimals);
    // Both limits of the positive length range are included, so a thickness of exactly 0 is
    // accepted.
    m_thickness.SetValidator(&CheckLimitKind<CBValidator::LimitPositiveLength, true, true>, this);
    connect(&m_thickness, &CBValue::signalModified, this, &CBShim::slotModified);
}

int CBShim::GetClassId()
{
    return ClassId::CBShim;
}

bool CBShim::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBShim))
        return false;
    if (ar.IsReading())
        ar >> m_thickness >> m_text;
    else
        ar << m_thickness << m_text;
    EndObject(ar, ClassId::CBShim);
    return ar.IsOk();
}

CBShim& CBShim::operator=(const CBShim* other)
{
    if (!other || other == this)
        return *this;
    m_thickness = other->m_thickness;
    m_text = other->m_text;
    return *this;
}

double CBShim::GetThickness() const
{
    return m_thickness.GetValue();
}

CBValue& CBShim::GetThicknessValue()
{
    return m_thickness;
}

void CBShim::SetThickness(double value, const QString& text)
{
    // An unchanged value with an unchanged text is neither set nor signalled.
    if (m_thickness.IsSame(value, text))
        return;
    m_thickness.SetDisplayValue(value, text);
    emit signalModified();
}
