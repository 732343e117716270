/*
 * Keeps the measurement planes of a bore structure in an owning, sorted list. AddPlane creates or
 * copies a plane, connects its inner distance to slotSort and signals the change, and RemoveAt
 * cuts that connection before the plane goes. The copy constructor uses other's planes as models,
 * while CopyListOfPlanes assigns them into blank planes. Reading from an archive creates blank
 * planes with sorting switched off and sorts once at the end.
 */
#include "CBHPlaneList.h"

#include "CBArchive.h"
#include "ClassIds.h"

CBHPlaneList::CBHPlaneList(QObject* parent) : SortedList(parent, nullptr) {}

CBHPlaneList::CBHPlaneList(const CBHPlaneList* other, QObject* parent) : CBHPlaneList(parent)
{
    if (!other)
        return;
    SetSortingEnabled(other->IsSortingEnabled());
    // Each of other's planes is the model for AddPlane, so every copy is connected to slotSort
    // like any added plane.
    CopyItems(*other, "CBHPlaneList::CBHPlaneList - 'resize( a_rList.count() )' failed",
              "CBHPlaneList::CBHPlaneList - Cannot create copy of plane",
              [&](const CBHMeasurementPlane& plane) { return AddPlane(&plane); });
}

CBHPlaneList::~CBHPlaneList()
{
    ClearItems();
}

CBHPlaneList& CBHPlaneList::operator=(const CBHPlaneList& other)
{
    SetSortingEnabled(other.IsSortingEnabled());
    CopyListOfPlanes(other);
    return *this;
}

int CBHPlaneList::GetClassId()
{
    return ClassId::CBHPlaneList;
}

bool CBHPlaneList::Serialize(CBArchive& ar)
{
    return SerializeList(ar, ClassId::CBHPlaneList,
                         [&]
                         {
                             const bool sorting = IsSortingEnabled();
                             // Sorting is off while planes are read, so an inner distance loaded
                             // into a plane cannot re-sort a half-read list through slotSort.
                             SetSortingEnabled(false);
                             const bool read =
                                 ReadItems(ar, "CBHPlaneList::Serialize()",
                                           "CBHPlaneList::Serialize - cannot load plane data",
                                           [&] { return AddPlane(nullptr); });
                             SetSortingEnabled(sorting);
                             // Sorts once, even after a failed read, so the planes that were read
                             // end up in order.
                             slotSort();
                             return read;
                         });
}

int CBHPlaneList::GetLastError(bool clear)
{
    // The same flag goes to both arguments of GetListError.
    return GetListError(clear, clear);
}

CBHMeasurementPlane* CBHPlaneList::AddPlane(const CBHMeasurementPlane* model)
{
    CBHMeasurementPlane* plane = m_items.AppendNew(model, this, nullptr);
    if (!plane)
        return nullptr;
    // A changed inner distance moves the plane along the axis, so it triggers slotSort.
    connect(&plane->GetInnerDistance(), &CBBaseValue::signalModified, this,
            &CBHPlaneList::slotSort);
    emit signalModified();
    return plane;
}

bool CBHPlaneList::InsertAt(int index, CBHMeasurementPlane* plane)
{
    return InsertItem(index, plane, false);
}

bool CBHPlaneList::RemoveAt(int index)
{
    CBHMeasurementPlane* plane = m_items.At(index);
    if (!plane)
        return false;
    // Cuts the sorting connection made in AddPlane before the plane is removed.
    disconnect(&plane->GetInnerDistance(), nullptr, this, nullptr);
    RemoveItem(index);
    emit signalModified();
    return true;
}

void CBHPlaneList::Clear()
{
    ClearItems(true);
}

bool CBHPlaneList::CopyListOfPlanes(const CBHPlaneList& other)
{
    // Without this guard, Clear would empty other before it is copied.
    if (this == &other)
        return true;
    Clear();
    if (!CopyItems(other, "CBHPlaneList::CopyListOfPlanes - 'resize( a_rList.count() )' failed",
                   "CBHPlaneList::CopyListOfPlanes - Cannot create copy of plane",
                   [&](const CBHMeasurementPlane& plane)
                   {
                       // A blank plane is made and then assigned, so it takes everything of the
                       // source rather than being a model copy.
                       CBHMeasurementPlane* copy = AddPlane(nullptr);
                       if (copy)
                           copy->Assign(plane);
                       return copy;
                   }))
        return false;
    // Reached only when every plane was copied.
    emit signalModified();
    return true;
}

void CBHPlaneList::ResetAllPlanes()
{
    for (CBHMeasurementPlane* plane : m_items.Items())
        plane->Reset();
}

void CBHPlaneList::slotSort()
{
    // signalSorted follows only a sort that SortIfEnabled reports as done.
    if (SortIfEnabled())
        emit signalSorted();
}
