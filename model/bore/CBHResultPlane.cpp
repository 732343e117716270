/*
 * Holds one bore plane's stored settings: inner distance, diameter, correction method, type,
 * included flag, element and group ids, and its support points. It also reads and writes them to
 * the archive, formats lengths and result values for display, and validates the diameter and the
 * inner distance. The position is derived as the element's position plus the inner distance, and
 * setting a position writes the difference back. Support points are created with the plane as
 * parent and are kept in ascending angle order by AddSupportPoint; for an element that is not
 * circular, only points from 90 to 270 degrees are counted by the index-based accessors. Changes
 * are reported through signalModified, which the two value fields forward. Ids come from a shared
 * counter, and reading moves that counter past every stored id.
 */
#include "CBHResultPlane.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBHElement.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CBHResultXy.h"
#include "CBHSupportPoint.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "IdCounter.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <QSignalBlocker>

#include <array>
#include <cmath>
#include <limits>
#include <new>

namespace
{
// Names of the correction methods 0 to 2, of the plane types 0 and 1, and
// the one name of every other value.
constexpr std::array<int, 3> correctionMethodTextIds{10076, 10077, 10078};
constexpr std::array<int, 2> planeTypeTextIds{10080, 10079};
constexpr int unknownValueTextId = 10009;
// The support-point errors: where, then what.
constexpr int addSupportPointTextId = 10081;
constexpr int angleTakenTextId = 10082;
constexpr int readSupportPointsTextId = 10083;
constexpr int tooManySupportPointsTextId = 10726;

// These are the points made when a plane with pending points first switches to shimmed. All of
// them lie from 90 to 270 degrees, so they are counted even when the element is not circular.
constexpr std::array<double, 5> defaultSupportPointAngles{90.0, 135.0, 180.0, 225.0, 270.0};
// Without the circular shape only the points of the lower half count.
constexpr double lowestCountedAngle = 90.0;
constexpr double highestCountedAngle = 270.0;
constexpr double fullTurn = 360.0;

constexpr double metricDefaultDiameter = 100.0;
constexpr double inchDefaultDiameter = 50.0;
constexpr double metricDiameterMin = 50.0;
constexpr double metricDiameterMax = 5000.0;
constexpr double inchDiameterMin = 2.0;
constexpr double inchDiameterMax = 200.0;

// A support point is a frame at least.
constexpr qint64 leastSupportPointBytes = CBArchive::FRAME_HEAD_BYTES;

const char distanceNote[] =
    "Plane's distance is a sum of element's distance and plane's inner distance.";

// A value outside 0 to N-1 gets the one shared name. For example, correction method 3 or -1 gives
// the name behind unknownValueTextId.
template <std::size_t N> QString NameOf(const std::array<int, N>& textIds, int value)
{
    return GetTranslatedString(value >= 0 && value < int(N) ? textIds[std::size_t(value)]
                                                            : unknownValueTextId);
}

QString NoText()
{
    return QString(QLatin1String(""));
}

QString UndefinedText()
{
    return QString::fromLatin1(UNDEFINED_TEXT);
}

// Reads the settings through GetInstance, while the display helpers below use PeekInstance and
// accept a missing singleton.
bool IsMetric()
{
    return CBBusinessSettings::GetInstance()->GetUnitSystem() == CQVUnit::UnitMetric;
}

// A length in the settings' unit: inch outside the metric system; undefined
// without a settings singleton.
double DisplayLength(double mm)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings || mm == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    // Stored lengths are in mm and are converted only for display; outside the metric system 25.4
    // mm shows as 1.0.
    return settings->GetUnitSystem() == CQVUnit::UnitMetric ? mm : CQVUnit::Mm2Inch(mm);
}

// A fine length in the settings' unit: mils outside the metric system.
double DisplayFineLength(double mm)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings || mm == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    return settings->GetUnitSystem() == CQVUnit::UnitMetric ? mm : CQVUnit::Mm2Mils(mm);
}

// A display value with the decimals the unit system gives; "---" while
// undefined. Only called with a defined value when a settings singleton exists.
QString DisplayText(double display, int (*decimals)(int unitSystem))
{
    if (display == UNDEFINED_DOUBLE)
        return UndefinedText();
    const int system = CBBusinessSettings::PeekInstance()->GetUnitSystem();
    // The number of decimals comes from the callback for the current unit system. The field width
    // of 1 adds no padding.
    return QStringLiteral("%1").arg(display, 1, 'f', decimals(system));
}

QString NoValueMessage()
{
    return CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
}
} // namespace

CBHResultPlane::CBHResultPlane(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init();
}

CBHResultPlane::CBHResultPlane(double innerDistance, QObject* parent, const char* name)
    : CBHResultPlane(parent, name)
{
    // Setting the initial distance emits nothing through the forwarding connection made in Init.
    const QSignalBlocker quiet(m_innerDistance);
    m_innerDistance.SetValue(innerDistance);
}

CBHResultPlane::CBHResultPlane(const CBHResultPlane* source, QObject* parent, const char* name)
    : CBHResultPlane(parent, name)
{
    if (!source)
        return;
    // The plane and both value fields are silenced, so neither the field copies nor
    // CopyListOfSupportPoints signal a modification while the new plane is built.
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietDistance(m_innerDistance);
    const QSignalBlocker quietDiameter(m_diameter);
    // CopyFields overwrites m_id with the source's id, so the plane's own id is saved first and
    // restored after the copy.
    const int id = m_id;
    CopyFields(*source);
    m_id = id;
    CopyListOfSupportPoints(*source);
}

void CBHResultPlane::Init()
{
    m_innerDistance.SetValueType(CBBaseValue::TypeLength);
    // The plane is passed as the validator's context; ValidateInnerDistance casts it back to reach
    // the element and structure.
    m_innerDistance.SetValidator(&CBHResultPlane::ValidateInnerDistance, this);
    m_diameter.SetValueType(CBBaseValue::TypeLength);
    // The default depends on the unit system at construction time: 100 mm in the metric system,
    // otherwise 50 inch stored in mm.
    m_diameter.SetValue(GetDefaultDiameter());
    m_diameter.SetValidator(&CBHResultPlane::ValidateDiameter, this);
    // Both value fields forward their own modifications as the plane's signalModified.
    connect(&m_innerDistance, &CBValue::signalModified, this, &CBObject::signalModified);
    connect(&m_diameter, &CBValue::signalModified, this, &CBObject::signalModified);
}

void CBHResultPlane::CopyFields(const CBHResultPlane& other)
{
    // The element pointer and the support points are not touched here. Assign sets both
    // afterwards, while the copy constructor copies only the points.
    m_id = other.m_id;
    m_correctionMethod = other.m_correctionMethod;
    m_included = other.m_included;
    m_diameter = other.m_diameter;
    m_innerDistance = other.m_innerDistance;
    m_elementId = other.m_elementId;
    m_lowerGroupId = other.m_lowerGroupId;
    m_upperGroupId = other.m_upperGroupId;
    m_type = other.m_type;
    m_supportPointsPending = other.m_supportPointsPending;
}

int CBHResultPlane::GetClassId()
{
    return ClassId::CBHResultPlane;
}

void CBHResultPlane::SetModified(unsigned bits, bool deep)
{
    // A deep change is passed on to every support point, whether or not that point is counted.
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    for (CBHSupportPoint* point : m_supportPoints)
        point->SetModified(bits, deep);
}

void CBHResultPlane::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (CBHSupportPoint* point : m_supportPoints)
        point->ClearModified(deep);
}

bool CBHResultPlane::Serialize(CBArchive& ar)
{
    constexpr const char* where = "CBHResultPlane::Serialize()";
    // When the object frame does not begin, the method returns without reading or writing any
    // field.
    if (!BeginObject(ar, ClassId::CBHResultPlane))
        return false;
    bool points = false;
    if (ar.IsReading())
    {
        // The reading order must match the writing order below field for field, with the support
        // points between the group ids and the pending flag.
        ar >> m_innerDistance >> m_diameter >> m_correctionMethod >> m_type >> m_included >> m_id >>
            m_elementId >> m_lowerGroupId >> m_upperGroupId;
        points = SerializeSupportPoints(ar);
        ar >> m_supportPointsPending;
        // The counter goes one past a stored id, and the next plane one further.
        if (ar.IsOk() &&
            (m_id == std::numeric_limits<int>::max() || !TakeStoredId(s_lastId, m_id + 1)))
            ar.RaiseReadError(where);
    }
    else
    {
        ar << m_innerDistance << m_diameter << m_correctionMethod << m_type << m_included << m_id
           << m_elementId << m_lowerGroupId << m_upperGroupId;
        points = SerializeSupportPoints(ar);
        ar << m_supportPointsPending;
    }
    EndObject(ar, ClassId::CBHResultPlane);
    // Failing support points make the result false even when the archive itself is still in order.
    return points && ar.IsOk();
}

QString CBHResultPlane::GetTypeName()
{
    return GetPlaneTypeName(m_type);
}

void CBHResultPlane::SetElement(CBHElement* element)
{
    m_element = element;
    // A null element clears the id to -1. The signal is emitted even when the element is
    // unchanged.
    m_elementId = element ? element->GetId() : -1;
    emit signalModified();
}

bool CBHResultPlane::AssignSettings(const CBHResultPlane& other)
{
    // Only the settings are copied; the id, type, inner distance and element stay as they are. The
    // support point list is replaced with copies of the other's points.
    m_correctionMethod = other.m_correctionMethod;
    m_included = other.m_included;
    m_diameter = other.m_diameter;
    m_lowerGroupId = other.m_lowerGroupId;
    m_upperGroupId = other.m_upperGroupId;
    m_supportPointsPending = other.m_supportPointsPending;
    const bool copied = CopyListOfSupportPoints(other);
    emit signalModified();
    return copied;
}

void CBHResultPlane::Assign(const CBHResultPlane& other)
{
    CopyFields(other);
    CopyListOfSupportPoints(other);
    // SetElement recomputes the element id from the element itself, so this overrides the
    // m_elementId that CopyFields copied, and it emits a signal of its own.
    SetElement(other.GetElement());
    emit signalModified();
}

int CBHResultPlane::GetId() const
{
    return m_id;
}

int CBHResultPlane::GetType() const
{
    return m_type;
}

void CBHResultPlane::SetType(int type)
{
    m_type = type;
    emit signalModified();
}

int CBHResultPlane::GetCorrectionMethod() const
{
    return m_correctionMethod;
}

void CBHResultPlane::SetCorrectionMethod(int method)
{
    // Setting the method it already has changes nothing and emits nothing.
    if (!ChangeField(m_correctionMethod, method))
        return;
    // The default points are made only on a switch to shimmed while they are still pending. The
    // flag is cleared afterwards even when a point could not be made, so the defaults are not
    // tried again.
    if (m_supportPointsPending && method == CorrectionShimmed)
    {
        const QString where = QStringLiteral("CBHResultPlane::Init");
        for (const double angle : defaultSupportPointAngles)
        {
            // A point that cannot be made leaves no partial set behind.
            if (!AppendSupportPoint(angle, where))
                DeleteSupportPoints();
        }
        m_supportPointsPending = false;
    }
    emit signalModified();
}

bool CBHResultPlane::IsIncluded() const
{
    return m_included;
}

void CBHResultPlane::SetIncluded(bool included)
{
    if (ChangeField(m_included, included))
        emit signalModified();
}

void CBHResultPlane::ToggleIncluded()
{
    SetIncluded(!m_included);
}

CBValue& CBHResultPlane::GetInnerDistance()
{
    return m_innerDistance;
}

void CBHResultPlane::SetInnerDistance(double distance)
{
    // The value signals its change through the plane.
    if (m_innerDistance.GetValue() != distance)
        m_innerDistance.SetValue(distance);
}

CBValue& CBHResultPlane::GetDiameter()
{
    return m_diameter;
}

const CBValue& CBHResultPlane::GetDiameter() const
{
    return m_diameter;
}

void CBHResultPlane::SetDiameter(double diameter)
{
    // The value is only set when it differs, so an equal diameter causes no signal.
    if (m_diameter.GetValue() != diameter)
        m_diameter.SetValue(diameter);
}

void CBHResultPlane::SetDiameterFromValue(const CBValue& value)
{
    // Only a length is taken; a value of any other type leaves the diameter unchanged.
    if (value.GetValueType() == CBBaseValue::TypeLength)
        SetDiameter(value.GetValue());
}

CBHElement* CBHResultPlane::GetElement() const
{
    return m_element;
}

int CBHResultPlane::GetElementId() const
{
    return m_elementId;
}

CBHOverhaulStructure* CBHResultPlane::GetStructure() const
{
    return m_element ? m_element->GetStructure() : nullptr;
}

CBHOverhaul* CBHResultPlane::GetOverhaul() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    return structure ? qobject_cast<CBHOverhaul*>(structure->GetOverhaul()) : nullptr;
}

int CBHResultPlane::GetLowerGroupId() const
{
    return m_lowerGroupId;
}

void CBHResultPlane::SetLowerGroupId(int id)
{
    if (ChangeField(m_lowerGroupId, id))
        emit signalModified();
}

int CBHResultPlane::GetUpperGroupId() const
{
    return m_upperGroupId;
}

void CBHResultPlane::SetUpperGroupId(int id)
{
    if (ChangeField(m_upperGroupId, id))
        emit signalModified();
}

double CBHResultPlane::GetPosition() const
{
    const double inner = m_innerDistance.GetValue();
    const CBHElement* element = m_element;
    // Without an element, the inner distance alone is the position.
    return element ? DefinedSum(element->GetPosition(), inner) : inner;
}

// An undefined position or element position leaves the inner distance
// undefined rather than a sum with the undefined mark in it.
void CBHResultPlane::SetPosition(double position)
{
    const CBHElement* element = m_element;
    // Without an element, the position is dropped and the inner distance keeps its value.
    if (element)
        m_innerDistance.SetValue(DefinedDifference(position, element->GetPosition()));
}

double CBHResultPlane::GetDisplayPosition() const
{
    return DisplayLength(GetPosition());
}

QString CBHResultPlane::GetPositionText() const
{
    return DisplayText(GetDisplayPosition(), &CQVUnit::GetSystemLengthDecimals);
}

double CBHResultPlane::GetDisplayInnerDistance() const
{
    return DisplayLength(m_innerDistance.GetValue());
}

QString CBHResultPlane::GetInnerDistanceText() const
{
    return DisplayText(GetDisplayInnerDistance(), &CQVUnit::GetSystemLengthDecimals);
}

QString CBHResultPlane::GetDisplayName() const
{
    const CBHOverhaulStructure* structure = GetStructure();
    QString name;
    // qobject_cast yields null when this plane is not a CBHMeasurementPlane. An empty name results
    // when there is no structure or when the generator gives none.
    if (structure && structure->GetNameGenerator().GetPlaneName(
                         qobject_cast<const CBHMeasurementPlane*>(this), name))
        return name;
    return QString();
}

bool CBHResultPlane::Counts(const CBHSupportPoint& point) const
{
    // Without an element no point counts, so the count is 0 and every counted index maps to
    // nothing.
    if (!m_element)
        return false;
    const double angle = point.GetAngleValue();
    // For an element that is not circular, a point at 45 degrees is skipped while points at 90,
    // 180 and 270 are counted.
    return m_element->IsCircularShape() ||
           (angle >= lowestCountedAngle && angle <= highestCountedAngle);
}

int CBHResultPlane::ListIndexOfCounted(int index) const
{
    if (index < 0 || index >= m_supportPoints.size())
        return -1;
    for (int i = 0; i < m_supportPoints.size(); ++i)
    {
        // The index only goes down on counted points, because of the short-circuit. For example,
        // with points at 45, 90 and 180 on an element that is not circular, counted index 1 maps
        // to list place 2.
        if (Counts(*m_supportPoints[i]) && index-- == 0)
            return i;
    }
    return -1;
}

int CBHResultPlane::GetSupportPointCount() const
{
    return int(std::count_if(m_supportPoints.cbegin(), m_supportPoints.cend(),
                             [this](const CBHSupportPoint* point) { return Counts(*point); }));
}

CBHSupportPoint* CBHResultPlane::GetSupportPoint(int index) const
{
    const int at = ListIndexOfCounted(index);
    return at < 0 ? nullptr : m_supportPoints[at];
}

CBHSupportPoint* CBHResultPlane::AddSupportPoint(double angle, bool extra)
{
    const QString where = GetTranslatedString(addSupportPointTextId);
    // The limit applies only when the settings exist and give a value, and it is compared with all
    // points, counted or not. For example, with a limit of 8 and 8 points the call is refused
    // unless extra raises the limit to 9.
    int limit = 0;
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (settings && settings->QueryInt(CBBusinessSettingsModel::BoreMaxSupportPoints, limit))
    {
        if (extra)
            ++limit;
        if (m_supportPoints.size() >= limit)
        {
            RaiseError(ErrorCode::Domain, MessageId::Bore, where,
                       GetTranslatedString(tooManySupportPointsTextId));
            return nullptr;
        }
    }
    // An angle that is no number would stand anywhere in the order.
    if (angle == UNDEFINED_DOUBLE || !std::isfinite(angle))
    {
        RaiseError(ErrorCode::Domain, MessageId::Bore, where, NoValueMessage());
        return nullptr;
    }
    // Angles of a full turn or more wrap around, so 450 becomes 90.
    const double a = std::fmod(angle, fullTurn);
    int at = 0;
    // The list is ascending, so the loop stops at the first larger angle. For example, with points
    // at 90 and 180, adding 135 inserts at place 1, and adding 180 is refused as a taken angle.
    for (; at < m_supportPoints.size() && m_supportPoints[at]->GetAngleValue() <= a; ++at)
    {
        if (m_supportPoints[at]->GetAngleValue() == a)
        {
            RaiseError(ErrorCode::Domain, MessageId::Bore, where,
                       GetTranslatedString(angleTakenTextId));
            return nullptr;
        }
    }
    CBHSupportPoint* point = nullptr;
    try
    {
        // A throw from insert after construction leaves the new point outside the list, so it is
        // deleted in the handler.
        point = new CBHSupportPoint(a, this);
        m_supportPoints.insert(at, point);
    }
    catch (const std::bad_alloc&)
    {
        delete point;
        RaiseError(ErrorCode::Creation, MessageId::Bore, where, NoText());
        return nullptr;
    }
    emit signalModified();
    return point;
}

bool CBHResultPlane::RemoveSupportPointAt(int index)
{
    const int at = ListIndexOfCounted(index);
    if (at < 0)
        return false;
    emit signalModified();
    m_supportPoints.removeAt(at);
    return true;
}

bool CBHResultPlane::TakeSupportPoint(const CBHSupportPoint* point)
{
    // Every occurrence is removed, and the result is true only when the point was in the list.
    return m_supportPoints.removeAll(point) > 0;
}

void CBHResultPlane::RemoveAllSupportPoints()
{
    DeleteSupportPoints();
    emit signalModified();
}

void CBHResultPlane::DeleteSupportPoints()
{
    // The list is emptied before its points are deleted, so it never holds deleted pointers.
    qDeleteAll(std::exchange(m_supportPoints, {}));
}

bool CBHResultPlane::AppendSupportPoint(double angle, const QString& where)
{
    CBHSupportPoint* point = nullptr;
    try
    {
        point = new CBHSupportPoint(angle, this);
        // Appends with no limit, duplicate or order check, keeping the order the caller gives. The
        // default angles and the copied points already come in ascending order.
        m_supportPoints.append(point);
    }
    catch (const std::bad_alloc&)
    {
        delete point;
        RaiseError(ErrorCode::Creation, MessageId::Bore, where, NoText());
        return false;
    }
    return true;
}

bool CBHResultPlane::CopyListOfSupportPoints(const CBHResultPlane& other)
{
    // Copying from itself would clear the very list it reads, so self-copy returns at once.
    if (&other == this)
        return true;
    // This emits signalModified even when the other plane has no points.
    RemoveAllSupportPoints();
    const QString where = QStringLiteral("CopyListOfSupportPoints");
    for (const CBHSupportPoint* point : other.m_supportPoints)
    {
        if (!AppendSupportPoint(point->GetAngleValue(), where))
        {
            // When a point cannot be made, none of the copies are kept.
            DeleteSupportPoints();
            return false;
        }
        emit signalModified();
    }
    return true;
}

bool CBHResultPlane::SerializeSupportPoints(CBArchive& ar)
{
    if (!ar.IsOk())
        return false;
    if (ar.IsReading())
        return ReadSupportPoints(ar);
    // The count is written first because ReadSupportPoints reads it to know how many points
    // follow.
    ar << int(m_supportPoints.size());
    for (CBHSupportPoint* point : m_supportPoints)
    {
        if (!point->Serialize(ar))
            return false;
    }
    return ar.IsOk();
}

// The stored shims are read with each point and dropped: a plane's points
// carry their angles only.
bool CBHResultPlane::ReadSupportPoints(CBArchive& ar)
{
    constexpr const char* where = "CBHResultPlane::SerializeSupportPoints()";
    RemoveAllSupportPoints();
    int count = 0;
    ar >> count;
    // CheckCount runs before every point with the number still to read, and the loop ends as soon
    // as it refuses.
    for (int i = 0; ar.CheckCount(count - i, leastSupportPointBytes, where) && i < count; ++i)
    {
        // A temporary point takes the stored data; only its angle is kept as a new child point,
        // and the stored shims are dropped with it.
        CBHSupportPoint stored;
        if (!stored.Serialize(ar))
            return false;
        if (!AppendSupportPoint(stored.GetAngleValue(),
                                GetTranslatedString(readSupportPointsTextId)))
            return false;
    }
    return ar.IsOk();
}

int CBHResultPlane::GetNextId()
{
    return NextId(s_lastId);
}

double CBHResultPlane::GetDefaultDiameter()
{
    // The inch default is converted, because the diameter is stored in mm.
    return IsMetric() ? metricDefaultDiameter : CQVUnit::Inch2Mm(inchDefaultDiameter);
}

QString CBHResultPlane::GetCorrectionMethodName(int method)
{
    return NameOf(correctionMethodTextIds, method);
}

QString CBHResultPlane::GetPlaneTypeName(int type)
{
    return NameOf(planeTypeTextIds, type);
}

const QList<int>& CBHResultPlane::GetCorrectionMethodList()
{
    // The order of this list defines the indexes. An index outside it gives CorrectionShimmed in
    // CorrectionMethodAt and PlaneMeasured in PlaneTypeAt, and an unknown value gives -1 from the
    // IndexOf methods.
    static const QList<int> methods{CorrectionShimmed, CorrectionMoved, CorrectionMachined};
    return methods;
}

const QList<int>& CBHResultPlane::GetPlaneTypeList()
{
    static const QList<int> types{PlaneAuxiliary, PlaneMeasured};
    return types;
}

int CBHResultPlane::IndexOfCorrectionMethod(int method)
{
    return int(GetCorrectionMethodList().indexOf(method));
}

int CBHResultPlane::IndexOfPlaneType(int type)
{
    return int(GetPlaneTypeList().indexOf(type));
}

int CBHResultPlane::CorrectionMethodAt(int index)
{
    return GetCorrectionMethodList().value(index, CorrectionShimmed);
}

int CBHResultPlane::PlaneTypeAt(int index)
{
    return GetPlaneTypeList().value(index, PlaneMeasured);
}

double CBHResultPlane::GetValueAtAngle(double angle, const CBHResultXy* result)
{
    if (!result || !result->IsDefined() || angle == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    const double a = CQVUnit::Degree2Rad(angle);
    // Projects the result onto the direction of the angle. For example, an angle of 0 gives Y, 90
    // gives X and 180 gives -Y.
    return result->GetX() * std::sin(a) + result->GetY() * std::cos(a);
}

double CBHResultPlane::GetCombinedValue(int which, const CBHResultXy* result)
{
    if (!result || !result->IsDefined())
        return UNDEFINED_DOUBLE;
    switch (which)
    {
    case 0:
        // For X = 2 and Y = 3, which 0 gives -5 and which 1 gives -1. Any other which is
        // undefined.
        return -result->GetX() - result->GetY();
    case 1:
        return result->GetX() - result->GetY();
    default:
        return UNDEFINED_DOUBLE;
    }
}

double CBHResultPlane::GetNegatedComponent(int axis, const CBHResultXy* result)
{
    if (!result || (axis != 0 && axis != 1))
        return UNDEFINED_DOUBLE;
    const double value = axis == 0 ? result->GetX() : result->GetY();
    // An undefined component stays undefined rather than becoming the negated mark; for example,
    // 0.02 becomes -0.02.
    return value == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : -value;
}

double CBHResultPlane::GetDisplayValueAtAngle(double angle, const CBHResultXy* result)
{
    // The value is shown in mm, or in mils outside the metric system.
    return DisplayFineLength(GetValueAtAngle(angle, result));
}

double CBHResultPlane::GetDisplayCombinedValue(int which, const CBHResultXy* result)
{
    return DisplayFineLength(GetCombinedValue(which, result));
}

double CBHResultPlane::GetDisplayNegatedComponent(int axis, const CBHResultXy* result)
{
    return DisplayFineLength(GetNegatedComponent(axis, result));
}

QString CBHResultPlane::GetValueAtAngleText(double angle, const CBHResultXy* result)
{
    return DisplayText(GetDisplayValueAtAngle(angle, result), &CBHResultXy::GetDecimals);
}

QString CBHResultPlane::GetCombinedValueText(int which, const CBHResultXy* result)
{
    return DisplayText(GetDisplayCombinedValue(which, result), &CBHResultXy::GetDecimals);
}

QString CBHResultPlane::GetNegatedComponentText(int axis, const CBHResultXy* result)
{
    return DisplayText(GetDisplayNegatedComponent(axis, result), &CBHResultXy::GetDecimals);
}

bool CBHResultPlane::ValidateDiameter(const double* value, void*, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = NoValueMessage();
        return false;
    }
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Without a settings singleton the metric range applies. Outside the metric system the range
    // runs from 50.8 mm to 5080 mm.
    const bool metric = !settings || settings->GetUnitSystem() == CQVUnit::UnitMetric;
    const double low = metric ? metricDiameterMin : CQVUnit::Inch2Mm(inchDiameterMin);
    const double high = metric ? metricDiameterMax : CQVUnit::Inch2Mm(inchDiameterMax);
    return CBValidator::CheckRange(*value, low, high, text, true, true, CBBaseValue::TypeLength);
}

bool CBHResultPlane::ValidateInnerDistance(const double* value, void* context, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = NoValueMessage();
        return false;
    }
    const auto* plane = static_cast<const CBHResultPlane*>(context);
    // An element without a position adds nothing.
    const CBHElement* element = plane ? plane->GetElement() : nullptr;
    double elementPosition = 0.0;
    if (element && element->GetPosition() != UNDEFINED_DOUBLE)
        elementPosition = element->GetPosition();
    // Outside the metric system the element position is converted to inch before it is added; for
    // example, an element at 25.4 mm adds 1.0.
    if (!IsMetric())
        elementPosition = CQVUnit::Mm2Inch(elementPosition);
    if (CBValidator::CheckValue(*value + elementPosition, CBValidator::LimitLength, text, true,
                                true))
    {
        // Only a measured plane goes on to the structure's distance check, and its result is then
        // the answer.
        if (!plane || plane->m_type != PlaneMeasured)
            return true;
        if (const CBHOverhaulStructure* structure = plane->GetStructure())
            return structure->CheckPlaneDistance(
                *value, qobject_cast<const CBHMeasurementPlane*>(plane), text);
    }
    // This is reached when the limit check fails, or for a measured plane that has no structure.
    // Either way the note is added on a new line and the value is refused.
    text += QLatin1Char('\n') + QLatin1String(distanceNote);
    return false;
}
