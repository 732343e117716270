#pragma once

#include "CAxoKindT.h"

// The base of the host's flatness planes: the reference its results are
// given to, 0 until set (the instrument's references arrive as 0 and 2 to 6).
class CAxoFlatPlane : public CAxoKindT<CAxoFlatPlane, CAxoObject, CAxoKind::FlatPlane>
{
public:
    void SetReferenceType(int type);
    int GetReferenceType() const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_referenceType = 0;
};
