/*
 * Keeps up to two reference planes in fixed slots, each with a pair of preset values. Every lookup
 * is a linear scan by SideOf; SetPreset fills slots, GetPreset reads them, and Remap and Dump walk
 * both slots.
 */
#include "CAxoHollinPresets.h"

#include "CAxoDump.h"
#include "CAxoHollinPlane.h"

bool CAxoHollinPresets::SetPreset(CAxoHollinPlane* plane, int orientation, float value)
{
    // Checked before any slot is touched, so a rejected call leaves both sides as they were.
    if (!plane || !CAxoArrayT<float, 2>::IsIndex(orientation))
        return false;
    int index = SideOf(plane);
    if (index < 0)
    {
        // A plane not yet held claims the first slot whose link reads null.
        index = SideOf(nullptr);
        if (index < 0)
            return false;
        // Resetting the slot sets both values back to undefined, so a reused side never keeps the
        // other orientation of the plane it held before.
        m_sides[index] = SSide();
        m_sides[index].plane.Set(plane);
    }
    m_sides[index].values[orientation] = value;
    return true;
}

float CAxoHollinPresets::GetPreset(const CAxoHollinPlane* plane, int orientation) const
{
    // Null is turned away here because SideOf(nullptr) would match a free slot and read its
    // undefined values as if they were a plane's.
    const int index = plane ? SideOf(plane) : -1;
    return index >= 0 ? m_sides[index].values[orientation] : CAxoSettings::UNDEFINED;
}

CAxoHollinPlane* CAxoHollinPresets::GetReferencePlane(int side) const
{
    return side >= 0 && side < SIDES ? m_sides[side].plane.Get() : nullptr;
}

bool CAxoHollinPresets::IsPresetSet() const
{
    return GetReferencePlane(0) || GetReferencePlane(1);
}

void CAxoHollinPresets::Remap(const CAxoHollinLinkMap& map)
{
    for (SSide& side : m_sides)
        side.plane.Remap(map);
}

void CAxoHollinPresets::Dump(CAxoDump& dump) const
{
    for (int s = 0; s < SIDES; ++s)
    {
        const SSide& side = m_sides[s];
        dump.Link(CAxoDump::Indexed(L"referencePlane", s), side.plane.Get());
        for (int o = 0; o < side.values.Size(); ++o)
            dump.Number(CAxoDump::Indexed(L"preset", s, o), side.values[o]);
    }
}

int CAxoHollinPresets::SideOf(const CAxoHollinPlane* plane) const
{
    for (int s = 0; s < SIDES; ++s)
    {
        if (m_sides[s].plane.Get() == plane)
            return s;
    }
    return -1;
}
