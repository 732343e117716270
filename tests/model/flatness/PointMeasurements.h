#pragma once

#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOPoint.h"
#include "CBOSensorMeasurement.h"
#include "CBValue.h"

#include <QDateTime>

// Measurements of a known result for the point and grid tests.

// Sets a manual measurement to (x, y).
inline void SetManual(CBOManualMeasurement& m, double x, double y)
{
    CBValue vx;
    vx.SetValueType(CBBaseValue::TypeFineLength);
    vx.SetValue(x);
    CBValue vy;
    vy.SetValueType(CBBaseValue::TypeFineLength);
    vy.SetValue(y);
    m.SetValues(vx, vy);
}

enum class EKind
{
    Sensor,
    Manual,
    Move
};

// Appends a measurement of kind with result (x, y), marked or not, taken at
// time (now when null), as a file does: without the point's checks.
inline CBOMeasurement* Append(CBOPoint& point, EKind kind, double x, double y, bool used,
                              const QDateTime& time = QDateTime())
{
    const auto append = [&](CBOMeasurement& m)
    {
        m.SetUsedToAverage(used);
        if (time.isValid())
            m.SetTime(time);
        return point.AddMeasurement(m, false, true);
    };
    switch (kind)
    {
    case EKind::Sensor:
    {
        CBOSensorMeasurement m;
        m.SetReading(x, y, 0, 0, 0);
        return append(m);
    }
    case EKind::Move:
    {
        CBOMoveMeasurement m;
        m.SetReading(x, y, 0, 0, 0);
        return append(m);
    }
    case EKind::Manual:
    default:
    {
        CBOManualMeasurement m;
        SetManual(m, x, y);
        return append(m);
    }
    }
}
