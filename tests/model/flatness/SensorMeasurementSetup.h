#pragma once

#include "CBOSensorMeasurement.h"
#include "MeasurementFixtures.h"

#include <initializer_list>

// The tubes (mm) and base offset of a sensor measurement.
inline void MountTubes(CBOSensorMeasurement& measurement, std::initializer_list<double> tubes,
                       double base)
{
    CBOExtend extend;
    for (const double mm : tubes)
    {
        CBValue tube;
        tube.SetValue(mm);
        extend.AddOffsetTube(tube);
    }
    extend.SetBaseOffsetValue(base);
    measurement.SetExtend(extend);
}

// Every field of a sensor measurement away from its default but the count
// and the spare: texts, reading, temperature, extra value, three tubes, the
// flag and the fixed time.
inline void SetEverySensorField(CBOSensorMeasurement& measurement)
{
    measurement.SetReading(1.0, 2.0, 90.0, 21.5, 0.5, 3.0, 4.0);
    measurement.SetText(QStringLiteral("S-17"));
    measurement.SetMeasurementText(QStringLiteral("Corner"));
    measurement.SetUsedToAverage(false);
    MountTubes(measurement, {100, 200, 50}, 0.5);
    measurement.SetTime(FixedTime());
}

// The frame of SetEverySensorField, with the measurement's id.
inline SSensorPart EverySensorField(qint32 id)
{
    SSensorPart s;
    s.measurement.id = id;
    s.measurement.text = u"Corner";
    s.measurement.used = false;
    s.reading =
        MeasuredPointFrame({Bits::One, Bits::Two, Bits::Three, Bits::Four, Bits::Ninety}, true);
    s.temperature = ValueFrame(u"", 4, DoubleBits(21.5));
    s.text = u"S-17";
    s.extend = ExtendFrame({LengthFrame(100), LengthFrame(200), LengthFrame(50)}, LengthFrame(0.5));
    s.extraBits = Bits::Half;
    return s;
}
