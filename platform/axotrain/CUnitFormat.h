#pragma once

#include <string>

// How the host writes value texts: metric, in base units, with the user's
// decimal separator (CAxoSettings) and at least the decimals of the value's
// kind, more where the number needs them to read back to the same float.
class CUnitFormat
{
public:
    enum EUnitSystem : int
    {
        UnitSystemMetric = 1
    };

    int GetUnitSystem() const;
    // The decimals shown for a value type (CAxoUnit::EValueType) and size
    // (CAxoValue::EValueSize).
    int GetDecimals(int valueType, int valueSize) const;
    // Empty for an undefined number.
    std::wstring Format(float value, int valueType, int valueSize) const;

    // The shortest fixed-point text that reads back to the same float, with
    // at least minDecimals decimals and the separator given.
    static std::wstring FormatNumber(float value, int minDecimals, wchar_t separator);
};
