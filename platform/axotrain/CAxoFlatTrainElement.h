#pragma once

#include "CAxoChildT.h"
#include "CAxoFlatDeviceCompatibility.h"
#include "CAxoFlatPositionPlane.h"
#include "CAxoTrainElement.h"

// The element of a host flatness or straightness train: it owns the plane of
// points and the instrument's own parameters (GetDeviceCompatibility), each
// null until set.
class CAxoFlatTrainElement
    : public CAxoKindT<CAxoFlatTrainElement, CAxoTrainElement, CAxoKind::FlatTrainElement>
{
public:
    // Each replaces and deletes what the element held (null removes it);
    // CAxoError::ErrorInvalidObject, and nothing changed, for an object
    // that is not free (CAxoObject).
    int SetPositionPlane(CAxoFlatPositionPlane* plane);
    CAxoFlatPositionPlane* GetPositionPlane() const;
    int SetDeviceCompatibility(CAxoFlatDeviceCompatibility* compatibility);
    CAxoFlatDeviceCompatibility* GetDeviceCompatibility() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoChildT<CAxoFlatPositionPlane> m_positionPlane;
    CAxoChildT<CAxoFlatDeviceCompatibility> m_deviceCompatibility;
};
