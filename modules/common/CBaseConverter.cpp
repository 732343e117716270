/*
 * Collects a conversion's findings as CAxoError objects in one list, and converts single values
 * between the instrument's model and the host's. AddError and AddWarning both go through Add. Add
 * builds a CAxoTolvaneErrorImpl and hands it with the code to Append, which wraps it in a
 * module-facility error and appends it to m_errors. That list is the only state the methods share,
 * and HasErrors and HasWarnings scan it. The static helpers keep no state: they map value and unit
 * codes, translate the two undefined markers, and move texts between QString and std::wstring.
 */
#include "CBaseConverter.h"

#include "CAxoComplex.h"
#include "CAxoSettings.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoValue.h"
#include "CBValue.h"
#include "CQVUnit.h"
#include "Undefined.h"

#include <algorithm>

CBaseConverter::CBaseConverter() = default;

CBaseConverter::~CBaseConverter() = default;

CAxoTolvaneErrorImpl* CBaseConverter::Add(int code, int severity)
{
    // Code 0 is what a passing limit test answers, so it means no finding: nothing is created and
    // null comes back, which is why every caller tests the pointer before filling in context.
    if (code == 0)
        return nullptr;
    auto* impl = new CAxoTolvaneErrorImpl;
    Append(code, severity, impl);
    // The returned object is the one the listed error now holds, so fields the caller writes after
    // this call show up in that error's text.
    return impl;
}

void CBaseConverter::Append(int code, int severity, CAxoErrorImpl* impl)
{
    // The error gets its code, severity and module facility first, and only then its text object;
    // both are in the list once it is appended.
    auto* error = new CAxoError(code, severity, CAxoError::FacilityModule);
    error->SetErrorImplementation(impl);
    m_errors.Add(error);
}

CAxoTolvaneErrorImpl* CBaseConverter::AddError(int code)
{
    return Add(code, CAxoError::SeverityError);
}

CAxoTolvaneErrorImpl* CBaseConverter::AddWarning(int code)
{
    return Add(code, CAxoError::SeverityWarning);
}

bool CBaseConverter::HasErrors() const
{
    // True as soon as one listed error reports itself as an error through ExIsError; an empty list
    // gives false.
    return std::any_of(m_errors.begin(), m_errors.end(),
                       [](const CAxoError* error) { return error->ExIsError(); });
}

bool CBaseConverter::HasWarnings() const
{
    return std::any_of(m_errors.begin(), m_errors.end(), [](const CAxoError* error) {
        // An exact severity match, so only findings added at warning severity count here, never
        // errors.
        return error->ExGetSeverity() == CAxoError::SeverityWarning;
    });
}

CAxoListT<CAxoError, 1>& CBaseConverter::GetErrorList()
{
    return m_errors;
}

CAxoUnit::EValueType CBaseConverter::MapValueType(int instrumentValueType)
{
    // Temperature and temperature difference share the host's temperature type, and every
    // instrument type not named here, lengths included, falls to length. Example: TypeAngle gives
    // TypeAngle, while an unknown code gives TypeLength.
    switch (instrumentValueType)
    {
    case CBBaseValue::TypeNone:
        return CAxoUnit::TypeNone;
    case CBBaseValue::TypeTemperature:
    case CBBaseValue::TypeTemperatureDiff:
        return CAxoUnit::TypeTemperature;
    case CBBaseValue::TypeAngle:
        return CAxoUnit::TypeAngle;
    default:
        return CAxoUnit::TypeLength;
    }
}

unsigned char CBaseConverter::MapStringType(unsigned displayUnit, short instrumentValueType)
{
    // The host's codes for the unit a value text is written in.
    constexpr unsigned char plain = 0;
    constexpr unsigned char inch = 1;
    constexpr unsigned char thou = 2;
    constexpr unsigned char celsius = 3;
    constexpr unsigned char fahrenheit = 4;
    // The value type decides first and the display unit second. A length shown in mils or inch
    // gives 1, in thou 2, in any other unit 0. A temperature gives 4 for Fahrenheit and 3 for any
    // other unit. Every other value type gives 0 whatever its unit.
    switch (instrumentValueType)
    {
    case CBBaseValue::TypeLength:
        switch (displayUnit)
        {
        case CQVUnit::UnitMils:
        case CQVUnit::UnitInch:
            return inch;
        case CQVUnit::UnitThou:
            return thou;
        default:
            return plain;
        }
    case CBBaseValue::TypeTemperature:
    case CBBaseValue::TypeTemperatureDiff:
        return displayUnit == CQVUnit::UnitFahrenheit ? fahrenheit : celsius;
    default:
        return plain;
    }
}

float CBaseConverter::ToPCFloat(double value)
{
    // Only an exact match with UNDEFINED_DOUBLE is translated; every other double is narrowed by
    // static_cast.
    return value == UNDEFINED_DOUBLE ? CAxoSettings::UNDEFINED : static_cast<float>(value);
}

double CBaseConverter::ToDeviceDouble(float value)
{
    return CAxoSettings::IsUndefined(value) ? UNDEFINED_DOUBLE : static_cast<double>(value);
}

bool CBaseConverter::ToPCValue(CAxoValue& out, const CBValue* in)
{
    if (!in || !in->IsDefined())
    {
        out.SetUndefined();
        return false;
    }
    // The number is set first, so out is defined even when the text is empty or unreadable.
    out.SetValue(ToPCFloat(in->GetValue()), true);
    out.SetType(MapValueType(in->GetValueType()));
    const QString text = in->GetText();
    if (!text.isEmpty())
    {
        const std::wstring wide = ToWString(text);
        float number = 0.0f;
        bool ok = false;
        // The parsed number is not used: CheckString only decides, through ok, whether out also
        // takes the text and the string type derived from display unit and value type.
        CAxoSettings::GetInstance().CheckString(wide, number, ok);
        if (ok)
        {
            out.SetValue(wide, true);
            out.SetStringType(MapStringType(static_cast<unsigned>(in->GetDisplayUnit()),
                                            static_cast<short>(in->GetValueType())));
        }
    }
    return true;
}

void CBaseConverter::ToPCComplex(CAxoComplex& out, const double pair[2])
{
    // Each part goes through ToPCFloat, so an undefined part stays undefined on the host side.
    out.Set(ToPCFloat(pair[0]), ToPCFloat(pair[1]));
}

void CBaseConverter::FromPCComplex(double pair[2], const CAxoComplex& in)
{
    // The parts are widened as they are, with no translation of the undefined marker.
    pair[0] = in.Real();
    pair[1] = in.Imag();
}

std::wstring CBaseConverter::ToWString(const QString& text)
{
    // An empty text converts to an empty result without calling Qt; ToQString does the same the
    // other way round.
    return text.isEmpty() ? std::wstring() : text.toStdWString();
}

QString CBaseConverter::ToQString(const std::wstring& text)
{
    return text.empty() ? QString() : QString::fromStdWString(text);
}

bool CBaseConverter::AssignWString(std::wstring& out, const QString& in)
{
    // An empty in leaves out untouched, so the answer tells whether out holds text afterwards.
    // Example: out "A" with an empty in gives true; an empty out with an empty in gives false.
    if (!in.isEmpty())
        out = ToWString(in);
    return !out.empty();
}

bool CBaseConverter::AssignQString(QString& out, const std::wstring& in)
{
    if (!in.empty())
        out = ToQString(in);
    return !out.isEmpty();
}

bool CBaseConverter::ToDeviceText(QString& out, const std::wstring& in)
{
    if (!in.empty())
    {
        std::wstring text = in;
        // Only the separator configured in CAxoSettings is changed. Example: with ',' configured,
        // "1,5" becomes "1.5"; every other character stays.
        std::replace(text.begin(), text.end(), CAxoSettings::GetInstance().GetDecimalSeparator(),
                     L'.');
        out = QString::fromStdWString(text);
    }
    return !out.isEmpty();
}
