#pragma once

#include "CAxoBaseMeasurement.h"
#include "CAxoValue.h"

// A dial-indicator measurement: the readings of two gauges at four
// positions, the set-up method, the three set-up distances and the sag of
// each gauge's bracket (mm).
class CAxoDialIndicatorMeasurement
    : public CAxoKindT<CAxoDialIndicatorMeasurement, CAxoBaseMeasurement,
                       CAxoKind::DialIndicatorMeasurement>
{
public:
    enum EDistance : int
    {
        DistanceIndicatorToCoupling = 0,   // axial
        DistanceIndicatorToCentreLine = 1, // radial
        DistanceReverseIndicator = 2
    };

    // Positions 0 to 3, gauges 0 and 1; other indexes are ignored and read
    // undefined, as for the distances and sags below.
    void SetReading(int position, int gauge, float value, bool base);
    CAxoValue& GetReading(int position, int gauge);
    const CAxoValue& GetReading(int position, int gauge) const;
    // 1 to 5.
    void SetMethod(int method);
    int GetMethod() const;
    void SetDistance(int distance, float value, bool base);
    CAxoValue& GetDistance(int distance);
    const CAxoValue& GetDistance(int distance) const;
    void SetSag(int gauge, float value, bool base);
    CAxoValue& GetSag(int gauge);
    const CAxoValue& GetSag(int gauge) const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoArrayT<CAxoArrayT<CAxoValue, 2>, 4> m_readings{
        CAxoArrayT<CAxoValue, 2>(CAxoValue::RES_LEN_UNDEF)};
    int m_method = 1;
    CAxoArrayT<CAxoValue, 3> m_distances{CAxoValue::DIM_LEN_UNDEF};
    CAxoArrayT<CAxoValue, 2> m_sags{CAxoValue::RES_LEN_UNDEF};
};
