/*
 * Implements a model number that is stored in the base unit of its value type (mm, degrees
 * Celsius, degrees) and converted on demand into the display unit. Setters convert display input
 * back to the base unit, record the unit and the typed text, and route every change through
 * EmitChanged, which formats the text only when a listener is connected. GetDecimals and
 * GetDisplayValue depend on the current display unit, so what is shown can change while the stored
 * number stays the same. Archive reading and writing keep only the text, the unit code and the
 * number; type and decimals come from the owner.
 */
#include "CBValue.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBMath.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <QMetaMethod>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Dereferences the settings singleton on every call, so callers always see the current angle and
// temperature units.
CBBusinessSettings& Settings()
{
    return *CBBusinessSettings::GetInstance();
}

// Clamps before narrowing so an out-of-range count saturates instead of wrapping; for example,
// 40000 becomes 32767 and -40000 becomes -32768.
short ToShort(int n)
{
    return static_cast<short>(std::clamp(n, SHRT_MIN, SHRT_MAX));
}

// Mils to the nearest half mil; the sign stays.
double HalfSteps(double mils)
{
    // Steps on the magnitude and restores the sign at the end, so negative values round
    // symmetrically: 12.3 becomes 12.5 and -12.3 becomes -12.5.
    const double m = std::abs(mils);
    const double whole = std::floor(m);
    const double fraction = m - whole;
    // Fractions above 0.75 round up to the next whole mil: 12.8 becomes 13, 12.2 stays 12, and
    // both 12.25 and 12.75 become 12.5.
    double stepped = whole + 1.0;
    if (fraction < 0.25)
        stepped = whole;
    else if (fraction <= 0.75)
        stepped = whole + 0.5;
    return std::copysign(stepped, mils);
}

// Halves up, as RoundToInt, but in doubles: large values with many decimals
// would leave the int range.
double RoundedTo(double x, int decimals)
{
    // Zero or negative decimals leave the value unrounded rather than rounding it to a whole
    // number.
    if (decimals <= 0)
        return x;
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    // For example, 3.14159 with 2 decimals gives floor(314.159 + 0.5) / 100 = 3.14. If scaling
    // overflows to infinity, the value is returned unrounded.
    return std::isfinite(scaled) ? std::floor(scaled + 0.5) / scale : x;
}

// Converts an angle given in unit into degrees. Any unit not listed, including degrees, is passed
// through unchanged.
double AngleFromUnit(double x, int unit)
{
    switch (unit)
    {
    case CQVUnit::UnitArcSecond:
        return x / CQVUnit::ARC_SECONDS_PER_DEGREE;
    case CQVUnit::UnitMilliRadian:
        return CQVUnit::Rad2Degree(CQVUnit::MRad2Rad(x));
    // The three slope units share one conversion to radians.
    case CQVUnit::UnitMmPerM:
    case CQVUnit::UnitMmPerM2:
    case CQVUnit::UnitMmPerM3:
        return CQVUnit::Rad2Degree(CQVUnit::MmPerM2Rad(x));
    case CQVUnit::UnitRadian:
        return CQVUnit::Rad2Degree(x);
    default:
        return x;
    }
}
}

// A new value starts undefined, with automatic decimals from the member initializer.
CBValue::CBValue(QObject* parent, const char* name)
    : CBBaseValue(parent, name), m_value(UNDEFINED_DOUBLE)
{
}

CBValue::~CBValue()
{
    // Listeners get one last modification signal while the object still exists, so they can drop
    // references to it.
    emit signalModified();
}

int CBValue::GetClassId()
{
    return ClassId::CBValue;
}

CBValue& CBValue::operator=(const CBValue& other)
{
    // The equality test ignores decimals, so a source that differs only in its decimals leaves
    // this value's decimals unchanged and sends no signal.
    if (*this == other)
        return *this;
    m_value = other.m_value;
    m_decimals = other.m_decimals;
    // The own fields are copied before the base part, so the base's own signal already sees the
    // new number.
    CBBaseValue::operator=(other);
    EmitChanged();
    return *this;
}

bool CBValue::operator==(const CBValue& other) const
{
    return m_value == other.m_value && CBBaseValue::operator==(other);
}

bool CBValue::operator!=(const CBValue& other) const
{
    return m_value != other.m_value || m_decimals != other.m_decimals ||
           CBBaseValue::operator!=(other);
}

bool CBValue::Serialize(CBArchive& ar)
{
    // The results of Read and Write are not passed on; the caller gets the archive's overall
    // state.
    if (ar.IsReading())
        Read(ar);
    else
        Write(ar);
    return ar.IsOk();
}

bool CBValue::Read(CBArchive& ar)
{
    if (!ar.ReadObject(ClassId::CBValue))
        return false;
    QString text;
    short unit = 0;
    double value = 0.0;
    // Reads into locals and commits only after the frame closes correctly, so a broken frame
    // leaves the value as it was.
    ar >> text >> unit >> value;
    if (!ar.EndOfObject(ClassId::CBValue))
        return false;
    m_text = text;
    m_unit = unit;
    m_value = value;
    return true;
}

bool CBValue::Write(CBArchive& ar) const
{
    if (!ar.WriteObject(ClassId::CBValue))
        return false;
    ar << m_text << m_unit << m_value;
    return ar.EndOfObject(ClassId::CBValue);
}

bool CBValue::IsDefined() const
{
    return m_value != UNDEFINED_DOUBLE;
}

void CBValue::SetUndefined()
{
    const QString undefinedText = GetUndefinedText();
    // Returns early only when both the number and the text are already in the undefined state;
    // otherwise both are reset.
    if (!IsDefined() && SameText(m_text, undefinedText))
        return;
    m_value = UNDEFINED_DOUBLE;
    m_text = undefinedText;
    EmitChanged();
}

QString CBValue::GetUndefinedText() const
{
    return QString::fromLatin1(UNDEFINED_TEXT);
}

QString CBValue::Format(bool withDecimals) const
{
    if (!IsDefined())
        return GetUndefinedText();
    const double x = CBMath::ZeroIfTiny(GetDisplayValue());
    if (withDecimals)
        return CQVDouble::ToString(x, GetDecimals());
    return QString::asprintf("%g", x);
}

void CBValue::EmitChanged()
{
    // The text is formatted only for someone who hears it: reading a file
    // sets thousands of values with nobody listening.
    static const QMetaMethod valueChanged =
        QMetaMethod::fromSignal(qOverload<const QString&>(&CBBaseValue::signalValueChanged));
    // While signals are blocked, neither signal is sent.
    if (signalsBlocked())
        return;
    if (isSignalConnected(valueChanged))
        emit CBBaseValue::signalValueChanged(Format(true));
    emit signalModified();
}

double CBValue::GetValue() const
{
    return m_value;
}

void CBValue::SetValue(double value)
{
    const int unit = BaseUnit();
    // The unit is compared as well, so a value that was last entered in display units is
    // re-stamped with the base unit even when the number matches.
    if (value == m_value && unit == m_unit)
        return;
    m_value = value;
    m_text = QLatin1String("");
    // Types without a base unit record unit 0.
    m_unit = static_cast<short>(unit);
    EmitChanged();
}

short CBValue::GetDecimals() const
{
    const int unit = GetDisplayUnit();
    const bool inMm = GetLengthUnit() == CQVUnit::UnitMm;
    // An explicit count is given for mm. In inches a length gets one more decimal, and in mils a
    // fine length gets one fewer: 2 becomes 3 for inches and 1 for mils.
    const bool automatic = m_decimals == AUTOMATIC_DECIMALS;
    switch (m_valueType)
    {
    case TypeLength:
        if (automatic)
            return ToShort(CQVUnit::GetLengthDecimals(unit));
        return ToShort(inMm ? m_decimals : m_decimals + 1);
    case TypeTemperature:
    case TypeTemperatureDiff:
        return ToShort(automatic ? CQVUnit::GetTemperatureDecimals(unit) : m_decimals);
    case TypeAngle:
        return ToShort(automatic ? CQVUnit::GetAngleDecimals(unit) : m_decimals);
    case TypeFineLength:
    case TypeFineLengthHalfSteps:
    case TypeFineLengthRounded:
        if (automatic)
            return ToShort(inMm ? 2 : CQVUnit::GetLengthDecimals(unit));
        return ToShort(inMm ? m_decimals : m_decimals - 1);
    default:
        return 0;
    }
}

void CBValue::SetDecimals(int decimals)
{
    m_decimals = ToShort(decimals);
    EmitChanged();
}

double CBValue::GetDisplayValue() const
{
    if (!IsDefined())
        return UNDEFINED_DOUBLE;
    const int unit = GetDisplayUnit();
    switch (m_valueType)
    {
    case TypeLength:
        return unit == CQVUnit::UnitMm ? m_value : CQVUnit::Mm2Inch(m_value);
    case TypeTemperature:
        return unit == CQVUnit::UnitFahrenheit ? CQVUnit::Celsius2Fahrenheit(m_value) : m_value;
    case TypeAngle:
        return CQVUnit::Degree2AngleUnit(m_value, unit);
    case TypeTemperatureDiff:
        return unit == CQVUnit::UnitFahrenheit ? CQVUnit::CelsiusDiff2FahrenheitDiff(m_value)
                                               : m_value;
    case TypeFineLength:
        return unit == CQVUnit::UnitMm ? m_value : CQVUnit::Mm2Mils(m_value);
    case TypeFineLengthHalfSteps:
        // For example, a value that converts to 12.3 mils displays as 12.5.
        return unit == CQVUnit::UnitMm ? m_value : HalfSteps(CQVUnit::Mm2Mils(m_value));
    case TypeFineLengthRounded:
        return unit == CQVUnit::UnitMm ? m_value
                                       : RoundedTo(CQVUnit::Mm2Mils(m_value), GetDecimals());
    default:
        return m_value;
    }
}

bool CBValue::IsSame(double displayValue, const QString& text) const
{
    switch (m_valueType)
    {
    case TypeLength:
    case TypeFineLength:
    case TypeFineLengthHalfSteps:
    case TypeFineLengthRounded:
        // A unit different from the one now shown means the stored text was typed in another unit,
        // so the value counts as changed even if the number matches.
        if (m_unit != GetLengthUnit())
            return false;
        break;
    case TypeTemperature:
    case TypeTemperatureDiff:
        if (m_unit != Settings().GetTemperatureUnit())
            return false;
        break;
    case TypeAngle:
        if (m_unit != Settings().GetAngleUnit())
            return false;
        break;
    // Other types skip the unit check and compare only text and number.
    default:
        break;
    }
    // The stored number is in the base unit: the display value is compared
    // as SetDisplayValue would store it.
    return SameText(m_text, text) && m_value == DisplayToBase(displayValue, GetDisplayUnit());
}

void CBValue::SetDisplayValue(double displayValue, const QString& text)
{
    if (IsSame(displayValue, text))
        return;
    // An undefined input keeps the previous unit code and still stores the text.
    if (displayValue == UNDEFINED_DOUBLE)
    {
        m_value = UNDEFINED_DOUBLE;
    }
    else
    {
        m_unit = static_cast<short>(GetDisplayUnit());
        m_value = DisplayToBase(displayValue, m_unit);
    }
    m_text = text;
    EmitChanged();
}

void CBValue::AddDisplayValue(double delta)
{
    ShiftDisplayValue(delta, false);
}

void CBValue::SubtractDisplayValue(double delta)
{
    ShiftDisplayValue(delta, true);
}

bool CBValue::Validate(QString* message, double value) const
{
    // The validator gets a pointer to a local copy, so any adjustment it makes to the number is
    // not seen by the caller.
    return m_validator ? m_validator(&value, m_validatorContext, message) : true;
}

int CBValue::BaseUnit() const
{
    switch (m_valueType)
    {
    case TypeLength:
    case TypeFineLength:
    case TypeFineLengthHalfSteps:
    case TypeFineLengthRounded:
        return CQVUnit::UnitMm;
    case TypeTemperature:
    case TypeTemperatureDiff:
        return CQVUnit::UnitCelsius;
    case TypeAngle:
        return CQVUnit::UnitDegree;
    default:
        // For other types 0 is returned, and DisplayToBase passes their numbers through unchanged.
        return 0;
    }
}

double CBValue::DisplayToBase(double displayValue, int unit) const
{
    // The undefined marker is passed on unconverted, so it is never turned into a real temperature
    // or length.
    if (displayValue == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    switch (m_valueType)
    {
    case TypeLength:
        return unit == CQVUnit::UnitMm ? displayValue : CQVUnit::Inch2Mm(displayValue);
    case TypeTemperature:
        return unit == CQVUnit::UnitFahrenheit ? CQVUnit::Fahrenheit2Celsius(displayValue)
                                               : displayValue;
    case TypeAngle:
        return AngleFromUnit(displayValue, unit);
    case TypeTemperatureDiff:
        return unit == CQVUnit::UnitFahrenheit ? CQVUnit::FahrenheitDiff2CelsiusDiff(displayValue)
                                               : displayValue;
    case TypeFineLength:
    case TypeFineLengthHalfSteps:
    case TypeFineLengthRounded:
        return unit == CQVUnit::UnitMm ? displayValue : CQVUnit::Mils2Mm(displayValue);
    default:
        return displayValue;
    }
}

double CBValue::PlainDisplayValue() const
{
    // Uses the length unit rather than the display unit, and skips the half-step and rounding
    // conversions, so arithmetic starts from the exact stored value. With half steps, 12.3 mils
    // shown as 12.5 plus 1 gives 13.3, not 13.5.
    const bool inMm = GetLengthUnit() == CQVUnit::UnitMm;
    if (m_valueType == TypeLength)
        return inMm ? m_value : CQVUnit::Mm2Inch(m_value);
    if (IsFineLength())
        return inMm ? m_value : CQVUnit::Mm2Mils(m_value);
    return GetDisplayValue();
}

void CBValue::ShiftDisplayValue(double delta, bool subtract)
{
    const QString noText(QLatin1String(""));
    // An undefined operand makes the result undefined instead of adding to the marker number.
    if (!IsDefined() || delta == UNDEFINED_DOUBLE)
    {
        SetDisplayValue(UNDEFINED_DOUBLE, noText);
        return;
    }
    const double current = PlainDisplayValue();
    // The typed text is emptied because the new number was computed, not typed.
    SetDisplayValue(subtract ? current - delta : current + delta, noText);
}
