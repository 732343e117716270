/*
 * Holds one centre-line point as an x and a height for each of the two views, together with its
 * plane type, its fixed flag and two V-face heights. Unknown views read as UNDEFINED_DOUBLE and
 * are never written.
 */
#include "CBPolygonPlane.h"

#include "DebugLine.h"

#include <QString>

const char* CBPolygonPlane::className() const
{
    return "CBPolygonPlane";
}

bool CBPolygonPlane::IsView(int view)
{
    return view == DIRECTION_X || view == DIRECTION_Y;
}

int CBPolygonPlane::GetType() const
{
    return m_type;
}

void CBPolygonPlane::SetType(int type)
{
    m_type = type;
}

double CBPolygonPlane::GetX(int view) const
{
    return IsView(view) ? m_x[view] : UNDEFINED_DOUBLE;
}

void CBPolygonPlane::SetX(double x, int view)
{
    if (IsView(view))
        m_x[view] = x;
}

double CBPolygonPlane::GetY(int view) const
{
    return IsView(view) ? m_y[view] : UNDEFINED_DOUBLE;
}

void CBPolygonPlane::SetY(double y, int view)
{
    if (IsView(view))
        m_y[view] = y;
}

bool CBPolygonPlane::IsFixed() const
{
    return m_fixed;
}

void CBPolygonPlane::SetFixed(bool fixed)
{
    m_fixed = fixed;
}

double CBPolygonPlane::GetU() const
{
    return m_u;
}

double CBPolygonPlane::GetV() const
{
    return m_v;
}

// Uses the heights as they stand, so call it after both views' y are set. A = B = 0 gives u = v =
// top height, and all four arguments 0 give u = v = 0.
void CBPolygonPlane::SetVShapeProjection(double sinA, double cosA, double sinB, double cosB)
{
    m_u = cosB * m_y[DIRECTION_Y] - sinB * m_y[DIRECTION_X];
    m_v = sinA * m_y[DIRECTION_X] + cosA * m_y[DIRECTION_Y];
}

void CBPolygonPlane::Dump() const
{
    // Only undefined planes and first-of-train planes print a type line; other types print just
    // their coordinates.
    if (m_type == PlaneUndefined)
        DebugLine(QStringLiteral("------ Undefined"));
    else if (m_type == PlaneTrainFirst)
        DebugLine(QStringLiteral("------ First plane"));
    const auto point = [this](int view)
    {
        return QStringLiteral("------ (X,Y) : %1, %2")
            .arg(QString::number(m_x[view], 'g'), QString::number(m_y[view], 'g'));
    };
    DebugLine(QStringLiteral("------ View from the side (DIRECTION_X)"));
    DebugLine(point(DIRECTION_X));
    DebugLine(QStringLiteral("------ View from the top  (DIRECTION_Y)"));
    DebugLine(point(DIRECTION_Y));
}
