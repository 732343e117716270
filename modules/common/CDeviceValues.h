#pragma once

#include "CUnitFormat.h"

#include <QString>

class CAxoTrainLimits;
class CAxoValue;

// The instrument's form of host values, for the engines that write host data
// into the instrument model: the number in base units (-999.666 for the
// host's undefined) and its text as the host writes it in the train's unit
// format, with "." as decimal separator. A limited value is first brought
// into the range of its limit in the engine's table; a value the limit
// changed gets the text of its new number, so that value and text agree.
class CDeviceValues
{
public:
    struct SValue
    {
        double value;
        QString text;
    };

    // Neither is copied: both must outlive this object.
    CDeviceValues(const CAxoTrainLimits& limits, const CUnitFormat& format);

    SValue Of(const CAxoValue& value) const;
    SValue Limited(const CAxoValue& value, int limitId) const;
    // A number without a text.
    double Limited(float value, int limitId) const;
    const CAxoTrainLimits& GetLimits() const;
    // The text of a value written without one.
    static QString EmptyText();

private:
    QString Text(float value, int valueType, int valueSize) const;

    const CAxoTrainLimits& m_limits;
    const CUnitFormat& m_format;
};
