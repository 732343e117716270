/*
 * Stores a point's four readings in a two-by-two array, indexed by plane and then by orientation,
 * together with a rotation angle and an enabled flag, and dumps them in that order.
 */
#include "CAxoMeasPoint.h"

#include "CAxoDump.h"

void CAxoMeasPoint::SetValue(int plane, int orientation, float value)
{
    // Plane picks the outer array and orientation the inner one, so SetValue(1, 0, v) writes the
    // first orientation of the second plane.
    m_values[plane][orientation] = value;
}

float CAxoMeasPoint::GetValue(int plane, int orientation) const
{
    return m_values[plane][orientation];
}

void CAxoMeasPoint::SetAngle(float rad)
{
    // Stored as given; the angle is not wrapped into any range.
    m_angle = rad;
}

float CAxoMeasPoint::GetAngle() const
{
    return m_angle;
}

void CAxoMeasPoint::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool CAxoMeasPoint::IsEnabled() const
{
    return m_enabled;
}

void CAxoMeasPoint::Dump(CAxoDump& dump) const
{
    // Each reading is named with both indexes through Indexed, plane first, then orientation.
    for (int plane = 0; plane < m_values.Size(); ++plane)
    {
        for (int o = 0; o < m_values[plane].Size(); ++o)
            dump.Number(CAxoDump::Indexed(L"value", plane, o), m_values[plane][o]);
    }
    dump.Number(L"angle", m_angle);
    dump.Flag(L"enabled", m_enabled);
}
