#pragma once

#include "CBHElementList.h"
#include "CBHGroupList.h"
#include "CBHNameGenerator.h"
#include "CBHPlaneList.h"
#include "CBObject.h"

#include <QList>
#include <QPointer>
#include <QString>

class CBArchive;
class CBHElement;
class CBHGroup;
class CBHLaserSetup;
class CBHLinePreset;
class CBHMeasurementPlane;
class CBHOverhaulItem;

// The geometry of one bore job: its elements along the axis, their
// measurement planes, the upper groups and the lower groups inside them,
// each kept in axis order by its list, and the name generator. The
// structure keeps them consistent: a new element gets its default planes,
// a group's members are the planes that name it, and the groups' places and
// line presets follow their planes. Ids come from the item classes'
// counters; the structure never hands one out.
//
// The job that owns the structure is linked as its owner; it becomes null
// when the job goes. A change of any list is a change of the structure.
//
// In a file: frame 800033 holding the upper groups, the lower groups
// (frames 800017), the elements (800031), the planes (800018) and the name
// generator (800037).
class CBHOverhaulStructure : public CBObject
{
    Q_OBJECT

public:
    explicit CBHOverhaulStructure(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of other's lists and naming schema (empty ones without other);
    // the planes are attached to the copied elements and the line presets
    // name the copied planes. No owner.
    CBHOverhaulStructure(const CBHOverhaulStructure* other, QObject* parent = nullptr,
                         const char* name = nullptr);
    ~CBHOverhaulStructure() override;

    // Other's lists, naming schema and owner; the copied groups and elements
    // belong to this structure and the planes to its elements.
    CBHOverhaulStructure& operator=(const CBHOverhaulStructure& other);

    // Links the name generator, switches sorting on, drops the owner and
    // makes the connections of the lists (each once).
    void Init();

    int GetClassId() override;
    // Deep: the elements, lower groups, upper groups, planes and the name
    // generator, in that order.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading replaces what the structure held and attaches the planes to
    // their elements by id. A list that fails raises error 300003 on the
    // archive with its number (0 to 3 reading, 4 to 7 writing), unless the
    // archive has failed already, and the read never answers true with a
    // partial tree.
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the first of the five in the order of SetModified.
    int GetLastError(bool clear) override;

    // The job; signals in any case.
    void SetOverhaul(QObject* overhaul);
    QObject* GetOverhaul() const;
    // The job's group that stands for the whole job, and the job's last
    // laser setup; null without a job.
    CBHGroup* GetOverhaulGroup() const;
    CBHLaserSetup* GetLastLaserSetup() const;

    CBHNameGenerator& GetNameGenerator();
    const CBHNameGenerator& GetNameGenerator() const;
    int GetUpperGroupCount() const;
    int GetLowerGroupCount() const;
    int GetElementCount() const;
    int GetPlaneCount() const;
    // Null outside the lists.
    CBHGroup* GetUpperGroup(int index) const;
    CBHGroup* GetLowerGroup(int index) const;
    CBHElement* GetElement(int index) const;
    CBHMeasurementPlane* GetPlane(int index) const;
    // Deletes every element, group and plane; nothing is sorted meanwhile.
    void Clear();
    void SortPlanes();

    // Each answers null or -1 for a negative id or one nothing has.
    CBHMeasurementPlane* FindPlane(int planeId) const;
    int GetPlaneIndex(int planeId) const;
    CBHElement* FindElement(int elementId) const;
    int GetElementIndex(int elementId) const;
    CBHGroup* FindUpperGroup(int groupId) const;
    CBHGroup* FindLowerGroup(int groupId) const;
    // An upper group, else a lower group, else the job's group.
    CBHGroup* FindGroup(int groupId) const;
    // -1 for null, a group of the other type or one not in the list.
    int IndexOfUpperGroup(const CBHGroup* group) const;
    int IndexOfLowerGroup(const CBHGroup* group) const;
    // The upper group a lower group names as parent.
    CBHGroup* GetParentGroup(int lowerGroupId) const;
    // The first lower group of an upper group, in list order.
    CBHGroup* GetFirstChildGroup(int upperGroupId) const;
    // The groups named by the element's first plane.
    CBHGroup* GetUpperGroupOfElement(int elementId) const;
    CBHGroup* GetLowerGroupOfElement(int elementId) const;
    // The upper one, else the lower one.
    CBHGroup* GetGroupOfElement(int elementId) const;
    // The n-th (from 0) plane of the element in list order.
    CBHMeasurementPlane* GetPlaneOfElement(int elementId, int n) const;
    // The place of the plane among the element's planes, from 0; the
    // element's plane count - 1 when the plane is not among them, -1 for a
    // negative argument.
    int GetPlaneIndexInElement(int planeId, int elementId) const;
    // The first or last member plane of an upper or lower group; of the job's
    // group the first or last plane of all.
    CBHMeasurementPlane* GetFirstPlaneOfGroup(int groupId) const;
    CBHMeasurementPlane* GetLastPlaneOfGroup(int groupId) const;

    // In plane-list order; empty for a negative id.
    QList<CBHMeasurementPlane*> GetPlanesOfElement(int elementId) const;
    QList<CBHMeasurementPlane*> GetPlanesOfLowerGroup(int groupId) const;
    QList<CBHMeasurementPlane*> GetPlanesOfUpperGroup(int groupId) const;
    // Planes whose upper or lower group is the group.
    QList<CBHMeasurementPlane*> GetPlanesOfGroup(int groupId) const;
    // The elements of the group's planes, each once, in the order of their
    // first plane.
    QList<CBHElement*> GetElementsOfGroup(int groupId) const;
    // In lower-list order.
    QList<CBHGroup*> GetLowerGroupsOfUpperGroup(int upperGroupId) const;
    // The ids of the elements at indexes first to last that exist.
    void GetElementIdsInRange(QList<int>& ids, int first, int last) const;

    // The items along the axis: the job's group, then groups, elements and
    // the units of the job's last laser setup by position. None without a
    // job.
    int GetItemCount() const;
    CBHOverhaulItem* GetItemAt(int index) const;
    int IndexOfItem(const CBHOverhaulItem* item) const;
    // The first item after (or before) index that is neither a measuring
    // unit nor exclude; null when there is none.
    CBHOverhaulItem* GetNextItem(int index, const CBHOverhaulItem* exclude) const;
    CBHOverhaulItem* GetPreviousItem(int index, const CBHOverhaulItem* exclude) const;
    // A group's length, an element's plane span, 0 for anything else.
    static double GetItemLength(const CBHOverhaulItem* item);

    // A new element of type (one of the allowed types) at position (mm) with
    // its default planes; the name, when not empty, switches automatic
    // naming off. Behind another item the position keeps the text "a+d" of
    // that item's end and the distance from it. Null, with error 300003,
    // for a type not allowed or beyond the settings' element count.
    CBHElement* AddElement(int type, double position, const QString& name);
    // The planes of the element's type, attached to it, its line preset on
    // the first (and the last) of them; false for a type without planes.
    bool CreateDefaultPlanes(CBHElement* element);
    // Type 1: an upper group over first to last; type 2: a lower group inside
    // the upper group of first. Null for another type or elements that
    // cannot be grouped.
    CBHGroup* AddGroup(int type, CBHElement* first, CBHElement* last, const QString& name);
    CBHGroup* AddUpperGroup(CBHElement* first, CBHElement* last, double position,
                            const QString& name);
    CBHGroup* AddLowerGroup(int parentId, CBHElement* first, CBHElement* last, double position,
                            const QString& name);
    // Makes the planes of first to last the group's members instead of its
    // old ones; a missing first or last takes the other. Without elements the
    // group is left empty. False, with the old members let go, when
    // CanAssignElements refuses.
    bool AssignElements(CBHGroup* group, CBHElement* first, CBHElement* last);
    // Both elements in this structure, in axis order, and their planes free
    // for the group without crossing another group of its kind.
    bool CanAssignElements(CBHGroup* group, CBHElement* first, CBHElement* last) const;
    // The group's line preset on its first and last measured plane and its
    // place at its first plane; both group lists sorted again.
    void UpdateGroupGeometry(int groupId);

    // Value checks. The count of elements within the settings' maximum (none
    // without one); value is the count after adding.
    static bool ValidateElementCount(const double* value, void* context, QString& message);
    // An element of several planes at displayPosition overlaps no other
    // element, and no element overlaps one of several planes.
    bool CheckElementPosition(double displayPosition, const CBHElement* element,
                              QString& message) const;
    // The plane's inner distance: 0 for the element's reference plane, else
    // beyond 0 and short of the next item after the element.
    bool CheckPlaneDistance(double displayDistance, const CBHMeasurementPlane* plane,
                            QString& message) const;

    // Lengths (mm): an upper or lower group over its planes (and lower
    // groups), with a default where that gives none; undefined for another
    // group or null.
    double GetGroupLength(const CBHGroup* group) const;
    double GetLowerGroupLength(const CBHGroup* group) const;
    double GetUpperGroupLength(const CBHGroup* group) const;
    // The position of an item; undefined for an object that is none.
    static double GetItemPosition(const QObject* object);
    // The plane at planeIndex and the element, lower and upper group its ids
    // name (null where absent); false without a plane at the index.
    bool GetPlaneContext(int planeIndex, CBHMeasurementPlane*& plane, CBHElement*& element,
                         CBHGroup*& lowerGroup, CBHGroup*& upperGroup) const;
    // Sets each side of target to the plane of this structure at the index
    // that the plane of source's side has in from; a side without such a
    // plane stays.
    void MapPresetPlanes(CBHLinePreset& target, const CBHLinePreset& source,
                         const CBHOverhaulStructure& from) const;

    // Editing
    // Every edit leaves each plane's group ids naming existing groups (a
    // lower group inside the upper one) and each group line preset naming
    // existing planes or -1. Positions are mm.

    // An empty upper group at the next free position.
    CBHGroup* AppendUpperGroup();
    // An empty lower group behind an upper group, a lower group or an
    // element, inside the upper group there; null behind anything else or
    // where no upper group holds the item.
    CBHGroup* InsertLowerGroupAfter(const CBHOverhaulItem* item);
    // A new element behind item, of the type of the element item is (or
    // ends with), 2 otherwise, in item's groups, its planes set up like
    // those of that element but not included. Null, with error 300003 on
    // the structure, when the place is not a valid position.
    CBHElement* InsertElementAfter(const CBHOverhaulItem* item);
    // Deletes the element and its planes; the groups it was in follow.
    // False for null or an element of another structure.
    bool RemoveElement(CBHElement* element);
    // Deletes an upper or lower group, an upper group's lower groups with
    // it. withContents deletes the group's elements and planes too; else its
    // planes only leave it. False for null, the job's group or a group of
    // another structure.
    bool RemoveGroup(CBHGroup* group, bool withContents);
    // A type change that changes what planes the element has replaces them
    // by the new type's default planes, each taking the settings of the old
    // plane at its place (the last one beyond); the old planes and their
    // measurements are deleted and the presets that named them take the new
    // measured planes. False, with nothing changed, for an element of
    // another structure or a type that has no planes (error 300003).
    bool ChangeElementType(CBHElement* element, int newType);
    // Whether that change would delete measurements (of element, when
    // given; without one, whether it could).
    static bool TypeChangeAffectsMeasurements(int oldType, int newType, const CBHElement* element);
    // The moved element's planes join the groups whose range holds the
    // element's end, or stay in their groups while no other item comes
    // between. Called by the element while position linking is on.
    void OnElementPositionChanged(int elementId);
    // A multi-plane element whose planes reach the next item gets its planes
    // spread over the gap to it (whole mm).
    void SpreadPlanes(CBHElement* element);

    // Where a group ends along the axis, and the item that ends it: its last
    // element, else (upper groups) its last lower group, else the group
    // itself. An upper group's end is the later of its last element's and
    // its last lower group's end. False only for null.
    bool GetUpperGroupEnd(const CBHGroup* group, const CBHOverhaulItem*& item, double& end) const;
    bool GetLowerGroupEnd(const CBHGroup* group, const CBHOverhaulItem*& item, double& end) const;
    // Behind the last item as far as that item is from the one before it;
    // the default distance behind it without one.
    double GetNextFreePosition() const;
    // From the first plane or upper group to the last plane or upper group
    // end; the default distance without planes.
    double GetTotalLength() const;
    // The smallest and largest defined plane position and the largest
    // defined plane diameter, each undefined without one; null arguments
    // are skipped.
    void GetPlaneRange(double* min, double* max, double* maxDiameter) const;
    // The plane range widened by the groups (position to end) and the units
    // of the job's last laser setup.
    void GetExtent(double* min, double* max, double* maxDiameter) const;
    // The run of elements around element (list order) of which each could
    // form group together with other (CanAssignElements); count, when given,
    // how many of them come before other. Empty when element cannot.
    void CollectAssignableElements(QList<CBHElement*>& elements, CBHGroup* group,
                                   CBHElement* element, CBHElement* other, int* count) const;

private:
    // The planes of the structure in list order that keep.
    template <typename Keep> QList<CBHMeasurementPlane*> PlanesWhere(Keep keep) const;
    template <typename Keep> CBHGroup* FirstGroupWhere(const CBHGroupList& list, Keep keep) const;
    // Each plane attached to the element of its id, where there is one.
    void LinkPlanesToElements();
    // The groups and elements of the lists, and the name generator, belong
    // to this structure.
    void AdoptItems();
    bool SerializeLists(CBArchive& ar);
    // A list that failed: the error on the archive, the first error kept.
    bool FailList(CBArchive& ar, int messageNumber);
    // The first item from index on in the direction that is neither a
    // measuring unit nor exclude.
    CBHOverhaulItem* NeighbourItem(int index, const CBHOverhaulItem* exclude, bool forward) const;
    // Writes the text "a+d" into the new element's position, a being the end
    // of the item before it.
    void SetPositionTextBehindPrevious(CBHElement* element);
    // Assigns the new group of list its elements and name; removes it again
    // when they cannot be assigned.
    bool AssignNewGroup(CBHGroupList& list, CBHGroup* group, CBHElement* first, CBHElement* last,
                        const QString& name);
    bool CanAssignToUpper(const CBHGroup* group, int firstIndex, int lastIndex) const;
    bool CanAssignToLower(const CBHGroup* group, int firstIndex, int lastIndex) const;
    // Another group of the list than group whose position lies strictly
    // between from and to.
    bool HasGroupBetween(const CBHGroupList& list, const CBHGroup* group, double from,
                         double to) const;
    // The length of a group whose planes give none: fallback, or 0.8 of the
    // gap from the group to the item after its last element (after the group
    // itself without planes) when the gap is shorter.
    double DefaultGroupLength(const CBHGroup* group, double fallback) const;

    CBHGroupList m_upperGroups;
    CBHGroupList m_lowerGroups;
    CBHElementList m_elements;
    CBHPlaneList m_planes;
    CBHNameGenerator m_nameGenerator;
    QPointer<QObject> m_owner;
    bool m_sortingEnabled = true;
};
