/*
 * Models one laser setup of a bore job. It holds up to three measuring units (laser, sensor and
 * control sensor), the laser-drift trend points with their reference, the direction and the drift
 * error limit. Every new setup takes an id from the static counter. The copy constructor,
 * assignment and CopyAsTemplate all build on CopyEquipment and CopyTrend, which copy without
 * emitting a signal. Serialize is split into Read and Write, which must keep the same field order.
 * The direction is recomputed from the positions of laser and control sensor whenever either
 * position signals a change.
 */
#include "CBHLaserSetup.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "MessageIds.h"
#include "SameText.h"
#include "Undefined.h"
#include "ValueNames.h"

#include <QSignalBlocker>

#include <limits>
#include <new>

namespace
{
// Type names 1 to 3 and the one name of every other type.
constexpr int type1TextId = 10013;
constexpr int type2TextId = 10014;
constexpr int type3TextId = 10015;
constexpr int unknownTypeTextId = 10016;
// Direction names 0 and 1 and the one name of every other direction.
constexpr int direction0TextId = 10017;
constexpr int direction1TextId = 10018;
constexpr int unknownDirectionTextId = 10019;
// Object names of the three units.
constexpr int laserTextId = 10170;
constexpr int sensorTextId = 10136;
constexpr int controlSensorTextId = 10617;

constexpr int sensorAveraging = 4;
constexpr int controlSensorAveraging = 6;
constexpr int controlSensorPort = 2;
constexpr double sensorPosition = 100.0;

constexpr int driftLimitDecimals = 3;
constexpr double metricDriftLimit = 0.05;
constexpr double inchDriftLimit = 0.002;
constexpr double metricDriftLimitMax = 5.0;
// Just above 0.2 inch, so that 0.2 typed in inch passes.
constexpr double inchDriftLimitMax = 0.20001;

constexpr double metricControlSensorDistance = 200.0;
constexpr double inchControlSensorDistance = 100.0;

// A trend point is two frames, each at least its head.
constexpr qint64 leastTrendPointBytes = 2 * CBArchive::FRAME_HEAD_BYTES;
// The counter goes one above a stored id, and the next setup one further.
constexpr int largestStoredId = std::numeric_limits<int>::max() - 2;

// Reads the global business settings each time it is called, so a change of unit system affects
// defaults and limits computed later.
bool IsMetric()
{
    return CBBusinessSettings::GetInstance()->GetUnitSystem() == CQVUnit::UnitMetric;
}

bool HasXAndY(const CBMeasuredPoint& point)
{
    return point.GetValue1() != UNDEFINED_DOUBLE && point.GetValue2() != UNDEFINED_DOUBLE;
}

// Unit object names come from translated text, so a unit's objectName depends on the language
// active when it was created.
QByteArray Latin1Name(int textId)
{
    return GetTranslatedString(textId).toLatin1();
}
}

// The member initializers have already drawn a fresh id from s_lastId before the body sets up the
// drift limit.
CBHLaserSetup::CBHLaserSetup(int type, QObject* parent, const char* name)
    : CBObject(parent, name), m_type(type)
{
    InitDriftErrorLimit();
}

// Delegating to the main constructor gives the copy its own id and an unset owner; only the fields
// listed below are taken from other.
CBHLaserSetup::CBHLaserSetup(const CBHLaserSetup* other, QObject* parent, const char* name)
    : CBHLaserSetup(other ? other->m_type : int(Type1), parent, name)
{
    if (!other)
        return;
    m_selected = other->m_selected;
    m_dateTime = other->m_dateTime;
    m_name = other->m_name;
    CopyEquipment(*other);
    CopyTrend(*other);
}

// Trend points go first, then the reference, then the units; DeleteUnits cuts the units' position
// connections before they are destroyed.
CBHLaserSetup::~CBHLaserSetup()
{
    RemoveAllTrendPoints();
    m_reference.reset();
    DeleteUnits();
}

void CBHLaserSetup::InitDriftErrorLimit()
{
    m_driftErrorLimit.SetValueType(CBBaseValue::TypeFineLength);
    m_driftErrorLimit.SetDecimals(driftLimitDecimals);
    // The value is stored in millimetres, so the inch default is converted: 0.002 inch becomes
    // Inch2Mm(0.002).
    m_driftErrorLimit.SetValue(IsMetric() ? metricDriftLimit : CQVUnit::Inch2Mm(inchDriftLimit));
    m_driftErrorLimit.SetValidator(&CheckDriftErrorLimit, nullptr);
    // Any change of the limit reaches this setup through slotChildModified.
    connect(&m_driftErrorLimit, &CBBaseValue::signalModified, this,
            &CBHLaserSetup::slotChildModified);
}

// Unlike the copy constructor, this also takes the id and the owner, so both setups then share an
// id.
CBHLaserSetup& CBHLaserSetup::operator=(const CBHLaserSetup& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_type = other.m_type;
    m_selected = other.m_selected;
    m_dateTime = other.m_dateTime;
    m_name = other.m_name;
    m_owner = other.m_owner;
    CopyEquipment(other);
    CopyTrend(other);
    emit signalModified();
    return *this;
}

// The type, laser fixation, reference, trend points and measured flag are reset even when other is
// this object.
void CBHLaserSetup::CopyAsTemplate(const CBHLaserSetup& other)
{
    if (this != &other)
    {
        m_id = other.m_id;
        m_selected = other.m_selected;
        m_dateTime = other.m_dateTime;
        m_name = other.m_name;
        CopyEquipment(other);
    }
    // Fixation2 matches type 1, the same pairing that SetType uses.
    m_type = Type1;
    if (m_laser)
        m_laser->SetLaserFixation(CBHLaserFixation::Fixation2);
    m_reference.reset();
    RemoveAllTrendPoints();
    m_measured = false;
}

void CBHLaserSetup::CopyEquipment(const CBHLaserSetup& other)
{
    // Clears the current units and their position connections first, so the old units no longer
    // drive the direction slot.
    DeleteUnits();
    m_laser = CopyUnit(other.m_laser);
    m_sensor = CopyUnit(other.m_sensor);
    m_controlSensor = CopyUnit(other.m_controlSensor);
    // Only the laser and the control sensor are followed, because only their positions decide the
    // direction in slotControlSensorChanged.
    if (m_laser)
        FollowPosition(*m_laser);
    if (m_controlSensor)
        FollowPosition(*m_controlSensor);
    m_controlSensorEnabled = other.m_controlSensorEnabled;
    m_measured = other.m_measured;
    m_direction = other.m_direction;
    // Blocking the limit's signals keeps the assignment from triggering slotChildModified, so the
    // copy stays silent as the header promises.
    const QSignalBlocker quiet(m_driftErrorLimit);
    m_driftErrorLimit = other.m_driftErrorLimit;
}

void CBHLaserSetup::CopyTrend(const CBHLaserSetup& other)
{
    // A deep copy: each setup owns its own reference and points, and a null reference stays null.
    m_reference.reset(other.m_reference ? new CBHTrendPoint(*other.m_reference) : nullptr);
    std::vector<std::unique_ptr<CBHTrendPoint>> points;
    points.reserve(other.m_trendPoints.size());
    for (const auto& point : other.m_trendPoints)
        points.push_back(std::make_unique<CBHTrendPoint>(*point));
    // The new list is filled completely before it replaces the old one.
    m_trendPoints = std::move(points);
}

int CBHLaserSetup::GetClassId()
{
    return ClassId::CBHLaserSetup;
}

// Only units that exist are returned, in the order laser, sensor, control sensor; GetLastError
// relies on this order.
QList<CBHMeasuringUnit*> CBHLaserSetup::Units() const
{
    QList<CBHMeasuringUnit*> units;
    for (const UnitPtr* unit : {&m_laser, &m_sensor, &m_controlSensor})
    {
        if (*unit)
            units.append(unit->get());
    }
    return units;
}

// A deep change is passed on to every existing unit; a shallow one stays with this object.
void CBHLaserSetup::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    for (CBHMeasuringUnit* unit : Units())
        unit->SetModified(bits, deep);
}

void CBHLaserSetup::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (CBHMeasuringUnit* unit : Units())
        unit->ClearModified(deep);
}

void CBHLaserSetup::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(Units(), deep);
}

int CBHLaserSetup::GetLastError(bool clear)
{
    // An error of the setup itself wins over the units' errors; otherwise the first unit error is
    // taken in Units() order.
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return FirstChildError(Units(), clear);
}

int CBHLaserSetup::GetId() const
{
    return m_id;
}

bool CBHLaserSetup::Serialize(CBArchive& ar)
{
    // If the frame header does not match, the call returns before anything is read or written.
    if (!BeginObject(ar, ClassId::CBHLaserSetup))
        return false;
    if (ar.IsReading())
    {
        if (!Read(ar))
            return false;
    }
    else
    {
        Write(ar);
    }
    EndObject(ar, ClassId::CBHLaserSetup);
    return ar.IsOk();
}

bool CBHLaserSetup::Read(CBArchive& ar)
{
    constexpr const char* where = "CBHLaserSetup::Serialize()";
    // The fields must be read in exactly the order that Write emits them.
    ar >> m_id >> m_selected >> m_name >> m_type >> m_dateTime >> m_measured;
    bool hasReference = false;
    ar >> hasReference;
    // Any existing reference is dropped first, so a file without one leaves none behind.
    m_reference.reset();
    if (hasReference)
    {
        auto reference = std::make_unique<CBHTrendPoint>(false);
        if (!reference->Serialize(ar))
            return false;
        m_reference = std::move(reference);
    }
    int count = 0;
    ar >> count;
    m_trendPoints.clear();
    // Before each point, the number of points still to read and the least size of one go to the
    // archive's check; the loop ends when the check fails or all count points are read.
    for (int i = 0; ar.CheckCount(count - i, leastTrendPointBytes, where) && i < count; ++i)
    {
        auto point = std::make_unique<CBHTrendPoint>(false);
        if (!point->Serialize(ar))
            return false;
        m_trendPoints.push_back(std::move(point));
    }
    // Units are read in the fixed order laser, sensor, control sensor, and the first failure stops
    // reading.
    if (!ReadUnit(ar, m_laser, &CBHLaserSetup::CreateLaser) ||
        !ReadUnit(ar, m_sensor, &CBHLaserSetup::CreateSensor) ||
        !ReadUnit(ar, m_controlSensor, &CBHLaserSetup::CreateControlSensor))
        return false;
    // The enabled flag is read after the units, so it overrides the true that CreateControlSensor
    // sets while reading.
    ar >> m_controlSensorEnabled >> m_direction >> m_driftErrorLimit;
    if (!ar.IsOk())
        return false;
    // Keeping ids at or below max minus 2 leaves room for the counter to go one above and the next
    // setup one further without overflow.
    if (m_id > largestStoredId)
    {
        ar.RaiseReadError(where);
        return false;
    }
    // Example: a stored id of 150 with the counter at 120 moves the counter to 151, so the next
    // new setup gets 152.
    if (m_id >= s_lastId)
        s_lastId = m_id + 1;
    return true;
}

// An absent unit removes any existing one; a present unit is created only if missing and then
// filled from the archive.
bool CBHLaserSetup::ReadUnit(CBArchive& ar, UnitPtr& unit, void (CBHLaserSetup::*create)())
{
    bool present = false;
    ar >> present;
    if (!present)
    {
        RemoveUnit(unit);
        return ar.IsOk();
    }
    (this->*create)();
    return unit->Serialize(ar);
}

void CBHLaserSetup::Write(CBArchive& ar)
{
    ar << m_id << m_selected << m_name << m_type << m_dateTime << m_measured;
    // A presence flag comes before the reference and before each unit, so Read can tell which of
    // them follow.
    ar << bool(m_reference);
    if (m_reference)
        m_reference->Serialize(ar);
    // The count is written as int to match the int that Read expects.
    ar << int(m_trendPoints.size());
    for (const auto& point : m_trendPoints)
        point->Serialize(ar);
    WriteUnit(ar, m_laser);
    WriteUnit(ar, m_sensor);
    WriteUnit(ar, m_controlSensor);
    ar << m_controlSensorEnabled << m_direction << m_driftErrorLimit;
}

void CBHLaserSetup::WriteUnit(CBArchive& ar, const UnitPtr& unit)
{
    ar << bool(unit);
    if (unit)
        unit->Serialize(ar);
}

bool CBHLaserSetup::IsSelected() const
{
    return m_selected;
}

void CBHLaserSetup::SetSelected(bool selected)
{
    if (ChangeField(m_selected, selected))
        emit signalModified();
}

const QString& CBHLaserSetup::GetName() const
{
    return m_name;
}

void CBHLaserSetup::SetName(const QString& name)
{
    // No change and no signal when SameText reports the two texts equal.
    if (SameText(m_name, name))
        return;
    m_name = name;
    emit signalModified();
}

const QDateTime& CBHLaserSetup::GetDateTime() const
{
    return CBClock::MakeLocal(m_dateTime);
}

void CBHLaserSetup::SetDateTime(const QDateTime& dateTime)
{
    if (ChangeField(m_dateTime, dateTime))
        emit signalModified();
}

int CBHLaserSetup::GetType() const
{
    return m_type;
}

bool CBHLaserSetup::IsType1() const
{
    return m_type == Type1;
}

bool CBHLaserSetup::IsType2() const
{
    return m_type == Type2;
}

int CBHLaserSetup::GetDirection() const
{
    return m_direction;
}

void CBHLaserSetup::SetDirection(int direction)
{
    if (ChangeField(m_direction, direction))
        emit signalModified();
}

bool CBHLaserSetup::IsMeasured() const
{
    return m_measured;
}

void CBHLaserSetup::SetMeasured(bool measured)
{
    if (ChangeField(m_measured, measured))
        emit signalModified();
}

CBValue& CBHLaserSetup::GetDriftErrorLimit()
{
    return m_driftErrorLimit;
}

const CBValue& CBHLaserSetup::GetDriftErrorLimit() const
{
    return m_driftErrorLimit;
}

QObject* CBHLaserSetup::GetOverhaul() const
{
    return m_owner;
}

void CBHLaserSetup::SetOverhaul(QObject* overhaul)
{
    if (m_owner == overhaul)
        return;
    m_owner = overhaul;
    emit signalModified();
}

CBHMeasuringUnit* CBHLaserSetup::GetLaser()
{
    return m_laser.get();
}

const CBHMeasuringUnit* CBHLaserSetup::GetLaser() const
{
    return m_laser.get();
}

CBHMeasuringUnit* CBHLaserSetup::GetSensor()
{
    return m_sensor.get();
}

const CBHMeasuringUnit* CBHLaserSetup::GetSensor() const
{
    return m_sensor.get();
}

CBHMeasuringUnit* CBHLaserSetup::GetControlSensor()
{
    return m_controlSensor.get();
}

const CBHMeasuringUnit* CBHLaserSetup::GetControlSensor() const
{
    return m_controlSensor.get();
}

CBHLaserSetup::UnitPtr CBHLaserSetup::NewUnit(int kinds, int textId)
{
    return std::make_unique<CBHMeasuringUnit>(kinds, this, Latin1Name(textId).constData());
}

CBHLaserSetup::UnitPtr CBHLaserSetup::CopyUnit(const UnitPtr& unit)
{
    if (!unit)
        return nullptr;
    return std::make_unique<CBHMeasuringUnit>(unit.get(), this,
                                              unit->objectName().toLatin1().constData());
}

// Position changes of the unit call slotControlSensorChanged; RemoveUnit and DeleteUnits undo this
// before the unit goes.
void CBHLaserSetup::FollowPosition(CBHMeasuringUnit& unit)
{
    connect(&unit.GetPosition(), &CBBaseValue::signalModified, this,
            &CBHLaserSetup::slotControlSensorChanged);
}

void CBHLaserSetup::CreateLaser()
{
    if (m_laser)
        return;
    m_laser = NewUnit(CBMeasuringUnit::EnableLaserFlag, laserTextId);
    // The laser is placed at 0, which is the axial origin used for the other units.
    m_laser->GetPosition().SetValue(0.0);
    FollowPosition(*m_laser);
    emit signalModified();
}

void CBHLaserSetup::CreateSensor()
{
    if (m_sensor)
        return;
    m_sensor = NewUnit(CBMeasuringUnit::EnableSensorFlag, sensorTextId);
    m_sensor->SetAveraging(sensorAveraging);
    // The sensor gets no position connection because it plays no part in the direction.
    m_sensor->GetPosition().SetValue(sensorPosition);
    emit signalModified();
}

void CBHLaserSetup::CreateControlSensor()
{
    if (m_controlSensor)
        return;
    m_controlSensor = NewUnit(CBMeasuringUnit::EnableSensorFlag, controlSensorTextId);
    m_controlSensor->SetAveraging(controlSensorAveraging);
    // Port 2 is the fallback when the settings do not provide BoreControlSensorPort.
    m_controlSensor->SetPort(controlSensorPort);
    int port = 0;
    if (CBBusinessSettings::GetInstance()->QueryInt(CBBusinessSettingsModel::BoreControlSensorPort,
                                                    port))
        m_controlSensor->SetPort(port);
    // This is computed before the flag is set, from the current direction and the owning job's
    // planes.
    m_controlSensor->GetPosition().SetValue(GetDefaultControlSensorPosition());
    m_controlSensorEnabled = true;
    FollowPosition(*m_controlSensor);
    // Runs once right after creation so the direction matches the new positions; it changes
    // nothing on a type 2 or measured setup.
    slotControlSensorChanged();
    emit signalModified();
}

void CBHLaserSetup::RemoveUnit(UnitPtr& unit)
{
    if (!unit)
        return;
    // Disconnects only the connections from the unit's position to this setup, then destroys the
    // unit and signals.
    disconnect(&unit->GetPosition(), nullptr, this, nullptr);
    unit.reset();
    emit signalModified();
}

void CBHLaserSetup::RemoveLaser()
{
    RemoveUnit(m_laser);
}

void CBHLaserSetup::RemoveSensor()
{
    RemoveUnit(m_sensor);
}

void CBHLaserSetup::RemoveControlSensor()
{
    // The flag is cleared before removal, so a later IsControlSensorEnabled is false even if the
    // unit were recreated.
    m_controlSensorEnabled = false;
    RemoveUnit(m_controlSensor);
}

void CBHLaserSetup::DeleteUnits()
{
    // Unlike RemoveUnit, this emits no signal, so the destructor and CopyEquipment can use it
    // quietly.
    for (UnitPtr* unit : {&m_laser, &m_sensor, &m_controlSensor})
    {
        if (*unit)
            disconnect(&(*unit)->GetPosition(), nullptr, this, nullptr);
        unit->reset();
    }
}

bool CBHLaserSetup::IsControlSensorEnabled() const
{
    return m_controlSensorEnabled && m_controlSensor && m_type == Type1;
}

void CBHLaserSetup::SetControlSensorEnabled(bool enabled)
{
    // Enabling is ignored on type 2 setups, and a request that matches the current flag changes
    // nothing.
    if (enabled == m_controlSensorEnabled || (enabled && m_type == Type2))
        return;
    // CreateControlSensor does nothing if the unit already exists, so re-enabling keeps the old
    // unit and its position.
    if (enabled)
        CreateControlSensor();
    m_controlSensorEnabled = enabled;
    // Disabling leaves the unit in place; the direction simply stops following it.
    slotControlSensorChanged();
    emit signalModified();
}

const CBHOverhaul* CBHLaserSetup::OwningJob() const
{
    return qobject_cast<const CBHOverhaul*>(m_owner.data());
}

double CBHLaserSetup::GetDefaultControlSensorPosition() const
{
    // Without an owning job, the position is just the distance from 0, the laser's default
    // position.
    const double distance =
        IsMetric() ? metricControlSensorDistance : CQVUnit::Inch2Mm(inchControlSensorDistance);
    const CBHOverhaul* job = OwningJob();
    if (!job)
        return distance;
    // Beyond the planes of the job: behind the last one, or before the first
    // when the control sensor stands behind the laser.
    const CBHOverhaulStructure& structure = job->GetStructure();
    const bool ahead = m_direction == ControlSensorAhead;
    // With zero planes, the index is -1 for ahead; a null plane or an undefined position then
    // counts from 0.
    const CBHMeasurementPlane* plane =
        structure.GetPlane(ahead ? structure.GetPlaneCount() - 1 : 0);
    const double position = plane ? plane->GetPosition() : UNDEFINED_DOUBLE;
    const double from = position == UNDEFINED_DOUBLE ? 0.0 : position;
    // Example, metric: ahead with the last plane at 1500 gives 1700; behind with the first plane
    // at 300 gives 100.
    return ahead ? from + distance : from - distance;
}

void CBHLaserSetup::slotControlSensorChanged()
{
    // A measured setup keeps its direction, and without a laser or an enabled control sensor there
    // is nothing to compare.
    if (!m_laser || !IsControlSensorEnabled() || m_measured)
        return;
    const double laser = m_laser->GetPosition().GetValue();
    const double control = m_controlSensor->GetPosition().GetValue();
    if (laser == UNDEFINED_DOUBLE || control == UNDEFINED_DOUBLE)
        return;
    // Example: laser at 0 and control sensor at 200 gives ControlSensorAhead; equal positions give
    // ControlSensorBehind.
    m_direction = control > laser ? ControlSensorAhead : ControlSensorBehind;
}

bool CBHLaserSetup::CanChangeType() const
{
    // A job allows it to its single setup only.
    if (const CBHOverhaul* job = OwningJob())
    {
        // With no setups in the job yet, or with this setup as its only one, the job check passes.
        const int count = job->GetLaserSetupCount();
        if (count > 1 || (count == 1 && job->GetLaserSetup(0) != this))
            return false;
    }
    // Any recorded trend data, including a reference that remains after RemoveAllTrendPoints,
    // locks the type.
    return !m_measured && m_trendPoints.empty() && !m_reference;
}

bool CBHLaserSetup::SetType(int type)
{
    // Setting the current type succeeds even when the setup could not change type.
    if (type == m_type)
        return true;
    if ((type != Type1 && type != Type2) || !CanChangeType())
        return false;
    m_type = type;
    // With a laser the fixation's change travels up through the unit.
    if (m_laser)
        m_laser->SetLaserFixation(type == Type2 ? CBHLaserFixation::Fixation1
                                                : CBHLaserFixation::Fixation2);
    else
        emit signalModified();
    return true;
}

bool CBHLaserSetup::AddTrendPoint(const CBHTrendPoint& point)
{
    // Points without both coordinates are rejected before any state changes.
    if (!HasXAndY(point))
        return false;
    m_trendPoints.push_back(std::make_unique<CBHTrendPoint>(point));
    m_measured = true;
    // Only the first accepted point becomes the reference; later points leave it alone.
    if (!m_reference)
        m_reference = std::make_unique<CBHTrendPoint>(point);
    emit signalModified();
    return true;
}

bool CBHLaserSetup::AddTrendPoint(const CBMeasuredPoint& point)
{
    // The measured point is assigned onto an empty trend point, so only what that assignment
    // carries is kept.
    CBHTrendPoint trendPoint(false);
    trendPoint = point;
    return AddTrendPoint(trendPoint);
}

int CBHLaserSetup::GetTrendPointCount() const
{
    return int(m_trendPoints.size());
}

CBHTrendPoint* CBHLaserSetup::GetTrendPoint(int index) const
{
    if (index < 0 || index >= GetTrendPointCount())
        return nullptr;
    return m_trendPoints[std::size_t(index)].get();
}

CBHTrendPoint* CBHLaserSetup::GetLastTrendPoint() const
{
    return m_trendPoints.empty() ? nullptr : m_trendPoints.back().get();
}

bool CBHLaserSetup::RemoveTrendPoint(const int& index)
{
    // Indexes outside 0 to count-1 are refused without a signal.
    if (index < 0 || index >= GetTrendPointCount())
        return false;
    m_trendPoints.erase(m_trendPoints.begin() + index);
    emit signalModified();
    return true;
}

void CBHLaserSetup::RemoveAllTrendPoints()
{
    // Emits a signal even when the list was already empty.
    m_trendPoints.clear();
    emit signalModified();
}

bool CBHLaserSetup::CopyTrendPoints(const CBHLaserSetup& other)
{
    if (this == &other)
        return true;
    // The own points are cleared first, so a failed copy leaves the list empty, not mixed; the
    // reference is not touched.
    RemoveAllTrendPoints();
    try
    {
        for (const auto& point : other.m_trendPoints)
            m_trendPoints.push_back(std::make_unique<CBHTrendPoint>(*point));
    }
    catch (const std::bad_alloc&)
    {
        // On running out of memory, the partly copied points are dropped as well, and the caller
        // gets false.
        RemoveAllTrendPoints();
        return false;
    }
    return true;
}

CBHTrendPoint* CBHLaserSetup::GetReferenceTrendPoint() const
{
    return m_reference.get();
}

void CBHLaserSetup::SetReferenceTrendPoint(const CBHTrendPoint* point)
{
    // An incomplete point is ignored entirely, leaving the old reference and the measured flag as
    // they were.
    if (point && !HasXAndY(*point))
        return;
    m_reference.reset(point ? new CBHTrendPoint(*point) : nullptr);
    // Clearing the reference with null still marks the setup as measured.
    m_measured = true;
    emit signalModified();
}

int CBHLaserSetup::GetMeasuredPlaneCount() const
{
    const CBHOverhaul* job = OwningJob();
    // -1 distinguishes "no job to count in" from a job with no measured planes.
    if (!job)
        return -1;
    const CBHOverhaulStructure& structure = job->GetStructure();
    int count = 0;
    for (int i = 0; i < structure.GetPlaneCount(); ++i)
        count += structure.GetPlane(i)->HasMeasurementOfSetup(this, true) ? 1 : 0;
    return count;
}

QString CBHLaserSetup::GetTypeName(int type)
{
    // Type 3 has a name here although GetTypeList offers only types 1 and 2.
    switch (type)
    {
    case 1:
        return GetTranslatedString(type1TextId);
    case 2:
        return GetTranslatedString(type2TextId);
    case 3:
        return GetTranslatedString(type3TextId);
    default:
        return GetTranslatedString(unknownTypeTextId);
    }
}

QString CBHLaserSetup::GetDirectionName(int direction)
{
    switch (direction)
    {
    case ControlSensorAhead:
        return GetTranslatedString(direction0TextId);
    case ControlSensorBehind:
        return GetTranslatedString(direction1TextId);
    default:
        return GetTranslatedString(unknownDirectionTextId);
    }
}

QList<int> CBHLaserSetup::GetTypeList()
{
    static const QList<int> types{Type1, Type2};
    return types;
}

QList<int> CBHLaserSetup::GetDirectionList()
{
    static const QList<int> directions{ControlSensorAhead, ControlSensorBehind};
    return directions;
}

QStringList CBHLaserSetup::GetTypeNames()
{
    // The names come out in the same order as GetTypeList, so a list index maps to the same type
    // in both.
    return NamesOf(GetTypeList(), &CBHLaserSetup::GetTypeName);
}

QStringList CBHLaserSetup::GetDirectionNames()
{
    return NamesOf(GetDirectionList(), &CBHLaserSetup::GetDirectionName);
}

bool CBHLaserSetup::CheckDriftErrorLimit(const double* value, void*, QString* message)
{
    QString unused;
    // When no message is requested, the text goes into a local string and is discarded.
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    // The upper bound is in millimetres like the stored value, so the inch maximum is converted
    // first.
    const double high = IsMetric() ? metricDriftLimitMax : CQVUnit::Inch2Mm(inchDriftLimitMax);
    return CBValidator::CheckRange(*value, 0.0, high, text, true, true,
                                   CBBaseValue::TypeFineLength);
}
