/*
 * Turns host values into the device's doubles and text. The text is formatted by the stored unit
 * format, and where a limit id is given the value is first passed through the stored train limits.
 */
#include "CDeviceValues.h"

#include "CAxoTrainLimits.h"
#include "CAxoValue.h"
#include "CBaseConverter.h"

CDeviceValues::CDeviceValues(const CAxoTrainLimits& limits, const CUnitFormat& format)
    : m_limits(limits), m_format(format)
{
}

CDeviceValues::SValue CDeviceValues::Of(const CAxoValue& value) const
{
    const float number = value.GetValue(true);
    // The same float feeds both the double and the text, so the two always agree.
    return {CBaseConverter::ToDeviceDouble(number), Text(number, value.GetType(), value.GetSize())};
}

CDeviceValues::SValue CDeviceValues::Limited(const CAxoValue& value, int limitId) const
{
    const float number = value.GetValue(true);
    // Starts as the input, so the value stays unchanged when CheckLimit writes nothing.
    // CheckLimit's return value is not used.
    float limited = number;
    m_limits.CheckLimit(number, limitId, &limited);
    return {CBaseConverter::ToDeviceDouble(limited),
            Text(limited, value.GetType(), value.GetSize())};
}

double CDeviceValues::Limited(float value, int limitId) const
{
    float limited = value;
    // As above, but only the limited double is answered, with no text.
    m_limits.CheckLimit(value, limitId, &limited);
    return CBaseConverter::ToDeviceDouble(limited);
}

const CAxoTrainLimits& CDeviceValues::GetLimits() const
{
    return m_limits;
}

QString CDeviceValues::EmptyText()
{
    return QString(QLatin1String(""));
}

QString CDeviceValues::Text(float value, int valueType, int valueSize) const
{
    QString text;
    // The unit format turns the value into a string by value type and size, and CBaseConverter
    // converts that string into the device's QString.
    CBaseConverter::ToDeviceText(text, m_format.Format(value, valueType, valueSize));
    return text;
}
