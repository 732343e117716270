#pragma once

#include "CAxoArrayT.h"
#include "CAxoChildListT.h"
#include "CAxoFixation.h"
#include "CAxoFlange.h"
#include "CAxoKindT.h"
#include "CAxoSoftFoot.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"

#include <cstdint>
#include <string>

// A machine of a host shaft train: its name and picture, the placement word
// of a single fixation, its angle to the basement (degree), flags, the two
// V-shape angles (degree), whether it is the reference (static) machine, the
// thermal growth at its left and right fixations per orientation (mm), how
// it is mounted, its fixations and its soft-foot measurements. An element
// holds its machine as a value (CAxoShaftTrainElement::SetMachine copies).
class CAxoMachine : public CAxoKindT<CAxoMachine, CAxoObject, CAxoKind::Machine>
{
public:
    // The picture numbers of the host; only the numbers cross.
    enum EPictureType : int
    {
        PictureTypeFirst = 0,
        PictureTypeLast = 12
    };

    enum EPictureSubType : int
    {
        PictureSubTypeFirst = 0,
        PictureSubTypeLast = 5
    };

    enum EMountingType : int
    {
        MountingNone = 1,
        MountingFoot = 2,
        MountingFlange = 3,
        MountingBearing = 4
    };

    // Bits of the flags word.
    enum EFlag : unsigned
    {
        FlagVShape = 1,
        FlagThermalGrowth = 2
    };

    void SetName(const std::wstring& name);
    const std::wstring& GetName() const;
    void SetMachinePictureType(int type, int subType);
    int GetPictureType() const;
    int GetPictureSubType() const;
    // 0, 1, 2, or 3 for a machine without exactly one fixation.
    void SetPlacement(std::uint16_t placement);
    std::uint16_t GetPlacement() const;
    void SetAngleToBasement(float degree, bool base);
    const CAxoValue& GetAngleToBasement() const;

    void SetFlags(unsigned flags);
    unsigned GetFlags() const;
    void SetFlag(unsigned flag, bool on);
    bool IsFlag(unsigned flag) const;

    // Sides 0 (left) and 1 (right); another side is ignored and reads
    // undefined.
    void SetVShapeAngle(const CAxoValue& angle, int side);
    const CAxoValue& GetVShapeAngle(int side) const;

    // The host clears the flag of the train's other machines when asked
    // (exclusive); the stand-in's machines do not know their train.
    void SetReference(bool reference, bool exclusive);
    bool IsReference() const;

    // Orientations 0 and 1; another orientation is ignored and reads
    // undefined.
    void SetThermalGrowthLF(float value, int orientation, bool base);
    CAxoValue& GetThermalGrowthLF(int orientation);
    const CAxoValue& GetThermalGrowthLF(int orientation) const;
    float GetThermalGrowthLF(int orientation, bool base) const;
    void SetThermalGrowthRF(float value, int orientation, bool base);
    CAxoValue& GetThermalGrowthRF(int orientation);
    const CAxoValue& GetThermalGrowthRF(int orientation) const;
    float GetThermalGrowthRF(int orientation, bool base) const;
    // Whether a thermal growth of the orientation is defined, left or right.
    bool IsThermalGrowthSet(int orientation) const;

    void SetMachineMountingType(int type);
    int GetMachineMountingType() const;
    bool IsFlangeMachine() const;

    // Takes a free fixation (CAxoObject); CAxoError::ErrorInvalidObject, and
    // the fixation not taken, for one that is not.
    int AddFixation(CAxoFixation* fixation);
    int GetFixationCount() const;
    CAxoFixation* GetFixation(int index) const;
    // The first fixation that is a flange; null without one.
    CAxoFlange* GetFlange() const;
    // How many fixations are fixed.
    int GetCountFixedFeet() const;

    // As AddFixation.
    int AddSoftFoot(CAxoSoftFoot* softFoot);
    int GetSoftFootCount() const;
    CAxoSoftFoot* GetSoftFoot(int index) const;
    bool IsSoftFoot() const;

    void Dump(CAxoDump& dump) const override;

private:
    std::wstring m_name;
    int m_pictureType = PictureTypeFirst;
    int m_pictureSubType = PictureSubTypeFirst;
    std::uint16_t m_placement = 3;
    CAxoValue m_angleToBasement{CAxoSettings::UNDEFINED, CAxoUnit::TypeAngle,
                                CAxoValue::SizeDimension, 0};
    unsigned m_flags = 0;
    CAxoArrayT<CAxoValue, 2> m_vShapeAngle{
        CAxoValue(CAxoSettings::UNDEFINED, CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 0)};
    bool m_reference = false;
    CAxoArrayT<CAxoValue, 2> m_thermalGrowthLF{CAxoValue::RES_LEN_UNDEF};
    CAxoArrayT<CAxoValue, 2> m_thermalGrowthRF{CAxoValue::RES_LEN_UNDEF};
    int m_mountingType = MountingNone;
    CAxoChildListT<CAxoFixation> m_fixations;
    CAxoChildListT<CAxoSoftFoot> m_softFeet;
};
