/*
 * Implements the unit-aware text part of a value. SetText stores the text together with the unit
 * it was typed in. GetText compares that unit with the one GetDisplayUnit derives from the
 * settings, and calls Format when they differ. Setters report through the derived class's
 * EmitChanged. Units are read from the CBBusinessSettings singleton on every call, so a change of
 * settings shows on the next GetText without any signal here.
 */
#include "CBBaseValue.h"

#include "CBBusinessSettings.h"
#include "ClassIds.h"
#include "SameText.h"
#include "Undefined.h"

namespace
{
CBBusinessSettings& Settings()
{
    return *CBBusinessSettings::GetInstance();
}
}

CBBaseValue::CBBaseValue(QObject* parent, const char* name) : QObject(parent)
{
    // Naming allocates: most objects have no name, and thousands are made per file.
    if (name && *name)
        setObjectName(QLatin1String(name));
}

CBBaseValue::CBBaseValue(const CBBaseValue* source, QObject* parent, const char* name)
    : CBBaseValue(parent, name)
{
    if (!source)
        return;
    m_text = source->m_text;
    m_valueType = source->m_valueType;
    m_unit = source->m_unit;
    m_validator = source->m_validator;
    m_validatorContext = source->m_validatorContext;
}

int CBBaseValue::GetClassId()
{
    return ClassId::CBBaseValue;
}

CBBaseValue& CBBaseValue::operator=(const CBBaseValue& other)
{
    // The qualified call avoids virtual dispatch, so a derived operator== cannot change which
    // fields count; the signal below is emitted even when nothing was copied.
    if (!CBBaseValue::operator==(other))
    {
        m_text = other.m_text;
        m_unit = other.m_unit;
        m_valueType = other.m_valueType;
    }
    EmitChanged();
    return *this;
}

void CBBaseValue::SetText(const QString& text)
{
    if (SameText(text, m_text))
        return;
    m_text = text;
    // The unit is recorded at entry so that GetText can later tell whether the settings have moved
    // on; for example "2.5" typed while lengths show in mm keeps mm, and after a switch to an inch
    // system the text is no longer shown.
    m_unit = static_cast<short>(TextUnit());
    EmitChanged();
}

bool CBBaseValue::operator==(const CBBaseValue& other) const
{
    return m_validator == other.m_validator && m_valueType == other.m_valueType &&
           m_unit == other.m_unit && SameText(m_text, other.m_text);
}

bool CBBaseValue::operator!=(const CBBaseValue& other) const
{
    return !CBBaseValue::operator==(other);
}

QString CBBaseValue::GetText() const
{
    if (!IsDefined())
        return QString(QLatin1String(""));
    if (m_text.isEmpty() || (m_valueType != TypeNone && GetDisplayUnit() != m_unit))
        return Format(false);
    return m_text;
}

QString CBBaseValue::GetUndefinedText() const
{
    return QString::fromLatin1(UNDEFINED_TEXT);
}

QString CBBaseValue::Format(bool) const
{
    return GetUndefinedText();
}

int CBBaseValue::GetValueType() const
{
    return m_valueType;
}

void CBBaseValue::SetValueType(int type)
{
    m_valueType = type;
    EmitChanged();
}

bool CBBaseValue::IsFineLength() const
{
    return m_valueType == TypeFineLength || m_valueType == TypeFineLengthHalfSteps ||
           m_valueType == TypeFineLengthRounded;
}

void CBBaseValue::SetFineLength(bool fine)
{
    // Types other than lengths pass unchanged; a type 6 or 7 is not kept but becomes 5 when fine
    // and 1 when not.
    if (m_valueType != TypeLength && !IsFineLength())
        return;
    const int type = fine ? TypeFineLength : TypeLength;
    if (type != m_valueType)
        SetValueType(type);
}

int CBBaseValue::GetUnit() const
{
    return m_unit;
}

void CBBaseValue::SetUnit(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = static_cast<short>(unit);
    // The old text belongs to the old unit, so it is dropped and GetText formats the number
    // afresh.
    m_text = QLatin1String("");
    EmitChanged();
}

void CBBaseValue::UpdateUnit()
{
    SetUnit(TextUnit());
}

void CBBaseValue::SetTextOnly(const QString& text)
{
    m_text = text;
}

void CBBaseValue::SetValidator(Validator validator, void* context)
{
    m_validator = validator;
    m_validatorContext = context;
}

void CBBaseValue::SetAngleUnitOverride(int unit)
{
    m_angleUnitOverride = unit;
}

void CBBaseValue::ResetAngleUnitOverride()
{
    m_angleUnitOverride = 0;
}

int CBBaseValue::GetLengthUnit() const
{
    const int system = Settings().GetUnitSystem();
    // Every system other than the two inch ones shows lengths in mm; in UnitInchThou a type 6
    // value, being fine, answers UnitThou.
    if (system != CQVUnit::UnitInchMils && system != CQVUnit::UnitInchThou)
        return CQVUnit::UnitMm;
    if (m_valueType == TypeLength)
        return CQVUnit::UnitInch;
    if (IsFineLength())
        return system == CQVUnit::UnitInchMils ? CQVUnit::UnitMils : CQVUnit::UnitThou;
    return CQVUnit::UnitMm;
}

int CBBaseValue::GetDisplayUnit() const
{
    switch (m_valueType)
    {
    case TypeLength:
    case TypeFineLength:
    case TypeFineLengthHalfSteps:
    case TypeFineLengthRounded:
        return GetLengthUnit();
    case TypeTemperature:
    case TypeTemperatureDiff:
        return Settings().GetTemperatureUnit();
    case TypeAngle:
        return m_angleUnitOverride != 0 ? m_angleUnitOverride : Settings().GetAngleUnit();
    default:
        return 0;
    }
}

bool CBBaseValue::SameText(const QString& a, const QString& b)
{
    return ::SameText(a, b);
}

int CBBaseValue::TextUnit() const
{
    // Because an angle stores the settings' unit, an override that differs from it makes
    // GetDisplayUnit and m_unit disagree, so GetText formats the angle rather than echoing the
    // typed text.
    return m_valueType == TypeAngle ? Settings().GetAngleUnit() : GetDisplayUnit();
}
