#pragma once

#include "CAxoArrayT.h"
#include "CAxoChildT.h"
#include "CAxoCoupling.h"
#include "CAxoMachine.h"
#include "CAxoTrainElement.h"
#include "CAxoValue.h"

// An element of a host shaft train: a machine, the coupling on its left (if
// any), its distances to the couplings on its left (side 0) and right
// (side 1, mm), and where it stands in the train.
class CAxoShaftTrainElement
    : public CAxoKindT<CAxoShaftTrainElement, CAxoTrainElement, CAxoKind::ShaftTrainElement>
{
public:
    enum EPosition : int
    {
        PositionFirst = 0,
        PositionLast = 1,
        PositionMiddle = 2
    };

    // A copy of machine.
    void SetMachine(const CAxoMachine& machine);
    CAxoMachine& GetMachine();
    const CAxoMachine& GetMachine() const;
    // Takes a free coupling (CAxoObject) in place of the one before (null
    // removes it); CAxoError::ErrorInvalidObject, and nothing changed, for a
    // coupling that is not free.
    int SetCoupling(CAxoCoupling* coupling);
    CAxoCoupling* GetCoupling() const;

    // A side other than 0 and 1 is ignored and reads undefined.
    void SetDistance(float value, int side);
    const CAxoValue& GetDistance(int side) const;
    const CAxoValue& GetDistanceLeft() const;
    const CAxoValue& GetDistanceRight() const;

    void SetPosition(int position);
    int GetPosition() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoMachine m_machine;
    CAxoChildT<CAxoCoupling> m_coupling;
    CAxoArrayT<CAxoValue, 2> m_distance{CAxoValue::DIM_LEN_UNDEF};
    int m_position = PositionMiddle;
};
