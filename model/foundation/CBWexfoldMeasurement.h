#pragma once

#include "CBSensorBaseMeasurement.h"

#include <QList>

#include <array>
#include <initializer_list>

// The Wexfold measurement (kind 6): the readings of an older instrument
// family, taken over as they were stored, with the angles at which they were
// taken. Readings 1 to 4 and 7 give the results; 5 and 6 are kept only.
//
// In a file: frame 358000 with the base frame 302000, the seven readings,
// the stored point count, the stored value, the pair count and sums, the
// angle list (a count and the angles), the sensor-base frame 316000 (which
// holds the base frame a second time) and the added angle count.
class CBWexfoldMeasurement : public CBSensorBaseMeasurement
{
    Q_OBJECT

public:
    static constexpr int READING_COUNT = 7;

    explicit CBWexfoldMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor-base copy, every own field and the angles of source,
    // without signals.
    CBWexfoldMeasurement(const CBWexfoldMeasurement* source, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetMeasurementType() override;
    bool IsEllipseMeasurement() override;
    // Angularity then offset of each orientation; false when one fails.
    bool GetResults(double orientation0[2], double orientation1[2]) override;
    // Needs readings 1 to 4 and 7 and the distance sensor to laser;
    // -999.666 and false otherwise.
    bool GetAngularity(double& value, int orientation) override;
    // The angularity carried over the set-up distances (50 mm while one of
    // them is undefined), less the readings' offset.
    bool GetOffset(double& value, int orientation) override;
    // By the number of angles and the rotation they span; the criterion is
    // not used.
    int GetQualityClass(int criterion) override;
    // Readings, counts, sums and angles, then the sensor base's Reset.
    void Reset() override;

    // The sensor-base part, then every own field and the angles.
    virtual CBWexfoldMeasurement& operator=(const CBWexfoldMeasurement& other);
    // The added angle count when there is one, else the stored point count.
    virtual int GetPointCount();

    void AddAngle(double degrees);
    void ClearAngles();
    const QList<double>& GetAngles() const;
    // Nothing when either is undefined.
    void AddPair(double a, double b);
    void ClearPairs();
    void GetPairSums(double& a, double& b) const;
    int GetPairCount() const;
    int GetStoredPointCount() const;
    // No change of the measurement.
    void SetAddedAngleCount(int count);

    // Reading index 0 to 6 (readings 1 to 7); -999.666 for another index.
    double GetReading(int index) const;
    // Signals only a change; another index does nothing.
    void SetReading(int index, double value);

    // Of the listed angles when there are any, else the stored direction.
    int GetRotationDirection() const;
    // The arc the listed angles cover, in degrees; both -999.666 without
    // angles.
    void GetAngleLimits(double& start, double& end) const;
    // Degrees from start to end of the arc, 0 while it is unknown.
    double GetRotationAngle() const;
    double GetStartAngle() const;
    double GetEndAngle() const;

private:
    void CopyFrom(const CBWexfoldMeasurement& other);
    bool SerializeAngles(CBArchive& ar);
    // Whether every listed reading (numbered from 1) is defined.
    bool Defined(std::initializer_list<int> readings) const;
    double R(int reading) const;

    std::array<double, READING_COUNT> m_readings{};
    int m_storedPointCount = 0;
    double m_storedValue;
    int m_pairCount = 0;
    std::array<double, 2> m_pairSums{};
    int m_addedAngleCount = 0;
    QList<double> m_angles;
};
