#pragma once

#include "CAxoArrayT.h"
#include "CAxoHollinLinkT.h"
#include "CAxoSettings.h"

class CAxoDump;
class CAxoHollinPlane;

// The presets of a bore, a group or the preset line: at most two reference
// planes (sides 0 and 1), each with a preset value (mm) for orientation 0
// and 1. The first plane given a preset becomes side 0, the second side 1; a
// side whose plane was deleted is free again.
class CAxoHollinPresets
{
public:
    static constexpr int SIDES = 2;

    // The plane's side takes the value; a plane without a side takes the
    // first free one, with both values undefined before. False, and nothing
    // changed, for null, an orientation other than 0 and 1, and a third
    // plane.
    bool SetPreset(CAxoHollinPlane* plane, int orientation, float value);
    // Undefined for a plane that is no reference plane here and for an
    // orientation other than 0 and 1.
    float GetPreset(const CAxoHollinPlane* plane, int orientation) const;
    // Null for an unset side and for a side other than 0 and 1.
    CAxoHollinPlane* GetReferencePlane(int side) const;
    // Whether a side holds a reference plane.
    bool IsPresetSet() const;

    void Remap(const CAxoHollinLinkMap& map);
    void Dump(CAxoDump& dump) const;

private:
    struct SSide
    {
        CAxoHollinLinkT<CAxoHollinPlane> plane;
        CAxoArrayT<float, 2> values{CAxoSettings::UNDEFINED};
    };

    // The side whose plane is plane (null: a free side); -1 for none.
    int SideOf(const CAxoHollinPlane* plane) const;

    SSide m_sides[SIDES];
};
