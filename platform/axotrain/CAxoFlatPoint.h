#pragma once

#include "CAxoChildListT.h"
#include "CAxoFlatMeasurement.h"
#include "CAxoKindT.h"
#include "CAxoValue.h"
#include "IAxoFixedPoint.h"

#include <string>

// A point of a flatness plane: whether it is fixed and shown, its
// description, the offset of its target (mm, 0 until set) and its
// measurements in the order they were taken, which it owns.
class CAxoFlatPoint : public CAxoKindT<CAxoFlatPoint, CAxoObject, CAxoKind::FlatPoint>,
                      public IAxoFixedPoint
{
public:
    void SetFixed(bool fixed) override;
    bool IsFixed() const override;
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetDescription(const std::wstring& description);
    const std::wstring& GetDescription() const;
    // base: see CAxoObject.
    void SetTargetOffset(const CAxoValue& offset, bool base);
    const CAxoValue& GetTargetOffset(bool base) const;

    // Takes a free measurement (CAxoObject) at the end;
    // CAxoError::ErrorInvalidObject, and the measurement not taken, for one
    // that is not.
    int AddMeasurement(CAxoFlatMeasurement* measurement);
    int GetMeasurementCount() const;
    CAxoFlatMeasurement* GetMeasurement(int index) const;

    void Dump(CAxoDump& dump) const override;

private:
    bool m_fixed = false;
    bool m_visible = true;
    std::wstring m_description;
    CAxoValue m_targetOffset = CAxoValue::RES_LEN_ZERO;
    CAxoChildListT<CAxoFlatMeasurement> m_measurements;
};
