#pragma once

#include "CBArchive.h"
#include "CBObject.h"
#include "FrameFields.h"
#include "OwnedItems.h"

#include <QString>

// What the sorted lists of groups, elements and planes of a bore structure
// share: the owned items in axis order (by GetPosition, undefined last,
// equal positions in the order they came), the switch that stops sorting,
// the deep change and error operations over the items and the list frame
// (an int32 count, then each item's frame). Each list adds its own signals
// and the ways it creates, inserts and removes items.
template <typename T> class SortedList : public CBObject
{
public:
    using CBObject::CBObject;

    int GetCount() const { return m_items.Count(); }
    // Null outside the list.
    T* GetAt(int index) const { return m_items.At(index); }
    // -1 when absent.
    int IndexOf(const T* item) const { return m_items.IndexOf(item); }
    // Takes item over (it becomes a child of the list) and puts it at the
    // end; false for null. An item that cannot be put is deleted.
    bool Append(T* item)
    {
        if (!item)
            return false;
        item->setParent(this);
        return m_items.Append(item);
    }

    // Deep: every item too, in list order.
    void SetModified(unsigned bits, bool deep) override
    {
        CBObject::SetModified(bits, deep);
        if (!deep)
            return;
        for (T* item : m_items.Items())
            item->SetModified(bits, deep);
    }
    void ClearModified(bool deep) override
    {
        CBObject::ClearModified(deep);
        if (!deep)
            return;
        for (T* item : m_items.Items())
            item->ClearModified(deep);
    }
    void ClearError(bool deep) override
    {
        CBObject::ClearError(deep);
        if (deep)
            ClearChildErrors(m_items.Items(), deep);
    }

protected:
    // The own error, else the first error of an item when askItems.
    int GetListError(bool clear, bool askItems)
    {
        if (const int error = CBObject::GetLastError(clear))
            return error;
        return askItems ? FirstChildError(m_items.Items(), clear) : 0;
    }

    // Append before the item at index, with signalModified before (or after)
    // it; false for null or an index outside the list.
    bool InsertItem(int index, T* item, bool signalFirst)
    {
        if (!item || !m_items.At(index))
            return false;
        if (signalFirst)
            emit signalModified();
        item->setParent(this);
        if (!m_items.Insert(index, item))
            return false;
        if (!signalFirst)
            emit signalModified();
        return true;
    }
    // Deletes the item at index and sorts what is left; false outside the
    // list.
    bool RemoveItem(int index)
    {
        if (!m_items.Take(index))
            return false;
        SortItems();
        return true;
    }

    bool IsSortingEnabled() const { return m_sortingEnabled; }
    void SetSortingEnabled(bool enabled) { m_sortingEnabled = enabled; }
    void SortItems()
    {
        m_items.Sort([](const T& item) { return item.GetPosition(); });
    }
    // Sorts unless sorting is off or the list is empty; answers whether it
    // sorted, so that the list can tell its listeners.
    bool SortIfEnabled()
    {
        if (!m_sortingEnabled || m_items.IsEmpty())
            return false;
        SortItems();
        return true;
    }
    // Deletes every item with sorting off, so that an item that goes does
    // not sort what is left; then signalModified when asked and there were
    // items.
    void ClearItems(bool signal = false)
    {
        if (m_items.IsEmpty())
            return;
        const bool sorting = m_sortingEnabled;
        m_sortingEnabled = false;
        m_items.Clear();
        m_sortingEnabled = sorting;
        if (signal)
            emit signalModified();
    }

    // Fills the empty list with a copy of each of other's items, made by
    // copy(item). When there is no room or a copy cannot be made, empties
    // the list again, raises the error on the list and answers false.
    template <typename Copy>
    bool CopyItems(const SortedList& other, const char* noRoomError, const char* copyError,
                   Copy copy)
    {
        if (!m_items.Reserve(other.GetCount()))
        {
            RaiseListError(noRoomError);
            return false;
        }
        for (const T* item : other.m_items.Items())
        {
            if (!copy(*item))
            {
                ClearItems();
                RaiseListError(copyError);
                return false;
            }
        }
        return true;
    }
    // A failure of the list's own, named by where.
    void RaiseListError(const char* where)
    {
        RaiseError(0, 0, QString::fromLatin1(where), QString());
    }

    // The list frame around read() or WriteItems; a part that fails leaves
    // the frame open and answers false.
    template <typename Read> bool SerializeList(CBArchive& ar, int classId, Read read)
    {
        return SerializeFields(*this, ar, classId, read, [&] { return WriteItems(ar); });
    }
    // Reads the count (checked against the frame) and as many items, each
    // created by create() at the end of the list. An item that cannot be
    // created raises loadError on the list.
    template <typename Create>
    bool ReadItems(CBArchive& ar, const char* where, const char* loadError, Create create)
    {
        qint32 count = 0;
        ar >> count;
        if (!ar.CheckCount(count, CBArchive::FRAME_HEAD_BYTES, where))
            return false;
        for (qint32 i = 0; i < count; ++i)
        {
            T* item = create();
            if (!item)
            {
                RaiseListError(loadError);
                return false;
            }
            if (!item->Serialize(ar))
                return false;
        }
        return true;
    }
    bool WriteItems(CBArchive& ar)
    {
        ar << qint32(m_items.Count());
        for (T* item : m_items.Items())
        {
            if (!item->Serialize(ar))
                return false;
        }
        return true;
    }

    OwnedItems<T> m_items;

private:
    bool m_sortingEnabled = true;
};
