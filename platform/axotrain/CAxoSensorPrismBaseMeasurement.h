#pragma once

#include "CAxoSensorBaseMeasurement.h"

// A sensor measurement with a laser prism: the distances from the laser to
// the coupling's reference and to the prism (mm).
class CAxoSensorPrismBaseMeasurement
    : public CAxoKindT<CAxoSensorPrismBaseMeasurement, CAxoSensorBaseMeasurement,
                       CAxoKind::SensorPrismBaseMeasurement>
{
public:
    void SetDistanceLaserReference(float value, bool base);
    // The whole value: number, text, type and size.
    void SetDistanceLaserReference(const CAxoValue& value, bool base);
    CAxoValue& GetDistanceLaserReference();
    const CAxoValue& GetDistanceLaserReference() const;
    void SetDistanceLaserPrism(float value, bool base);
    void SetDistanceLaserPrism(const CAxoValue& value, bool base);
    CAxoValue& GetDistanceLaserPrism();
    const CAxoValue& GetDistanceLaserPrism() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_distanceLaserReference = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_distanceLaserPrism = CAxoValue::DIM_LEN_UNDEF;
};
