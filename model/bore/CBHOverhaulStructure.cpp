/*
 * Keeps one bore layout as four lists (upper groups, lower groups, elements, measurement planes),
 * plus a name generator and an owning object. Planes tie the lists together: each plane carries an
 * element id and upper and lower group ids, and a group's members are just the planes that carry
 * its id. AddElement makes an element and its default planes. AddGroup and AssignElements mark a
 * run of element planes with a group id, then UpdateGroupGeometry sets the group's position and
 * line preset and re-sorts the lists. Lengths come from plane positions, or else from a share of
 * the gap to the next item. Copying and assignment relink planes and presets to this structure's
 * own items, and every list's signalModified is forwarded as the structure's own.
 */
#include "CBHOverhaulStructure.h"

#include "AxisOrder.h"
#include "BoreSettings.h"
#include "CBArchive.h"
#include "CBBusinessSettingsModel.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulItemIterator.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <array>
#include <cmath>
#include <span>

namespace
{
// Location text given to the archive when a list fails in FailList.
constexpr const char* serializeWhere = "CBHOverhaulStructure::Serialize()";

// Ids of translated texts, fetched with GetTranslatedString for error locations and validation
// messages.
constexpr int addElementTextId = 10729;
constexpr int typeNotAllowedTextId = 11241;
constexpr int planeDistanceTextId = 10751;
constexpr int planeNotBehindTextId = 10752;
constexpr int planeReachesItemTextId = 10753;
constexpr int placeValidTextId = 10754;
constexpr int referencePlaneTextId = 10895;
constexpr int elementsOverlapTextId = 10896;
constexpr int noElementTextId = 11014;
constexpr int largeElementLimitTextId = 11015;
constexpr int elementLimitTextId = 11016;

// Where its planes give a group no length: mm in every unit system.
constexpr double lowerGroupDefaultLength = 25.0;
constexpr double upperGroupDefaultLength = 50.0;
// The share of the gap to the next item that a group without length takes.
constexpr double gapShare = 0.8;

// One default plane of an element type: plane type and inner distance.
struct SDefaultPlane
{
    // Plane type handed to SetType of each new plane.
    int type;
    // Inner distance used when the unit system is metric.
    double mm;
    // Inner distance in inches, turned into mm by Inch2Mm when the unit system is not metric.
    double inch;
};

// Each table's first row has distance 0, and CreateDefaultPlanes sets that first plane to 0
// anyway. The row count is the number of planes a new element of that type gets.
constexpr std::array<SDefaultPlane, 1> onePlane{{{1, 0.0, 0.0}}};
constexpr std::array<SDefaultPlane, 1> auxiliaryPlane{{{0, 0.0, 0.0}}};
// In mm a Type8 element gets planes at 0 and 10; otherwise at 0 and 0.5 inch, stored as 12.7 mm.
constexpr std::array<SDefaultPlane, 2> twoPlanes{{{1, 0.0, 0.0}, {1, 10.0, 0.5}}};
constexpr std::array<SDefaultPlane, 3> threePlanes{{{1, 0.0, 0.0}, {0, 10.0, 0.5}, {1, 20.0, 1.0}}};
constexpr std::array<SDefaultPlane, 4> fourPlanes{
    {{1, 0.0, 0.0}, {0, 10.0, 0.5}, {0, 20.0, 1.0}, {1, 30.0, 1.5}}};

// A type not listed gives an empty span, so CreateDefaultPlanes fails and AddElement removes the
// element again.
std::span<const SDefaultPlane> DefaultPlanesOf(int elementType)
{
    switch (elementType)
    {
    case CBHElement::Type0:
    case CBHElement::Type1:
    case CBHElement::Type2:
    case CBHElement::Type6:
    case CBHElement::Type7:
        return onePlane;
    case CBHElement::Type3:
        return threePlanes;
    case CBHElement::Type4:
        return fourPlanes;
    case CBHElement::Type5:
        return auxiliaryPlane;
    case CBHElement::Type8:
        return twoPlanes;
    default:
        return {};
    }
}

// A missing item gives UNDEFINED_DOUBLE, so the sums and comparisons that follow see it as an
// undefined position rather than 0.
double PositionOf(const CBHOverhaulItem* item)
{
    return item ? item->GetPosition() : UNDEFINED_DOUBLE;
}

// Same as PositionOf, for a plane that may be missing.
double PositionOfPlane(const CBHMeasurementPlane* plane)
{
    return plane ? plane->GetPosition() : UNDEFINED_DOUBLE;
}

// The smaller or larger of two positions, an undefined one ignored.
double LowerDefined(double a, double b)
{
    return ComesBefore(b, a) ? b : a;
}

// If a is undefined, b is returned even when it is undefined too. For example a = 12 and b
// undefined gives 12, and a undefined with b = 30 gives 30.
double UpperDefined(double a, double b)
{
    if (a == UNDEFINED_DOUBLE)
        return b;
    return b != UNDEFINED_DOUBLE && b > a ? b : a;
}

// Display values are mm in the metric system; otherwise they are inches and are converted.
double MmFromDisplay(double display)
{
    return IsMetricUnitSystem() ? display : CQVUnit::Inch2Mm(display);
}

// A length (mm) in the display unit of the element positions.
double LengthInDisplayUnit(double mm)
{
    // A CBValue typed as a length does the mm-to-display conversion, so it follows the unit
    // setting the element positions use.
    CBValue value;
    value.SetValueType(CBBaseValue::TypeLength);
    value.SetValue(mm);
    return value.GetDisplayValue();
}

// A number of a message: the shortest form with six significant digits.
QString Number(double value)
{
    // For example 1234.5678 gives "1234.57" and 0.5 gives "0.5".
    return QString::number(value, 'g', 6);
}

// An extent that is not known counts as none.
double ExtentOf(const CBHElement* element)
{
    // A null element also counts as extent 0, so it only meets ranges at its own start.
    const double extent = element ? element->GetExtent() : 0.0;
    return extent == UNDEFINED_DOUBLE ? 0.0 : extent;
}

bool IsMultiPlane(const CBHElement* element)
{
    return element && CBHElement::IsMultiPlaneType(element->GetType());
}

// Whether the ranges [a, a + aLength] and [b, b + bLength] meet.
bool RangesMeet(double a, double aLength, double b, double bLength)
{
    // Touching ends count as meeting. For example a = 0, aLength = 5, b = 5: aEnd 5 lies in [5, 5
    // + bLength]. The last test covers a holding b whole: a = 0, length 20 against b = 5, length
    // 5.
    const double aEnd = a + aLength;
    const double bEnd = b + bLength;
    const auto inside = [&](double x) { return x >= b && x <= bEnd; };
    return inside(a) || inside(aEnd) || (a <= b && aEnd >= bEnd);
}

// The index of the item with id in a list; -1 for a negative id or none.
template <typename List> int IndexOfId(const List& list, int id)
{
    // Ids below 0 stand for "none", so they never match an item even if one has such an id.
    if (id < 0)
        return -1;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        if (list.GetAt(i)->GetId() == id)
            return i;
    }
    return -1;
}

// With last set, the scan runs from the end. For types [1, 0, 1] with ids [7, 8, 9], type 1 gives
// 7 forward and 9 backward. No match gives -1.
int FirstPlaneIdOfType(const QList<CBHMeasurementPlane*>& planes, int type, bool last)
{
    for (int i = 0; i < planes.size(); ++i)
    {
        const CBHMeasurementPlane* plane = planes[last ? planes.size() - 1 - i : i];
        if (plane->GetType() == type)
            return plane->GetId();
    }
    return -1;
}
} // namespace

// A structure with no source starts with empty lists.
CBHOverhaulStructure::CBHOverhaulStructure(QObject* parent, const char* name)
    : CBHOverhaulStructure(nullptr, parent, name)
{
}

// With other set, each list and the name generator are built from other's counterpart. Groups and
// elements are then paired with other's by index to carry over their line presets.
CBHOverhaulStructure::CBHOverhaulStructure(const CBHOverhaulStructure* other, QObject* parent,
                                           const char* name)
    : CBObject(parent, name), m_upperGroups(other ? &other->m_upperGroups : nullptr, this),
      m_lowerGroups(other ? &other->m_lowerGroups : nullptr, this),
      m_elements(other ? &other->m_elements : nullptr, this),
      m_planes(other ? &other->m_planes : nullptr, this),
      m_nameGenerator(other ? &other->m_nameGenerator : nullptr, this, nullptr)
{
    Init();
    if (!other)
        return;
    // Points each copied plane at this structure's element with the plane's element id.
    LinkPlanesToElements();
    // The copied planes have ids of their own: the presets take them.
    for (int i = 0; i < GetUpperGroupCount(); ++i)
        GetUpperGroup(i)->CopyPresetPlanes(*other->GetUpperGroup(i));
    for (int i = 0; i < GetLowerGroupCount(); ++i)
        GetLowerGroup(i)->CopyPresetPlanes(*other->GetLowerGroup(i));
    for (int i = 0; i < GetElementCount(); ++i)
    {
        // MapPresetPlanes turns the plane ids of other's preset into ids of this structure's
        // planes at the same list index.
        if (const CBHElement* counterpart = other->GetElement(i))
            MapPresetPlanes(GetElement(i)->GetLinePreset(), counterpart->GetLinePreset(), *other);
    }
}

CBHOverhaulStructure::~CBHOverhaulStructure()
{
    // The lists empty themselves as they go: no listener hears of it. Those
    // that follow the structure's going still learn of it.
    disconnect(this, &CBObject::signalModified, nullptr, nullptr);
    // Stops the lists' own signals from reaching this structure while they are being torn down.
    for (QObject* list :
         std::initializer_list<QObject*>{&m_upperGroups, &m_lowerGroups, &m_elements, &m_planes})
        list->disconnect(this);
    m_owner = nullptr;
}

// Self-assignment returns at once, so the lists are never assigned from themselves.
CBHOverhaulStructure& CBHOverhaulStructure::operator=(const CBHOverhaulStructure& other)
{
    if (this == &other)
        return *this;
    m_upperGroups = other.m_upperGroups;
    m_lowerGroups = other.m_lowerGroups;
    m_elements = other.m_elements;
    m_planes = other.m_planes;
    m_nameGenerator.Assign(other.m_nameGenerator);
    m_owner = other.m_owner;
    // Points every group and element, and the name generator, at this structure. The copied items
    // came from other's lists.
    AdoptItems();
    // An assigned plane keeps the element of the plane it copies, which
    // belongs to other: it takes this structure's element of that id.
    LinkPlanesToElements();
    // SortPlanes does nothing while sorting is switched off.
    SortPlanes();
    return *this;
}

// Qt::UniqueConnection keeps a repeated Init from adding the same forwarding twice.
void CBHOverhaulStructure::Init()
{
    m_nameGenerator.SetStructure(this);
    m_sortingEnabled = true;
    m_owner = nullptr;
    for (CBObject* list :
         std::initializer_list<CBObject*>{&m_upperGroups, &m_lowerGroups, &m_elements, &m_planes})
        connect(list, &CBObject::signalModified, this, &CBObject::signalModified,
                Qt::UniqueConnection);
    // Planes are re-sorted whenever the element list sorts, so plane order follows element order.
    connect(&m_elements, &CBHElementList::signalSorted, &m_planes, &CBHPlaneList::slotSort,
            Qt::UniqueConnection);
}

void CBHOverhaulStructure::AdoptItems()
{
    for (CBHGroupList* list : {&m_upperGroups, &m_lowerGroups})
    {
        for (int i = 0; i < list->GetCount(); ++i)
            list->GetAt(i)->SetStructure(this);
    }
    for (int i = 0; i < GetElementCount(); ++i)
        GetElement(i)->SetStructure(this);
    m_nameGenerator.SetStructure(this);
}

// A plane whose element id matches no element here keeps whatever element it pointed to before.
void CBHOverhaulStructure::LinkPlanesToElements()
{
    for (int i = 0; i < GetPlaneCount(); ++i)
    {
        CBHMeasurementPlane* plane = GetPlane(i);
        if (CBHElement* element = FindElement(plane->GetElementId()))
            plane->SetElement(element);
    }
}

int CBHOverhaulStructure::GetClassId()
{
    return ClassId::CBHOverhaulStructure;
}

// A shallow call marks only this object. A deep one also marks the four lists and the name
// generator.
void CBHOverhaulStructure::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    m_elements.SetModified(bits, deep);
    m_lowerGroups.SetModified(bits, deep);
    m_upperGroups.SetModified(bits, deep);
    m_planes.SetModified(bits, deep);
    m_nameGenerator.SetModified(bits, deep);
}

// Same deep rule as SetModified.
void CBHOverhaulStructure::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    m_elements.ClearModified(deep);
    m_lowerGroups.ClearModified(deep);
    m_upperGroups.ClearModified(deep);
    m_planes.ClearModified(deep);
    m_nameGenerator.ClearModified(deep);
}

// Same deep rule as SetModified.
void CBHOverhaulStructure::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (!deep)
        return;
    m_elements.ClearError(deep);
    m_lowerGroups.ClearError(deep);
    m_upperGroups.ClearError(deep);
    m_planes.ClearError(deep);
    m_nameGenerator.ClearError(deep);
}

// The first non-zero error wins, checked in this order: own, elements, lower groups, upper groups,
// planes, name generator. Parts after that are not asked, so with clear their errors stay.
int CBHOverhaulStructure::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    for (CBObject* part : std::initializer_list<CBObject*>{
             &m_elements, &m_lowerGroups, &m_upperGroups, &m_planes, &m_nameGenerator})
    {
        if (const int error = part->GetLastError(clear))
            return error;
    }
    return 0;
}

// If the object header or the base data fails, the archive state is the result and the lists are
// left alone.
bool CBHOverhaulStructure::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHOverhaulStructure) || !CBObject::Serialize(ar))
        return ar.IsOk();
    // A read replaces the whole content, so the old items go before the lists load.
    if (ar.IsReading())
        Clear();
    if (!SerializeLists(ar))
        return false;
    if (ar.IsReading())
    {
        // Read planes get their element links from ids and are sorted directly, even when sorting
        // is switched off.
        LinkPlanesToElements();
        m_planes.slotSort();
    }
    m_nameGenerator.Serialize(ar);
    EndObject(ar, ClassId::CBHOverhaulStructure);
    return ar.IsOk();
}

bool CBHOverhaulStructure::SerializeLists(CBArchive& ar)
{
    // The list index is added to this, so reads report 0 to 3 and writes 4 to 7. For example,
    // elements failing on write give 4 + 2 = 6.
    const int firstNumber = ar.IsReading() ? 0 : 4;
    // Writes and reads both go through this one order: upper groups, lower groups, elements,
    // planes.
    const std::array<CBObject*, 4> lists{&m_upperGroups, &m_lowerGroups, &m_elements, &m_planes};
    for (int i = 0; i < int(lists.size()); ++i)
    {
        if (!lists[std::size_t(i)]->Serialize(ar))
            return FailList(ar, firstNumber + i);
    }
    return true;
}

// Raising message number 0 would clear the archive's error and let a read
// of part of the tree pass: the first error stays, and without one the read
// error is raised.
bool CBHOverhaulStructure::FailList(CBArchive& ar, int messageNumber)
{
    // Kept before RaiseError replaces the archive's error.
    const int earlier = ar.GetError(false);
    ar.RaiseError(ErrorCode::Domain, messageNumber, QLatin1String(serializeWhere), QString());
    if (earlier != 0)
        ar.SetError(earlier);
    else if (!ar.HasError())
        ar.RaiseReadError(serializeWhere);
    return false;
}

// Only the owner pointer is stored. The job group and laser setup are reached through it.
void CBHOverhaulStructure::SetOverhaul(QObject* overhaul)
{
    m_owner = overhaul;
    emit signalModified();
}

QObject* CBHOverhaulStructure::GetOverhaul() const
{
    return m_owner;
}

CBHGroup* CBHOverhaulStructure::GetOverhaulGroup() const
{
    // Only an owner that is a CBHOverhaul supplies a job group; any other owner gives null.
    auto* job = qobject_cast<CBHOverhaul*>(m_owner.data());
    return job ? &job->GetOverhaulGroup() : nullptr;
}

CBHLaserSetup* CBHOverhaulStructure::GetLastLaserSetup() const
{
    const auto* job = qobject_cast<const CBHOverhaul*>(m_owner.data());
    return job ? job->GetLastLaserSetup() : nullptr;
}

CBHNameGenerator& CBHOverhaulStructure::GetNameGenerator()
{
    return m_nameGenerator;
}

const CBHNameGenerator& CBHOverhaulStructure::GetNameGenerator() const
{
    return m_nameGenerator;
}

int CBHOverhaulStructure::GetUpperGroupCount() const
{
    return m_upperGroups.GetCount();
}

int CBHOverhaulStructure::GetLowerGroupCount() const
{
    return m_lowerGroups.GetCount();
}

int CBHOverhaulStructure::GetElementCount() const
{
    return m_elements.GetCount();
}

int CBHOverhaulStructure::GetPlaneCount() const
{
    return m_planes.GetCount();
}

CBHGroup* CBHOverhaulStructure::GetUpperGroup(int index) const
{
    return m_upperGroups.GetAt(index);
}

CBHGroup* CBHOverhaulStructure::GetLowerGroup(int index) const
{
    return m_lowerGroups.GetAt(index);
}

CBHElement* CBHOverhaulStructure::GetElement(int index) const
{
    return m_elements.GetAt(index);
}

CBHMeasurementPlane* CBHOverhaulStructure::GetPlane(int index) const
{
    return m_planes.GetAt(index);
}

// The previous sorting flag comes back afterwards. While the lists empty, SortPlanes does nothing.
void CBHOverhaulStructure::Clear()
{
    const bool sorting = m_sortingEnabled;
    m_sortingEnabled = false;
    m_elements.Clear();
    m_lowerGroups.Clear();
    m_upperGroups.Clear();
    m_planes.Clear();
    m_sortingEnabled = sorting;
}

void CBHOverhaulStructure::SortPlanes()
{
    if (m_sortingEnabled)
        m_planes.slotSort();
}

// The kept planes stay in plane list order, which the first- and last-plane lookups rely on.
template <typename Keep>
QList<CBHMeasurementPlane*> CBHOverhaulStructure::PlanesWhere(Keep keep) const
{
    QList<CBHMeasurementPlane*> planes;
    for (int i = 0; i < GetPlaneCount(); ++i)
    {
        CBHMeasurementPlane* plane = GetPlane(i);
        if (keep(*plane))
            planes.append(plane);
    }
    return planes;
}

template <typename Keep>
CBHGroup* CBHOverhaulStructure::FirstGroupWhere(const CBHGroupList& list, Keep keep) const
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        if (keep(*list.GetAt(i)))
            return list.GetAt(i);
    }
    return nullptr;
}

// An id not found gives index -1, which is handed to GetAt as it is.
CBHMeasurementPlane* CBHOverhaulStructure::FindPlane(int planeId) const
{
    return GetPlane(GetPlaneIndex(planeId));
}

int CBHOverhaulStructure::GetPlaneIndex(int planeId) const
{
    return IndexOfId(m_planes, planeId);
}

CBHElement* CBHOverhaulStructure::FindElement(int elementId) const
{
    return GetElement(GetElementIndex(elementId));
}

int CBHOverhaulStructure::GetElementIndex(int elementId) const
{
    return IndexOfId(m_elements, elementId);
}

CBHGroup* CBHOverhaulStructure::FindUpperGroup(int groupId) const
{
    return FirstGroupWhere(m_upperGroups,
                           [groupId](const CBHGroup& group) { return group.GetId() == groupId; });
}

CBHGroup* CBHOverhaulStructure::FindLowerGroup(int groupId) const
{
    if (groupId < 0)
        return nullptr;
    return FirstGroupWhere(m_lowerGroups,
                           [groupId](const CBHGroup& group) { return group.GetId() == groupId; });
}

// Upper groups are searched first, then lower groups, then the owner's job group.
CBHGroup* CBHOverhaulStructure::FindGroup(int groupId) const
{
    if (groupId < 0)
        return nullptr;
    if (CBHGroup* group = FindUpperGroup(groupId))
        return group;
    if (CBHGroup* group = FindLowerGroup(groupId))
        return group;
    CBHGroup* jobGroup = GetOverhaulGroup();
    return jobGroup && jobGroup->GetId() == groupId ? jobGroup : nullptr;
}

// A group of the other type gives -1 even if it is in the list.
int CBHOverhaulStructure::IndexOfUpperGroup(const CBHGroup* group) const
{
    return group && group->GetType() == CBHGroup::TypeUpper ? m_upperGroups.IndexOf(group) : -1;
}

int CBHOverhaulStructure::IndexOfLowerGroup(const CBHGroup* group) const
{
    return group && group->GetType() == CBHGroup::TypeLower ? m_lowerGroups.IndexOf(group) : -1;
}

CBHGroup* CBHOverhaulStructure::GetParentGroup(int lowerGroupId) const
{
    const CBHGroup* lower = FindLowerGroup(lowerGroupId);
    return lower ? FindUpperGroup(lower->GetParentId()) : nullptr;
}

// The first child is the first lower group in list order whose parent id matches.
CBHGroup* CBHOverhaulStructure::GetFirstChildGroup(int upperGroupId) const
{
    if (!FindUpperGroup(upperGroupId))
        return nullptr;
    return FirstGroupWhere(m_lowerGroups, [upperGroupId](const CBHGroup& group)
                           { return group.GetParentId() == upperGroupId; });
}

// An element's groups are read from its first plane only.
CBHGroup* CBHOverhaulStructure::GetUpperGroupOfElement(int elementId) const
{
    const CBHMeasurementPlane* plane = GetPlaneOfElement(elementId, 0);
    return plane ? FindUpperGroup(plane->GetUpperGroupId()) : nullptr;
}

CBHGroup* CBHOverhaulStructure::GetLowerGroupOfElement(int elementId) const
{
    const CBHMeasurementPlane* plane = GetPlaneOfElement(elementId, 0);
    return plane ? FindLowerGroup(plane->GetLowerGroupId()) : nullptr;
}

// The upper group is preferred when the element's plane has both.
CBHGroup* CBHOverhaulStructure::GetGroupOfElement(int elementId) const
{
    if (CBHGroup* upper = GetUpperGroupOfElement(elementId))
        return upper;
    return GetLowerGroupOfElement(elementId);
}

CBHMeasurementPlane* CBHOverhaulStructure::GetPlaneOfElement(int elementId, int n) const
{
    if (n < 0)
        return nullptr;
    return GetPlanesOfElement(elementId).value(n, nullptr);
}

// An id that is not among the element's planes gives the last index. For example, an element with
// 3 planes gives 2, and one with no planes gives -1.
int CBHOverhaulStructure::GetPlaneIndexInElement(int planeId, int elementId) const
{
    if (planeId < 0 || elementId < 0)
        return -1;
    const QList<CBHMeasurementPlane*> planes = GetPlanesOfElement(elementId);
    for (int i = 0; i < planes.size(); ++i)
    {
        if (planes[i]->GetId() == planeId)
            return i;
    }
    return int(planes.size()) - 1;
}

CBHMeasurementPlane* CBHOverhaulStructure::GetFirstPlaneOfGroup(int groupId) const
{
    const CBHGroup* group = FindGroup(groupId);
    if (!group)
        return nullptr;
    // The job group spans every plane, so its first plane is the first in the whole list.
    if (group->GetType() == CBHGroup::TypeJob)
        return GetPlane(0);
    const QList<CBHMeasurementPlane*> planes = group->GetType() == CBHGroup::TypeUpper
                                                   ? GetPlanesOfUpperGroup(groupId)
                                                   : GetPlanesOfLowerGroup(groupId);
    return planes.value(0, nullptr);
}

CBHMeasurementPlane* CBHOverhaulStructure::GetLastPlaneOfGroup(int groupId) const
{
    const CBHGroup* group = FindGroup(groupId);
    if (!group)
        return nullptr;
    if (group->GetType() == CBHGroup::TypeJob)
        return GetPlane(GetPlaneCount() - 1);
    const QList<CBHMeasurementPlane*> planes = group->GetType() == CBHGroup::TypeUpper
                                                   ? GetPlanesOfUpperGroup(groupId)
                                                   : GetPlanesOfLowerGroup(groupId);
    return planes.isEmpty() ? nullptr : planes.constLast();
}

QList<CBHMeasurementPlane*> CBHOverhaulStructure::GetPlanesOfElement(int elementId) const
{
    if (elementId < 0)
        return {};
    return PlanesWhere([elementId](const CBHMeasurementPlane& plane)
                       { return plane.GetElementId() == elementId; });
}

QList<CBHMeasurementPlane*> CBHOverhaulStructure::GetPlanesOfLowerGroup(int groupId) const
{
    if (groupId < 0)
        return {};
    return PlanesWhere([groupId](const CBHMeasurementPlane& plane)
                       { return plane.GetLowerGroupId() == groupId; });
}

QList<CBHMeasurementPlane*> CBHOverhaulStructure::GetPlanesOfUpperGroup(int groupId) const
{
    if (groupId < 0)
        return {};
    return PlanesWhere([groupId](const CBHMeasurementPlane& plane)
                       { return plane.GetUpperGroupId() == groupId; });
}

// A plane counts when either its upper or its lower group id matches.
QList<CBHMeasurementPlane*> CBHOverhaulStructure::GetPlanesOfGroup(int groupId) const
{
    if (groupId < 0)
        return {};
    return PlanesWhere(
        [groupId](const CBHMeasurementPlane& plane)
        { return plane.GetUpperGroupId() == groupId || plane.GetLowerGroupId() == groupId; });
}

// Elements come in the order of their first plane in the group, each one once.
QList<CBHElement*> CBHOverhaulStructure::GetElementsOfGroup(int groupId) const
{
    QList<CBHElement*> elements;
    for (const CBHMeasurementPlane* plane : GetPlanesOfGroup(groupId))
    {
        CBHElement* element = FindElement(plane->GetElementId());
        if (element && !elements.contains(element))
            elements.append(element);
    }
    return elements;
}

QList<CBHGroup*> CBHOverhaulStructure::GetLowerGroupsOfUpperGroup(int upperGroupId) const
{
    QList<CBHGroup*> groups;
    if (upperGroupId < 0)
        return groups;
    for (int i = 0; i < GetLowerGroupCount(); ++i)
    {
        if (GetLowerGroup(i)->GetParentId() == upperGroupId)
            groups.append(GetLowerGroup(i));
    }
    return groups;
}

// The range is clamped to the list. For example, first = -2 and last = 10 with 4 elements give the
// ids at indices 0 to 3.
void CBHOverhaulStructure::GetElementIdsInRange(QList<int>& ids, int first, int last) const
{
    ids.clear();
    for (int i = std::max(first, 0); i <= last && i < GetElementCount(); ++i)
        ids.append(GetElement(i)->GetId());
}

// The structure's item operations only read it, through a walk made for the
// call.
int CBHOverhaulStructure::GetItemCount() const
{
    return CBHOverhaulItemIterator(const_cast<CBHOverhaulStructure*>(this)).Count();
}

CBHOverhaulItem* CBHOverhaulStructure::GetItemAt(int index) const
{
    return CBHOverhaulItemIterator(const_cast<CBHOverhaulStructure*>(this)).At(index);
}

int CBHOverhaulStructure::IndexOfItem(const CBHOverhaulItem* item) const
{
    return CBHOverhaulItemIterator(const_cast<CBHOverhaulStructure*>(this)).IndexOf(item);
}

CBHOverhaulItem* CBHOverhaulStructure::GetNextItem(int index, const CBHOverhaulItem* exclude) const
{
    return NeighbourItem(index, exclude, true);
}

CBHOverhaulItem* CBHOverhaulStructure::GetPreviousItem(int index,
                                                       const CBHOverhaulItem* exclude) const
{
    return NeighbourItem(index, exclude, false);
}

// If the walk cannot reach index, there is no neighbour. Otherwise it steps one way, skipping
// exclude and measuring-unit items, and ends once its index is negative.
CBHOverhaulItem* CBHOverhaulStructure::NeighbourItem(int index, const CBHOverhaulItem* exclude,
                                                     bool forward) const
{
    CBHOverhaulItemIterator walk(const_cast<CBHOverhaulStructure*>(this));
    walk.MoveTo(index);
    if (walk.Index() != index)
        return nullptr;
    while (walk.Index() >= 0)
    {
        CBHOverhaulItem* item = forward ? walk.Next() : walk.Prev();
        if (item && item != exclude && item->GetItemKind() != CBHOverhaulItem::KindMeasuringUnit)
            return item;
    }
    return nullptr;
}

// Groups report their length and elements their plane span. Any other item counts as 0.
double CBHOverhaulStructure::GetItemLength(const CBHOverhaulItem* item)
{
    if (const auto* group = dynamic_cast<const CBHGroup*>(item))
        return group->GetLength();
    if (const auto* element = dynamic_cast<const CBHElement*>(item))
        return element->GetPlaneSpan();
    return 0.0;
}

// Errors are raised on this structure with the translated location text, and nothing is created
// when a check fails.
CBHElement* CBHOverhaulStructure::AddElement(int type, double position, const QString& name)
{
    const QString& where = GetTranslatedString(addElementTextId);
    if (!CBHElement::GetAllowedTypes(CBHElement::Type2).contains(type))
    {
        RaiseError(ErrorCode::Domain, MessageId::Bore, where,
                   GetTranslatedString(typeNotAllowedTextId));
        return nullptr;
    }
    QString message;
    // The new total is checked, as a double because the validator takes one. For example, with 5
    // elements the count is 6.
    const double count = GetElementCount() + 1;
    if (!ValidateElementCount(&count, this, message))
    {
        RaiseError(ErrorCode::Domain, MessageId::Bore, where, message);
        return nullptr;
    }
    CBHElement* element = m_elements.AddElement(nullptr);
    if (!element)
    {
        RaiseError(ErrorCode::Creation, MessageId::Bore, where, QString());
        return nullptr;
    }
    if (!name.isEmpty())
        element->SetName(name);
    element->SetType(type);
    // The position must be set first, because SetPositionTextBehindPrevious reads it and the
    // element's place among the items.
    element->GetPosition().SetValue(position);
    SetPositionTextBehindPrevious(element);
    // If no default planes can be made, the new element is taken back out, so no element is left
    // without planes.
    if (!CreateDefaultPlanes(element))
    {
        m_elements.RemoveAt(m_elements.IndexOf(element));
        return nullptr;
    }
    emit signalModified();
    return element;
}

// The position text becomes "reference+offset". The reference is the previous item's position,
// plus its length when that item is an element. For example, with mm display, a previous element
// at 100 with length 20 and a new one at 150 give "120+30".
void CBHOverhaulStructure::SetPositionTextBehindPrevious(CBHElement* element)
{
    const CBHOverhaulItem* previous = GetPreviousItem(IndexOfItem(element), nullptr);
    double reference = PositionOf(previous);
    if (const auto* before = dynamic_cast<const CBHElement*>(previous))
        reference = DefinedSum(reference, before->GetLength());
    CBValue& position = element->GetPosition();
    // With no usable reference or no position, the value keeps its plain text.
    if (reference == UNDEFINED_DOUBLE || !position.IsDefined())
        return;
    const double shown = position.GetDisplayValue();
    const double referenceShown = LengthInDisplayUnit(reference);
    position.SetDisplayValue(shown, Number(referenceShown) + QLatin1Char('+') +
                                        Number(shown - referenceShown));
}

// Makes one plane per table row. If one fails, the planes made so far are removed, so the element
// ends with all its planes or none.
bool CBHOverhaulStructure::CreateDefaultPlanes(CBHElement* element)
{
    const std::span<const SDefaultPlane> rows =
        element ? DefaultPlanesOf(element->GetType()) : std::span<const SDefaultPlane>();
    if (rows.empty())
        return false;
    // Without a business settings instance, planes after the first keep the inner distance they
    // were created with.
    const bool distances = CBBusinessSettings::PeekInstance() != nullptr;
    const bool metric = distances && IsMetricUnitSystem();
    QList<CBHMeasurementPlane*> made;
    for (const SDefaultPlane& row : rows)
    {
        CBHMeasurementPlane* plane = m_planes.AddPlane(nullptr);
        if (!plane)
        {
            for (CBHMeasurementPlane* undone : made)
                m_planes.RemoveAt(m_planes.IndexOf(undone));
            return false;
        }
        plane->SetType(row.type);
        plane->SetElement(element);
        if (made.isEmpty())
            plane->SetInnerDistance(0.0);
        else if (distances)
            plane->SetInnerDistance(metric ? row.mm : CQVUnit::Inch2Mm(row.inch));
        made.append(plane);
    }
    // The preset's side 0 takes the first plane, except for Type5. Multi-plane types also take the
    // last plane as side 1. For example, a metric Type4 gets planes at 0, 10, 20 and 30, with the
    // presets on the planes at 0 and 30.
    CBHLinePreset& preset = element->GetLinePreset();
    if (element->GetType() != CBHElement::Type5)
        preset.SetPlaneId(0, made.constFirst()->GetId());
    if (IsMultiPlane(element))
        preset.SetPlaneId(1, made.constLast()->GetId());
    return true;
}

CBHGroup* CBHOverhaulStructure::AddGroup(int type, CBHElement* first, CBHElement* last,
                                         const QString& name)
{
    if (type == CBHGroup::TypeUpper)
        return AddUpperGroup(first, last, UNDEFINED_DOUBLE, name);
    if (type != CBHGroup::TypeLower || !first)
        return nullptr;
    // The parent is what GetGroupOfElement finds for the first element, an upper group whenever
    // its first plane has one.
    const CBHGroup* parent = GetGroupOfElement(first->GetId());
    return parent ? AddLowerGroup(parent->GetId(), first, last, UNDEFINED_DOUBLE, name) : nullptr;
}

// The position passed in lasts only until AssignElements sets the group's position from its first
// element or empties it.
CBHGroup* CBHOverhaulStructure::AddUpperGroup(CBHElement* first, CBHElement* last, double position,
                                              const QString& name)
{
    CBHGroup* group = m_upperGroups.AddGroup(CBHGroup::TypeUpper);
    if (!group)
        return nullptr;
    group->SetPosition(position);
    if (!AssignNewGroup(m_upperGroups, group, first, last, name))
        return nullptr;
    UpdateGroupGeometry(group->GetId());
    emit signalModified();
    return group;
}

CBHGroup* CBHOverhaulStructure::AddLowerGroup(int parentId, CBHElement* first, CBHElement* last,
                                              double position, const QString& name)
{
    // A lower group is only made under an upper group that exists here.
    if (!FindUpperGroup(parentId))
        return nullptr;
    CBHGroup* group = m_lowerGroups.AddGroup(CBHGroup::TypeLower);
    if (!group)
        return nullptr;
    group->SetPosition(position);
    group->SetParentId(parentId);
    if (!AssignNewGroup(m_lowerGroups, group, first, last, name))
        return nullptr;
    emit signalModified();
    return group;
}

// A group whose elements cannot be assigned is removed from its list again, so it is not left
// empty.
bool CBHOverhaulStructure::AssignNewGroup(CBHGroupList& list, CBHGroup* group, CBHElement* first,
                                          CBHElement* last, const QString& name)
{
    if (!AssignElements(group, first, last))
    {
        list.RemoveAt(list.IndexOf(group));
        return false;
    }
    if (!name.isEmpty())
        group->SetName(name);
    return true;
}

// A missing first or last takes the other, so one element makes a one-element group. If both are
// missing, the group is just emptied.
bool CBHOverhaulStructure::AssignElements(CBHGroup* group, CBHElement* first, CBHElement* last)
{
    if (!group)
        return false;
    if (!first)
        first = last;
    if (!last)
        last = first;
    const int id = group->GetId();
    const bool upper = group->GetType() == CBHGroup::TypeUpper;
    // The group's old membership is cleared before the check below, so it stays cleared when the
    // check fails.
    for (CBHMeasurementPlane* plane : upper ? GetPlanesOfUpperGroup(id) : GetPlanesOfLowerGroup(id))
    {
        if (upper)
            plane->SetUpperGroupId(-1);
        else
            plane->SetLowerGroupId(-1);
    }
    if (first)
    {
        const int firstIndex = m_elements.IndexOf(first);
        const int lastIndex = m_elements.IndexOf(last);
        if (!CanAssignElements(group, first, last) || firstIndex < 0 || firstIndex > lastIndex)
            return false;
        group->SetPosition(PositionOf(first));
        for (int i = firstIndex; i <= lastIndex; ++i)
        {
            for (CBHMeasurementPlane* plane : GetPlanesOfElement(GetElement(i)->GetId()))
            {
                if (!upper)
                    plane->SetLowerGroupId(id);
                // Planes of a lower group also take the parent's upper group id, keeping lower
                // groups inside their parent.
                plane->SetUpperGroupId(upper ? id : group->GetParentId());
            }
        }
        const CBHMeasurementPlane* firstPlane = GetFirstPlaneOfGroup(id);
        const CBHMeasurementPlane* lastPlane = GetLastPlaneOfGroup(id);
        // UpdateGroupGeometry then replaces these with the first and last measured planes of the
        // group.
        group->GetLinePreset().SetPlaneId(0, firstPlane ? firstPlane->GetId() : -1);
        group->GetLinePreset().SetPlaneId(1, lastPlane ? lastPlane->GetId() : -1);
    }
    emit signalModified();
    UpdateGroupGeometry(id);
    return true;
}

// Refuses job groups, lower groups without an existing parent, and items that are not this
// structure's own. It also refuses an element range where last lies before first.
bool CBHOverhaulStructure::CanAssignElements(CBHGroup* group, CBHElement* first,
                                             CBHElement* last) const
{
    if (!group || !first || !last || group->GetType() == CBHGroup::TypeJob)
        return false;
    const bool upper = group->GetType() == CBHGroup::TypeUpper;
    if (!upper && (group->GetParentId() == -1 || !FindUpperGroup(group->GetParentId())))
        return false;
    if (FindGroup(group->GetId()) != group || FindElement(first->GetId()) != first ||
        FindElement(last->GetId()) != last || ComesBefore(PositionOf(last), PositionOf(first)))
        return false;
    // The plane range runs from the first plane of first to the last plane of last, by plane list
    // index.
    const QList<CBHMeasurementPlane*> lastPlanes = GetPlanesOfElement(last->GetId());
    const int firstIndex = m_planes.IndexOf(GetPlaneOfElement(first->GetId(), 0));
    const int lastIndex = lastPlanes.isEmpty() ? -1 : m_planes.IndexOf(lastPlanes.constLast());
    if (firstIndex < 0 || lastIndex < firstIndex)
        return false;
    return upper ? CanAssignToUpper(group, firstIndex, lastIndex)
                 : CanAssignToLower(group, firstIndex, lastIndex);
}

// Every plane in the range must be free or already in this group, and no other upper group may lie
// between its ends. Each placed child must fit inside. For example, planes from 100 to 200 with a
// child at 90 are refused.
bool CBHOverhaulStructure::CanAssignToUpper(const CBHGroup* group, int firstIndex,
                                            int lastIndex) const
{
    const int id = group->GetId();
    for (int i = firstIndex; i <= lastIndex; ++i)
    {
        const int member = GetPlane(i)->GetUpperGroupId();
        if (member != -1 && member != id)
            return false;
    }
    const double from = GetPlane(firstIndex)->GetPosition();
    const double to = GetPlane(lastIndex)->GetPosition();
    if (HasGroupBetween(m_upperGroups, group, from, to))
        return false;
    // A lower group without a place holds no plane.
    for (const CBHGroup* lower : GetLowerGroupsOfUpperGroup(id))
    {
        const double start = lower->GetPosition();
        const double end = DefinedSum(start, GetLowerGroupLength(lower));
        if (start != UNDEFINED_DOUBLE && (ComesBefore(start, from) || ComesBefore(to, end)))
            return false;
    }
    return true;
}

// Every plane must share the upper group of the first one, and be free or already in this group.
// No other lower group may lie between the range's ends.
bool CBHOverhaulStructure::CanAssignToLower(const CBHGroup* group, int firstIndex,
                                            int lastIndex) const
{
    const int id = group->GetId();
    const int upperId = GetPlane(firstIndex)->GetUpperGroupId();
    for (int i = firstIndex; i <= lastIndex; ++i)
    {
        const int member = GetPlane(i)->GetLowerGroupId();
        if (GetPlane(i)->GetUpperGroupId() != upperId || (member != -1 && member != id))
            return false;
    }
    return !HasGroupBetween(m_lowerGroups, group, GetPlane(firstIndex)->GetPosition(),
                            GetPlane(lastIndex)->GetPosition());
}

bool CBHOverhaulStructure::HasGroupBetween(const CBHGroupList& list, const CBHGroup* group,
                                           double from, double to) const
{
    return FirstGroupWhere(list,
                           [&](const CBHGroup& other)
                           {
                               // The group being assigned is skipped, so its own old position
                               // never blocks it.
                               const double at = other.GetPosition();
                               return &other != group && ComesBefore(from, at) &&
                                      ComesBefore(at, to);
                           }) != nullptr;
}

// Planes are sorted first, so the group's first and last planes are in position order.
void CBHOverhaulStructure::UpdateGroupGeometry(int groupId)
{
    CBHGroup* group = FindGroup(groupId);
    if (!group)
        return;
    SortPlanes();
    const QList<CBHMeasurementPlane*> planes = GetPlanesOfGroup(groupId);
    const bool upper = group->GetType() == CBHGroup::TypeUpper;
    const CBHGroup* firstChild = upper ? GetFirstChildGroup(groupId) : nullptr;
    const double childPosition = PositionOf(firstChild);
    if (planes.isEmpty())
    {
        // An upper group with no planes of its own takes its first child's position.
        if (firstChild)
            group->SetPosition(childPosition);
    }
    else
    {
        CBHLinePreset& preset = group->GetLinePreset();
        // Either side becomes -1 when the group has no measured plane.
        preset.SetPlaneId(1, FirstPlaneIdOfType(planes, CBHResultPlane::PlaneMeasured, true));
        preset.SetPlaneId(0, FirstPlaneIdOfType(planes, CBHResultPlane::PlaneMeasured, false));
        const double first = planes.constFirst()->GetPosition();
        // An upper group starts at its first plane or its first child, whichever comes first.
        if (upper)
            group->SetPosition(LowerDefined(first, childPosition));
        else if (group->GetType() == CBHGroup::TypeLower && first != UNDEFINED_DOUBLE)
            group->SetPosition(first);
    }
    // Group positions may have changed, so both group lists are re-sorted.
    m_upperGroups.slotSort();
    m_lowerGroups.slotSort();
}

// Fails with an empty message for an undefined, NaN or unreadable limit. The value is truncated,
// so 3.7 counts as 3. For example, a limit of 50 refuses 51 with a message naming 50.
bool CBHOverhaulStructure::ValidateElementCount(const double* value, void*, QString& message)
{
    message = QString();
    if (!value)
    {
        message = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    if (*value == UNDEFINED_DOUBLE || std::isnan(*value))
        return false;
    const double count = std::trunc(*value);
    if (count < 1)
    {
        message += GetTranslatedString(noElementTextId);
        return false;
    }
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    bool large = false;
    settings->QueryBool(CBBusinessSettingsModel::BoreLargeElementLimit, large);
    int maximum = 0;
    if (!settings->QueryInt(large ? CBBusinessSettingsModel::BoreMaxElementsLarge
                                  : CBBusinessSettingsModel::BoreMaxElements,
                            maximum))
    {
        message = QLatin1String("");
        return false;
    }
    if (maximum >= count)
        return true;
    message =
        GetTranslatedString(large ? largeElementLimitTextId : elementLimitTextId).arg(maximum);
    return false;
}

// The position is given in the display unit and compared in mm. A pair is only checked when at
// least one of the two is multi-plane, and an undefined position is skipped.
bool CBHOverhaulStructure::CheckElementPosition(double displayPosition, const CBHElement* element,
                                                QString& message) const
{
    const double start = MmFromDisplay(displayPosition);
    const double extent = ExtentOf(element);
    for (int i = 0; i < GetElementCount(); ++i)
    {
        const CBHElement* other = GetElement(i);
        const double otherStart = PositionOf(other);
        if (other == element || (!IsMultiPlane(element) && !IsMultiPlane(other)) ||
            start == UNDEFINED_DOUBLE || otherStart == UNDEFINED_DOUBLE)
            continue;
        if (RangesMeet(start, extent, otherStart, ExtentOf(other)))
        {
            // For example, a new element at 100 with extent 30 meets one at 120, so the message
            // names 100 and the other element.
            message = GetTranslatedString(elementsOverlapTextId)
                          .arg(Number(displayPosition), other->GetName());
            return false;
        }
    }
    message = GetTranslatedString(placeValidTextId);
    return true;
}

// The first measured plane of the element is the reference and must have distance 0. Any other
// plane needs a distance above 0, which NaN fails, and must end before the next item.
bool CBHOverhaulStructure::CheckPlaneDistance(double displayDistance,
                                              const CBHMeasurementPlane* plane,
                                              QString& message) const
{
    // This is the message returned when the plane has no element or there are no business
    // settings.
    message = GetTranslatedString(planeDistanceTextId);
    const CBHElement* element = plane ? plane->GetElement() : nullptr;
    if (!element || !CBBusinessSettings::PeekInstance())
        return false;
    const QList<CBHMeasurementPlane*> planes = GetPlanesOfElement(element->GetId());
    const int referenceId = FirstPlaneIdOfType(planes, CBHResultPlane::PlaneMeasured, false);
    if (plane->GetId() == referenceId)
    {
        if (displayDistance != 0.0)
        {
            message = GetTranslatedString(referencePlaneTextId);
            return false;
        }
    }
    else if (!(displayDistance > 0.0))
    {
        message = GetTranslatedString(planeNotBehindTextId);
        return false;
    }
    else
    {
        const CBHOverhaulItem* next = GetNextItem(IndexOfItem(element), nullptr);
        // For example, an element at 100 with a distance of 30 mm reaches 130, which is refused if
        // the next item sits at 120.
        const double reached = DefinedSum(PositionOf(element), MmFromDisplay(displayDistance));
        const double limit = PositionOf(next);
        if (reached != UNDEFINED_DOUBLE && limit != UNDEFINED_DOUBLE && reached >= limit)
        {
            message = GetTranslatedString(planeReachesItemTextId)
                          .arg(Number(displayDistance), next->GetName());
            return false;
        }
    }
    message = GetTranslatedString(placeValidTextId);
    return true;
}

double CBHOverhaulStructure::GetGroupLength(const CBHGroup* group) const
{
    if (!group)
        return UNDEFINED_DOUBLE;
    switch (group->GetType())
    {
    case CBHGroup::TypeUpper:
        return GetUpperGroupLength(group);
    case CBHGroup::TypeLower:
        return GetLowerGroupLength(group);
    default:
        return UNDEFINED_DOUBLE;
    }
}

// The length is the gap from the first to the last plane. If that is undefined or 0, the default
// from the gap to the next item applies, at most 25.
double CBHOverhaulStructure::GetLowerGroupLength(const CBHGroup* group) const
{
    if (!group)
        return UNDEFINED_DOUBLE;
    const double first = PositionOfPlane(GetFirstPlaneOfGroup(group->GetId()));
    const double last = PositionOfPlane(GetLastPlaneOfGroup(group->GetId()));
    if (first != UNDEFINED_DOUBLE && last != UNDEFINED_DOUBLE && first != last)
        return last - first;
    return DefaultGroupLength(group, lowerGroupDefaultLength);
}

// Children widen the span. For example, planes from 100 to 180 with children starting at 90 and a
// last child at 170 of length 25 give 90 to 195, so 105.
double CBHOverhaulStructure::GetUpperGroupLength(const CBHGroup* group) const
{
    if (!group)
        return UNDEFINED_DOUBLE;
    const int id = group->GetId();
    const QList<CBHGroup*> children = GetLowerGroupsOfUpperGroup(id);
    double start = PositionOfPlane(GetFirstPlaneOfGroup(id));
    double end = PositionOfPlane(GetLastPlaneOfGroup(id));
    if (!children.isEmpty())
    {
        const CBHGroup* lastChild = children.constLast();
        start = LowerDefined(start, children.constFirst()->GetPosition());
        end =
            UpperDefined(end, DefinedSum(lastChild->GetPosition(), GetLowerGroupLength(lastChild)));
    }
    if (start != UNDEFINED_DOUBLE && end != UNDEFINED_DOUBLE && start != end)
        return end - start;
    return DefaultGroupLength(group, upperGroupDefaultLength);
}

// The gap is measured from the group's start to the item after its last element, or after the
// group itself when it has no element. The group is skipped as a neighbour. For example, a lower
// group at 100 with the next item at 120 gets 0.8 × 20 = 16, while a gap of 40 gives 25.
double CBHOverhaulStructure::DefaultGroupLength(const CBHGroup* group, double fallback) const
{
    const CBHMeasurementPlane* lastPlane = GetLastPlaneOfGroup(group->GetId());
    const CBHElement* lastElement = lastPlane ? FindElement(lastPlane->GetElementId()) : nullptr;
    const CBHOverhaulItem* from = lastElement ? static_cast<const CBHOverhaulItem*>(lastElement)
                                              : static_cast<const CBHOverhaulItem*>(group);
    const CBHOverhaulItem* next = GetNextItem(IndexOfItem(from), group);
    const double gap = DefinedDifference(PositionOf(next), group->GetPosition());
    if (gap != UNDEFINED_DOUBLE && gap <= fallback && gapShare * gap > 0.0)
        return gapShare * gap;
    return fallback;
}

double CBHOverhaulStructure::GetItemPosition(const QObject* object)
{
    return PositionOf(qobject_cast<const CBHOverhaulItem*>(object));
}

// Every output is set, to null where nothing is found. The result says only whether the plane
// exists.
bool CBHOverhaulStructure::GetPlaneContext(int planeIndex, CBHMeasurementPlane*& plane,
                                           CBHElement*& element, CBHGroup*& lowerGroup,
                                           CBHGroup*& upperGroup) const
{
    plane = GetPlane(planeIndex);
    element = plane ? FindElement(plane->GetElementId()) : nullptr;
    lowerGroup = plane ? FindLowerGroup(plane->GetLowerGroupId()) : nullptr;
    upperGroup = plane ? FindUpperGroup(plane->GetUpperGroupId()) : nullptr;
    return plane != nullptr;
}

// Plane ids of source are looked up in from, and the plane at the same index here is taken. For
// example, id 42 at index 3 in from becomes the id of this structure's plane 3. A side not found
// is left unchanged.
void CBHOverhaulStructure::MapPresetPlanes(CBHLinePreset& target, const CBHLinePreset& source,
                                           const CBHOverhaulStructure& from) const
{
    for (int side = 0; side < 2; ++side)
    {
        if (const CBHMeasurementPlane* plane =
                GetPlane(from.GetPlaneIndex(source.GetPlaneId(side))))
            target.SetPlaneId(side, plane->GetId());
    }
}
