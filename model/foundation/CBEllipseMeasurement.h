#pragma once

#include "CBEllipse.h"
#include "CBMeasuredPoint.h"
#include "CBSensorBaseMeasurement.h"

#include <QString>

// A sensor measurement whose readings are taken while the shafts turn and
// are evaluated by an ellipse fit. Every new reading can be shifted by an
// offset point (in offset mode) and turned by the train's basement angle;
// an undefined reading or angle stays undefined, so that the ellipse
// refuses a point without an angle. The measurement grades itself by its
// point count and the angle range of its points; the kinds give the results.
//
// A change of the ellipse is a change of the measurement, and the
// ellipse's error counts as the measurement's when it has none of its own.
//
// In a file: frame 342000 with the sensor-base frame 316000, the basement
// angle, the offset mode, the offset point (frame 333000) and the ellipse.
class CBEllipseMeasurement : public CBSensorBaseMeasurement
{
    Q_OBJECT

public:
    explicit CBEllipseMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor-base copy, then offset point, offset mode, ellipse and
    // basement angle of source, without signals.
    CBEllipseMeasurement(const CBEllipseMeasurement* source, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    int GetState() override;
    // Clears the ellipse and the sensor base and leaves offset mode; the
    // offset point and the basement angle stay.
    void Reset() override;
    // The ellipse must be calculated (300006 / 342000), then the sensor
    // base's check.
    bool Check() override;
    bool IsEllipseMeasurement() override;
    int GetQualityClass(int criterion) override;
    // Criterion 1 the angle range, 2 the point count, 15 both weighted
    // together; any other criterion 0.
    double GetQuality(int criterion) override;
    bool GetResults(double orientation0[2], double orientation1[2]) override = 0;
    bool GetAngularity(double& value, int orientation) override = 0;
    bool GetOffset(double& value, int orientation) override = 0;

    // Offset point, offset mode, ellipse and basement angle, then the sensor
    // base's part.
    virtual CBEllipseMeasurement& operator=(const CBEllipseMeasurement& other);
    // mm that the kinds' result formulas add to the distance sensor to
    // coupling.
    virtual double GetSensorDistanceCorrection();
    // Copies point and switches offset mode on.
    virtual void SetOffsetPoint(const CBMeasuredPoint& point);
    virtual bool IsOffsetMode();
    virtual CBMeasuredPoint* GetOffsetPoint();
    // Zeros, enabled; the mode stays and nothing is signalled.
    virtual void ResetOffsetPoint();
    virtual int GetMeasuredPointCount(bool includeDisabled);
    // 0, 1 or 2 by the enabled points against the settings' limits; 0
    // without a settings instance.
    virtual int GetPointCountClass();
    // Degrees the points must span for angle class 1.
    virtual double GetRequiredAngleRange();
    virtual void ClearEllipse();
    // The share of a criterion in the combined quality.
    virtual double GetQualityWeight(int criterion);

    // Adds the reading to the ellipse, shifted and turned as above; null,
    // with the ellipse's error taken over, when the ellipse refuses it.
    // Signals a change in any case.
    CBMeasuredPoint* AddMeasuredPoint(double value1, double value2, double value3, double value4,
                                      double angleDeg);
    bool RemoveMeasuredPoint(CBMeasuredPoint* point);
    bool RemoveMeasuredPointAt(int index);
    CBMeasuredPoint* GetMeasuredPoint(int index);
    double GetAngleRange(bool includeDisabled);
    // 0, 1 or 2 by the settings' angle limits; 0 without a settings instance.
    int GetAngleClass(double range);
    int GetAngleRangeClass(bool includeDisabled);
    // Degrees added to the angle of every new reading; 0 for none.
    void SetTrainBasementAngle(double degrees);
    double GetTrainBasementAngle() const;
    bool HasTrainBasementAngle() const;
    // The points and the fit, for reading.
    const CBEllipse& GetEllipse() const;
    // Fits the ellipse unless it is calculated and force is false. A fit that
    // fails leaves the ellipse uncalculated with its error (if any) moved to
    // the measurement; the answer is true in every case.
    bool Calculate(bool force);
    // In mm for the metric unit system (and without a settings instance),
    // else in mils; undefined while the ellipse has no deviation.
    double GetStandardDeviation();
    // With one decimal more than fine lengths of the unit system; "---"
    // while undefined.
    QString GetStandardDeviationText();

protected:
    // The points and the fit; the kinds evaluate it.
    CBEllipse m_ellipse;

private:
    void Init();
    void CopyFrom(const CBEllipseMeasurement& other);
    double PointCountQuality();
    double RotationQuality();
    // The weighted sum, held below a level that one of the two misses.
    double CombinedQuality(double pointCount, double rotation);

    double m_trainBasementAngle = 0.0;
    bool m_offsetMode = false;
    CBMeasuredPoint m_offsetPoint;
};
