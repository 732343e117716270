#pragma once

#include "CAxoChildListT.h"
#include "CAxoComplex.h"
#include "CAxoKindT.h"
#include "CAxoMeasPoint.h"
#include "CAxoSettings.h"

// The ellipse fit of a rotating measurement: its measured points, the
// standard deviation and the fit coefficients a, b and the centre k. The
// stand-in host computes no fit: CalcEllipse keeps what was set.
class CAxoBaseEllipse : public CAxoKindT<CAxoBaseEllipse, CAxoObject, CAxoKind::BaseEllipse>
{
public:
    // A new point with the readings of plane 0 and 1 in orientation 0 and 1,
    // the angle (rad) and the enabled flag.
    void Add(float plane0Orientation0, float plane0Orientation1, float plane1Orientation0,
             float plane1Orientation1, float angle, bool enabled);
    // Takes a free point (CAxoObject); CAxoError::ErrorInvalidObject, and the
    // point not taken, for one that is not.
    int AddPoint(CAxoMeasPoint* point);
    void RemoveAllPoints();
    int GetPointCount() const;
    CAxoMeasPoint* GetPoint(int index) const;

    void SetSD(float sd);
    float GetSD() const;
    void SetABK(const CAxoComplex& a, const CAxoComplex& b, const CAxoComplex& k);
    void GetABK(CAxoComplex& a, CAxoComplex& b, CAxoComplex& k) const;
    void CalcEllipse();

    void Dump(CAxoDump& dump) const override;

private:
    CAxoChildListT<CAxoMeasPoint> m_points;
    float m_sd = CAxoSettings::UNDEFINED;
    CAxoComplex m_a;
    CAxoComplex m_b;
    CAxoComplex m_k;
};
