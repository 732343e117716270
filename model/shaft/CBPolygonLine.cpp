/*
 * Builds the centre line of one train element. GeneratePlanes lays a machine's planes along the
 * line from the start points it is given: each plane's x advances by its position, and its height
 * advances by the position times the view's angle. It then hands the line's right end back through
 * the same start points, so the next line can begin there. Offsets, angles and length are set from
 * outside before planes are generated, and any failure while generating leaves the line with no
 * planes.
 */
#include "CBPolygonLine.h"

#include "CBBasePoint.h"
#include "CBFixation.h"
#include "CBMachine.h"
#include "CQVUnit.h"
#include "DebugLine.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <QString>

namespace
{
bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

// An undefined angle gives 0 radians, so the V face is taken as untilted instead of making the
// line fail.
double RadiansOrZero(CBValue& degrees)
{
    return degrees.IsDefined() ? CQVUnit::Degree2Rad(degrees.GetValue()) : 0.0;
}

// Fixation types other than flange and bearing, including unknown ones, give a foot plane.
int PlaneTypeOf(int fixationType)
{
    switch (fixationType)
    {
    case CBFixation::TypeFlange:
        return CBPolygonPlane::PlaneFlange;
    case CBFixation::TypeBearing:
        return CBPolygonPlane::PlaneBearing;
    default:
        return CBPolygonPlane::PlaneFoot;
    }
}

QString Number(double x)
{
    return QString::number(x, 'g');
}
}

CBPolygonLine::~CBPolygonLine() = default;

const char* CBPolygonLine::className() const
{
    return "CBPolygonLine";
}

// Only views 0 and 1 pass, which keeps every m_offset and m_angle index within its two-element
// array.
bool CBPolygonLine::IsView(int view)
{
    return view == CBPolygonPlane::DIRECTION_X || view == CBPolygonPlane::DIRECTION_Y;
}

int CBPolygonLine::GetPlaneCount() const
{
    return static_cast<int>(m_planes.size());
}

CBPolygonPlane* CBPolygonLine::GetPlane(int index) const
{
    if (index < 0 || index >= GetPlaneCount())
        return nullptr;
    return m_planes[static_cast<std::size_t>(index)].get();
}

// InsertNew places the plane at the given index of m_planes; a null answer raises a creation error
// and is passed on to the caller.
CBPolygonPlane* CBPolygonLine::AddPolygonPlane(bool append)
{
    CBPolygonPlane* plane = InsertNew(m_planes, append ? m_planes.size() : 0);
    if (!plane)
        RaiseError(ErrorCode::Creation, MessageId::PolygonPlaneNotCreated,
                   QStringLiteral("AddPolygonPlane"), QString(QLatin1String("")));
    return plane;
}

// A negative index clears every plane; an index at or beyond the count keeps them all.
void CBPolygonLine::RemovePlanesFrom(int index)
{
    if (index < 0)
        index = 0;
    if (index < GetPlaneCount())
        m_planes.erase(m_planes.begin() + index, m_planes.end());
}

void CBPolygonLine::DeleteAllPlanes()
{
    m_planes.clear();
}

// Trims to count first, then appends; planes that stay keep their old values until the caller
// overwrites them. Stops with false at the first plane that cannot be added, after AddPolygonPlane
// has raised its error.
bool CBPolygonLine::MatchPlaneCount(int count)
{
    RemovePlanesFrom(count);
    while (GetPlaneCount() < count)
    {
        if (!AddPolygonPlane(true))
            return false;
    }
    return true;
}

// Always answers false, so callers can return it directly; the planes go before the error is
// raised, so the line never reports an error while holding half-built planes.
bool CBPolygonLine::Fail(int errorCode, int messageId, const char* where)
{
    DeleteAllPlanes();
    RaiseError(errorCode, messageId, QLatin1String(where), QString(QLatin1String("")));
    return false;
}

void CBPolygonLine::PlacePlane(CBPolygonPlane* plane, double position, const CBBasePoint& startSide,
                               const CBBasePoint& startTop) const
{
    // start[view] relies on DIRECTION_X being 0 and DIRECTION_Y being 1. The angle acts as a
    // slope: with start (0, 2), position 50 and angle 0.01, the plane sits at (50, 2.5).
    const CBBasePoint* start[2] = {&startSide, &startTop};
    for (int view : {CBPolygonPlane::DIRECTION_X, CBPolygonPlane::DIRECTION_Y})
    {
        plane->SetX(start[view]->GetX() + position, view);
        plane->SetY(start[view]->GetY() + position * m_angle[view], view);
    }
    // Reset here so a reused plane does not keep an earlier fixed flag; PlaceFixation sets the
    // real one afterwards.
    plane->SetFixed(false);
    // No projection until the baseline fit gives the plane its final heights.
    plane->SetVShapeProjection(0.0, 0.0, 0.0, 0.0);
}

// Plane index + 1 holds fixation index, because plane 0 is the line's left end.
bool CBPolygonLine::PlaceFixation(CBMachine* machine, int index, double start,
                                  const CBBasePoint& startSide, const CBBasePoint& startTop)
{
    CBFixation* fixation = machine->GetFixation(index);
    CBPolygonPlane* plane = GetPlane(index + 1);
    if (!fixation || !plane)
        return Fail(ErrorCode::Domain, MessageId::PolygonPlaneMissing, "GeneratePlanes");
    // Fixation 0 sits at start; each later fixation sits at start plus its own distance, not the
    // sum of the earlier ones. With start 300 and fixation 1 at distance 800, the planes are at
    // 300 and 1100.
    const double position =
        index == 0 ? start : DefinedSum(start, fixation->GetDistance().GetValue());
    // An undefined position removes all planes without raising an error, like the undefined inputs
    // in GeneratePlanes.
    if (!IsDefined(position))
    {
        DeleteAllPlanes();
        return false;
    }
    plane->SetType(PlaneTypeOf(fixation->GetFixationType()));
    PlacePlane(plane, position, startSide, startTop);
    plane->SetFixed(fixation->IsFixed());
    return true;
}

bool CBPolygonLine::GeneratePlanes(CBMachine* machine, CBBasePoint& startSide,
                                   CBBasePoint& startTop, bool firstElement, bool lastElement)
{
    if (!machine)
        return Fail(ErrorCode::Domain, MessageId::PolygonPlaneMissing, "GeneratePlanes");
    // Undefined inputs give false and no planes without an error, so a line that cannot be
    // computed yet stays empty.
    if (!IsDefined(m_length) || !IsDefined(m_angle[0]) || !IsDefined(m_angle[1]) ||
        !IsDefined(startSide.GetX()) || !IsDefined(startSide.GetY()) ||
        !IsDefined(startTop.GetX()) || !IsDefined(startTop.GetY()))
    {
        DeleteAllPlanes();
        return false;
    }
    // A static machine gets only its two end planes, however many fixations it has.
    const bool isStatic = machine->IsStatic();
    const int fixations = isStatic ? 0 : machine->GetFixationCount();
    if (!MatchPlaneCount(fixations + 2))
    {
        DeleteAllPlanes();
        return false;
    }
    // The first element measures its fixations from TRAIN_END_MARGIN, a static one from 0, and any
    // other from the machine's left distance.
    double start = machine->GetDistanceLeft().GetValue();
    if (firstElement)
        start = TRAIN_END_MARGIN;
    else if (isStatic)
        start = 0.0;
    // The V angles are stored in radians before the planes are placed, and both become 0 for a
    // machine without a V shape.
    const bool vShape = machine->IsVShape();
    SetVShape(vShape, vShape ? RadiansOrZero(machine->GetVShapeAngleLeft()) : 0.0,
              vShape ? RadiansOrZero(machine->GetVShapeAngleRight()) : 0.0);

    CBPolygonPlane* first = GetPlane(0);
    CBPolygonPlane* last = GetPlane(fixations + 1);
    if (!first || !last)
        return Fail(ErrorCode::Domain, MessageId::PolygonPlaneMissing, "GeneratePlanes");
    first->SetType(firstElement ? CBPolygonPlane::PlaneTrainFirst
                                : CBPolygonPlane::PlaneMachineLeft);
    PlacePlane(first, 0.0, startSide, startTop);
    // PlaceFixation clears the planes when it fails, so the loop returns at once and first and
    // last are not touched again.
    for (int k = 0; k < fixations; ++k)
    {
        if (!PlaceFixation(machine, k, start, startSide, startTop))
            return false;
    }
    last->SetType(lastElement ? CBPolygonPlane::PlaneTrainLast : CBPolygonPlane::PlaneMachineRight);
    // The right end lies at m_length, which the caller sets, wherever the fixations fell.
    PlacePlane(last, m_length, startSide, startTop);
    // The start points now hold the right end in both views, which is where the next line in the
    // train begins.
    startSide.Set(last->GetX(CBPolygonPlane::DIRECTION_X), last->GetY(CBPolygonPlane::DIRECTION_X));
    startTop.Set(last->GetX(CBPolygonPlane::DIRECTION_Y), last->GetY(CBPolygonPlane::DIRECTION_Y));
    return true;
}

// An unknown view answers UNDEFINED_DOUBLE, and the matching setters ignore it.
double CBPolygonLine::GetOffset(int view) const
{
    return IsView(view) ? m_offset[view] : UNDEFINED_DOUBLE;
}

void CBPolygonLine::SetOffset(double offset, int view)
{
    if (IsView(view))
        m_offset[view] = offset;
}

double CBPolygonLine::GetAngle(int view) const
{
    return IsView(view) ? m_angle[view] : UNDEFINED_DOUBLE;
}

void CBPolygonLine::SetAngle(double angle, int view)
{
    if (IsView(view))
        m_angle[view] = angle;
}

double CBPolygonLine::GetLength() const
{
    return m_length;
}

void CBPolygonLine::SetLength(double length)
{
    m_length = length;
}

int CBPolygonLine::GetLineType() const
{
    return m_lineType;
}

void CBPolygonLine::SetLineType(int type)
{
    m_lineType = type;
}

bool CBPolygonLine::HasVShape() const
{
    return m_vShape;
}

double CBPolygonLine::GetVShapeAngleLeft() const
{
    return m_vShapeAngleLeft;
}

double CBPolygonLine::GetVShapeAngleRight() const
{
    return m_vShapeAngleRight;
}

void CBPolygonLine::SetVShape(bool vShape, double angleLeft, double angleRight)
{
    m_vShape = vShape;
    m_vShapeAngleLeft = angleLeft;
    m_vShapeAngleRight = angleRight;
}

// Any line type other than LineCoupling is reported as a machine.
void CBPolygonLine::Dump() const
{
    DebugLine(QStringLiteral("--- Line represents %1, length %2.")
                  .arg(m_lineType == LineCoupling ? QStringLiteral("coupling")
                                                  : QStringLiteral("machine"),
                       Number(m_length)));
    DebugLine(QStringLiteral("--- View from the side (DIRECTION_X)"));
    DebugLine(QStringLiteral("--- Angle   : %1").arg(Number(m_angle[CBPolygonPlane::DIRECTION_X])));
    DebugLine(
        QStringLiteral("--- Offset  : %1").arg(Number(m_offset[CBPolygonPlane::DIRECTION_X])));
    DebugLine(QStringLiteral("--- View from the top  (DIRECTION_Y)"));
    DebugLine(QStringLiteral("--- Angle   : %1").arg(Number(m_angle[CBPolygonPlane::DIRECTION_Y])));
    DebugLine(
        QStringLiteral("--- Offset  : %1").arg(Number(m_offset[CBPolygonPlane::DIRECTION_Y])));
    DebugLine(QStringLiteral("--- Number of planes: %1").arg(GetPlaneCount()));
    for (int i = 0; i < GetPlaneCount(); ++i)
    {
        DebugLine(QStringLiteral("------ "));
        DebugLine(QStringLiteral("------ Plane %1").arg(i));
        m_planes[static_cast<std::size_t>(i)]->Dump();
    }
}
