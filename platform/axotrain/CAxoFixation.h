#pragma once

#include "CAxoKindT.h"
#include "CAxoValue.h"

// How a machine is held at one place: its position (distance from the
// machine's first fixation, mm) and whether it is fixed. Feet, flanges and
// bearings derive from it.
class CAxoFixation : public CAxoKindT<CAxoFixation, CAxoObject, CAxoKind::Fixation>
{
public:
    void SetPosition(float value, bool base);
    CAxoValue& GetPosition();
    const CAxoValue& GetPosition() const;
    void SetFixed(bool fixed);
    bool IsFixed() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_position = CAxoValue::DIM_LEN_UNDEF;
    bool m_fixed = false;
};
