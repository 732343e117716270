#pragma once

#include "CBBaseValue.h"
// The rounding rule of the values, which other classes share.
#include "RoundToInt.h"

class CBArchive;

// A number of the model, kept in the base unit of its type (mm, degrees
// Celsius, degrees of angle), shown in the units the business settings
// choose; -999.666 is undefined and shows as "---".
//
// In a file a value is a frame 329000 holding its text, its unit code
// (short) and the number in the base unit. Type, decimals and validator are
// not stored: the owner sets them when it builds the value.
class CBValue : public CBBaseValue
{
    Q_OBJECT

public:
    // Decimals chosen by the display unit.
    static constexpr short AUTOMATIC_DECIMALS = 90;

    explicit CBValue(QObject* parent = nullptr, const char* name = nullptr);
    // Tells its listeners through signalModified that it goes.
    ~CBValue() override;

    int GetClassId() override;
    // Nothing when equal; else copies value, decimals, text, unit and type
    // and signals the change twice (once for the base part).
    virtual CBValue& operator=(const CBValue& other);
    // The value and the base parts; the decimals do not count.
    virtual bool operator==(const CBValue& other) const;
    // Value, decimals or the base parts differ: two values that differ only
    // in their decimals are neither equal nor unequal.
    virtual bool operator!=(const CBValue& other) const;
    // Read or Write by the archive's mode; answers the archive's state.
    virtual bool Serialize(CBArchive& ar);
    // Stores the three fields directly: no signal, no validation.
    virtual bool Read(CBArchive& ar);
    virtual bool Write(CBArchive& ar) const;

    bool IsDefined() const override;
    void SetUndefined() override;
    QString GetUndefinedText() const override;
    // "---" while undefined; else fixed-point with GetDecimals() decimals,
    // or in the shortest form ("%g") without.
    QString Format(bool withDecimals) const override;
    // signalValueChanged with the formatted value, then signalModified.
    void EmitChanged() override;

    double GetValue() const;
    // Stores a number in the base unit; empties the text.
    void SetValue(double value);
    // The decimals the value is shown with: automatic by the display unit, or
    // the explicit count adjusted from the mm it was given for.
    short GetDecimals() const;
    // Signals a change even for the same count.
    void SetDecimals(int decimals);

    double GetDisplayValue() const;
    // Whether SetDisplayValue(displayValue, text) would change nothing.
    bool IsSame(double displayValue, const QString& text) const;
    // Stores a number given in the display unit with the text it was typed as.
    void SetDisplayValue(double displayValue, const QString& text);
    void AddDisplayValue(double delta);
    void SubtractDisplayValue(double delta);

    // Asks the validator; true when there is none. The model never calls it:
    // an editor does before SetDisplayValue.
    bool Validate(QString* message, double value) const;

signals:
    // Declared for listeners of the number; the model never emits it.
    void signalValueChanged(double value);

private:
    int BaseUnit() const;
    // A number in unit turned into the base unit of the type.
    double DisplayToBase(double displayValue, int unit) const;
    // The display value without the half steps and rounding of types 6 and 7.
    double PlainDisplayValue() const;
    // Undefined when the value or delta is.
    void ShiftDisplayValue(double delta, bool subtract);

    double m_value;
    short m_decimals = AUTOMATIC_DECIMALS;
};
