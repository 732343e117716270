#pragma once

#include "CAxoBaseMeasurement.h"
#include "CAxoEllipse.h"
#include "CAxoValue.h"

#include <string>

// The base of the sensor measurements: the serial numbers of the two devices
// (0 the laser, 1 the sensor), the averaging, the distance from the sensor
// to the coupling's reference (mm), where the laser sits, and the ellipse of
// a rotating measurement.
class CAxoSensorBaseMeasurement
    : public CAxoKindT<CAxoSensorBaseMeasurement, CAxoBaseMeasurement,
                       CAxoKind::SensorBaseMeasurement>
{
public:
    enum ELaserPosition : int
    {
        LaserPositionStandard = 0,
        LaserPositionReversed = 1
    };

    // A device other than 0 and 1 is ignored and reads empty.
    void SetSerialNumber(int device, const std::wstring& serialNumber);
    const std::wstring& GetSerialNumber(int device) const;
    // The averaging index of a number of samples: the n whose 2 to the power
    // n + 3 samples come nearest from below (8 samples are 0, 128 are 4);
    // 0 for fewer than 8.
    static int GetIndexFromAveriging(int samples);

    void SetAveraging(int averaging);
    int GetAveraging() const;
    void SetDistanceSensorReference(float value, bool base);
    CAxoValue& GetDistanceSensorReference();
    const CAxoValue& GetDistanceSensorReference() const;
    void SetLaserPosition(int position);
    int GetLaserPosition() const;
    void SetEllipse(const CAxoEllipse& ellipse);
    CAxoEllipse& GetEllipse();
    const CAxoEllipse& GetEllipse() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoArrayT<std::wstring, 2> m_serialNumbers{std::wstring()};
    int m_averaging = 0;
    CAxoValue m_distanceSensorReference = CAxoValue::DIM_LEN_UNDEF;
    int m_laserPosition = LaserPositionStandard;
    CAxoEllipse m_ellipse;
};
