/*
 * Stores position, angle and the preset switch itself and hands every preset call to its
 * CAxoHollinPresets member, so the two reference sides follow that class's rules unchanged.
 */
#include "CAxoHollinPresetElement.h"

#include "CAxoDump.h"

void CAxoHollinPresetElement::SetPosition(float value, bool base)
{
    // The base flag goes to CAxoValue::SetValue as given; its meaning is decided there.
    m_position.SetValue(value, base);
}

const CAxoValue& CAxoHollinPresetElement::GetPosition() const
{
    return m_position;
}

void CAxoHollinPresetElement::SetAngle(float value, bool base)
{
    m_angle.SetValue(value, base);
}

const CAxoValue& CAxoHollinPresetElement::GetAngle() const
{
    return m_angle;
}

void CAxoHollinPresetElement::SetPresetEnabled(bool enabled)
{
    m_presetEnabled = enabled;
}

bool CAxoHollinPresetElement::IsPresetEnabled() const
{
    return m_presetEnabled;
}

// A false result means m_presets changed nothing, for example for a null plane or when both sides
// already hold other planes.
bool CAxoHollinPresetElement::SetPreset(CAxoHollinPlane* plane, int orientation, float value)
{
    return m_presets.SetPreset(plane, orientation, value);
}

float CAxoHollinPresetElement::GetPreset(const CAxoHollinPlane* plane, int orientation) const
{
    return m_presets.GetPreset(plane, orientation);
}

CAxoHollinPlane* CAxoHollinPresetElement::GetReferencePlane(int side) const
{
    return m_presets.GetReferencePlane(side);
}

bool CAxoHollinPresetElement::IsPresetSet() const
{
    return m_presets.IsPresetSet();
}

void CAxoHollinPresetElement::RemapLinks(const CAxoHollinLinkMap& map)
{
    // Turns the reference planes to their counterparts in map; without this a copied element would
    // still point at the source's planes.
    m_presets.Remap(map);
}

void CAxoHollinPresetElement::Dump(CAxoDump& dump) const
{
    // The base element's fields come first, then this class's own, and the preset sides last.
    CAxoHollinElement::Dump(dump);
    dump.Value(L"position", m_position);
    dump.Value(L"angle", m_angle);
    dump.Flag(L"presetEnabled", m_presetEnabled);
    m_presets.Dump(dump);
}
