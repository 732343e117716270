/*
 * Extends the measuring unit with a laser fixation and an axial position. Both are owned members,
 * and Init, which every constructor calls, forwards their change signals as the unit's own. The
 * fixation counts only while the laser is enabled: reads fall back to fixation 2 and writes are
 * dropped otherwise. The unit also answers as an item along the bore axis, placed by its position
 * value.
 */
#include "CBHMeasuringUnit.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBHElement.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <array>
#include <cmath>

namespace
{
// The fixation name of a unit without a laser.
constexpr int noLaserFixationTextId = 10035;
// Type names: sensor and laser, sensor only, laser only, neither.
constexpr int sensorAndLaserTextId = 11214;
constexpr int sensorTextId = 10768;
constexpr int laserTextId = 10170;
constexpr int noDeviceTextId = 11215;

constexpr int laserSortRank = 5;
constexpr int sensorSortRank = 1;

// Default distances in mm by kind.
constexpr std::array<double, 3> defaultDistances{300.0, 500.0, 370.0};
}

CBHMeasuringUnit::CBHMeasuringUnit(int kinds, QObject* parent, const char* name)
    : CBMeasuringUnit(parent, name), m_fixation(this)
{
    Init();
    Enable(kinds);
}

CBHMeasuringUnit::CBHMeasuringUnit(const CBHMeasuringUnit* other, QObject* parent,
                                   const char* name)
    : CBMeasuringUnit(other, parent, name), m_fixation(other ? &other->m_fixation : nullptr, this)
{
    Init();
    if (!other)
        return;
    // The blocker keeps the position copy from emitting through the forwarding Init has just
    // connected, so a copied unit starts without a change signal.
    const QSignalBlocker quiet(m_position);
    m_position = other->m_position;
}

void CBHMeasuringUnit::Init()
{
    m_position.SetValueType(CBBaseValue::TypeLength);
    m_position.SetValidator(&CBHElement::ValidatePosition, nullptr);
    connect(&m_fixation, &CBObject::signalModified, this, &CBObject::signalModified);
    connect(&m_position, &CBBaseValue::signalModified, this, &CBObject::signalModified);
}

int CBHMeasuringUnit::GetClassId()
{
    return ClassId::CBHMeasuringUnit;
}

bool CBHMeasuringUnit::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHMeasuringUnit))
        return false;
    // The base frame, the fixation and the position are read and written in this fixed order,
    // which is the file layout.
    CBMeasuringUnit::Serialize(ar);
    m_fixation.Serialize(ar);
    if (ar.IsReading())
        ar >> m_position;
    else
        ar << m_position;
    EndObject(ar, ClassId::CBHMeasuringUnit);
    return ar.IsOk();
}

CBHMeasuringUnit& CBHMeasuringUnit::operator=(const CBHMeasuringUnit& other)
{
    CBMeasuringUnit::operator=(other);
    m_fixation = other.m_fixation;
    m_position = other.m_position;
    return *this;
}

CBValue& CBHMeasuringUnit::GetPosition()
{
    return m_position;
}

double CBHMeasuringUnit::GetPosition() const
{
    return m_position.GetValue();
}

int CBHMeasuringUnit::GetLaserFixation() const
{
    // Without the laser the stored fixation is kept but reported as Fixation2.
    return IsLaserEnabled() ? m_fixation.GetValue() : int(CBHLaserFixation::Fixation2);
}

void CBHMeasuringUnit::SetLaserFixation(int fixation)
{
    if (IsLaserEnabled())
        m_fixation.SetValue(fixation);
}

bool CBHMeasuringUnit::IsLaserFixation1() const
{
    return IsLaserEnabled() && m_fixation.GetValue() == CBHLaserFixation::Fixation1;
}

QString CBHMeasuringUnit::GetLaserFixationName() const
{
    if (!IsLaserEnabled())
        return GetTranslatedString(noLaserFixationTextId);
    return CBHLaserFixation::GetName(m_fixation.GetValue());
}

double CBHMeasuringUnit::GetDefaultDistance(int kind)
{
    if (kind < 0 || kind >= int(defaultDistances.size()))
        return UNDEFINED_DOUBLE;
    const double mm = defaultDistances[std::size_t(kind)];
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    if (!settings->HasModel() || settings->GetUnitSystem() == CQVUnit::UnitMetric)
        return mm;
    // Example: kind 0, 300 mm, is 11.81 in; adding 1 and truncating gives 12 in, or 304.8 mm. Kind
    // 1, 500 mm, gives 20 in, or 508 mm. Without a model the metric value is returned.
    return CQVUnit::Inch2Mm(std::trunc(CQVUnit::Mm2Inch(mm) + 1.0));
}

int CBHMeasuringUnit::GetItemKind() const
{
    return KindMeasuringUnit;
}

QString CBHMeasuringUnit::GetName() const
{
    return objectName();
}

QString CBHMeasuringUnit::GetTypeName() const
{
    if (IsSensorEnabled())
        return GetTranslatedString(IsLaserEnabled() ? sensorAndLaserTextId : sensorTextId);
    return GetTranslatedString(IsLaserEnabled() ? laserTextId : noDeviceTextId);
}

int CBHMeasuringUnit::GetSortRank() const
{
    // Only the laser decides the rank. A sensor-only unit and a unit with neither device both get
    // rank 1.
    return IsLaserEnabled() ? laserSortRank : sensorSortRank;
}
