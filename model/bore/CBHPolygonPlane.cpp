/*
 * Computes the values the result graph shows for one plane from the raw values it stores per axis,
 * and keeps the plane's position, flags, element id and angle lists. GetValue first picks the base
 * value of a code's family (measured, presets, or measured less presets), then takes the reference
 * off and, for the last code of each family, takes off or adds back the job line. Every step skips
 * an undefined term, so an absent reference or job line counts as nothing. The deviation is the
 * one raw value written to both axes at once.
 */
#include "CBHPolygonPlane.h"

#include "Undefined.h"

#include <algorithm>

namespace
{
// value + sign × term; an undefined term leaves value as it is, and an
// undefined value stays undefined.
double WithTerm(double value, double term, double sign)
{
    // An undefined term counts as zero here. For example, WithTerm(2.0, UNDEFINED_DOUBLE, -1.0)
    // gives 2.0 rather than a sum with the undefined mark in it.
    if (value == UNDEFINED_DOUBLE || term == UNDEFINED_DOUBLE)
        return value;
    return value + sign * term;
}
} // namespace

CBHPolygonPlane::CBHPolygonPlane()
{
    // Every field starts at its undefined mark, so a fresh record answers undefined from GetValue
    // until a position is set.
    Reset();
}

double CBHPolygonPlane::GetValue(int code, int axis) const
{
    // A record whose position was never set was not filled by the polygon, so no code gives a
    // value for it.
    if (m_position == UNDEFINED_DOUBLE || !IsAxis(axis))
        return UNDEFINED_DOUBLE;
    const double measured = Raw(ValueMeasured, axis);
    const double elementPreset = Raw(ValueElementPreset, axis);
    // An absent element preset counts as 0.0, so presets is always defined. For example, an
    // undefined element preset with line presets of 0.3 gives 0.3, and with both undefined it
    // gives 0.0.
    const double presets = WithTerm(elementPreset == UNDEFINED_DOUBLE ? 0.0 : elementPreset,
                                    Raw(ValueLinePresets, axis), 1.0);
    double value = UNDEFINED_DOUBLE;
    switch (code)
    {
    case CodeMeasured:
    case CodeMeasuredLessReference:
    case CodeMeasuredShown:
        value = measured;
        break;
    case CodePresets:
    case CodePresetsLessReference:
    case CodePresetsShown:
        value = presets;
        break;
    case CodeMeasuredLessPresets:
    case CodeMeasuredLessPresetsLessReference:
    case CodeMeasuredLessPresetsShown:
        // Because presets is always defined, only the measured value decides whether this code is
        // defined.
        value = WithTerm(measured, presets, -1.0);
        break;
    case CodeNeighbourOffset:
        return Raw(ValueNeighbourOffset, axis);
    default:
        return UNDEFINED_DOUBLE;
    }
    // Within a family: the base, less the reference, then the job line,
    // which the presets' family adds back instead.
    const int step = (code - CodeMeasured) % 3;
    if (step >= 1)
        value = WithTerm(value, Raw(ValueReference, axis), -1.0);
    if (step == 2)
        value = WithTerm(value, Raw(ValueJobLine, axis), code == CodePresetsShown ? 1.0 : -1.0);
    return value;
}

double CBHPolygonPlane::GetRawValue(int index, int axis) const
{
    // The axis is checked inside Raw, which answers undefined for an unknown axis.
    if (index < 0 || index >= VALUE_COUNT)
        return UNDEFINED_DOUBLE;
    return Raw(index, axis);
}

void CBHPolygonPlane::SetRawValue(int index, int axis, double value)
{
    if (index < 0 || index >= VALUE_COUNT || !IsAxis(axis))
        return;
    // The deviation ignores axis, so a later read on either axis returns the last value written.
    if (index == ValueDeviation)
    {
        m_values[AxisX][index] = value;
        m_values[AxisY][index] = value;
        return;
    }
    m_values[axis][index] = value;
}

double CBHPolygonPlane::GetPosition() const
{
    return m_position;
}

void CBHPolygonPlane::SetPosition(double position)
{
    m_position = position;
}

double CBHPolygonPlane::GetDiameter() const
{
    return m_diameter;
}

void CBHPolygonPlane::SetDiameter(double diameter)
{
    m_diameter = diameter;
}

bool CBHPolygonPlane::IsIncluded() const
{
    return m_included;
}

void CBHPolygonPlane::SetIncluded(bool included)
{
    m_included = included;
}

bool CBHPolygonPlane::GetMark() const
{
    return m_mark;
}

void CBHPolygonPlane::SetMark(bool mark)
{
    m_mark = mark;
}

int CBHPolygonPlane::GetElementId() const
{
    return m_elementId;
}

void CBHPolygonPlane::SetElementId(int elementId)
{
    m_elementId = elementId;
}

void CBHPolygonPlane::AddAngle(int key, int axis, double degrees)
{
    // Duplicate keys are kept in append order, and GetAngle only ever finds the first of them.
    if (IsAxis(axis))
        m_angles[axis].append(qMakePair(key, degrees));
}

double CBHPolygonPlane::GetAngle(int key, int axis) const
{
    if (!IsAxis(axis))
        return UNDEFINED_DOUBLE;
    const auto& angles = m_angles[axis];
    const auto found = std::find_if(angles.cbegin(), angles.cend(),
                                    [key](const QPair<int, double>& a) { return a.first == key; });
    return found == angles.cend() ? UNDEFINED_DOUBLE : found->second;
}

void CBHPolygonPlane::Reset()
{
    for (auto& axisValues : m_values)
        std::fill(std::begin(axisValues), std::end(axisValues), UNDEFINED_DOUBLE);
    m_position = UNDEFINED_DOUBLE;
    m_diameter = UNDEFINED_DOUBLE;
    m_elementId = UNDEFINED_INT;
    m_included = false;
    m_mark = false;
    for (auto& angles : m_angles)
        angles.clear();
}

bool CBHPolygonPlane::IsAxis(int axis)
{
    return axis == AxisX || axis == AxisY;
}

double CBHPolygonPlane::Raw(int index, int axis) const
{
    return IsAxis(axis) ? m_values[axis][index] : UNDEFINED_DOUBLE;
}
