#pragma once

#include "CAxoBearingPoint.h"
#include "CAxoChildListT.h"
#include "CAxoHollinElement.h"
#include "CAxoHollinMeasurement.h"
#include "CAxoOwnerT.h"
#include "CAxoValue.h"

class CAxoHollinBore;

// A measurement plane of a bore: its absolute position along the axis and
// diameter (mm), how its result is corrected, whether it takes part in the
// centre line, its bearing points (angles, type 7) and its measurements,
// which it owns. Its type is 1, 2 or 3 (1 until set).
class CAxoHollinPlane : public CAxoKindT<CAxoHollinPlane, CAxoHollinElement, CAxoKind::HollinPlane>
{
public:
    CAxoHollinPlane();

    // The bore that took the plane; null for a plane no bore took.
    CAxoHollinBore* GetBore() const;

    // base: see CAxoObject.
    void SetPosition(float value, bool base);
    const CAxoValue& GetPosition() const;
    void SetDiameter(float value, bool base);
    const CAxoValue& GetDiameter() const;
    // 1, 2 or 3 (2 until set).
    void SetCorrectionMethod(int method);
    int GetCorrectionMethod() const;
    void SetIncluded(bool included);
    bool IsIncluded() const;

    // Each takes a free object (CAxoObject); CAxoError::ErrorInvalidObject,
    // and the object not taken, for one that is not.
    int AddBearingPoint(CAxoBearingPoint* point);
    int GetBearingPointCount() const;
    CAxoBearingPoint* GetBearingPoint(int index) const;
    void RemoveAllBearingPoints();
    int AddMeasurement(CAxoHollinMeasurement* measurement);
    int GetMeasurementCount() const;
    CAxoHollinMeasurement* GetMeasurement(int index) const;
    void RemoveAllMeasurements();

    void RemapLinks(const CAxoHollinLinkMap& map) override;
    void Dump(CAxoDump& dump) const override;

private:
    friend class CAxoHollinBore;

    CAxoOwnerT<CAxoHollinBore> m_bore;
    CAxoValue m_position = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_diameter = CAxoValue::DIM_LEN_UNDEF;
    int m_correctionMethod = 2;
    bool m_included = false;
    CAxoChildListT<CAxoBearingPoint> m_bearingPoints;
    CAxoChildListT<CAxoHollinMeasurement> m_measurements;
};
