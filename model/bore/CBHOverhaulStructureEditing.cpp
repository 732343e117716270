/*
 * Edits the bore geometry and measures it along the axis: it inserts elements and lower groups
 * behind a chosen item, removes elements and groups, changes an element's type, and regroups an
 * element after it moves. Group membership lives only as upper and lower group ids on the planes,
 * so each edit first sets those ids and then calls UpdateGroupGeometry for every group it touched,
 * which refreshes the group's place and line preset. Places behind an item come from the walk
 * along the axis (GetNextItem, GetPreviousItem), which skips measuring units. The helpers at the
 * top treat an undefined value as missing rather than as a number.
 */
#include "CBHOverhaulStructure.h"

#include "AxisOrder.h"
#include "BoreSettings.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasuringUnit.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulItemIterator.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <algorithm>
#include <cmath>

namespace
{
// Text ids handed to GetTranslatedString for the heading and the message of the errors raised
// below.
constexpr int addElementTextId = 10729;
constexpr int changeTypeTextId = 19181;
constexpr int typeWithoutPlanesTextId = 19182; // %1 the type
constexpr int noPlaceTextId = 19183;           // %1 the item's name

// Marks a value that is not known; the code compares against it before using a value in plain
// arithmetic.
constexpr double U = UNDEFINED_DOUBLE;

// Where a stretch of the axis ends: a length that is undefined or negative
// counts as none.
double EndOf(double position, double length)
{
    // For example EndOf(100, 20) is 120, while EndOf(100, -5) and EndOf(100, U) are both 100.
    return DefinedSum(position, length == U || length < 0.0 ? 0.0 : length);
}

double EndOfItem(const CBHOverhaulItem* item)
{
    // Uses GetItemLength, so a measuring unit or another item without a length ends where it
    // starts.
    return EndOf(item->GetPosition(), CBHOverhaulStructure::GetItemLength(item));
}

double Middle(double a, double b)
{
    // For example Middle(200, 260) is 230.
    return DefinedProduct(DefinedSum(a, b), 0.5);
}

// Moves low or high out to a defined value.
void Lower(double& low, double value)
{
    // An undefined value never moves a bound, and an undefined bound takes the first defined
    // value; feeding 30, U and 10 into an undefined low leaves it at 10.
    if (value != U && (low == U || value < low))
        low = value;
}

void Raise(double& high, double value)
{
    if (value != U && (high == U || value > high))
        high = value;
}

void Widen(double& low, double& high, double value)
{
    Lower(low, value);
    Raise(high, value);
}

bool IsUnit(const CBHOverhaulItem* item)
{
    return item->GetItemKind() == CBHOverhaulItem::KindMeasuringUnit;
}

bool IsGroupOfType(const CBHGroup* group, int type)
{
    return group && group->GetType() == type;
}

// Answers -1 for null, the same id a plane carries when it is in no group.
int IdOf(const CBHGroup* group)
{
    return group ? group->GetId() : -1;
}

// Deletes the planes from the last to the first; answers their ids.
QList<int> DeletePlanes(CBHPlaneList& list, const QList<CBHMeasurementPlane*>& planes)
{
    // Reads each id before RemoveAt drops the plane, and prepends it so the ids keep the order of
    // planes.
    QList<int> ids;
    for (auto it = planes.crbegin(); it != planes.crend(); ++it)
    {
        ids.prepend((*it)->GetId());
        list.RemoveAt(list.IndexOf(*it));
    }
    return ids;
}

// Each group line preset that names one of planeIds on a side takes first
// (side 0) and last (side 1) there; with clearBoth and no plane to take,
// both of its sides become -1.
void RemapPresets(const CBHOverhaulStructure& structure, const QList<int>& planeIds, int first,
                  int last, bool clearBoth)
{
    // Checks the job's group as well as both lists, because any of them may hold a preset that
    // names a deleted plane.
    QList<CBHGroup*> groups;
    for (int i = 0; i < structure.GetUpperGroupCount(); ++i)
        groups.append(structure.GetUpperGroup(i));
    for (int i = 0; i < structure.GetLowerGroupCount(); ++i)
        groups.append(structure.GetLowerGroup(i));
    if (CBHGroup* jobGroup = structure.GetOverhaulGroup())
        groups.append(jobGroup);
    for (CBHGroup* group : groups)
    {
        CBHLinePreset& preset = group->GetLinePreset();
        const bool side0 = planeIds.contains(preset.GetPlaneId(0));
        const bool side1 = planeIds.contains(preset.GetPlaneId(1));
        if (!side0 && !side1)
            continue;
        // With clearBoth and no new first plane, a preset loses both sides even when only one of
        // them named a deleted plane. For example, when deleted is {9}, a preset (5, 9) with first
        // 12 and last 14 becomes (5, 14), but it becomes (-1, -1) when first is -1 and clearBoth
        // is set.
        const bool both = clearBoth && first == -1;
        if (side0 || both)
            preset.SetPlaneId(0, first);
        if (side1 || both)
            preset.SetPlaneId(1, last);
    }
}

// The id of the first (or the last) measured plane; -1 without one.
int MeasuredPlaneId(const QList<CBHMeasurementPlane*>& planes, bool last)
{
    // For the first plane the id is set only while still -1; for the last, each later measured
    // plane overwrites it.
    int id = -1;
    for (const CBHMeasurementPlane* plane : planes)
    {
        if (plane->GetType() == CBHResultPlane::PlaneMeasured && (last || id == -1))
            id = plane->GetId();
    }
    return id;
}

// The place behind an item that ends at end: fallback, or the middle between
// end and the placed item that follows endItem (only one beyond end when
// onlyBeyond).
double PlaceBehind(const CBHOverhaulStructure& structure, const CBHOverhaulItem* endItem,
                   double end, double fallback, bool onlyBeyond)
{
    // For example, when end is 200 and the next item sits at 260, the answer is 230. Without a
    // next item, or with one at an undefined place, the answer is fallback.
    const CBHOverhaulItem* next = structure.GetNextItem(structure.IndexOfItem(endItem), nullptr);
    const double at = next ? next->GetPosition() : U;
    if (at == U || (onlyBeyond && !ComesBefore(end, at)))
        return fallback;
    return Middle(end, at);
}

// Whether another item than element now lies between element and its old
// group: the item before the group when the element lies in front of it,
// else the first item beyond the group's end.
bool ItemBetween(const CBHOverhaulStructure& structure, const CBHElement* element,
                 const CBHGroup* group)
{
    // The element itself is excluded from the walk, so it is never counted as the item between.
    const double at = element->GetPosition();
    if (ComesBefore(at, group->GetPosition()))
    {
        const CBHOverhaulItem* before =
            structure.GetPreviousItem(structure.IndexOfItem(group), element);
        const double beforeAt = before ? before->GetPosition() : U;
        return beforeAt != U && at < beforeAt;
    }
    // An upper group's end also covers its lower groups, which can reach beyond its last element.
    const CBHOverhaulItem* endItem = group;
    double end = U;
    if (group->GetType() == CBHGroup::TypeUpper)
        structure.GetUpperGroupEnd(group, endItem, end);
    else
        structure.GetLowerGroupEnd(group, endItem, end);
    // Items up to the end, such as the group's own lower groups, lie inside.
    const CBHOverhaulItem* next = structure.GetNextItem(structure.IndexOfItem(endItem), element);
    while (next && !ComesBefore(end, next->GetPosition()))
        next = structure.GetNextItem(structure.IndexOfItem(next), element);
    return next && ComesBefore(next->GetPosition(), at);
}

// The group of list that a moved element ending at end belongs to: the first
// whose range holds end, else old while no other item lies between them.
// Lower groups count only inside the upper group parentId.
const CBHGroup* GroupOfMovedElement(const CBHOverhaulStructure& structure, const CBHGroupList& list,
                                    const CBHElement* element, double end, const CBHGroup* old,
                                    int parentId)
{
    // A parentId of -1 accepts every group; it is used for the upper list.
    const auto inParent = [parentId](const CBHGroup* group)
    { return parentId == -1 || group->GetParentId() == parentId; };
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CBHGroup* group = list.GetAt(i);
        const double start = group->GetPosition();
        // A range runs from the group's position to EndOf its length, both ends included, and
        // groups at undefined places are skipped.
        if (inParent(group) && start != U && end != U && end >= start &&
            end <= EndOf(start, structure.GetGroupLength(group)))
            return group;
    }
    return old && inParent(old) && !ItemBetween(structure, element, old) ? old : nullptr;
}
} // namespace

CBHGroup* CBHOverhaulStructure::AppendUpperGroup()
{
    // A new upper group with no elements, placed at the next free position.
    return AddUpperGroup(nullptr, nullptr, GetNextFreePosition(), QString());
}

CBHGroup* CBHOverhaulStructure::InsertLowerGroupAfter(const CBHOverhaulItem* item)
{
    // The item may be a group, an element or neither; only one of the two casts can succeed.
    const auto* group = dynamic_cast<const CBHGroup*>(item);
    const auto* element = dynamic_cast<const CBHElement*>(item);
    // Behind an element of a lower group is behind that group.
    if (const CBHGroup* lower = element ? GetLowerGroupOfElement(element->GetId()) : nullptr)
        group = lower;
    const double d = CBHOverhaul::GetDefaultDistance();
    const CBHOverhaulItem* endItem = item;
    double end = U;
    double position = U;
    const CBHGroup* parent = nullptr;
    // For an upper group the new lower group goes inside it and behind its last element or lower
    // group. An upper group with neither falls back to its own end, so the new lower group starts
    // at the group itself rather than a default distance beyond it.
    if (IsGroupOfType(group, CBHGroup::TypeUpper))
    {
        parent = group;
        GetUpperGroupEnd(group, endItem, end);
        position =
            PlaceBehind(*this, endItem, end, endItem == group ? end : DefinedSum(end, d), false);
    }
    else if (IsGroupOfType(group, CBHGroup::TypeLower))
    {
        parent = GetParentGroup(group->GetId());
        GetLowerGroupEnd(group, endItem, end);
        position = PlaceBehind(*this, endItem, end, DefinedSum(end, d), false);
    }
    else if (element)
    {
        // An element in no upper group leaves parent null, so no lower group is made; the job's
        // group and a measuring unit end there too.
        parent = GetUpperGroupOfElement(element->GetId());
        end = EndOfItem(element);
        position = PlaceBehind(*this, element, end, DefinedSum(end, d), false);
    }
    if (!parent)
        return nullptr;
    return AddLowerGroup(parent->GetId(), nullptr, nullptr, position, QString());
}

CBHElement* CBHOverhaulStructure::InsertElementAfter(const CBHOverhaulItem* item)
{
    if (!item)
        return nullptr;
    const double d = CBHOverhaul::GetDefaultDistance();
    const auto* group = dynamic_cast<const CBHGroup*>(item);
    const CBHElement* reference = dynamic_cast<const CBHElement*>(item);
    int upperId = -1;
    int lowerId = -1;
    // Default for an item that is neither an element nor a group; the later branches replace it.
    double position = DefinedSum(item->GetPosition(), d);
    if (reference)
    {
        // The new element joins the groups of the reference's first plane.
        const CBHMeasurementPlane* first = GetPlaneOfElement(reference->GetId(), 0);
        upperId = first ? first->GetUpperGroupId() : -1;
        lowerId = first ? first->GetLowerGroupId() : -1;
        // The fallback repeats the gap in front of the reference. For example, a previous element
        // from 100 with length 50 ends at 150; a reference starting at 180 with length 40 ends at
        // 220, so the gap 30 gives 250. Without a previous element the fallback is the end of the
        // plane span plus the default distance. PlaceBehind then takes the middle to a following
        // item, if there is one.
        const double start = reference->GetFirstPlanePosition();
        const double end = DefinedSum(start, reference->GetLength());
        position = DefinedSum(EndOf(start, reference->GetPlaneSpan()), d);
        if (const CBHElement* previous = GetElement(GetElementIndex(reference->GetId()) - 1))
        {
            const double gap = DefinedDifference(
                start, DefinedSum(previous->GetFirstPlanePosition(), previous->GetLength()));
            if (gap != U)
                position = DefinedSum(end, gap);
        }
        position = PlaceBehind(*this, reference, end, position, false);
    }
    else if (IsGroupOfType(group, CBHGroup::TypeUpper) || IsGroupOfType(group, CBHGroup::TypeLower))
    {
        const bool upper = group->GetType() == CBHGroup::TypeUpper;
        upperId = upper ? group->GetId() : group->GetParentId();
        lowerId = upper ? -1 : group->GetId();
        // The group's last element serves as the reference, which fixes the new element's type and
        // the settings it copies.
        const QList<CBHElement*> members = GetElementsOfGroup(group->GetId());
        reference = members.isEmpty() ? nullptr : members.constLast();
        const CBHOverhaulItem* endItem = group;
        double end = U;
        if (upper)
            GetUpperGroupEnd(group, endItem, end);
        else
            GetLowerGroupEnd(group, endItem, end);
        // A group that holds neither elements nor lower groups keeps the group's position plus the
        // default distance.
        if (endItem != group)
            position = PlaceBehind(*this, endItem, end, DefinedSum(end, d), upper);
    }
    else
    {
        position = GetNextFreePosition();
    }

    const QString where = GetTranslatedString(addElementTextId);
    if (position == U)
    {
        RaiseError(ErrorCode::Domain, MessageId::Bore, where,
                   GetTranslatedString(noPlaceTextId).arg(item->GetName()));
        return nullptr;
    }
    // ValidatePosition checks the value as shown to the user, so it is given in inches outside the
    // metric system.
    const double shown = IsMetricUnitSystem() ? position : CQVUnit::Mm2Inch(position);
    QString message;
    if (!CBHElement::ValidatePosition(&shown, nullptr, &message))
    {
        RaiseError(ErrorCode::Domain, MessageId::Bore, where, message);
        return nullptr;
    }
    CBHElement* element =
        AddElement(reference ? reference->GetType() : CBHElement::Type2, position, QString());
    if (!element)
        return nullptr;

    const QList<CBHMeasurementPlane*> planes = GetPlanesOfElement(element->GetId());
    // Without an element to copy, the diameters of the element before the
    // new one.
    const CBHElement* neighbour = GetElement(GetElementIndex(element->GetId()) - 1);
    // models.value answers null beyond the model count, so surplus new planes keep their defaults.
    const QList<CBHMeasurementPlane*> models =
        GetPlanesOfElement(reference ? reference->GetId() : (neighbour ? neighbour->GetId() : -1));
    for (int i = 0; i < planes.size(); ++i)
    {
        CBHMeasurementPlane* plane = planes[i];
        CBHMeasurementPlane* model = models.value(i, nullptr);
        // A copied plane takes the reference's settings, distance and type but starts excluded;
        // with only a neighbour, just its diameter is taken.
        if (model && reference)
        {
            plane->AssignSettings(*model);
            plane->SetInnerDistance(model->GetInnerDistance().GetValue());
            plane->SetType(model->GetType());
            plane->SetIncluded(false);
        }
        else if (model)
        {
            plane->SetDiameterFromValue(model->GetDiameter());
        }
        plane->SetUpperGroupId(upperId);
        plane->SetLowerGroupId(lowerId);
    }
    if (reference)
        element->AssignSettings(*reference);
    // Spreading runs after the copied distances are in place, so it can override them when the
    // element does not fit in front of the next item.
    SpreadPlanes(element);
    UpdateGroupGeometry(upperId);
    UpdateGroupGeometry(lowerId);
    return element;
}

bool CBHOverhaulStructure::RemoveElement(CBHElement* element)
{
    // The element must be the one this structure holds under its id, so an element of another
    // structure is refused.
    if (!element || FindElement(element->GetId()) != element)
        return false;
    const QList<CBHMeasurementPlane*> planes = GetPlanesOfElement(element->GetId());
    // The group ids are read before the planes are deleted, because they are stored only on the
    // planes.
    const int lowerId = planes.isEmpty() ? -1 : planes.constFirst()->GetLowerGroupId();
    const int upperId = planes.isEmpty() ? -1 : planes.constFirst()->GetUpperGroupId();
    const QList<int> deleted = DeletePlanes(m_planes, planes);
    m_elements.RemoveAt(m_elements.IndexOf(element));
    // A group that keeps planes takes new presets from them; the job's group
    // and a group left without planes would name planes that are gone.
    RemapPresets(*this, deleted, -1, -1, false);
    UpdateGroupGeometry(lowerId);
    UpdateGroupGeometry(upperId);
    return true;
}

bool CBHOverhaulStructure::RemoveGroup(CBHGroup* group, bool withContents)
{
    // Computed before the null check; IndexOfUpperGroup answers -1 for null.
    const bool upper = IndexOfUpperGroup(group) >= 0;
    // The job's group is a member of the job, in no list.
    if (!group || FindGroup(group->GetId()) != group || (!upper && IndexOfLowerGroup(group) < 0))
        return false;
    const int id = group->GetId();
    const int parentId = group->GetParentId();
    if (withContents)
    {
        // For an upper group this also takes the elements of its lower groups, because their
        // planes carry its id as their upper group.
        for (CBHElement* element : GetElementsOfGroup(id))
            RemoveElement(element);
        // Planes whose element is missing, as a file may hold them.
        RemapPresets(*this, DeletePlanes(m_planes, GetPlanesOfGroup(id)), -1, -1, false);
    }
    else
    {
        // Without contents the planes stay and only lose the group. Removing a lower group keeps
        // them in the upper group. Removing an upper group also clears their lower id, since its
        // lower groups go as well.
        for (CBHMeasurementPlane* plane : GetPlanesOfGroup(id))
        {
            plane->SetLowerGroupId(-1);
            if (upper)
                plane->SetUpperGroupId(-1);
        }
    }
    if (upper)
    {
        for (const CBHGroup* child : GetLowerGroupsOfUpperGroup(id))
            m_lowerGroups.RemoveAt(m_lowerGroups.IndexOf(child));
        m_upperGroups.RemoveAt(m_upperGroups.IndexOf(group));
    }
    else
    {
        m_lowerGroups.RemoveAt(m_lowerGroups.IndexOf(group));
        // Only a lower group's removal changes a remaining group, its parent, whose geometry is
        // refreshed.
        UpdateGroupGeometry(parentId);
    }
    emit signalModified();
    return true;
}

bool CBHOverhaulStructure::ChangeElementType(CBHElement* element, int newType)
{
    if (!element || FindElement(element->GetId()) != element)
        return false;
    const int oldType = element->GetType();
    // A change that keeps the plane layout only sets the type; planes, presets and measurements
    // stay.
    if (!CBHElement::IsStructuralTypeChange(oldType, newType))
    {
        element->SetType(newType);
        return true;
    }
    // Only the types of the type table have default planes: any other would
    // leave the element without planes and its measurements lost.
    if (CBHElement::GetTypeClass(newType) == 0)
    {
        RaiseError(ErrorCode::Domain, MessageId::Bore, GetTranslatedString(changeTypeTextId),
                   GetTranslatedString(typeWithoutPlanesTextId).arg(newType));
        return false;
    }
    const QList<CBHMeasurementPlane*> oldPlanes = GetPlanesOfElement(element->GetId());
    CBHLinePreset& preset = element->GetLinePreset();
    // The old sides are kept so that a failed CreateDefaultPlanes can restore the preset along
    // with the type.
    const int oldSides[2] = {preset.GetPlaneId(0), preset.GetPlaneId(1)};
    // The new type sets the sides it has; the others would name planes that
    // are deleted.
    preset.SetPlaneId(0, -1);
    preset.SetPlaneId(1, -1);
    element->SetType(newType);
    if (!CreateDefaultPlanes(element))
    {
        element->SetType(oldType);
        preset.SetPlaneId(0, oldSides[0]);
        preset.SetPlaneId(1, oldSides[1]);
        return false;
    }
    QList<CBHMeasurementPlane*> newPlanes = GetPlanesOfElement(element->GetId());
    // The element's plane list now holds old and new planes; the old ones are taken out to leave
    // only the new ones.
    for (const CBHMeasurementPlane* old : oldPlanes)
        newPlanes.removeOne(old);
    // The new planes keep their ids, types and distances and take the old
    // planes' settings; the measurements go with the old planes.
    for (int i = 0; i < newPlanes.size() && !oldPlanes.isEmpty(); ++i)
        newPlanes[i]->AssignSettings(*oldPlanes[std::min(i, int(oldPlanes.size()) - 1)]);
    const QList<int> deleted = DeletePlanes(m_planes, oldPlanes);
    newPlanes = GetPlanesOfElement(element->GetId());
    // Group presets that named a deleted plane move to the first and last measured new plane;
    // without a measured plane, such presets are cleared on both sides.
    RemapPresets(*this, deleted, MeasuredPlaneId(newPlanes, false),
                 MeasuredPlaneId(newPlanes, true), true);
    SpreadPlanes(element);
    return true;
}

bool CBHOverhaulStructure::TypeChangeAffectsMeasurements(int oldType, int newType,
                                                         const CBHElement* element)
{
    // The change matters only for a structural change away from an old type of a non-zero
    // category.
    if (oldType == newType || CBHElement::GetTypeCategory(oldType, true) == 0 ||
        !CBHElement::IsStructuralTypeChange(oldType, newType))
        return false;
    // Without an element to inspect, the answer assumes measurements exist.
    if (!element)
        return true;
    for (const CBHMeasurementPlane* plane : element->GetPlanes())
    {
        if (plane->HasMeasurements(0, true, -1))
            return true;
    }
    return false;
}

void CBHOverhaulStructure::OnElementPositionChanged(int elementId)
{
    const CBHElement* element = FindElement(elementId);
    const QList<CBHMeasurementPlane*> planes = GetPlanesOfElement(elementId);
    if (!element || planes.isEmpty())
        return;
    // The element list hears of the move after the element: the walk along
    // the axis needs it in order now.
    m_elements.slotSort();
    // The old ids are kept so that the groups the element leaves are refreshed as well.
    const int oldUpperId = planes.constFirst()->GetUpperGroupId();
    const int oldLowerId = planes.constFirst()->GetLowerGroupId();
    // The element's planes leave their groups first, so those groups' lengths and ends no longer
    // stretch to hold the element at its new place.
    for (CBHMeasurementPlane* plane : planes)
    {
        plane->SetUpperGroupId(-1);
        plane->SetLowerGroupId(-1);
    }
    const double end = EndOfItem(element);
    const CBHGroup* upper =
        GroupOfMovedElement(*this, m_upperGroups, element, end, FindUpperGroup(oldUpperId), -1);
    // A lower group is looked for only inside the upper group found; without an upper group the
    // element is in no lower group either.
    const CBHGroup* lower = upper ? GroupOfMovedElement(*this, m_lowerGroups, element, end,
                                                        FindLowerGroup(oldLowerId), upper->GetId())
                                  : nullptr;
    for (CBHMeasurementPlane* plane : planes)
    {
        plane->SetUpperGroupId(IdOf(upper));
        plane->SetLowerGroupId(IdOf(lower));
    }
    // Both the new and the old groups are refreshed, since membership may have changed on either
    // side.
    for (const int id : {IdOf(upper), IdOf(lower), oldUpperId, oldLowerId})
        UpdateGroupGeometry(id);
}

void CBHOverhaulStructure::SpreadPlanes(CBHElement* element)
{
    if (!element || !CBHElement::IsMultiPlaneType(element->GetType()))
        return;
    const CBHOverhaulItem* next = GetNextItem(IndexOfItem(element), nullptr);
    const double gap =
        DefinedDifference(next ? next->GetPosition() : U, element->GetPosition().GetValue());
    const double span = element->GetPlaneSpan();
    // Planes are spread only when the span reaches the next item; an element that fits, or an
    // undefined gap or span, keeps its distances.
    if (gap == U || span == U || span < gap)
        return;
    const QList<CBHMeasurementPlane*> planes = GetPlanesOfElement(element->GetId());
    const int referenceId = MeasuredPlaneId(planes, false);
    const double count = double(planes.size());
    // The reference plane sits at 0 and the others are spaced evenly by the gap and rounded down.
    // For example, a gap of 90 with 3 planes gives 0, 30 and 60.
    for (int i = 0; i < planes.size(); ++i)
        planes[i]->SetInnerDistance(
            planes[i]->GetId() == referenceId ? 0.0 : std::floor(gap * i / count));
}

bool CBHOverhaulStructure::GetLowerGroupEnd(const CBHGroup* group, const CBHOverhaulItem*& item,
                                            double& end) const
{
    if (!group)
        return false;
    // A group without elements ends at its own position and is its own end item.
    item = group;
    end = group->GetPosition();
    const QList<CBHElement*> elements = GetElementsOfGroup(group->GetId());
    if (!elements.isEmpty())
    {
        item = elements.constLast();
        end = EndOfItem(item);
    }
    return true;
}

bool CBHOverhaulStructure::GetUpperGroupEnd(const CBHGroup* group, const CBHOverhaulItem*& item,
                                            double& end) const
{
    if (!GetLowerGroupEnd(group, item, end))
        return false;
    const QList<CBHGroup*> children = GetLowerGroupsOfUpperGroup(group->GetId());
    if (children.isEmpty())
        return true;
    const CBHGroup* lastChild = children.constLast();
    const double childEnd = EndOf(lastChild->GetPosition(), GetLowerGroupLength(lastChild));
    // The last element stays the item even where a lower group ends later.
    const bool hasElement = item != group;
    if (childEnd != U && (!hasElement || end == U || childEnd > end))
    {
        end = childEnd;
        if (!hasElement)
            item = lastChild;
    }
    return true;
}

double CBHOverhaulStructure::GetNextFreePosition() const
{
    const double d = CBHOverhaul::GetDefaultDistance();
    CBHOverhaulItemIterator walk(const_cast<CBHOverhaulStructure*>(this));
    const CBHOverhaulItem* last = walk.Last();
    // Measuring units are skipped, so the laser and sensor never set the next free position.
    while (last && IsUnit(last))
        last = walk.Prev();
    const double at = last ? last->GetPosition() : U;
    if (at == U)
        return d;
    const CBHOverhaulItem* earlier = walk.Prev();
    // Items at the last item's place, such as a group and its first element, are skipped, so the
    // gap is measured to an item that really lies in front.
    while (earlier && (IsUnit(earlier) || earlier->GetPosition() == at))
        earlier = walk.Prev();
    const double lastEnd = EndOfItem(last);
    const double earlierEnd = earlier ? EndOfItem(earlier) : U;
    // For example, an earlier item that ends at 300 and a last element at 340 with span 20 give
    // 360 + 40 = 400, repeating the gap. Without an earlier end the default distance is added
    // instead.
    if (earlierEnd == U)
        return lastEnd + d;
    return lastEnd + (at - earlierEnd);
}

double CBHOverhaulStructure::GetTotalLength() const
{
    // Relies on the sorted plane and upper group lists for the first and last entries; without
    // planes the default distance is the answer.
    const CBHMeasurementPlane* first = GetPlane(0);
    const CBHMeasurementPlane* last = GetPlane(GetPlaneCount() - 1);
    if (!first || !last)
        return CBHOverhaul::GetDefaultDistance();
    double from = first->GetPosition();
    double to = last->GetPosition();
    if (const CBHGroup* firstGroup = GetUpperGroup(0))
        Lower(from, firstGroup->GetPosition());
    if (const CBHGroup* lastGroup = GetUpperGroup(GetUpperGroupCount() - 1))
        Raise(to, EndOf(lastGroup->GetPosition(), GetUpperGroupLength(lastGroup)));
    const double length = DefinedDifference(to, from);
    return length == U ? CBHOverhaul::GetDefaultDistance() : length;
}

void CBHOverhaulStructure::GetPlaneRange(double* min, double* max, double* maxDiameter) const
{
    // Planes at undefined places or with undefined diameters are ignored; with no planes every
    // output stays U.
    double low = U;
    double high = U;
    double diameter = U;
    for (int i = 0; i < GetPlaneCount(); ++i)
    {
        Widen(low, high, GetPlane(i)->GetPosition());
        Raise(diameter, GetPlane(i)->GetDiameter().GetValue());
    }
    if (min)
        *min = low;
    if (max)
        *max = high;
    if (maxDiameter)
        *maxDiameter = diameter;
}

void CBHOverhaulStructure::GetExtent(double* min, double* max, double* maxDiameter) const
{
    double low = U;
    double high = U;
    GetPlaneRange(&low, &high, maxDiameter);
    // Group starts and ends widen the range, but only the planes give the diameter.
    for (const CBHGroupList* list : {&m_upperGroups, &m_lowerGroups})
    {
        for (int i = 0; i < list->GetCount(); ++i)
        {
            const CBHGroup* group = list->GetAt(i);
            const double start = group->GetPosition();
            if (start == U)
                continue;
            Widen(low, high, start);
            Widen(low, high, EndOf(start, GetGroupLength(group)));
        }
    }
    if (const CBHLaserSetup* setup = GetLastLaserSetup())
    {
        // Only the laser and the control sensor of the job's last setup widen the extent.
        for (const CBHOverhaulItem* unit :
             {static_cast<const CBHOverhaulItem*>(setup->GetLaser()),
              static_cast<const CBHOverhaulItem*>(setup->GetControlSensor())})
        {
            if (unit)
                Widen(low, high, unit->GetPosition());
        }
    }
    if (min)
        *min = low;
    if (max)
        *max = high;
}

void CBHOverhaulStructure::CollectAssignableElements(QList<CBHElement*>& elements, CBHGroup* group,
                                                     CBHElement* element, CBHElement* other,
                                                     int* count) const
{
    elements.clear();
    if (count)
        *count = 0;
    const int at = element ? GetElementIndex(element->GetId()) : -1;
    const int otherAt = other ? GetElementIndex(other->GetId()) : -1;
    // The candidate and other are always passed in axis order, so CanAssignElements sees first
    // before last.
    const auto accepts = [&](int i)
    {
        return i <= otherAt ? CanAssignElements(group, GetElement(i), other)
                            : CanAssignElements(group, other, GetElement(i));
    };
    if (at < 0 || otherAt < 0 || !accepts(at))
        return;
    // The range grows from element's index in both directions while each neighbour can still be
    // grouped with other. It stays contiguous, so one refused element ends the growth on its side.
    int first = at;
    int last = at;
    while (first > 0 && accepts(first - 1))
        --first;
    while (last + 1 < GetElementCount() && accepts(last + 1))
        ++last;
    for (int i = first; i <= last; ++i)
        elements.append(GetElement(i));
    if (count)
        *count = std::clamp(otherAt - first, 0, int(elements.size()));
}
