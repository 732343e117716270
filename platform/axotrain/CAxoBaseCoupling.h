#pragma once

#include "CAxoArrayT.h"
#include "CAxoKindT.h"
#include "CAxoSettings.h"
#include "CAxoValue.h"

// What couplings, targets and tolerances share: the coupling type and mode,
// diameter and distance (mm), and the alignment result of each orientation
// as an angle (mrad) and an offset (mm). The mode picks the pair the result
// is shown as, with the instrument's coupling formats (CAxoCouplingFormula);
// an angle in a pair is in mrad, a length in mm.
class CAxoBaseCoupling : public CAxoKindT<CAxoBaseCoupling, CAxoObject, CAxoKind::BaseCoupling>
{
public:
    enum ECplType : int
    {
        CplTypeNone = 0,
        CplTypeShortFlexible = 1,
        CplTypeSpacerShaft = 2,
        CplTypeUniversalJoint = 3,
        CplTypeCardanShaft = 4
    };

    // The pairs: a angle, o offset (at the coupling's ends A and B), g gap.
    enum ECplMode : int
    {
        CplModeNone = 0,
        CplModeAngleOffset = 1,
        CplModeGapOffset = 2,
        CplModeOffsetAOffsetB = 3,
        CplModeAngleAAngleB = 4,
        CplModeGapAGapB = 5,
        CplModeGapOffsetA = 6,
        CplModeGapOffsetB = 7,
        CplModeAngleOffsetA = 8,
        CplModeAngleOffsetB = 9,
        CplModeAngle = 10,
        CplModeGap = 11
    };

    void SetCouplingType(int type);
    int GetCouplingType() const;
    void SetCouplingMode(int mode);
    int GetCouplingMode() const;

    CAxoValue& GetDiameter();
    const CAxoValue& GetDiameter() const;
    float GetDiameter(bool base) const;
    void SetDiameter(float value, bool base);
    CAxoValue& GetDistance();
    const CAxoValue& GetDistance() const;
    float GetDistance(bool base) const;
    void SetDistance(float value, bool base);

    // An orientation other than 0 and 1 is ignored and answers undefined.
    void SetAngle(float mrad, int orientation);
    float GetAngle(int orientation) const;
    void SetOffset(float mm, int orientation);
    float GetOffset(int orientation) const;

    // The pair of the orientation's result in the coupling mode; undefined
    // for a value the mode does not have, for an unknown mode and when the
    // geometry the mode needs is missing.
    float GetFirstValue(int orientation) const;
    float GetSecondValue(int orientation) const;
    // Sets the orientation's angle and offset from a pair in the coupling
    // mode, so that the getters give the pair back; the offset is undefined
    // in the modes without one. Both values undefined make the result
    // undefined; one undefined value counts as 0. False, and nothing
    // changed, for an unknown mode or orientation, a missing geometry and a
    // gap beyond the diameter.
    bool SetValues(float first, float second, int orientation);

    // The offset at the middle of the coupling of an offset taken at the
    // reference point (CAxoBaseMeasurement::EMeasReferenceType) of a
    // measurement with this angle (mrad): at end A the
    // middle lies half the distance on, at end B half the distance back,
    // as the instrument's offsets A and B are. Undefined stays undefined; an
    // undefined angle or distance, and any other reference, keep the offset.
    float OffsetCorrectionRef2Mid(float offset, float angle, int referenceType) const;

    void Dump(CAxoDump& dump) const override;

private:
    float PairValue(int orientation, bool first) const;

    int m_type = CplTypeNone;
    int m_mode = CplModeNone;
    CAxoValue m_diameter = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_distance = CAxoValue::DIM_LEN_UNDEF;
    CAxoArrayT<float, 2> m_angle{CAxoSettings::UNDEFINED};
    CAxoArrayT<float, 2> m_offset{CAxoSettings::UNDEFINED};
};
