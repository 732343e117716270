/*
 * Holds a coupling's type, mode, diameter, distance and, per orientation, an angle (mrad) and an
 * offset (mm), and converts between that stored result and the value pair of the coupling mode.
 * The mode is mapped to a format by CAxoCouplingFormula::FormatOfMode. SetValues turns a pair into
 * angle and offset through AngleAndOffset, and the first and second getters go back through
 * FirstValue and SecondValue. Both directions use the base diameter and distance as geometry. Pair
 * angles are scaled between mrad here and rad at the formula, and undefined values cross the
 * formula calls as empty optionals.
 */
#include "CAxoBaseCoupling.h"

#include "CAxoBaseMeasurement.h"
#include "CAxoCouplingFormula.h"
#include "CAxoDump.h"
#include "CAxoSettings.h"

namespace
{
// Factor between mrad and rad: 2.5 mrad goes to the formula as 0.0025 rad, and 0.0025 rad from it
// is stored as 2.5 mrad.
constexpr double MILLI = 1000.0;

using Number = CAxoCouplingFormula::Number;

// Maps the UNDEFINED marker to an empty optional, so the formula sees a missing value instead of
// the marker's number.
Number Defined(float value)
{
    return CAxoSettings::IsDefined(value) ? Number(value) : std::nullopt;
}

// The reverse of Defined: an empty result is stored as the UNDEFINED marker.
float ToFloat(const Number& value)
{
    return value ? static_cast<float>(*value) : CAxoSettings::UNDEFINED;
}

// The same range test as the angle and offset arrays, so SetValues and PairValue reject exactly
// the orientations those arrays would drop.
bool IsOrientation(int orientation)
{
    return CAxoArrayT<float, 2>::IsIndex(orientation);
}
} // namespace

void CAxoBaseCoupling::SetCouplingType(int type)
{
    m_type = type;
}

int CAxoBaseCoupling::GetCouplingType() const
{
    return m_type;
}

void CAxoBaseCoupling::SetCouplingMode(int mode)
{
    m_mode = mode;
}

int CAxoBaseCoupling::GetCouplingMode() const
{
    return m_mode;
}

CAxoValue& CAxoBaseCoupling::GetDiameter()
{
    return m_diameter;
}

const CAxoValue& CAxoBaseCoupling::GetDiameter() const
{
    return m_diameter;
}

float CAxoBaseCoupling::GetDiameter(bool base) const
{
    return m_diameter.GetValue(base);
}

void CAxoBaseCoupling::SetDiameter(float value, bool base)
{
    m_diameter.SetValue(value, base);
}

CAxoValue& CAxoBaseCoupling::GetDistance()
{
    return m_distance;
}

const CAxoValue& CAxoBaseCoupling::GetDistance() const
{
    return m_distance;
}

float CAxoBaseCoupling::GetDistance(bool base) const
{
    return m_distance.GetValue(base);
}

void CAxoBaseCoupling::SetDistance(float value, bool base)
{
    m_distance.SetValue(value, base);
}

void CAxoBaseCoupling::SetAngle(float mrad, int orientation)
{
    m_angle[orientation] = mrad;
}

float CAxoBaseCoupling::GetAngle(int orientation) const
{
    return m_angle[orientation];
}

void CAxoBaseCoupling::SetOffset(float mm, int orientation)
{
    m_offset[orientation] = mm;
}

float CAxoBaseCoupling::GetOffset(int orientation) const
{
    return m_offset[orientation];
}

float CAxoBaseCoupling::GetFirstValue(int orientation) const
{
    return PairValue(orientation, true);
}

float CAxoBaseCoupling::GetSecondValue(int orientation) const
{
    return PairValue(orientation, false);
}

bool CAxoBaseCoupling::SetValues(float first, float second, int orientation)
{
    // Checked first, so a bad orientation returns false before anything is written.
    if (!IsOrientation(orientation))
        return false;
    // This test comes before the mode is looked at, so clearing both values succeeds even with an
    // unknown mode.
    if (CAxoSettings::IsUndefined(first) && CAxoSettings::IsUndefined(second))
    {
        SetAngle(CAxoSettings::UNDEFINED, orientation);
        SetOffset(CAxoSettings::UNDEFINED, orientation);
        return true;
    }
    const int format = CAxoCouplingFormula::FormatOfMode(m_mode);
    // A single undefined value enters the formula as 0.0; pair angles are then divided from mrad
    // to rad, and lengths stay in mm.
    const double firstValue = Defined(first).value_or(0.0);
    const double secondValue = Defined(second).value_or(0.0);
    const double firstScale = CAxoCouplingFormula::IsAngle(format, 0) ? MILLI : 1.0;
    const double secondScale = CAxoCouplingFormula::IsAngle(format, 1) ? MILLI : 1.0;
    double angle = 0.0;
    Number offset;
    // The setters only run after this call succeeds, so on false neither the angle nor the offset
    // has been touched.
    if (!CAxoCouplingFormula::AngleAndOffset(
            format, firstValue / firstScale, secondValue / secondScale,
            {Defined(GetDiameter(true)), Defined(GetDistance(true))}, angle, offset))
        return false;
    // The formula's angle in rad is stored in mrad (0.0012 becomes 1.2); an empty offset becomes
    // UNDEFINED.
    SetAngle(static_cast<float>(angle * MILLI), orientation);
    SetOffset(ToFloat(offset), orientation);
    return true;
}

float CAxoBaseCoupling::OffsetCorrectionRef2Mid(float offset, float angle,
                                                 int referenceType) const
{
    // Uses the base distance; any undefined input returns the offset unchanged, an undefined
    // offset included.
    const float distance = GetDistance(true);
    if (CAxoSettings::IsUndefined(offset) || CAxoSettings::IsUndefined(angle) ||
        CAxoSettings::IsUndefined(distance))
        return offset;
    // Angle 2 mrad and distance 300 mm give 0.002 * 300 / 2 = 0.3 mm, so an offset of 1.0 taken at
    // end A becomes 1.3 at the middle, and at end B it becomes 0.7.
    const double halfShift = angle / MILLI * distance / 2.0;
    switch (referenceType)
    {
    case CAxoBaseMeasurement::ReferenceTypeEndA:
        return static_cast<float>(offset + halfShift);
    case CAxoBaseMeasurement::ReferenceTypeEndB:
        return static_cast<float>(offset - halfShift);
    default:
        return offset;
    }
}

// Angle and offset are interleaved per orientation, 0 then 1, after the scalar fields.
void CAxoBaseCoupling::Dump(CAxoDump& dump) const
{
    dump.Integer(L"couplingType", m_type);
    dump.Integer(L"couplingMode", m_mode);
    dump.Value(L"diameter", m_diameter);
    dump.Value(L"distance", m_distance);
    for (int o = 0; o < m_angle.Size(); ++o)
    {
        dump.Number(CAxoDump::Indexed(L"angle", o), GetAngle(o));
        dump.Number(CAxoDump::Indexed(L"offset", o), GetOffset(o));
    }
}

// Geometry completeness is checked against the format before any stored value is read, so a
// missing diameter or distance the mode needs gives UNDEFINED even when a result is stored.
float CAxoBaseCoupling::PairValue(int orientation, bool first) const
{
    const int format = CAxoCouplingFormula::FormatOfMode(m_mode);
    const CAxoCouplingFormula::SGeometry geometry{Defined(GetDiameter(true)),
                                                  Defined(GetDistance(true))};
    if (!IsOrientation(orientation) || !CAxoCouplingFormula::IsGeometryComplete(format, geometry))
        return CAxoSettings::UNDEFINED;
    const Number angle = Defined(GetAngle(orientation));
    // The stored mrad angle goes to the formula in rad; an undefined angle or offset is passed
    // empty, and an empty result comes back as UNDEFINED.
    const Number angleRad = angle ? Number(*angle / MILLI) : std::nullopt;
    const Number offset = Defined(GetOffset(orientation));
    const Number value =
        first ? CAxoCouplingFormula::FirstValue(format, angleRad, offset, geometry)
              : CAxoCouplingFormula::SecondValue(format, angleRad, offset, geometry);
    // Index 0 or 1 picks the member of the pair; an angle member is scaled back from rad to mrad,
    // while a length stays in mm.
    const double scale = CAxoCouplingFormula::IsAngle(format, first ? 0 : 1) ? MILLI : 1.0;
    return value ? static_cast<float>(*value * scale) : CAxoSettings::UNDEFINED;
}
