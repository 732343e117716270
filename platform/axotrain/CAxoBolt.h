#pragma once

#include "CAxoKindT.h"
#include "CAxoSettings.h"

// A bolt of a flange, in polar form around the shaft centre: its angle
// (degree) and radius (mm), and its number.
class CAxoBolt : public CAxoKindT<CAxoBolt, CAxoObject, CAxoKind::Bolt>
{
public:
    void SetAngle(float degree);
    float GetAngle() const;
    void SetRadius(float value, bool base);
    float GetRadius(bool base) const;
    void SetNumber(int number);
    int GetNumber() const;

    void Dump(CAxoDump& dump) const override;

private:
    float m_angle = CAxoSettings::UNDEFINED;
    float m_radius = CAxoSettings::UNDEFINED;
    int m_number = 0;
};
