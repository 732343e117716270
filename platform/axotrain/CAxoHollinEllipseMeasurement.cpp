/*
 * Gives access to the fitted ellipse and its curve approximation, and dumps both after the sensor
 * measurement's fields.
 */
#include "CAxoHollinEllipseMeasurement.h"

#include "CAxoDump.h"

CAxoEllipse& CAxoHollinEllipseMeasurement::GetEllipse()
{
    return m_ellipse;
}

const CAxoEllipse& CAxoHollinEllipseMeasurement::GetEllipse() const
{
    return m_ellipse;
}

void CAxoHollinEllipseMeasurement::SetCurveApproximation(int approximation)
{
    m_curveApproximation = approximation;
}

int CAxoHollinEllipseMeasurement::GetCurveApproximation() const
{
    return m_curveApproximation;
}

// The method argument is not passed on; the whole fit is left to the ellipse's own CalcEllipse.
void CAxoHollinEllipseMeasurement::CalcEllipse(int)
{
    m_ellipse.CalcEllipse();
}

void CAxoHollinEllipseMeasurement::Dump(CAxoDump& dump) const
{
    CAxoHollinSensorMeasurement::Dump(dump);
    dump.Integer(L"curveApproximation", m_curveApproximation);
    dump.Object(m_ellipse, L"ellipse");
}
