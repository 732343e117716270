#pragma once

#include "CAxoArrayT.h"
#include "CAxoKindT.h"
#include "CAxoSettings.h"

// One measured point of an ellipse: the readings of two planes in two
// orientations, the rotation angle (rad) and whether the point counts.
class CAxoMeasPoint : public CAxoKindT<CAxoMeasPoint, CAxoObject, CAxoKind::MeasPoint>
{
public:
    // A plane or orientation other than 0 and 1 is ignored and reads
    // undefined.
    void SetValue(int plane, int orientation, float value);
    float GetValue(int plane, int orientation) const;
    void SetAngle(float rad);
    float GetAngle() const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

    void Dump(CAxoDump& dump) const override;

private:
    // [plane][orientation]
    CAxoArrayT<CAxoArrayT<float, 2>, 2> m_values{CAxoArrayT<float, 2>(CAxoSettings::UNDEFINED)};
    float m_angle = CAxoSettings::UNDEFINED;
    bool m_enabled = true;
};
