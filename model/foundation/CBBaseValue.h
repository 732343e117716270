#pragma once

#include "CQVUnit.h"

#include <QObject>
#include <QString>

// The abstract part of a number with a unit: the text it was last entered or
// stored with, the unit code that text belongs to, its quantity kind (value
// type) and an optional check for entered values. The text is shown as long
// as the units that the business settings choose have not changed since.
class CBBaseValue : public QObject
{
    Q_OBJECT

public:
    // Quantity kinds; any other type has no quantity and no unit.
    enum EValueType
    {
        TypeNone = 0,
        TypeLength = 1,              // mm; shown in mm or inch
        TypeTemperature = 2,         // degrees Celsius; shown in the settings' unit
        TypeAngle = 3,               // degrees; shown in the override or the settings' unit
        TypeTemperatureDiff = 4,     // degrees Celsius, without offset
        TypeFineLength = 5,          // mm; shown in mm, mils or thousandths
        TypeFineLengthHalfSteps = 6, // as 5, shown in half mils
        TypeFineLengthRounded = 7    // as 5, shown rounded to its decimals
    };

    // Check of an entered value. Answers whether it is accepted, and when not
    // adds the reason to *message; value is null when there is none.
    using Validator = bool (*)(const double* value, void* context, QString* message);

    explicit CBBaseValue(QObject* parent = nullptr, const char* name = nullptr);
    // Takes text, type, unit and validator of source (which may be null),
    // not the angle-unit override, without a signal.
    CBBaseValue(const CBBaseValue* source, QObject* parent = nullptr, const char* name = nullptr);

    virtual int GetClassId();
    // Copies text, unit and type (not the validator) when they differ, and
    // signals a change in any case.
    virtual CBBaseValue& operator=(const CBBaseValue& other);
    // Stores a text typed in the display unit; no change for the same text.
    virtual void SetText(const QString& text);
    // Same validator, type, unit and text.
    virtual bool operator==(const CBBaseValue& other) const;
    virtual bool operator!=(const CBBaseValue& other) const;
    virtual bool IsDefined() const = 0;
    virtual void SetUndefined() = 0;
    // Empty while undefined; the formatted number when there is no text or
    // the units have changed since it was entered; else the text.
    virtual QString GetText() const;
    virtual QString GetUndefinedText() const;
    virtual QString Format(bool withDecimals) const;
    virtual void EmitChanged() = 0;

    int GetValueType() const;
    // Signals a change even for the same type: the value shows differently.
    void SetValueType(int type);
    bool IsFineLength() const;
    // Switches a length between types 1 and 5; other types stay.
    void SetFineLength(bool fine);

    int GetUnit() const;
    // A new unit empties the text.
    void SetUnit(int unit);
    // SetUnit with the unit that SetText would store.
    void UpdateUnit();
    void SetTextOnly(const QString& text);
    void SetValidator(Validator validator, void* context);
    // An angle unit to show this angle in instead of the settings' one; 0 = none.
    void SetAngleUnitOverride(int unit);
    void ResetAngleUnitOverride();

    // The length unit of the type in the settings' unit system.
    int GetLengthUnit() const;
    // The unit the value is shown in now; 0 for a type without quantity.
    int GetDisplayUnit() const;

signals:
    void signalValueChanged(const QString& text);
    void signalModified();

protected:
    // Texts are the same only with the same nullness: null and empty are
    // different bytes in a file.
    static bool SameText(const QString& a, const QString& b);
    // The unit SetText stores: the display unit, but an angle takes the
    // settings' angle unit whatever the override.
    int TextUnit() const;

    QString m_text;
    Validator m_validator = nullptr;
    void* m_validatorContext = nullptr;
    int m_valueType = TypeLength;
    short m_unit = CQVUnit::UnitMm;
    int m_angleUnitOverride = 0;
};
