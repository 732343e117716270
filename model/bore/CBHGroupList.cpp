/*
 * Keeps the groups of one structure in a sorted list that owns them, using the item helpers of
 * SortedList. Every group the list creates, whether new, copied or read, is linked to the
 * structure held in m_structure, which is the list's parent. CopyListOfGroups rebuilds the list
 * from scratch with AddGroup and group assignment. Reading appends groups whose frames set their
 * own types and then sorts once.
 */
#include "CBHGroupList.h"

#include "CBArchive.h"
#include "ClassIds.h"

CBHGroupList::CBHGroupList(QObject* parent, const char* name)
    : SortedList(parent, name), m_structure(parent)
{
}

CBHGroupList::CBHGroupList(const CBHGroupList* other, QObject* parent, const char* name)
    : CBHGroupList(parent, name)
{
    if (!other)
        return;
    CopyItems(*other, "CBHGroupList::CBHGroupList - 'resize( a_rList.count() )' failed",
              "CBHGroupList::CBHGroupList - Cannot create copy of group",
              [&](const CBHGroup& group)
              {
                  // The group copy constructor carries over the source's id, so a copy has the
                  // same id as its original.
                  CBHGroup* copy = m_items.AppendNew(&group, this, nullptr);
                  // The structure link is set here because the group copy constructor leaves it
                  // out.
                  if (copy)
                      copy->SetStructure(CBHStructureManaged::StructureOf(m_structure));
                  return copy;
              });
}

CBHGroupList::~CBHGroupList()
{
    ClearItems();
}

CBHGroupList& CBHGroupList::operator=(const CBHGroupList& other)
{
    CopyListOfGroups(other);
    return *this;
}

int CBHGroupList::GetClassId()
{
    return ClassId::CBHGroupList;
}

bool CBHGroupList::Serialize(CBArchive& ar)
{
    return SerializeList(ar, ClassId::CBHGroupList,
                         [&]
                         {
                             // Every group starts as an upper group; its frame gives its type.
                             if (!ReadItems(ar, "CBHGroupList::Serialize()",
                                            "CBHGroupList::Serialize - cannot load group data",
                                            [&] { return AddGroup(CBHGroup::TypeUpper); }))
                                 return false;
                             // Sorting once after all reads leaves the list in axis order whatever
                             // order the file held.
                             SortItems();
                             return true;
                         });
}

int CBHGroupList::GetLastError(bool clear)
{
    return GetListError(clear, true);
}

CBHGroup* CBHGroupList::Adopt(CBHGroup* group)
{
    if (!group)
        return nullptr;
    group->SetStructure(CBHStructureManaged::StructureOf(m_structure));
    emit signalModified();
    return group;
}

CBHGroup* CBHGroupList::AddGroup(int type)
{
    return Adopt(m_items.AppendNew(type, this, nullptr));
}

CBHGroup* CBHGroupList::AddCopyOfGroup(const CBHGroup& other)
{
    return Adopt(m_items.AppendNew(&other, this, nullptr));
}

bool CBHGroupList::InsertAt(int index, CBHGroup* group)
{
    return InsertItem(index, group, true);
}

bool CBHGroupList::RemoveAt(int index)
{
    return RemoveItem(index);
}

void CBHGroupList::Clear()
{
    ClearItems();
}

bool CBHGroupList::CopyListOfGroups(const CBHGroupList& other)
{
    // A list holding the same groups in the same order is left untouched, which also covers
    // assigning a list to itself.
    if (m_items.HoldsSameAs(other.m_items))
        return true;
    Clear();
    if (!CopyItems(other, "CBHGroupList::CopyListOfGroups - 'resize( a_rList.count() )' failed",
                   "CBHGroupList::CopyListOfGroups - Cannot create copy of group",
                   [&](const CBHGroup& group)
                   {
                       // Creating by type and then assigning gives the copy the source's id,
                       // fields and type.
                       CBHGroup* copy = AddGroup(group.GetType());
                       if (copy)
                           *copy = group;
                       return copy;
                   }))
        return false;
    emit signalModified();
    return true;
}

void CBHGroupList::slotSort()
{
    // SortIfEnabled answers whether a sort took place, so signalSorted follows only an actual
    // sort.
    if (SortIfEnabled())
        emit signalSorted();
}
