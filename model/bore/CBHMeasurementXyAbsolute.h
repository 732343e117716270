#pragma once

#include "CBHMeasurementXySensor.h"
#include "CBMeasuredPoint.h"

class CBArchive;

// The bore centre read directly from one sensor reading (kind 3): its X and
// Y are the centre, corrected for laser drift and the laser direction.
//
// In a file: frame 800012 around the sensor frame 800009, then the reading
// (333000).
class CBHMeasurementXyAbsolute : public CBHMeasurementXySensor
{
    Q_OBJECT

public:
    // The reading is not taken.
    explicit CBHMeasurementXyAbsolute(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor parts of other and, when it is an absolute measurement, its reading.
    CBHMeasurementXyAbsolute(const CBHMeasurementXy* other, QObject* parent = nullptr,
                             const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetKind() override;
    int GetMeasurementMode() override;
    void Reset() override;
    // 0 without X and Y; 2 with a usable drift record or an averaging of 4
    // or more; else 1. The same for every criterion.
    int GetQualityLevel(int criterion) override;
    // The deviation is 0, even when X or Y is undefined.
    void Calculate() override;
    // Stores whatever it is given, undefined values too, and enables the reading.
    CBMeasuredPoint* AddPoint(double value1, double value2, double value3, double value4,
                              double angle) override;

    const CBMeasuredPoint& GetPoint() const;

    // The reading, then the sensor parts.
    CBHMeasurementXyAbsolute& operator=(const CBHMeasurementXyAbsolute& other);

private:
    CBMeasuredPoint m_reading;
};
