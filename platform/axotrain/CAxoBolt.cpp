/*
 * Stores a bolt's angle, radius and number exactly as given.
 */
#include "CAxoBolt.h"

#include "CAxoDump.h"

void CAxoBolt::SetAngle(float degree)
{
    m_angle = degree;
}

float CAxoBolt::GetAngle() const
{
    return m_angle;
}

void CAxoBolt::SetRadius(float value, bool)
{
    // The base flag is not read, so the radius comes back in whatever unit it was set in.
    m_radius = value;
}

float CAxoBolt::GetRadius(bool) const
{
    return m_radius;
}

void CAxoBolt::SetNumber(int number)
{
    m_number = number;
}

int CAxoBolt::GetNumber() const
{
    return m_number;
}

void CAxoBolt::Dump(CAxoDump& dump) const
{
    dump.Number(L"angle", m_angle);
    dump.Number(L"radius", m_radius);
    dump.Integer(L"number", m_number);
}
