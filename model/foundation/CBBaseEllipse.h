#pragma once

#include "CBMeasuredPoint.h"
#include "CBObject.h"

#include <complex>
#include <memory>
#include <vector>

// The readings of a rotating measurement, kept in ascending angle order, and
// the ellipse that a fit lays through them: P(theta) = A e^(i theta) +
// B e^(-i theta) + C, theta in radians. A point's measured position is
// w = GetPointY(point) + i GetPointX(point); derived fits choose what the
// two are and how the coefficients are found.
//
// In a file: frame 347000 with the calculated flag (one byte), the standard
// deviation, A, B and C (real and imaginary part each) and the point array
// (int count, point frames in the stored order).
class CBBaseEllipse : public CBObject
{
    Q_OBJECT

public:
    using Complex = std::complex<double>;

    explicit CBBaseEllipse(QObject* parent = nullptr, const char* name = nullptr);
    // Points, calculated flag, deviation and coefficients of source, when
    // it is not null.
    explicit CBBaseEllipse(const CBBaseEllipse* source, QObject* parent = nullptr,
                           const char* name = nullptr);
    ~CBBaseEllipse() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    // Points, coefficients, calculated flag and deviation.
    virtual CBBaseEllipse& operator=(const CBBaseEllipse& other);
    // No result and no points.
    virtual void Clear();
    // The coefficients no longer belong to the points.
    virtual void Invalidate();
    virtual bool Calculate() = 0;
    virtual void SerializeComplex(CBArchive& ar, Complex& value);
    virtual double GetPointX(const CBMeasuredPoint* point) = 0;
    virtual double GetPointY(const CBMeasuredPoint* point) = 0;
    // Signed distance of the point from the fitted ellipse around its
    // centre: negative inside; -999.666 when not calculated or for null.
    virtual double GetDeviation(const CBMeasuredPoint* point);
    virtual double GetValueAt(double angle);
    virtual bool SerializeEllipsePoint(CBArchive& ar);

    // A e^(i angle) + B e^(-i angle), without the centre.
    Complex GetPointAt(double angleRad) const;
    void SetCoefficients(const Complex& a, const Complex& b, const Complex& centre);
    // Zeros while not calculated.
    void GetCoefficients(Complex& a, Complex& b, Complex& centre) const;
    double GetStandardDeviation() const;
    void SetStandardDeviation(double deviation);
    // The coefficients belong to the current points.
    bool IsCalculated() const;
    // Zero coefficients, not calculated, deviation undefined.
    void ResetResult();

    void DeleteAllMeasuredPoints();
    // A new enabled point with the angle normalised, before the points of
    // the same or a larger angle. Null, with the error raised, for an
    // undefined angle or when it cannot be created.
    CBMeasuredPoint* AddMeasuredPoint(double value1, double value2, double value3, double value4,
                                      double angleDeg);
    bool RemoveMeasuredPoint(CBMeasuredPoint* point);
    bool RemoveMeasuredPointAt(int index);
    // Null outside the list.
    CBMeasuredPoint* GetMeasuredPoint(int index) const;
    int GetPointCount(bool includeDisabled) const;
    // Flips the point's enabled flag; nothing outside the list.
    void ToggleMeasuredPoint(int index);
    bool CopyListOfMeasuredPoints(const CBBaseEllipse& other);

    // Degrees spanned by the points: the circle less its largest gap.
    double GetAngleRange(bool includeDisabled) const;
    // Degrees of the circle that sectors of the quality grading's angle
    // margin, centred on the points, cover together.
    double GetCoveredAngle(bool includeDisabled) const;

signals:
    void signalCalculateInvalidated();

protected:
    // Stores the fit's outcome without a signal.
    void SetCalculated(bool calculated);

private:
    // The angles of the points that the coverage figures take into account.
    std::vector<double> ConsideredAngles(bool includeDisabled) const;
    bool IsIndex(int index) const;

    bool m_calculated = false;
    Complex m_a;
    Complex m_b;
    Complex m_centre;
    std::vector<std::unique_ptr<CBMeasuredPoint>> m_points; // ascending angles when added
    double m_standardDeviation;
};
