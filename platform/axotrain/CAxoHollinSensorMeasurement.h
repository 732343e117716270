#pragma once

#include "CAxoChildListT.h"
#include "CAxoHollinMeasurement.h"
#include "CAxoHollinTrendPoint.h"
#include "CAxoMeasPoint.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"

#include <string>

// The base of the bore measurements read from a sensor: the temperature
// (degree Celsius) and the train's basement angle (degree) when it was
// taken, whether its range was extended and by what vector, the trend points
// of its laser drift (the drift's start and end), and the averaging (an
// index, as CAxoSensorInfo) and serial number of the sensor.
class CAxoHollinSensorMeasurement
    : public CAxoKindT<CAxoHollinSensorMeasurement, CAxoHollinMeasurement,
                       CAxoKind::HollinSensorMeasurement>
{
public:
    // base: see CAxoObject.
    void SetTemperature(float value, bool base);
    const CAxoValue& GetTemperature() const;
    void SetTrainBasementAngle(float value, bool base);
    const CAxoValue& GetTrainBasementAngle() const;
    void SetExtend(bool extend);
    bool IsExtend() const;
    void SetExtendVector(const CAxoMeasPoint& vector);
    const CAxoMeasPoint& GetExtendVector() const;

    // Takes a free point (CAxoObject) at the end; CAxoError::ErrorInvalidObject,
    // and the point not taken, for one that is not.
    int AddTrendPoint(CAxoHollinTrendPoint* point);
    int GetTrendPointCount() const;
    CAxoHollinTrendPoint* GetTrendPoint(int index) const;
    void RemoveAllTrendPoints();
    // A drift needs its start and its end: true from two trend points on.
    bool IsLaserDriftEnabled() const;

    void SetAveraging(int index);
    int GetAveraging() const;
    void SetSerialNumber(const std::wstring& serialNumber);
    const std::wstring& GetSerialNumber() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_temperature{CAxoSettings::UNDEFINED, CAxoUnit::TypeTemperature,
                            CAxoValue::SizeResult, 0};
    CAxoValue m_trainBasementAngle = CAxoValue::DIM_ANG_UNDEF;
    bool m_extend = false;
    CAxoMeasPoint m_extendVector;
    CAxoChildListT<CAxoHollinTrendPoint> m_trendPoints;
    int m_averaging = 4;
    std::wstring m_serialNumber;
};
