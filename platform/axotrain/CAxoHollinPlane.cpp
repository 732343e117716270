/*
 * A plane owns its bearing points and measurements through child lists and reaches the bore that
 * took it through an owner back-pointer, which the friend CAxoHollinBore may set. The setters
 * store values as given. RemapLinks only passes the map down to the owned measurements, and Dump
 * writes the element fields, then the plane's values, then the owned objects.
 */
#include "CAxoHollinPlane.h"

#include "CAxoDump.h"

CAxoHollinPlane::CAxoHollinPlane()
{
    // Each new plane starts as type 1, in place of the element's type 0.
    SetType(1);
}

CAxoHollinBore* CAxoHollinPlane::GetBore() const
{
    // The back-pointer is private, so it is filled from the bore's side through the friend
    // declaration; this getter only reads it.
    return m_bore.Get();
}

void CAxoHollinPlane::SetPosition(float value, bool base)
{
    m_position.SetValue(value, base);
}

const CAxoValue& CAxoHollinPlane::GetPosition() const
{
    return m_position;
}

void CAxoHollinPlane::SetDiameter(float value, bool base)
{
    m_diameter.SetValue(value, base);
}

const CAxoValue& CAxoHollinPlane::GetDiameter() const
{
    return m_diameter;
}

// No range check is made, so keeping the value to 1, 2 or 3 is up to the caller.
void CAxoHollinPlane::SetCorrectionMethod(int method)
{
    m_correctionMethod = method;
}

int CAxoHollinPlane::GetCorrectionMethod() const
{
    return m_correctionMethod;
}

void CAxoHollinPlane::SetIncluded(bool included)
{
    m_included = included;
}

bool CAxoHollinPlane::IsIncluded() const
{
    return m_included;
}

int CAxoHollinPlane::AddBearingPoint(CAxoBearingPoint* point)
{
    return m_bearingPoints.Add(point);
}

int CAxoHollinPlane::GetBearingPointCount() const
{
    return m_bearingPoints.GetCount();
}

CAxoBearingPoint* CAxoHollinPlane::GetBearingPoint(int index) const
{
    return m_bearingPoints.GetAt(index);
}

void CAxoHollinPlane::RemoveAllBearingPoints()
{
    m_bearingPoints.RemoveAll();
}

int CAxoHollinPlane::AddMeasurement(CAxoHollinMeasurement* measurement)
{
    // Ownership and the error code both come from the child list's Add, which is returned
    // unchanged.
    return m_measurements.Add(measurement);
}

int CAxoHollinPlane::GetMeasurementCount() const
{
    return m_measurements.GetCount();
}

CAxoHollinMeasurement* CAxoHollinPlane::GetMeasurement(int index) const
{
    return m_measurements.GetAt(index);
}

void CAxoHollinPlane::RemoveAllMeasurements()
{
    m_measurements.RemoveAll();
}

void CAxoHollinPlane::RemapLinks(const CAxoHollinLinkMap& map)
{
    // Each owned measurement turns its laser setup link to the setup's counterpart in the copy.
    for (CAxoHollinMeasurement* measurement : m_measurements)
        measurement->RemapLinks(map);
}

void CAxoHollinPlane::Dump(CAxoDump& dump) const
{
    CAxoHollinElement::Dump(dump);
    dump.Value(L"position", m_position);
    dump.Value(L"diameter", m_diameter);
    dump.Integer(L"correctionMethod", m_correctionMethod);
    dump.Flag(L"included", m_included);
    // Bearing points are dumped before measurements, each as a whole object without a name.
    for (const CAxoBearingPoint* point : m_bearingPoints)
        dump.Object(*point);
    for (const CAxoHollinMeasurement* measurement : m_measurements)
        dump.Object(*measurement);
}
