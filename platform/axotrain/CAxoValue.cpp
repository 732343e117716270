/*
 * Holds a number together with its text, type, size, place and string type. Setting a number
 * rebuilds the text as the shortest digits that read back to the same float, always with '.' as
 * separator. Setting a text parses it through CheckString and keeps the text exactly as typed. The
 * base flags are ignored.
 */
#include "CAxoValue.h"

#include "CAxoSettings.h"
#include "CAxoUnit.h"
#include "CUnitFormat.h"

// The constants are zeros and undefined values for dimension lengths, dimension angles and result
// lengths, all at place 0.
const CAxoValue CAxoValue::DIM_LEN_ZERO(0.0f, CAxoUnit::TypeLength, SizeDimension, 0);
const CAxoValue CAxoValue::DIM_LEN_UNDEF(CAxoSettings::UNDEFINED, CAxoUnit::TypeLength,
                                         SizeDimension, 0);
const CAxoValue CAxoValue::DIM_ANG_ZERO(0.0f, CAxoUnit::TypeAngle, SizeDimension, 0);
const CAxoValue CAxoValue::DIM_ANG_UNDEF(CAxoSettings::UNDEFINED, CAxoUnit::TypeAngle,
                                         SizeDimension, 0);
const CAxoValue CAxoValue::RES_LEN_ZERO(0.0f, CAxoUnit::TypeLength, SizeResult, 0);
const CAxoValue CAxoValue::RES_LEN_UNDEF(CAxoSettings::UNDEFINED, CAxoUnit::TypeLength, SizeResult,
                                         0);

CAxoValue::CAxoValue(float value, int valueType, int valueSize, int place)
    : m_type(valueType)
    , m_size(valueSize)
    , m_place(place)
{
    // Going through SetValue keeps the text consistent with the number, so an undefined number
    // starts with empty text.
    SetValue(value, true);
}

void CAxoValue::SetValue(float value, bool)
{
    m_value = value;
    // FormatNumber gets 0 minimum decimals and '.', not the user's separator. For example, 1.5f
    // gives "1.5" and 2.0f gives "2".
    m_text = CAxoSettings::IsUndefined(value) ? std::wstring()
                                              : CUnitFormat::FormatNumber(value, 0, L'.');
}

bool CAxoValue::SetValue(const std::wstring& text, bool)
{
    float number = 0.0f;
    bool ok = false;
    CAxoSettings::GetInstance().CheckString(text, number, ok);
    // A text that does not parse leaves both the number and the text unchanged.
    if (!ok)
        return false;
    m_value = number;
    // The string type is left as it was. The defaulted == compares the text too, so "2.0" and "2"
    // set as texts make unequal values.
    m_text = text;
    return true;
}

float CAxoValue::GetValue(bool) const
{
    return m_value;
}

std::wstring CAxoValue::GetValue(const CUnitFormat& format) const
{
    // Unlike m_text, this uses the value's type and size to pick the decimals, and the user's
    // separator.
    return format.Format(m_value, m_type, m_size);
}

const std::wstring& CAxoValue::GetText() const
{
    return m_text;
}

void CAxoValue::SetUndefined()
{
    SetValue(CAxoSettings::UNDEFINED, true);
}

bool CAxoValue::IsDefined() const
{
    return CAxoSettings::IsDefined(m_value);
}

bool CAxoValue::IsUndefined() const
{
    return CAxoSettings::IsUndefined(m_value);
}

bool CAxoValue::IsZero() const
{
    return m_value == 0.0f;
}

void CAxoValue::SetType(int valueType)
{
    m_type = valueType;
}

int CAxoValue::GetType() const
{
    return m_type;
}

int CAxoValue::GetSize() const
{
    return m_size;
}

int CAxoValue::GetPlace() const
{
    return m_place;
}

void CAxoValue::SetStringType(unsigned char stringType)
{
    m_stringType = stringType;
}

unsigned char CAxoValue::GetStringType() const
{
    return m_stringType;
}
