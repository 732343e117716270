#pragma once

#include "CBHMeasurementXy.h"
#include "CBHMeasurementXySensor.h"

// Kinds for the tests of the measurement bases. Calculate starts from the
// reading a test gives: the plain kind copies it into the result, the sensor
// kind then corrects it by the drift and signs it by the laser direction.
class TestMeasurementXy : public CBHMeasurementXy
{
public:
    using CBHMeasurementXy::CBHMeasurementXy;

    int GetKind() override { return kind; }
    int GetMeasurementMode() override { return mode; }
    int GetQualityLevel(int) override { return level; }
    void Calculate() override
    {
        ++calculations;
        m_result = reading;
    }
    // The result as the last calculation left it.
    const CBHResultXy& Stored() const { return m_result; }

    int kind = KindManual;
    int mode = 0;
    int level = 0;
    int calculations = 0;
    CBHResultXy reading;
};

class TestSensorMeasurement : public CBHMeasurementXySensor
{
public:
    using CBHMeasurementXySensor::CBHMeasurementXySensor;

    int GetKind() override { return KindAbsolute; }
    int GetMeasurementMode() override { return 0; }
    int GetQualityLevel(int) override { return 0; }
    bool CanExtend() override { return canExtend; }
    CBMeasuredPoint* AddPoint(double, double, double, double, double) override { return nullptr; }
    void Calculate() override
    {
        m_result = reading;
        ApplyDriftCorrection();
        ApplyDirection();
    }
    const CBHResultXy& Stored() const { return m_result; }

    bool canExtend = false;
    CBHResultXy reading;
};

// The class-wide extend capture is cleared again when the guard goes.
class ExtendCaptureGuard
{
public:
    ExtendCaptureGuard() = default;
    ~ExtendCaptureGuard() { TestSensorMeasurement().Reset(); }
    ExtendCaptureGuard(const ExtendCaptureGuard&) = delete;
    ExtendCaptureGuard& operator=(const ExtendCaptureGuard&) = delete;
};
