#pragma once

#include "CBHTrendPoint.h"
#include "CBObject.h"

class CBArchive;
class CBHMeasurementXy;
class CBHResultXy;
class CBMeasuredPoint;

// The laser-drift readings a sensor measurement was taken with: a start and
// an end trend point. The start point's enabled flag switches the record's
// use: only then does it correct the measurement.
//
// In a file: frame 800021 holding the start and the end trend point.
class CBHMeasurementLaserDrift : public CBObject
{
    Q_OBJECT

public:
    // Both points undefined and disabled: not usable.
    explicit CBHMeasurementLaserDrift(QObject* parent = nullptr, const char* name = nullptr);
    // The points of other, without a signal; other may be null.
    CBHMeasurementLaserDrift(const CBHMeasurementLaserDrift* other, QObject* parent = nullptr,
                             const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    // Both points; signals a change in any case.
    CBHMeasurementLaserDrift& operator=(const CBHMeasurementLaserDrift& other);

    void SetStartPoint(const CBHTrendPoint& point);
    void SetEndPoint(const CBHTrendPoint& point);
    CBHTrendPoint& GetStartPoint();
    CBHTrendPoint& GetEndPoint();
    // X and Y (readings 1 and 2) of the point are defined.
    bool HasStartPoint() const;
    bool HasEndPoint() const;
    // The start point is enabled and has X and Y.
    bool IsUsable() const;
    // The start point's enabled flag.
    void SetEnabled(bool enabled);
    // Both points reset.
    void Reset();

    // How far the laser moved between start and end (mm): undefined unless
    // the record is usable and every reading of both points is defined.
    double GetDriftMagnitude() const;

    // The correction at pointPos of a laser at laserPos watched by a control
    // sensor at controlPos that read start, then end: the drift grows in
    // proportion to the distance from the laser. Undefined unless the three
    // positions are defined, the point lies between laser and control sensor
    // (bounds included) and laser and control sensor stand apart.
    static CBHResultXy GetCorrection(const CBMeasuredPoint& start, const CBMeasuredPoint& end,
                                     double laserPos, double pointPos, double controlPos);
    // The correction at the measurement's plane against its setup's
    // reference trend point; undefined while anything it needs is missing.
    CBHResultXy GetCorrectionFor(const CBHMeasurementXy* measurement) const;

private:
    void SetPoint(CBHTrendPoint& target, const CBHTrendPoint& point);

    CBHTrendPoint m_start{false};
    CBHTrendPoint m_end{false};
};
