#pragma once

#include "CShaftTrainWriter.h"

// Writes a host shaft train into a Caldrix train: the shared writer, with
// the instrument's three machines at most, and flanges that keep their own
// shaft centre and take the host's sizes as they are, with a text only when
// the size is within its limit.
class CCaldrixShaftTrainWriter : public CShaftTrainWriter
{
public:
    CCaldrixShaftTrainWriter(const CDeviceValues& values, CShaftCouplingWriter& couplings,
                             CBaseConverter& findings);
    ~CCaldrixShaftTrainWriter() override;

protected:
    int CountElements(const CAxoTrain& source) const override;
    void WriteFlangeGeometry(const CAxoFlange& source, CBFlange& target) const override;
};
