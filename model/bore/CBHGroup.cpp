/*
 * Builds and maintains one bore group. Construction draws a fresh id from the shared counter and
 * wires the angle value and the line preset to the group's own modified signal. CopyFrom and
 * operator= copy the group's fields, and Read and Write stream those fields in one fixed order
 * inside the class frame. Naming, length and preset-plane copying defer to the linked structure
 * and fall back to stored values without one. Most setters use ChangeField and signal only on a
 * real change, while SetPrefix and SetParentId always signal.
 */
#include "CBHGroup.h"

#include "CBArchive.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CITranslator.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "FrameFields.h"
#include "IdCounter.h"
#include "LimitCheck.h"
#include "SameText.h"
#include "Undefined.h"

#include <QSignalBlocker>

namespace
{
// Type names: the job's group, upper, lower and any other type.
constexpr int jobTypeTextId = 10052;
constexpr int upperTypeTextId = 10581;
constexpr int lowerTypeTextId = 10580;
constexpr int unknownTypeTextId = 10686;

// Read only by GetSortRank, so upper groups and the job's group share one rank.
constexpr int lowerGroupSortRank = 3;
constexpr int groupSortRank = 4;

// A type other than the job's and an upper group is a lower group.
int StoredType(int type)
{
    // Examples: a stored 0 or 1 is kept, while 2, 5 or -1 all come back as TypeLower (2).
    return type == CBHGroup::TypeJob || type == CBHGroup::TypeUpper ? type
                                                                    : int(CBHGroup::TypeLower);
}
} // namespace

// Every other constructor delegates here, so each group, copies included, passes through Init and
// draws an id before anything else is set.
CBHGroup::CBHGroup(QObject* parent, const char* name)
    : CBObject(parent, name), m_linePreset(this), m_angle(this)
{
    Init();
}

CBHGroup::CBHGroup(int type, QObject* parent, const char* name) : CBHGroup(parent, name)
{
    // The type is taken as given, not through StoredType, so a value outside 0 to 2 stays until
    // the group is written and read back.
    m_type = type;
}

CBHGroup::CBHGroup(const CBHGroup* source, QObject* parent, const char* name)
    : CBHGroup(parent, name)
{
    if (!source)
        return;
    // The blocker silences this object, and with it the angle's forwarded signal, while CopyFrom
    // runs. Init has already advanced the counter, and the copied id replaces the one it drew.
    const QSignalBlocker quiet(this);
    CopyFrom(*source);
}

CBHGroup::~CBHGroup()
{
    // A value tells its listeners when it goes: not this object, half gone.
    disconnect(&m_angle, nullptr, this, nullptr);
}

void CBHGroup::Init()
{
    // The position stays undefined until SetPosition or a read sets it.
    m_position = UNDEFINED_DOUBLE;
    m_id = NextId(s_lastId);
    m_angle.SetValueType(CBBaseValue::TypeAngle);
    m_angle.SetValue(0.0);
    m_angle.SetValidator(&ValidateAngle, nullptr);
    // Changes of the angle and the preset reach listeners as the group's own modification. The
    // destructor undoes the angle's connection.
    connect(&m_angle, &CBBaseValue::signalModified, this, &CBObject::signalModified);
    connect(&m_linePreset, &CBObject::signalModified, this, &CBObject::signalModified);
    emit signalModified();
}

void CBHGroup::CopyFrom(const CBHGroup& other)
{
    m_name = other.m_name;
    m_autoName = other.m_autoName;
    m_prefix = other.m_prefix;
    m_type = other.m_type;
    m_linePreset.Assign(other.m_linePreset);
    m_presetEnabled = other.m_presetEnabled;
    m_angle = other.m_angle;
    m_position = other.m_position;
    m_id = other.m_id;
    m_parentId = other.m_parentId;
}

CBHGroup& CBHGroup::operator=(const CBHGroup& other)
{
    // Self-assignment returns at once, without a signal.
    if (this == &other)
        return *this;
    CopyFrom(other);
    // Unlike the copy constructor, assignment also takes over other's structure link.
    SetStructure(other.GetStructure());
    emit signalModified();
    return *this;
}

int CBHGroup::GetClassId()
{
    return ClassId::CBHGroup;
}

void CBHGroup::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (deep)
        m_linePreset.SetModified(bits, deep);
}

void CBHGroup::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
        m_linePreset.ClearModified(deep);
}

void CBHGroup::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        m_linePreset.ClearError(deep);
}

int CBHGroup::GetLastError(bool clear)
{
    // The preset is asked only when the group has no error of its own, so with clear true a
    // pending preset error survives that call.
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return m_linePreset.GetLastError(clear);
}

bool CBHGroup::Serialize(CBArchive& ar)
{
    return SerializeFields(*this, ar, ClassId::CBHGroup, [&] { return Read(ar); },
                           [&] { return Write(ar); });
}

bool CBHGroup::Read(CBArchive& ar)
{
    // The id goes into a local first, so m_id changes only after the counter accepts it.
    int id = 0;
    int type = 0;
    ar >> id >> m_parentId >> m_name >> m_autoName >> m_prefix >> m_angle >> type >>
        m_presetEnabled;
    m_type = StoredType(type);
    // The preset's frame sits between the preset flag and the position, and Write keeps exactly
    // this order.
    if (!m_linePreset.Serialize(ar))
        return false;
    ar >> m_position;
    // Stream failure is checked before the stored id is handed to the counter.
    if (!ar.IsOk())
        return false;
    if (!TakeStoredId(s_lastId, id))
    {
        ar.RaiseReadError("CBHGroup::Serialize()");
        return false;
    }
    m_id = id;
    return true;
}

bool CBHGroup::Write(CBArchive& ar)
{
    // The field order must stay identical to Read, or stored files no longer load.
    ar << m_id << m_parentId << m_name << m_autoName << m_prefix << m_angle << m_type
       << m_presetEnabled;
    if (!m_linePreset.Serialize(ar))
        return false;
    ar << m_position;
    return true;
}

int CBHGroup::GetType() const
{
    return m_type;
}

int CBHGroup::GetItemKind() const
{
    return KindGroup;
}

double CBHGroup::GetPosition() const
{
    return m_position;
}

QString CBHGroup::GetName() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    if (structure && m_type == TypeJob)
    {
        // The job's group is named after the job.
        const auto* job = qobject_cast<const CBHOverhaul*>(structure->GetOverhaul());
        // If the overhaul is not a CBHOverhaul, the stored name is used.
        return job ? job->GetProperties().GetName() : m_name;
    }
    if (!structure || !m_autoName)
        return m_name;
    QString name;
    // When the generator cannot produce a name, the stored one stands.
    return structure->GetNameGenerator().GetGroupName(this, name) ? name : m_name;
}

QString CBHGroup::GetTypeName() const
{
    switch (m_type)
    {
    case TypeJob:
        return GetTranslatedString(jobTypeTextId);
    case TypeUpper:
        return GetTranslatedString(upperTypeTextId);
    case TypeLower:
        return GetTranslatedString(lowerTypeTextId);
    default:
        return GetTranslatedString(unknownTypeTextId);
    }
}

int CBHGroup::GetSortRank() const
{
    return m_type == TypeLower ? lowerGroupSortRank : groupSortRank;
}

void CBHGroup::StructureModified()
{
    emit signalModified();
}

void CBHGroup::SetName(const QString& name)
{
    // A name that SameText counts as equal changes nothing: automatic naming stays on and no
    // signal is sent.
    if (SameText(m_name, name))
        return;
    m_name = name;
    m_autoName = false;
    emit signalModified();
}

bool CBHGroup::IsAutoName() const
{
    return m_autoName;
}

void CBHGroup::SetAutoName(bool autoName)
{
    if (ChangeField(m_autoName, autoName))
        emit signalModified();
}

QString CBHGroup::GetPrefix() const
{
    // Example: with an empty prefix and the name "Upper" this gives "U", and an empty name gives
    // an empty prefix. The name comes from GetName, so automatic names count too.
    return m_prefix.isEmpty() ? GetName().left(1) : m_prefix;
}

void CBHGroup::SetPrefix(const QString& prefix)
{
    m_prefix = prefix;
    emit signalModified();
}

CBValue& CBHGroup::GetAngle()
{
    return m_angle;
}

double CBHGroup::GetAngleValue() const
{
    return m_angle.GetValue();
}

void CBHGroup::SetAngleValue(double angle)
{
    // Any signal comes from the angle itself through the connection made in Init.
    m_angle.SetValue(angle);
}

bool CBHGroup::IsPresetEnabled() const
{
    return m_presetEnabled;
}

void CBHGroup::SetPresetEnabled(bool enabled)
{
    if (ChangeField(m_presetEnabled, enabled))
        emit signalModified();
}

CBHLinePreset& CBHGroup::GetLinePreset()
{
    return m_linePreset;
}

const CBHLinePreset& CBHGroup::GetLinePreset() const
{
    return m_linePreset;
}

void CBHGroup::SetPosition(double position)
{
    if (ChangeField(m_position, position))
        emit signalModified();
}

double CBHGroup::GetLength() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    return structure ? structure->GetGroupLength(this) : UNDEFINED_DOUBLE;
}

int CBHGroup::GetId() const
{
    return m_id;
}

int CBHGroup::GetParentId() const
{
    return m_parentId;
}

void CBHGroup::SetParentId(int parentId)
{
    m_parentId = parentId;
    emit signalModified();
}

bool CBHGroup::CopyPresetPlanes(const CBHGroup& source)
{
    CBHOverhaulStructure* structure = GetStructure();
    const CBHOverhaulStructure* sourceStructure = source.GetStructure();
    if (!structure || !sourceStructure)
        return false;
    // True means only that both structures exist; the mapping's own outcome is not reported.
    structure->MapPresetPlanes(m_linePreset, source.m_linePreset, *sourceStructure);
    return true;
}

bool CBHGroup::ValidateAngle(const double* value, void* context, QString* message)
{
    return CheckLimitKind<CBValidator::LimitAngle0To360, true, true>(value, context, message);
}
