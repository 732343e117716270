#pragma once

#include "CAxoHollinElement.h"
#include "CAxoHollinPresets.h"
#include "CAxoValue.h"

// What bores and groups (the preset line among them) share: a position along
// the axis (mm), an angle (degree), whether presets are enabled, and the
// presets themselves (CAxoHollinPresets).
class CAxoHollinPresetElement
    : public CAxoKindT<CAxoHollinPresetElement, CAxoHollinElement, CAxoKind::HollinPresetElement>
{
public:
    // base: see CAxoObject.
    void SetPosition(float value, bool base);
    const CAxoValue& GetPosition() const;
    void SetAngle(float value, bool base);
    const CAxoValue& GetAngle() const;
    void SetPresetEnabled(bool enabled);
    bool IsPresetEnabled() const;

    // See CAxoHollinPresets.
    bool SetPreset(CAxoHollinPlane* plane, int orientation, float value);
    float GetPreset(const CAxoHollinPlane* plane, int orientation) const;
    CAxoHollinPlane* GetReferencePlane(int side) const;
    bool IsPresetSet() const;

    void RemapLinks(const CAxoHollinLinkMap& map) override;
    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_position = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_angle = CAxoValue::DIM_ANG_UNDEF;
    bool m_presetEnabled = false;
    CAxoHollinPresets m_presets;
};
