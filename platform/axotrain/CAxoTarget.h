#pragma once

#include "CAxoBaseCoupling.h"

// The target values of a coupling: a coupling geometry and mode of their
// own, and a pair of values in that mode for each side and orientation,
// undefined until set.
class CAxoTarget : public CAxoKindT<CAxoTarget, CAxoBaseCoupling, CAxoKind::Target>
{
public:
    // A side or orientation other than 0 and 1 is ignored and reads undefined.
    void SetTargets(int side, int orientation, float first, float second);
    void GetTargets(int side, int orientation, float& first, float& second) const;

    void Dump(CAxoDump& dump) const override;

private:
    using Values = CAxoArrayT<CAxoArrayT<float, 2>, 2>; // [side][orientation]

    Values m_first{CAxoArrayT<float, 2>(CAxoSettings::UNDEFINED)};
    Values m_second{CAxoArrayT<float, 2>(CAxoSettings::UNDEFINED)};
};
