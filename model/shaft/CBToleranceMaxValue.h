#pragma once

#include "CBTolerance.h"

class CBArchive;

// Fixed limits: the angle limit is angle 0 and the offset limit offset 0 of
// the CBBaseCoupling part, the same for both orientations and both levels.
// Couplings of types 1 and 2 have no offset limit.
//
// In a file it is a frame 322000 around the tolerance frame.
class CBToleranceMaxValue : public CBTolerance
{
    Q_OBJECT

public:
    using CBTolerance::CBTolerance;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetToleranceType() override;
    virtual CBToleranceMaxValue& operator=(const CBToleranceMaxValue& other);

    using CBBaseCoupling::GetAngle;
    using CBBaseCoupling::GetFirstValue;
    using CBBaseCoupling::GetOffset;
    using CBBaseCoupling::GetSecondValue;
    bool GetFirstValue(double* out, int orientation, int level) override;
    bool GetSecondValue(double* out, int orientation, int level) override;
    bool SetValues(double first, double second, int orientation) override;
    bool GetAngle(double* out, int orientation, int level) override;
    bool GetOffset(double* out, int orientation, int level) override;
};
