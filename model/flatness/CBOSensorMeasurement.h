#pragma once

#include "CBMeasuredPoint.h"
#include "CBOExtend.h"
#include "CBOMeasurement.h"
#include "CBValue.h"

#include <QString>

class CBArchive;

// A reading of the laser receiver at a flatness point: four values (mm) and
// an angle (degrees), with the temperature, the offset tubes mounted at
// measuring time and what the host exchanges with it. Its result is the
// reading's first two values less the tubes' total offset.
//
// In a file: frame 924000 holding the measurement's frame 912000, the
// reading's frame 333000, the temperature's value frame, the count (int32),
// the sensor text, a spare int32, the extend's frame 904000 and an extra
// double.
class CBOSensorMeasurement : public CBOMeasurement
{
    Q_OBJECT

public:
    explicit CBOSensorMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Everything of source, its id included; a new measurement without one.
    CBOSensorMeasurement(const CBOSensorMeasurement* source, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    // The extend too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the extend's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;

    int GetType() const override;
    // (value 1, value 2) less the extend's offset; undefined where either is.
    CBOResultXy GetResult() const override;
    // The reading's angle.
    double GetPointValue() const override;

    // Everything of other; one signal.
    CBOSensorMeasurement& operator=(const CBOSensorMeasurement& other);

    // Each stores the reading (the angle brought into 0..360), stamps the
    // time and signals once. The longer forms also set the temperature (°C)
    // and the count or the extra value.
    void SetReading(double value1, double value2, double angle, double value3, double value4);
    void SetReading(double value1, double value2, double angle, double temperature, int count,
                    double value3, double value4);
    void SetReading(double value1, double value2, double angle, double temperature, double extra,
                    double value3, double value4);

    const CBMeasuredPoint& GetReading() const;
    const CBValue& GetTemperature() const;
    int GetCount() const;
    const QString& GetText() const;
    // Stores a changed text and signals.
    void SetText(const QString& text);
    CBOExtend& GetExtend();
    const CBOExtend& GetExtend() const;
    void SetExtend(const CBOExtend& extend);

private:
    // The extend's changes are the measurement's.
    void ConnectExtend();
    // Everything but the measurement part, without a signal.
    void CopySensorPart(const CBOSensorMeasurement& other);
    // Stores the reading, stamps the time and signals once; update sets
    // what the longer forms add.
    template <typename Update>
    void StoreReading(double value1, double value2, double angle, double value3, double value4,
                      Update update);

    CBMeasuredPoint m_reading;
    CBValue m_temperature;
    int m_count = 32;
    QString m_text;
    int m_spare = 0;
    CBOExtend m_extend;
    double m_extraValue = 0.0;
};
