#pragma once

#include "CAxoSettings.h"

#include <string>

class CUnitFormat;

// A number of the host's model: a float (3.4e38 undefined) in its base unit,
// with what it measures (CAxoUnit::EValueType), its size (a dimension or a
// result, which sets its decimals), the place it is shown, and the text it
// was set with: a typed text as given, or for a number the digits that read
// back to the same float. The string type names the unit a text was written
// in (the modules' codes); the value keeps it.
class CAxoValue
{
public:
    enum EValueSize : int
    {
        SizeNone = 0,
        SizeDimension = 1, // lengths and angles of the machines
        SizeResult = 2     // results and measured values
    };

    static const CAxoValue DIM_LEN_ZERO;
    static const CAxoValue DIM_LEN_UNDEF;
    static const CAxoValue DIM_ANG_ZERO;
    static const CAxoValue DIM_ANG_UNDEF;
    static const CAxoValue RES_LEN_ZERO;
    static const CAxoValue RES_LEN_UNDEF;

    // Undefined, a plain number.
    CAxoValue() = default;
    CAxoValue(float value, int valueType, int valueSize, int place);

    // The number and its digits as text; base: see CAxoObject.
    void SetValue(float value, bool base);
    // A typed text (CAxoSettings::CheckString): the number it reads and the
    // text as given; false, and nothing changed, when it is no number.
    bool SetValue(const std::wstring& text, bool base);
    float GetValue(bool base) const;
    // The number written in the format; empty when undefined.
    std::wstring GetValue(const CUnitFormat& format) const;
    const std::wstring& GetText() const;

    void SetUndefined();
    bool IsDefined() const;
    bool IsUndefined() const;
    // Exactly zero; an undefined value is not.
    bool IsZero() const;

    void SetType(int valueType);
    int GetType() const;
    int GetSize() const;
    int GetPlace() const;
    void SetStringType(unsigned char stringType);
    unsigned char GetStringType() const;

    bool operator==(const CAxoValue&) const = default;

private:
    float m_value = CAxoSettings::UNDEFINED;
    std::wstring m_text;
    int m_type = 0;
    int m_size = SizeNone;
    int m_place = 0;
    unsigned char m_stringType = 0;
};
