#pragma once

#include "CBBaseEllipse.h"

// The shaft-alignment ellipse: a least-squares fit of the first harmonic to
// the readings, with w = (value4 - value2) + i value2, and the angularity
// and offset that its coefficients give; the sensor constant divides the
// angularities.
//
// In a file: an outer frame 347000 (not 332000) holding the ellipse frame
// 347000 and the sensor constant (double).
class CBEllipse : public CBBaseEllipse
{
    Q_OBJECT

public:
    explicit CBEllipse(QObject* parent = nullptr, const char* name = nullptr);
    // Points, result and sensor constant of source, when it is not null.
    explicit CBEllipse(const CBEllipse* source, QObject* parent = nullptr,
                       const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // The base's result and points and the sensor constant.
    virtual CBEllipse& operator=(const CBEllipse& other);
    // The base's Clear and a sensor constant of 1.
    void Clear() override;
    // False, with no result, for fewer than three enabled points and for a
    // set the fit cannot separate (points on fewer than three angles).
    bool Calculate() override;
    double GetPointX(const CBMeasuredPoint* point) override;
    double GetPointY(const CBMeasuredPoint* point) override;
    double GetDeviation(const CBMeasuredPoint* point) override;

    double GetSensorConstant() const;
    // 0 stores 1 and answers false.
    bool SetSensorConstant(double constant);
    // sqrt(sum of squared residuals / (n - 1)) of the enabled points; false
    // and undefined without a fit or with fewer than two enabled points.
    bool CalculateStandardDeviation();
    // -999.666 when not calculated or outside the list.
    double GetDeviationAt(int index);
    // -999.666 when not calculated; orientation 0 or any other.
    double GetAngularity(int orientation);
    double GetOffset(int orientation);

private:
    // The fit failed: no coefficients and no result.
    bool FitFailed();

    double m_sensorConstant = 1.0;
};
