#pragma once

#include "CBHMeasurementXySensor.h"
#include "CBMeasuredPoint.h"

#include <QString>

#include <array>

class CBArchive;

// The bore centre from readings at the four rotation positions 0, 90, 180
// and 270 degrees (kind 5), as turbine fitters take them: only each
// reading's Y (reading 2) counts. Three readings give the centre, the
// fourth a check.
//
// In a file: frame 800043 around the sensor frame 800009, then the readings
// of positions 90, 180, 270 and 0, in that order (333000 each).
class CBHMeasurementXyOrthodoxTurbine : public CBHMeasurementXySensor
{
    Q_OBJECT

public:
    // No reading is taken.
    explicit CBHMeasurementXyOrthodoxTurbine(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor parts of other and, when it is a turbine measurement, its readings.
    CBHMeasurementXyOrthodoxTurbine(const CBHMeasurementXy* other, QObject* parent = nullptr,
                                    const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetKind() override;
    int GetMeasurementMode() override;
    void Reset() override;
    // 1 with at least three valid readings, else 0, whatever the criterion.
    int GetQualityLevel(int criterion) override;
    void Calculate() override;
    // Null when reading 1, reading 2 or the angle is undefined, or when the
    // angle is near no position: position p takes angles from p - 3 up to,
    // not including, p + 4 degrees. The reading is stored and enabled.
    CBMeasuredPoint* AddPoint(double value1, double value2, double value3, double value4,
                              double angle) override;

    // The four readings, then the sensor parts.
    CBHMeasurementXyOrthodoxTurbine& operator=(const CBHMeasurementXyOrthodoxTurbine& other);

    // The reading at clock position 0 to 3 (0, 90, 180, 270 degrees); any
    // other position reads position 0.
    const CBMeasuredPoint& GetPoint(int position) const;
    // Readings with X, Y and angle.
    int GetValidPointCount() const;
    // Makes the reading undefined; false for a pointer to none of them.
    bool RemovePoint(const CBMeasuredPoint* reading);
    // Degrees between the first and the last valid position: 180 for two
    // opposite positions, 90 for two neighbours.
    double GetCoveredAngle() const;
    // With all four readings, |r0 + r180| - |r90 + r270| of their Y as a
    // fine length in the settings' unit system; "---" otherwise.
    QString GetCheckSumText() const;

private:
    static constexpr int POSITION_COUNT = 4;

    bool IsValid(int position) const;
    double Y(int position) const;

    // The readings at 0, 90, 180 and 270 degrees.
    std::array<CBMeasuredPoint, POSITION_COUNT> m_readings;
};
