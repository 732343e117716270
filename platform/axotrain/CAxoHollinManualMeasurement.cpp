/*
 * Stores the two typed-in centre values, one per orientation, and dumps them after the base
 * measurement's fields. The constructor sets the manual mode.
 */
#include "CAxoHollinManualMeasurement.h"

#include "CAxoDump.h"

CAxoHollinManualMeasurement::CAxoHollinManualMeasurement()
{
    SetMeasurementMode(MeasurementModeManual);
}

void CAxoHollinManualMeasurement::SetValue(int orientation, float value)
{
    // The value is always stored with base true; the caller cannot choose.
    m_values[orientation].SetValue(value, true);
}

const CAxoValue& CAxoHollinManualMeasurement::GetValue(int orientation) const
{
    return m_values[orientation];
}

void CAxoHollinManualMeasurement::Dump(CAxoDump& dump) const
{
    CAxoHollinMeasurement::Dump(dump);
    for (int o = 0; o < m_values.Size(); ++o)
        dump.Value(CAxoDump::Indexed(L"value", o), m_values[o]);
}
