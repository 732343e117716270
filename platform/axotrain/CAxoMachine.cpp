/*
 * Keeps a machine's description as plain fields, its measured values as CAxoValue objects, and its
 * fixations and soft-foot measurements in two child lists. Setters store what they are given and
 * check nothing themselves. Values by side or orientation live in CAxoArrayT arrays of two. Flag
 * bits share one word that SetFlag and IsFlag work on. Dump writes the scalar fields first, then
 * the per-side and per-orientation values, then every fixation and soft foot as nested objects.
 */
#include "CAxoMachine.h"

#include "CAxoDump.h"

void CAxoMachine::SetName(const std::wstring& name)
{
    m_name = name;
}

const std::wstring& CAxoMachine::GetName() const
{
    return m_name;
}

// Type and sub type are set together, so a sub type never stays paired with an older type; neither
// is checked against the First and Last bounds.
void CAxoMachine::SetMachinePictureType(int type, int subType)
{
    m_pictureType = type;
    m_pictureSubType = subType;
}

int CAxoMachine::GetPictureType() const
{
    return m_pictureType;
}

int CAxoMachine::GetPictureSubType() const
{
    return m_pictureSubType;
}

void CAxoMachine::SetPlacement(std::uint16_t placement)
{
    m_placement = placement;
}

std::uint16_t CAxoMachine::GetPlacement() const
{
    return m_placement;
}

void CAxoMachine::SetAngleToBasement(float degree, bool base)
{
    m_angleToBasement.SetValue(degree, base);
}

const CAxoValue& CAxoMachine::GetAngleToBasement() const
{
    return m_angleToBasement;
}

void CAxoMachine::SetFlags(unsigned flags)
{
    m_flags = flags;
}

unsigned CAxoMachine::GetFlags() const
{
    return m_flags;
}

// Sets or clears every bit of flag at once and leaves the other bits alone: with m_flags 3,
// SetFlag(FlagVShape, false) gives 3 & ~1 = 2, and SetFlag(FlagVShape, true) gives 3 again.
void CAxoMachine::SetFlag(unsigned flag, bool on)
{
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
}

bool CAxoMachine::IsFlag(unsigned flag) const
{
    // Every bit of flag must be set, not just one: with m_flags 1, IsFlag(3) gives 1 & 3 = 1,
    // which is not 3, so false; a flag of 0 answers true.
    return (m_flags & flag) == flag;
}

void CAxoMachine::SetVShapeAngle(const CAxoValue& angle, int side)
{
    // Replaces the stored value of that side with a copy of the whole CAxoValue passed in.
    m_vShapeAngle[side] = angle;
}

const CAxoValue& CAxoMachine::GetVShapeAngle(int side) const
{
    return m_vShapeAngle[side];
}

void CAxoMachine::SetReference(bool reference, bool)
{
    m_reference = reference;
}

bool CAxoMachine::IsReference() const
{
    return m_reference;
}

void CAxoMachine::SetThermalGrowthLF(float value, int orientation, bool base)
{
    m_thermalGrowthLF[orientation].SetValue(value, base);
}

// The non-const overload hands out a writable reference, so callers can change the stored value in
// place without SetThermalGrowthLF.
CAxoValue& CAxoMachine::GetThermalGrowthLF(int orientation)
{
    return m_thermalGrowthLF[orientation];
}

const CAxoValue& CAxoMachine::GetThermalGrowthLF(int orientation) const
{
    return m_thermalGrowthLF[orientation];
}

// Reads a float through CAxoValue::GetValue with the base flag, where the reference overloads
// return the whole value.
float CAxoMachine::GetThermalGrowthLF(int orientation, bool base) const
{
    return m_thermalGrowthLF[orientation].GetValue(base);
}

void CAxoMachine::SetThermalGrowthRF(float value, int orientation, bool base)
{
    m_thermalGrowthRF[orientation].SetValue(value, base);
}

CAxoValue& CAxoMachine::GetThermalGrowthRF(int orientation)
{
    return m_thermalGrowthRF[orientation];
}

const CAxoValue& CAxoMachine::GetThermalGrowthRF(int orientation) const
{
    return m_thermalGrowthRF[orientation];
}

float CAxoMachine::GetThermalGrowthRF(int orientation, bool base) const
{
    return m_thermalGrowthRF[orientation].GetValue(base);
}

bool CAxoMachine::IsThermalGrowthSet(int orientation) const
{
    // True when either side holds a defined value for the orientation; FlagThermalGrowth is not
    // consulted.
    return m_thermalGrowthLF[orientation].IsDefined() || m_thermalGrowthRF[orientation].IsDefined();
}

void CAxoMachine::SetMachineMountingType(int type)
{
    m_mountingType = type;
}

int CAxoMachine::GetMachineMountingType() const
{
    return m_mountingType;
}

bool CAxoMachine::IsFlangeMachine() const
{
    // Decided by the mounting type alone: a flange machine need not hold a flange fixation, so
    // GetFlange can still answer null.
    return m_mountingType == MountingFlange;
}

int CAxoMachine::AddFixation(CAxoFixation* fixation)
{
    // Passes the child list's result on unchanged.
    return m_fixations.Add(fixation);
}

int CAxoMachine::GetFixationCount() const
{
    return m_fixations.GetCount();
}

CAxoFixation* CAxoMachine::GetFixation(int index) const
{
    return m_fixations.GetAt(index);
}

CAxoFlange* CAxoMachine::GetFlange() const
{
    // Walks the fixations in list order and stops at the first one KindCast accepts as a flange,
    // so any later flanges are never returned; an empty list gives null.
    for (CAxoFixation* fixation : m_fixations)
    {
        if (CAxoFlange* flange = KindCast<CAxoFlange>(fixation))
            return flange;
    }
    return nullptr;
}

int CAxoMachine::GetCountFixedFeet() const
{
    int count = 0;
    // Counts every fixation whose IsFixed answers true, whatever its kind, not only feet.
    for (const CAxoFixation* fixation : m_fixations)
    {
        if (fixation->IsFixed())
            ++count;
    }
    return count;
}

int CAxoMachine::AddSoftFoot(CAxoSoftFoot* softFoot)
{
    return m_softFeet.Add(softFoot);
}

int CAxoMachine::GetSoftFootCount() const
{
    return m_softFeet.GetCount();
}

CAxoSoftFoot* CAxoMachine::GetSoftFoot(int index) const
{
    return m_softFeet.GetAt(index);
}

bool CAxoMachine::IsSoftFoot() const
{
    // True as soon as one soft-foot measurement is held.
    return m_softFeet.GetCount() > 0;
}

void CAxoMachine::Dump(CAxoDump& dump) const
{
    dump.Text(L"name", m_name);
    dump.Integer(L"pictureType", m_pictureType);
    dump.Integer(L"pictureSubType", m_pictureSubType);
    dump.Integer(L"placement", m_placement);
    dump.Value(L"angleToBasement", m_angleToBasement);
    dump.Integer(L"flags", m_flags);
    // Each loop runs to the array's Size(), and every side or orientation is written with its
    // index in the name.
    for (int side = 0; side < m_vShapeAngle.Size(); ++side)
        dump.Value(CAxoDump::Indexed(L"vShapeAngle", side), m_vShapeAngle[side]);
    dump.Flag(L"reference", m_reference);
    // Left and right growth are interleaved per orientation (LF 0, RF 0, LF 1, RF 1). The RF array
    // is read with the LF array's size; both are two long.
    for (int o = 0; o < m_thermalGrowthLF.Size(); ++o)
    {
        dump.Value(CAxoDump::Indexed(L"thermalGrowthLF", o), m_thermalGrowthLF[o]);
        dump.Value(CAxoDump::Indexed(L"thermalGrowthRF", o), m_thermalGrowthRF[o]);
    }
    dump.Integer(L"mountingType", m_mountingType);
    // Fixations come before soft feet, each in list order, and no label is passed for them.
    for (const CAxoFixation* fixation : m_fixations)
        dump.Object(*fixation);
    for (const CAxoSoftFoot* softFoot : m_softFeet)
        dump.Object(*softFoot);
}
