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
