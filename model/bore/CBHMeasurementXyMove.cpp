/*
 * Builds the bore centre from a move entered for the plane plus the shift between two sensor
 * readings, taken before and after the move, and can carry that move over to linked Move
 * measurements in other planes. AddPoint fills the first reading, then the second; in carry-over
 * mode with auto update the first call rebuilds the linked list through RebuildLinkedMeasurements
 * and the second gives each linked measurement a reading through CarryOver. ComputeShift turns
 * reading differences into the shift that Calculate, GetSlope and CarryOver share, and the move
 * values' modified, error and signal state is passed through this measurement.
 */
#include "CBHMeasurementXyMove.h"

#include "CBArchive.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaulStructure.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"
#include "XyKinds.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr int moveKind = 2;
// Texts of the directions X, Y and both: labels, then descriptions.
constexpr std::array<int, 3> directionLabelTextIds = {10032, 10033, 10034};
constexpr std::array<int, 3> directionDescriptionTextIds = {10029, 10030, 10031};
constexpr int unknownDirectionTextId = 10024;
// The laser direction that mirrors X.
constexpr int mirroredLaserDirection = 1;
} // namespace

CBHMeasurementXyMove::CBHMeasurementXyMove(QObject* parent, const char* name)
    : CBHMeasurementXySensor(parent, name), m_sensorDistance(UNDEFINED_DOUBLE)
{
    // Forwards the move values' own signal, so a change made through the reference from
    // GetMoveValues is signalled as this measurement's.
    connect(&m_moveValues, &CBObject::signalModified, this, &CBObject::signalModified);
}

CBHMeasurementXyMove::CBHMeasurementXyMove(const CBHMeasurementXy* other, QObject* parent,
                                           const char* name)
    : CBHMeasurementXySensor(other, parent, name), m_sensorDistance(UNDEFINED_DOUBLE)
{
    if (const auto* move = qobject_cast<const CBHMeasurementXyMove*>(other))
        CopyInputs(*move);
    connect(&m_moveValues, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBHMeasurementXyMove::CopyInputs(const CBHMeasurementXyMove& other)
{
    m_first = other.m_first;
    m_second = other.m_second;
    m_moveMode = other.m_moveMode;
    m_direction = other.m_direction;
    m_moveValues = other.m_moveValues;
    m_sensorDistance = other.m_sensorDistance;
    m_linked = other.m_linked;
    m_autoUpdate = other.m_autoUpdate;
}

int CBHMeasurementXyMove::GetClassId()
{
    return ClassId::CBHMeasurementXyMove;
}

void CBHMeasurementXyMove::SetModified(unsigned bits, bool deep)
{
    CBHMeasurementXySensor::SetModified(bits, deep);
    if (deep)
        m_moveValues.SetModified(bits, deep);
}

void CBHMeasurementXyMove::ClearModified(bool deep)
{
    CBHMeasurementXySensor::ClearModified(deep);
    if (deep)
        m_moveValues.ClearModified(deep);
}

bool CBHMeasurementXyMove::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHMeasurementXyMove) || !CBHMeasurementXySensor::Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_moveMode >> m_direction;
    else
        ar << m_moveMode << m_direction;
    // Reading and writing share one order; a field moved in one branch must move in the other, or
    // every field after it is read as the wrong value.
    if (!XyKinds::SerializeReadings(ar, {&m_first, &m_second}) || !m_moveValues.Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_sensorDistance >> m_autoUpdate;
    else
        ar << m_sensorDistance << m_autoUpdate;
    EndObject(ar, ClassId::CBHMeasurementXyMove);
    return ar.IsOk();
}

void CBHMeasurementXyMove::ClearError(bool deep)
{
    CBHMeasurementXySensor::ClearError(deep);
    if (deep)
        m_moveValues.ClearError(deep);
}

int CBHMeasurementXyMove::GetLastError(bool clear)
{
    // The measurement's own error wins; the move values are only asked when there is none, so with
    // clear set a pending move-values error survives that call.
    if (const int error = CBHMeasurementXySensor::GetLastError(clear))
        return error;
    return m_moveValues.GetLastError(clear);
}

int CBHMeasurementXyMove::GetKind()
{
    return moveKind;
}

int CBHMeasurementXyMove::GetMeasurementMode()
{
    return 0;
}

void CBHMeasurementXyMove::Reset()
{
    m_sensorDistance = UNDEFINED_DOUBLE;
    m_moveMode = MoveThisPlane;
    m_direction = DirectionBoth;
    m_linkGroup = nullptr;
    m_linkElement = nullptr;
    m_originPlane = nullptr;
    m_autoUpdate = true;
    // The list is dropped without deleting the linked measurements, which stay in their planes.
    m_linked.clear();
    m_moveValues.SetUndefined();
    ClearReadings();
    CBHMeasurementXySensor::Reset();
}

int CBHMeasurementXyMove::GetQualityLevel(int)
{
    return IsComplete() ? 1 : 0;
}

void CBHMeasurementXyMove::Calculate()
{
    double x = UNDEFINED_DOUBLE;
    double y = UNDEFINED_DOUBLE;
    if (IsComplete())
    {
        // Example with direction 2: move values 0.10 and 0.20 and a shift of 0.03 and 0.05 give X
        // = 0.13 and Y = 0.15; direction 0 keeps Y at 0.20, direction 1 keeps X at 0.10.
        const Shift shift = ComputeShift(0);
        x = m_moveValues.GetX();
        y = m_moveValues.GetY();
        if (m_direction != DirectionY)
            x = shift.x + x;
        if (m_direction != DirectionX)
            y = y - shift.y;
    }
    XyKinds::StoreResult(m_result, x, y, UNDEFINED_DOUBLE);
}

CBMeasuredPoint* CBHMeasurementXyMove::AddPoint(double value1, double value2, double value3,
                                                double value4, double angle)
{
    if (XyKinds::AnyUndefined({value1, value2, value3, value4, angle}))
        return nullptr;
    // Once both readings are taken, each further call overwrites the second; the first stays until
    // ClearReadings.
    const bool firstTaken = m_first.IsDefined(true);
    CBMeasuredPoint& reading = firstTaken ? m_second : m_first;
    reading.SetValue1(value1);
    reading.SetValue2(value2);
    reading.SetValue3(value3);
    reading.SetValue4(value4);
    reading.SetAngle(angle);
    // The first reading finds the measurements the move is carried over to,
    // the second carries it over.
    if (m_moveMode == MoveCarriedOver && m_autoUpdate)
    {
        // A first reading rebuilds the list, dropping earlier links without deleting them; a
        // second one feeds each linked measurement. Linked measurements have auto update off, so
        // their own AddPoint does neither.
        if (firstTaken)
            CarryOver();
        else
            RebuildLinkedMeasurements();
    }
    emit signalModified();
    return &reading;
}

CBHMeasurementXyMove& CBHMeasurementXyMove::operator=(const CBHMeasurementXyMove& other)
{
    CopyInputs(other);
    // Unlike the converting constructor, assignment also copies the group, element and
    // origin-plane links.
    m_linkGroup = other.m_linkGroup;
    m_linkElement = other.m_linkElement;
    m_originPlane = other.m_originPlane;
    CBHMeasurementXySensor::Assign(other);
    return *this;
}

int CBHMeasurementXyMove::GetMoveMode() const
{
    return m_moveMode;
}

void CBHMeasurementXyMove::SetMoveMode(int mode)
{
    if (ChangeField(m_moveMode, mode))
        emit signalModified();
}

int CBHMeasurementXyMove::GetDirection() const
{
    return m_direction;
}

void CBHMeasurementXyMove::SetDirection(int direction)
{
    if (ChangeField(m_direction, direction))
        emit signalModified();
}

CBHResultXy& CBHMeasurementXyMove::GetMoveValues()
{
    return m_moveValues;
}

void CBHMeasurementXyMove::SetMoveValues(const CBHResultXy& values)
{
    // The copy signals through the forwarded signal of the move values.
    if (!(m_moveValues == values))
        m_moveValues = values;
}

double CBHMeasurementXyMove::GetSensorDistance() const
{
    return m_sensorDistance;
}

void CBHMeasurementXyMove::SetSensorDistance(double distance)
{
    m_sensorDistance = distance;
    emit signalModified();
}

void CBHMeasurementXyMove::SetLinkGroup(CBHGroup* group)
{
    // Returns early only when the same group is set and no element is linked; setting the current
    // group while an element is linked still clears the element and signals.
    if (m_linkGroup == group && !m_linkElement)
        return;
    m_linkGroup = group;
    m_linkElement = nullptr;
    emit signalModified();
}

void CBHMeasurementXyMove::SetLinkElement(CBHElement* element)
{
    if (m_linkElement == element && !m_linkGroup)
        return;
    m_linkElement = element;
    m_linkGroup = nullptr;
    emit signalModified();
}

void CBHMeasurementXyMove::SetOriginPlane(CBHMeasurementPlane* plane)
{
    if (m_originPlane == plane)
        return;
    m_originPlane = plane;
    emit signalModified();
}

bool CBHMeasurementXyMove::IsComplete() const
{
    return m_first.IsDefined(true) && m_second.IsDefined(true) && m_moveValues.IsDefined() &&
           (m_moveMode != MoveCarriedOver || HasSensorDistance());
}

double CBHMeasurementXyMove::GetSlope(bool vertical) const
{
    if (!m_first.IsDefined(true) || !m_second.IsDefined(true) || !HasSensorDistance())
        return UNDEFINED_DOUBLE;
    const Shift first = ComputeShift(0);
    const Shift second = ComputeShift(1);
    // Example: shifts of 0.02 mm on the first measuring plane and 0.05 mm on the second, 300 mm
    // apart, give (0.05 - 0.02) / 300 = 0.0001.
    return vertical ? (second.y - first.y) / m_sensorDistance
                    : (second.x - first.x) / m_sensorDistance;
}

void CBHMeasurementXyMove::ClearReadings()
{
    ClearReading(m_first);
    ClearReading(m_second);
}

void CBHMeasurementXyMove::ClearSecondReading()
{
    ClearReading(m_second);
}

void CBHMeasurementXyMove::DeleteLinkedMeasurements()
{
    // The loop runs over the list taken out by std::exchange, so m_linked is already empty while
    // measurements are deleted; entries whose object is gone are skipped by the null check.
    for (const QPointer<CBHMeasurementXy>& linked : std::exchange(m_linked, {}))
    {
        CBHMeasurementPlane* plane = linked ? linked->GetPlane() : nullptr;
        // A measurement is deleted only when its plane's TakeMeasurement succeeds; otherwise it is
        // left where it is.
        if (plane && plane->TakeMeasurement(linked))
            delete linked.data();
    }
}

const QList<QPointer<CBHMeasurementXy>>& CBHMeasurementXyMove::GetLinkedMeasurements() const
{
    return m_linked;
}

QString CBHMeasurementXyMove::GetMoveText(bool variant, int direction)
{
    const auto& textIds = variant ? directionLabelTextIds : directionDescriptionTextIds;
    const bool known = direction >= 0 && direction < int(textIds.size());
    return GetTranslatedString(known ? textIds[direction] : unknownDirectionTextId);
}

CBHMeasurementXyMove::Shift CBHMeasurementXyMove::ComputeShift(int plane) const
{
    // Plane 0 compares values 1 and 2 of the readings, plane 1 values 3 and 4.
    const double b = plane == 0 ? m_second.GetValue1() - m_first.GetValue1()
                                : m_second.GetValue3() - m_first.GetValue3();
    const double a = plane == 0 ? m_second.GetValue2() - m_first.GetValue2()
                                : m_second.GetValue4() - m_first.GetValue4();
    const double t = CQVUnit::Degree2Rad(m_first.GetAngle());
    // The differences are rotated by the first reading's angle: at 0 degrees the shift is (b, -a),
    // at 90 degrees (a, b).
    Shift shift{std::cos(t) * b + std::sin(t) * a, std::sin(t) * b - std::cos(t) * a};
    const CBHLaserSetup* setup = GetLaserSetup();
    // With the mirroring laser direction X changes sign here, so Calculate, GetSlope and CarryOver
    // all see the mirrored value.
    if (setup && setup->GetDirection() == mirroredLaserDirection)
        shift.x = -shift.x;
    return shift;
}

// A distance of 0 (from a file or a caller) would make every slope infinite
// or not a number, which no later check tells from a measured slope.
bool CBHMeasurementXyMove::HasSensorDistance() const
{
    return m_sensorDistance != UNDEFINED_DOUBLE && m_sensorDistance != 0.0 &&
           std::isfinite(m_sensorDistance);
}

void CBHMeasurementXyMove::ClearReading(CBMeasuredPoint& reading)
{
    reading = XyKinds::Untaken();
    emit signalModified();
}

CBHMeasurementPlane* CBHMeasurementXyMove::GetOriginPlane() const
{
    CBHMeasurementPlane* own = GetPlane();
    return own ? own : m_originPlane.data();
}

void CBHMeasurementXyMove::RebuildLinkedMeasurements()
{
    // The old list is dropped first, so a run that finds no structure leaves no links; earlier
    // linked measurements stay in their planes.
    m_linked.clear();
    const CBHMeasurementPlane* origin = GetOriginPlane();
    const CBHOverhaulStructure* structure = origin ? origin->GetStructure() : nullptr;
    if (!structure)
        return;
    QList<CBHMeasurementPlane*> candidates;
    if (m_linkGroup && m_linkGroup->GetType() == CBHGroup::TypeJob)
    {
        for (int i = 0; i < structure->GetPlaneCount(); ++i)
            candidates.append(structure->GetPlane(i));
    }
    else if (m_linkGroup)
    {
        candidates = structure->GetPlanesOfGroup(m_linkGroup->GetId());
    }
    // An element link replaces whatever the group gave; the setters keep at most one of the two
    // set.
    if (m_linkElement)
        candidates = structure->GetPlanesOfElement(m_linkElement->GetId());
    // One local template serves every plane: auto update is off so that its AddPoint neither
    // rebuilds nor carries over, and its links and list are cleared.
    CBHMeasurementXyMove link;
    link = *this;
    link.m_autoUpdate = false;
    link.m_linkGroup = nullptr;
    link.m_linkElement = nullptr;
    link.m_linked.clear();
    for (CBHMeasurementPlane* plane : candidates)
    {
        // The origin plane itself, null entries and planes that are not measured are skipped.
        if (!plane || plane == origin || plane->GetType() != CBHResultPlane::PlaneMeasured)
            continue;
        link.SetMoveValues(plane->GetResult());
        link.ClearReadings();
        // Cleared readings make this the first reading, zeros at angle 0, which the reading from
        // CarryOver is later measured against.
        link.AddPoint(0.0, 0.0, 0.0, 0.0, 0.0);
        link.Select(true);
        if (CBHMeasurementXy* added = plane->AddMeasurement(link, false))
            m_linked.append(added);
    }
}

// A slope that is not known would turn the undefined mark into numbers
// that no later check tells from readings: nothing is carried over then.
void CBHMeasurementXyMove::CarryOver()
{
    const CBHMeasurementPlane* origin = GetOriginPlane();
    const double slopeX = GetSlope(false);
    const double slopeY = GetSlope(true);
    // With no origin plane or no slope, the linked measurements keep only their zero first
    // reading.
    if (!origin || slopeX == UNDEFINED_DOUBLE || slopeY == UNDEFINED_DOUBLE)
        return;
    const Shift shift = ComputeShift(0);
    const CBHLaserSetup* setup = GetLaserSetup();
    // ComputeShift has already negated X for the mirroring direction; multiplying by this sign
    // undoes that for the carried X and flips the vertical slope term.
    const double sign = setup && setup->GetDirection() == mirroredLaserDirection ? -1.0 : 1.0;
    for (const QPointer<CBHMeasurementXy>& linked : m_linked)
    {
        auto* move = qobject_cast<CBHMeasurementXyMove*>(linked.data());
        const CBHMeasurementPlane* plane = move ? move->GetPlane() : nullptr;
        const double dz = plane ? DefinedDifference(plane->GetPosition(), origin->GetPosition())
                                : UNDEFINED_DOUBLE;
        // Linked measurements that are gone, not a Move, without a plane or without a defined
        // position difference are skipped.
        if (dz == UNDEFINED_DOUBLE)
            continue;
        // Example with sign 1: slopeX 0.0001, dz 200 and shift.x 0.02 give x = 0.02 + 0.02 = 0.04.
        const double x = slopeX * dz + sign * shift.x;
        const double y = -(slopeY * sign * dz + shift.y);
        // The linked first reading is zeros at angle 0, so this second reading becomes its shift:
        // X is the first value passed and Y the negated second. An axis outside the direction is
        // carried as 0.
        move->AddPoint(m_direction != DirectionY ? x : 0.0, m_direction != DirectionX ? y : 0.0,
                       shift.x, shift.y, 0.0);
        move->Select(true);
    }
}

const CBMeasuredPoint& CBHMeasurementXyMove::GetReading(int index) const
{
    return index == 0 ? m_first : m_second;
}
