#pragma once

#include "CAxoKindT.h"

// The laser of a measuring unit: its type (1 to 6, 1 until set).
class CAxoLaserInfo : public CAxoKindT<CAxoLaserInfo, CAxoObject, CAxoKind::LaserInfo>
{
public:
    void SetType(int type);
    int GetType() const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_type = 1;
};
