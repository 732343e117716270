#pragma once

#include "CAxoArrayT.h"
#include "CAxoHollinSensorMeasurement.h"

// A bore measurement taken while the machine is moved: whether the move mode
// is on, the distance of the sensor (mm), the move values (mm) in
// orientation 0 and 1, and the two points read before and after. Mode 8;
// 9 and 10 move one direction only.
class CAxoHollinMoveMeasurement
    : public CAxoKindT<CAxoHollinMoveMeasurement, CAxoHollinSensorMeasurement,
                       CAxoKind::HollinMoveMeasurement>
{
public:
    CAxoHollinMoveMeasurement();

    void SetMoveMode(bool on);
    bool IsMoveMode() const;
    // base: see CAxoObject.
    void SetSensorDistance(float value, bool base);
    const CAxoValue& GetSensorDistance() const;
    // Indexes other than 0 and 1, here and for the points, are ignored and
    // read undefined.
    void SetMoveValue(int orientation, float value);
    const CAxoValue& GetMoveValue(int orientation) const;
    void SetReadingPoint(int index, const CAxoMeasPoint& point);
    const CAxoMeasPoint& GetReadingPoint(int index) const;

    void Dump(CAxoDump& dump) const override;

private:
    bool m_moveMode = false;
    CAxoValue m_sensorDistance = CAxoValue::DIM_LEN_UNDEF;
    CAxoArrayT<CAxoValue, 2> m_moveValues{CAxoValue::RES_LEN_UNDEF};
    CAxoArrayT<CAxoMeasPoint, 2> m_readingPoints{CAxoMeasPoint()};
};
