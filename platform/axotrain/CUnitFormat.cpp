/*
 * Formats value texts, always reporting the metric system. GetDecimals picks the minimum decimals
 * from the value type and size. Format returns empty text for undefined numbers and otherwise
 * calls FormatNumber with the user's separator. FormatNumber takes the shortest round-trip digits
 * and pads them with zeros.
 */
#include "CUnitFormat.h"

#include "CAxoSettings.h"
#include "CAxoUnit.h"

#include <array>
#include <charconv>

namespace
{
// Decimals of a length by value size: none, dimension, result.
constexpr std::array<int, 3> lengthDecimals{2, 1, 2};
constexpr int ANGLE_DECIMALS = 2;
constexpr int TEMPERATURE_DECIMALS = 1;
constexpr int POSITION_ANGLE_DECIMALS = 1;
} // namespace

int CUnitFormat::GetUnitSystem() const
{
    return UnitSystemMetric;
}

int CUnitFormat::GetDecimals(int valueType, int valueSize) const
{
    switch (valueType)
    {
    case CAxoUnit::TypeLength:
        // A size outside 0 to 2 falls back to index 0. For example, a dimension length gets 1
        // decimal and an out-of-range size gets 2.
        return valueSize >= 0 && valueSize < static_cast<int>(lengthDecimals.size())
                   ? lengthDecimals[static_cast<std::size_t>(valueSize)]
                   : lengthDecimals[0];
    case CAxoUnit::TypeAngle:
        return ANGLE_DECIMALS;
    case CAxoUnit::TypeTemperature:
        return TEMPERATURE_DECIMALS;
    case CAxoUnit::TypePositionAngle:
        return POSITION_ANGLE_DECIMALS;
    // Plain numbers, speeds and any other type get 0 decimals.
    default:
        return 0;
    }
}

std::wstring CUnitFormat::Format(float value, int valueType, int valueSize) const
{
    if (CAxoSettings::IsUndefined(value))
        return std::wstring();
    return FormatNumber(value, GetDecimals(valueType, valueSize),
                        CAxoSettings::GetInstance().GetDecimalSeparator());
}

std::wstring CUnitFormat::FormatNumber(float value, int minDecimals, wchar_t separator)
{
    // A float in fixed notation has at most 39 integer digits and 149 decimals.
    std::array<char, 200> buffer{};
    // Fixed notation with no precision gives the shortest digits that read back to the same float.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::wstring text(buffer.data(), result.ptr);
    std::size_t point = text.find(L'.');
    // An integer text such as "12" needs a point before it can be padded. With minDecimals 0 it
    // stays "12".
    if (point == std::wstring::npos && minDecimals > 0)
    {
        point = text.size();
        text += L'.';
    }
    if (point != std::wstring::npos)
    {
        const int decimals = static_cast<int>(text.size() - point - 1);
        // For example, "12." with minDecimals 2 becomes "12.00", and then the separator replaces
        // the point.
        if (decimals < minDecimals)
            text.append(static_cast<std::size_t>(minDecimals - decimals), L'0');
        text[point] = separator;
    }
    return text;
}
