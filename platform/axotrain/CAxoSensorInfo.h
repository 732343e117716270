#pragma once

#include "CAxoKindT.h"

// The sensor of a measuring unit: its type (1 or 2, 1 until set) and its
// averaging as an index (2 to the power index + 3 samples; 4, 128 samples,
// until set).
class CAxoSensorInfo : public CAxoKindT<CAxoSensorInfo, CAxoObject, CAxoKind::SensorInfo>
{
public:
    void SetType(int type);
    int GetType() const;
    void SetAveraging(int index);
    int GetAveraging() const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_type = 1;
    int m_averaging = 4;
};
