#pragma once

#include "CBHMeasurementXySensor.h"
#include "CBMeasuredPoint.h"

class CBArchive;

// The bore centre from two readings half a turn apart (kind 4): half their
// difference, turned by the angle of the first reading.
//
// In a file: frame 800042 around the sensor frame 800009, then the first and
// the second reading (333000 each).
class CBHMeasurementXyTwoPoints : public CBHMeasurementXySensor
{
    Q_OBJECT

public:
    // Neither reading is taken.
    explicit CBHMeasurementXyTwoPoints(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor parts of other and, when it is a two-point measurement, its readings.
    CBHMeasurementXyTwoPoints(const CBHMeasurementXy* other, QObject* parent = nullptr,
                              const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetKind() override;
    int GetMeasurementMode() override;
    void Reset() override;
    // Criterion 2 (point count): 2 with both angles, else 0. Any other: 1
    // with X and Y of both readings, else 0.
    int GetQualityLevel(int criterion) override;
    // Without two opposite readings a defined result becomes undefined and a
    // half-defined one stays as it is.
    void Calculate() override;
    // Null when any value is undefined. Fills the first reading unless it is
    // taken (with its angle), else the second, which a third call overwrites.
    CBMeasuredPoint* AddPoint(double value1, double value2, double value3, double value4,
                              double angle) override;

    // The first reading for index 0, the second for any other.
    const CBMeasuredPoint& GetPoint(int index) const;

    // Both readings, then the sensor parts.
    CBHMeasurementXyTwoPoints& operator=(const CBHMeasurementXyTwoPoints& other);

    // The angles (degrees) are half a turn apart, within less than 3 degrees.
    static bool IsOpposite(double angle1, double angle2);
    // The angle lies within 3 degrees of 0, 90, 180 or 270 (exclusive).
    static bool IsNearAxis(double angle);
    // Half a turn on from the angle rounded to whole degrees, below 360; the
    // remainder keeps the angle's sign, so an angle below -180.5 gives a
    // negative answer. 180 for an undefined angle.
    static int GetOppositeAngle(double angle);

private:
    CBMeasuredPoint m_first;
    CBMeasuredPoint m_second;
};
