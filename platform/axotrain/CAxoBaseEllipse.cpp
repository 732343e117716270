/*
 * Keeps the measured points of an ellipse fit in an owning child list, plus the standard deviation
 * and the a, b and k coefficients, which are stored and returned exactly as set.
 */
#include "CAxoBaseEllipse.h"

#include "CAxoDump.h"

void CAxoBaseEllipse::Add(float plane0Orientation0, float plane0Orientation1,
                          float plane1Orientation0, float plane1Orientation1, float angle,
                          bool enabled)
{
    // Readings are set by plane, then orientation. The point goes through AddPoint, and because
    // Add returns nothing, a refused point is not reported to the caller.
    CAxoMeasPoint* point = CAxoMeasPoint::CreateInstance();
    point->SetValue(0, 0, plane0Orientation0);
    point->SetValue(0, 1, plane0Orientation1);
    point->SetValue(1, 0, plane1Orientation0);
    point->SetValue(1, 1, plane1Orientation1);
    point->SetAngle(angle);
    point->SetEnabled(enabled);
    AddPoint(point);
}

int CAxoBaseEllipse::AddPoint(CAxoMeasPoint* point)
{
    return m_points.Add(point);
}

void CAxoBaseEllipse::RemoveAllPoints()
{
    m_points.RemoveAll();
}

int CAxoBaseEllipse::GetPointCount() const
{
    return m_points.GetCount();
}

// The child list keeps ownership of the returned point.
CAxoMeasPoint* CAxoBaseEllipse::GetPoint(int index) const
{
    return m_points.GetAt(index);
}

void CAxoBaseEllipse::SetSD(float sd)
{
    m_sd = sd;
}

float CAxoBaseEllipse::GetSD() const
{
    return m_sd;
}

void CAxoBaseEllipse::SetABK(const CAxoComplex& a, const CAxoComplex& b, const CAxoComplex& k)
{
    m_a = a;
    m_b = b;
    m_k = k;
}

void CAxoBaseEllipse::GetABK(CAxoComplex& a, CAxoComplex& b, CAxoComplex& k) const
{
    // Copies out all three coefficients together, mirroring SetABK.
    a = m_a;
    b = m_b;
    k = m_k;
}

void CAxoBaseEllipse::CalcEllipse()
{
}

void CAxoBaseEllipse::Dump(CAxoDump& dump) const
{
    dump.Number(L"sd", m_sd);
    dump.Complex(L"a", m_a);
    dump.Complex(L"b", m_b);
    dump.Complex(L"k", m_k);
    // Points are dumped after the coefficients, in list order.
    for (const CAxoMeasPoint* point : m_points)
        dump.Object(*point);
}
