#pragma once

#include "CAxoEllipse.h"
#include "CAxoHollinSensorMeasurement.h"

// A bore measurement of points around the bore with an ellipse fitted to
// them: the ellipse and the curve approximation of the fit (0 to 3, 0 until
// set). Its mode is 0 until set (the ellipse modes are 1, 2, 4 and 12).
class CAxoHollinEllipseMeasurement
    : public CAxoKindT<CAxoHollinEllipseMeasurement, CAxoHollinSensorMeasurement,
                       CAxoKind::HollinEllipseMeasurement>
{
public:
    CAxoEllipse& GetEllipse();
    const CAxoEllipse& GetEllipse() const;
    void SetCurveApproximation(int approximation);
    int GetCurveApproximation() const;
    // The host fits the ellipse with the method given; the stand-in computes
    // no fit (CAxoBaseEllipse::CalcEllipse).
    void CalcEllipse(int method);

    void Dump(CAxoDump& dump) const override;

private:
    CAxoEllipse m_ellipse;
    int m_curveApproximation = 0;
};
