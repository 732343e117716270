/*
 * Keeps the five radial readings of a dial indicator bore measurement and writes them to a dump
 * after the base measurement's fields. Every read and write goes through ReadingIndex, so an index
 * outside 0 to 4 reaches slot 0.
 */
#include "CAxoHollinDialIndicatorMeasurement.h"

#include "CAxoDump.h"

namespace
{
int ReadingIndex(int index)
{
    return CAxoArrayT<CAxoValue, CAxoHollinDialIndicatorMeasurement::READINGS>::IsIndex(index)
               ? index
               : 0;
}
} // namespace

CAxoHollinDialIndicatorMeasurement::CAxoHollinDialIndicatorMeasurement()
{
    SetMeasurementMode(MeasurementModeDialIndicator);
}

void CAxoHollinDialIndicatorMeasurement::SetRadialReading(int index, float value)
{
    m_readings[ReadingIndex(index)].SetValue(value, true);
}

const CAxoValue& CAxoHollinDialIndicatorMeasurement::GetRadialReading(int index) const
{
    return m_readings[ReadingIndex(index)];
}

void CAxoHollinDialIndicatorMeasurement::Dump(CAxoDump& dump) const
{
    CAxoHollinMeasurement::Dump(dump);
    // All five slots are dumped, including any never set, which keep their initial RES_LEN_UNDEF
    // value.
    for (int index = 0; index < READINGS; ++index)
        dump.Value(CAxoDump::Indexed(L"radialReading", index), m_readings[index]);
}
