/*
 * One element of a bore structure: a position along the axis, an angle, a type, a name and a line
 * preset, read and written through the archive and copied between elements. The position, angle
 * and preset are owned members, and their modification signals become the element's own
 * signalModified; position changes reach the structure only while position linking is on. The
 * generated name, planes, span, extent and length are not stored but asked of the structure the
 * element belongs to, falling back to the stored name, an empty list or UNDEFINED_DOUBLE without
 * one. Per-type facts come from a fixed table of types 0 to 8, every other type sharing one
 * default row. Ids come from the class-wide counter s_lastId, and a read fails when the counter
 * refuses the stored id.
 */
#include "CBHElement.h"

#include "BoreSettings.h"
#include "CBArchive.h"
#include "CBBusinessSettingsModel.h"
#include "CBHGroup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaulStructure.h"
#include "CITranslator.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "FrameFields.h"
#include "IdCounter.h"
#include "LimitCheck.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <QSignalBlocker>

#include <array>
#include <utility>

namespace
{
// What the model knows of each element type 0 to 8.
struct STypeRow
{
    // Text id handed to GetTranslatedString by GetTypeName.
    int nameTextId;
    // Class 0 or 1 means the element sits at a single place (IsSinglePlace); types 3, 4 and 8, the
    // multi-plane types, have 3, 4 and 2.
    int typeClass;
    int category;       // GetTypeCategory(type, false)
    int secondCategory; // GetTypeCategory(type, true)
    // Returned by GetPresetSideCount.
    int presetSides;
};

// Indexed by type number, so row 3 describes type 3.
constexpr std::array<STypeRow, 9> typeTable{{
    {10000, 1, 0, 1, 1},
    {10001, 1, 0, 1, 1},
    {10003, 1, 0, 1, 1},
    {11095, 3, 1, 2, 2},
    {11096, 4, 2, 2, 2},
    {10007, 1, 1, 0, 1},
    {10006, 1, 0, 1, 1},
    {10008, 1, 0, 1, 1},
    {10004, 2, 0, 2, 2},
}};
// Every type outside the table.
constexpr STypeRow otherType{10009, 0, -1, -1, 1};

const STypeRow& RowOf(int type)
{
    // Negative types and types from 9 up get otherType: type 12 yields class 0 and both categories
    // -1.
    return type >= 0 && type < int(typeTable.size()) ? typeTable[std::size_t(type)] : otherType;
}
} // namespace

CBHElement::CBHElement(QObject* parent, const char* name)
    : CBObject(parent, name), m_linePreset(this), m_angle(this), m_position(this)
{
    // Init draws a fresh id; the copying constructor then overwrites it with the source's through
    // CopyFrom.
    Init();
}

CBHElement::CBHElement(double position, QObject* parent, const char* name)
    : CBHElement(parent, name)
{
    m_position.SetValue(position);
}

CBHElement::CBHElement(const CBHElement* source, QObject* parent, const char* name)
    : CBHElement(parent, name)
{
    if (!source)
        return;
    // Signals this element emits while the copied values are assigned are blocked, so the new
    // element starts quiet.
    const QSignalBlocker quiet(this);
    CopyFrom(*source);
}

CBHElement::~CBHElement()
{
    // Turned off first so that a position change during teardown does not reach the structure
    // through slotDistanceModified.
    m_positionLinking = false;
    // A value tells its listeners when it goes: not this object, half gone.
    disconnect(&m_angle, nullptr, this, nullptr);
    disconnect(&m_position, nullptr, this, nullptr);
}

void CBHElement::Init()
{
    m_id = NextId(s_lastId);
    m_angle.SetValueType(CBBaseValue::TypeAngle);
    m_angle.SetValue(0.0);
    m_angle.SetValidator(&ValidateAngle, nullptr);
    m_position.SetValueType(CBBaseValue::TypeLength);
    // The element itself is the context, so ValidatePosition can ask this element's structure
    // about the position.
    m_position.SetValidator(&ValidatePosition, this);
    // Position changes go through slotDistanceModified, which forwards only while linking is on;
    // angle and preset changes are forwarded directly.
    connect(&m_position, &CBBaseValue::signalModified, this, &CBHElement::slotDistanceModified);
    connect(&m_angle, &CBBaseValue::signalModified, this, &CBObject::signalModified);
    connect(&m_linePreset, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBHElement::CopyFrom(const CBHElement& other)
{
    // The copy takes the source's id, so both elements carry the same id; position linking is not
    // copied here, only in AssignSettings.
    m_id = other.m_id;
    m_linePreset.Assign(other.m_linePreset);
    m_type = other.m_type;
    m_name = other.m_name;
    m_autoName = other.m_autoName;
    m_angle = other.m_angle;
    m_position = other.m_position;
    m_presetEnabled = other.m_presetEnabled;
    m_circularShape = other.m_circularShape;
}

CBHElement& CBHElement::operator=(const CBHElement& other)
{
    if (this == &other)
        return *this;
    // Detached from its old structure before copying, then attached to the source's structure.
    SetStructure(nullptr);
    CopyFrom(other);
    SetStructure(other.GetStructure());
    emit signalModified();
    return *this;
}

int CBHElement::GetClassId()
{
    return ClassId::CBHElement;
}

void CBHElement::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    // Deep calls also reach the line preset, which the element owns as a member.
    if (deep)
        m_linePreset.SetModified(bits, deep);
}

void CBHElement::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
        m_linePreset.ClearModified(deep);
}

void CBHElement::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        m_linePreset.ClearError(deep);
}

int CBHElement::GetLastError(bool clear)
{
    // The base error wins; the preset's error is returned only when the base reports 0.
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return m_linePreset.GetLastError(clear);
}

bool CBHElement::Serialize(CBArchive& ar)
{
    if (!SerializeFields(*this, ar, ClassId::CBHElement, [&] { return Read(ar); },
                         [&] { return Write(ar); }))
        return false;
    // signalModified follows only a successful read.
    if (ar.IsReading())
        emit signalModified();
    return true;
}

bool CBHElement::Read(CBArchive& ar)
{
    // The order must match Write exactly: name, auto flag, type, angle, position, preset flag,
    // preset, id, circular shape.
    ar >> m_name >> m_autoName >> m_type >> m_angle >> m_position >> m_presetEnabled;
    if (!m_linePreset.Serialize(ar))
        return false;
    int id = 0;
    ar >> id >> m_circularShape;
    if (!ar.IsOk())
        return false;
    // The stored id replaces the one Init drew only when TakeStoredId accepts it against the
    // counter; otherwise the archive records a read error.
    if (!TakeStoredId(s_lastId, id))
    {
        ar.RaiseReadError("CBHElement::Serialize()");
        return false;
    }
    m_id = id;
    return true;
}

bool CBHElement::Write(CBArchive& ar)
{
    ar << m_name << m_autoName << m_type << m_angle << m_position << m_presetEnabled;
    if (!m_linePreset.Serialize(ar))
        return false;
    ar << m_id << m_circularShape;
    return true;
}

CBValue& CBHElement::GetPosition()
{
    return m_position;
}

bool CBHElement::AssignSettings(const CBHElement& other)
{
    // Only angle, shape and linking are taken; name, type, position and id stay.
    m_angle = other.m_angle;
    m_circularShape = other.m_circularShape;
    m_positionLinking = other.m_positionLinking;
    emit signalModified();
    return true;
}

int CBHElement::GetItemKind() const
{
    return KindElement;
}

double CBHElement::GetPosition() const
{
    return m_position.GetValue();
}

QString CBHElement::GetName() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    // Only an auto-named element in a structure asks the structure's name generator; when the
    // generator declines, the stored name is used.
    if (!structure || !m_autoName)
        return m_name;
    QString name;
    return structure->GetNameGenerator().GetElementName(this, name) ? name : m_name;
}

QString CBHElement::GetTypeName() const
{
    return GetTypeName(m_type);
}

int CBHElement::GetSortRank() const
{
    return DEFAULT_SORT_RANK;
}

void CBHElement::StructureModified()
{
    emit signalModified();
}

void CBHElement::SetName(const QString& name)
{
    m_name = name;
    m_autoName = false;
    emit signalModified();
}

bool CBHElement::IsAutoName() const
{
    return m_autoName;
}

void CBHElement::SetAutoName(bool autoName)
{
    if (ChangeField(m_autoName, autoName))
        emit signalModified();
}

int CBHElement::GetType() const
{
    return m_type;
}

void CBHElement::SetType(int type)
{
    m_type = type;
    emit signalModified();
}

CBValue& CBHElement::GetAngle()
{
    return m_angle;
}

void CBHElement::SetAngle(double value, const QString& text)
{
    m_angle.SetDisplayValue(value, text);
}

bool CBHElement::IsPresetEnabled() const
{
    return m_presetEnabled;
}

void CBHElement::SetPresetEnabled(bool enabled)
{
    if (ChangeField(m_presetEnabled, enabled))
        emit signalModified();
}

bool CBHElement::IsCircularShape() const
{
    return m_circularShape;
}

void CBHElement::SetCircularShape(bool circular)
{
    // A bore that is not circular is measured over its lower half only.
    m_angle.SetValidator(circular ? &ValidateAngle : &ValidateLowerHalfAngle, nullptr);
    // The validator is swapped even when the flag is unchanged.
    if (ChangeField(m_circularShape, circular))
        emit signalModified();
}

bool CBHElement::IsPositionLinking() const
{
    return m_positionLinking;
}

void CBHElement::SetPositionLinking(bool linking)
{
    m_positionLinking = linking;
}

CBHLinePreset& CBHElement::GetLinePreset()
{
    return m_linePreset;
}

const CBHLinePreset& CBHElement::GetLinePreset() const
{
    return m_linePreset;
}

int CBHElement::GetId() const
{
    return m_id;
}

void CBHElement::slotDistanceModified()
{
    // Without linking, neither the structure nor the element's listeners hear of a position edit.
    if (!m_positionLinking)
        return;
    if (CBHOverhaulStructure* structure = GetStructure())
        structure->OnElementPositionChanged(m_id);
    emit signalModified();
}

QList<CBHMeasurementPlane*> CBHElement::GetPlanes() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    return structure ? structure->GetPlanesOfElement(m_id) : QList<CBHMeasurementPlane*>();
}

// Consecutive planes of the element in the structure's list form runs: the
// first run with a measured plane is the element's, else the last run.
QList<CBHMeasurementPlane*> CBHElement::GetPlaneRun() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    QList<CBHMeasurementPlane*> run;
    QList<CBHMeasurementPlane*> lastRun;
    bool measured = false;
    // Example: element planes A, B, then another element's C, then D. If A is measured, reaching C
    // returns [A, B]; if none is, [A, B] becomes lastRun at C and the loop ends with run [D],
    // which is returned.
    for (int i = 0; structure && i < structure->GetPlaneCount(); ++i)
    {
        CBHMeasurementPlane* plane = structure->GetPlane(i);
        if (plane->GetElementId() == m_id)
        {
            run.append(plane);
            measured = measured || plane->GetType() == CBHResultPlane::PlaneMeasured;
        }
        else if (!run.isEmpty())
        {
            if (measured)
                return run;
            lastRun = std::exchange(run, {});
        }
    }
    return run.isEmpty() ? lastRun : run;
}

double CBHElement::GetPlaneSpan() const
{
    // No structure means no planes, so the span is undefined rather than 0.
    if (!GetStructure())
        return UNDEFINED_DOUBLE;
    return InnerSpan(GetPlanes());
}

double CBHElement::GetExtent() const
{
    if (!GetStructure())
        return UNDEFINED_DOUBLE;
    const QList<CBHMeasurementPlane*> planes = GetPlanes();
    // Searched from the end: the inner distance of the last measured plane, or 0 when no plane is
    // measured.
    for (auto it = planes.crbegin(); it != planes.crend(); ++it)
    {
        if ((*it)->GetType() == CBHResultPlane::PlaneMeasured)
            return (*it)->GetInnerDistance().GetValue();
    }
    return 0.0;
}

bool CBHElement::IsSinglePlace() const
{
    // Classes 0 and 1, including the default row's 0, count as a single place.
    return GetTypeClass(m_type) <= 1;
}

double CBHElement::GetLength() const
{
    // A single-place element has zero length; otherwise the span of its plane run, undefined when
    // it has no run.
    if (IsSinglePlace())
        return 0.0;
    const QList<CBHMeasurementPlane*> run = GetPlaneRun();
    return run.isEmpty() ? UNDEFINED_DOUBLE : InnerSpan(run);
}

double CBHElement::GetFirstPlanePosition() const
{
    if (IsSinglePlace())
        return GetPosition();
    const QList<CBHMeasurementPlane*> run = GetPlaneRun();
    // The element's position plus the inner distance of the run's first plane, combined through
    // DefinedSum.
    return run.isEmpty()
               ? UNDEFINED_DOUBLE
               : DefinedSum(GetPosition(), run.constFirst()->GetInnerDistance().GetValue());
}

double CBHElement::InnerSpan(const QList<CBHMeasurementPlane*>& planes)
{
    // Fewer than two planes span nothing: 0.
    if (planes.size() < 2)
        return 0.0;
    // Last plane's inner distance against the first's through DefinedDifference; inner distances
    // 40 and 120 give 80.
    return DefinedDifference(planes.constLast()->GetInnerDistance().GetValue(),
                             planes.constFirst()->GetInnerDistance().GetValue());
}

QString CBHElement::GetTypeName(int type)
{
    return GetTranslatedString(RowOf(type).nameTextId);
}

int CBHElement::GetTypeClass(int type)
{
    return RowOf(type).typeClass;
}

int CBHElement::GetTypeCategory(int type, bool second)
{
    return second ? RowOf(type).secondCategory : RowOf(type).category;
}

int CBHElement::GetPresetSideCount(int type)
{
    return RowOf(type).presetSides;
}

bool CBHElement::IsMultiPlaneType(int type)
{
    return type == Type3 || type == Type4 || type == Type8;
}

bool CBHElement::IsStructuralTypeChange(int oldType, int newType)
{
    if (oldType == newType)
        return false;
    // Differing categories always make a structural change: type 0 to type 5 has category 0
    // against 1.
    if (GetTypeCategory(oldType, false) != GetTypeCategory(newType, false) ||
        GetTypeCategory(oldType, true) != GetTypeCategory(newType, true))
        return true;
    // With equal categories, only moves among types 0, 1, 2 and 7 are not structural: 1 to 7 is
    // not, 0 to 6 is.
    if (oldType < 0 || (oldType > Type2 && oldType != Type7))
        return true;
    return !(newType == Type0 || newType == Type1 || newType == Type2 || newType == Type7);
}

QList<int> CBHElement::GetAllowedTypes(int currentType)
{
    // Offered in this order; the current type is appended last when missing so it always stays
    // selectable.
    QList<int> types{Type2, Type6, Type5};
    // False while no settings singleton exists, so the three extra types are then left out.
    if (QueryBoreBool(CBBusinessSettingsModel::BoreExtraElementTypes))
        types << Type0 << Type1 << Type7;
    types << Type8 << Type3 << Type4;
    if (!types.contains(currentType))
        types.append(currentType);
    return types;
}

bool CBHElement::ValidateAngle(const double* value, void* context, QString* message)
{
    return CBHGroup::ValidateAngle(value, context, message);
}

bool CBHElement::ValidateLowerHalfAngle(const double* value, void* context, QString* message)
{
    return CheckLimitKind<CBValidator::LimitAngle90To270, true, true>(value, context, message);
}

bool CBHElement::ValidatePosition(const double* value, void* context, QString* message)
{
    // The length limit is checked first without context; the structure's own check follows only
    // when the element has a structure, with a local string taking the message when none is given.
    if (!CheckLimitKind<CBValidator::LimitLength, true, true>(value, nullptr, message))
        return false;
    const auto* element = static_cast<const CBHElement*>(context);
    const CBHOverhaulStructure* structure = element ? element->GetStructure() : nullptr;
    if (!structure)
        return true;
    QString unused;
    return structure->CheckElementPosition(*value, element, message ? *message : unused);
}
