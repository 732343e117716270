#pragma once

#include "CBHEllipse.h"
#include "CBHMeasurementXySensor.h"

#include <QString>

class CBArchive;
class CBMeasuredPoint;

// The oval kind of centre measurement: the sensor turns inside the bore and
// reads at several rotation angles; the ellipse fit through the readings
// gives the centre (result X and Y) and its standard deviation (the result's
// third value). The only kind whose readings can be extended, the only one
// with measurement modes (1 to 4; 0 none) and with a quality graded over
// point count, angle range, covered angle and deviation.
//
// A change of the ellipse is a change of the measurement; the ellipse's
// error counts as the measurement's when it has none of its own.
//
// In a file: frame 800011 holding the sensor measurement's frame 800009, the
// measurement mode (int) and the ellipse's frame 800013.
class CBHMeasurementXyOval : public CBHMeasurementXySensor
{
    Q_OBJECT

public:
    // Mode 4 needs readings at three different angles at least.
    static constexpr int MODE_DISTINCT_ANGLES = 4;

    explicit CBHMeasurementXyOval(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor measurement of other; of an oval also its ellipse and mode.
    // Without a signal.
    CBHMeasurementXyOval(const CBHMeasurementXy* other, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    // The ellipse too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The sensor measurement's error, else the ellipse's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    int GetKind() override;
    int GetMeasurementMode() override;
    // The sensor measurement's Reset, no points, algorithm 0, mode 0.
    void Reset() override;
    // 2 for a quality of 0.75 and more, 1 for 0.5 and more, else 0.
    int GetQualityLevel(int criterion) override;
    // Criterion 2 the enabled points, 1 the angle range, 8 the covered
    // angle, 4 the standard deviation, each against the requirements of
    // the mode; 15 the four weighted together, held below the threshold a
    // single criterion misses; -999.666 for a figure that is undefined.
    double GetQuality(int criterion) override;
    // Fits the ellipse (whatever it holds), then corrects the drift and signs
    // X by the laser direction.
    void Calculate() override;
    // The reading, shifted by the extend vector, is added to the ellipse; a
    // reading refused (an angle that is not defined) leaves the ellipse's
    // error on the measurement and answers null.
    CBMeasuredPoint* AddPoint(double value1, double value2, double value3, double value4,
                              double angle) override;
    bool CanExtend() override;
    using CBHMeasurementXySensor::Assign;
    // Mode, ellipse and the sensor measurement of other.
    virtual void Assign(const CBHMeasurementXyOval& other);
    // Degrees.
    virtual double GetAngleRange(bool includeDisabled);
    virtual double GetCoveredAngle(bool includeDisabled);
    // Of the last fit.
    virtual double GetStandardDeviation();
    // Fits when the ellipse is not calculated or when forced, and takes its
    // centre and deviation as the result. False, with the ellipse's error
    // on the measurement and the result undefined, when the fit fails; too
    // few points, or in mode 4 too few angles, leave the result undefined
    // and are no failure.
    virtual bool CalculateEllipse(bool force);
    // 0 and 1 the semi-axes, 2 and 3 the extents, 4 the centre coefficient's
    // imaginary part, 5 and 6 the differences of the semi-axes and of the
    // extents, 7 the angle range (degrees), 8 X (or Y) of the drift
    // correction; -999.666 for another type.
    virtual double GetEllipseValue(int type, bool y);
    // The value as shown: lengths in the unit system's fine unit, the angle
    // range with one decimal, the correction as the result shows it; "---"
    // while undefined.
    virtual QString GetEllipseValueText(int type, bool y);
    // The share of a criterion in the overall quality.
    virtual double GetQualityWeight(int criterion);
    virtual void ResetEllipseFit();

    // Answers whether it changed.
    bool SetMeasurementMode(int mode);
    int GetPointCount(bool all);
    // Null outside the list.
    CBMeasuredPoint* GetPoint(int index);
    bool RemovePoint(const CBMeasuredPoint* point);
    bool RemovePoint(int index);
    void TogglePoint(int index);
    CBHEllipse& GetEllipse();
    // A different algorithm clears the fit.
    bool SetAlgorithm(int algorithm);
    int GetAlgorithm() const;

private slots:
    void slotOvalInvalidated();

private:
    void Init();
    // The number of different angles among the enabled points.
    int CountDistinctAngles() const;
    // The quality of one criterion's figure against the mode's requirements.
    double GradeFigure(int criterion, double figure);
    double GradePointCount();
    double CombinedQuality();

    int m_measurementMode = 0;
    CBHEllipse m_ellipse;
};
