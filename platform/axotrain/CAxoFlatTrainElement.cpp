/*
 * Hands the plane and the instrument parameters to two single-child holders, which take and
 * replace the objects and return the result codes. Dump writes only the children that are set,
 * each under its own name.
 */
#include "CAxoFlatTrainElement.h"

#include "CAxoDump.h"

int CAxoFlatTrainElement::SetPositionPlane(CAxoFlatPositionPlane* plane)
{
    return m_positionPlane.Set(plane);
}

CAxoFlatPositionPlane* CAxoFlatTrainElement::GetPositionPlane() const
{
    return m_positionPlane.Get();
}

int CAxoFlatTrainElement::SetDeviceCompatibility(CAxoFlatDeviceCompatibility* compatibility)
{
    return m_deviceCompatibility.Set(compatibility);
}

CAxoFlatDeviceCompatibility* CAxoFlatTrainElement::GetDeviceCompatibility() const
{
    return m_deviceCompatibility.Get();
}

void CAxoFlatTrainElement::Dump(CAxoDump& dump) const
{
    // A child that is not set writes nothing.
    if (const CAxoFlatPositionPlane* plane = GetPositionPlane())
        dump.Object(*plane, L"positionPlane");
    if (const CAxoFlatDeviceCompatibility* compatibility = GetDeviceCompatibility())
        dump.Object(*compatibility, L"deviceCompatibility");
}
