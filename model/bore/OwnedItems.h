#pragma once

#include "AxisOrder.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The items of a sorted bore list (groups, elements or planes), owned in
// the list's order. No entry is ever empty.
template <typename T> class OwnedItems
{
public:
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Null outside 0 .. Count() - 1.
    T* At(int index) const
    {
        return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
    }
    // -1 when absent.
    int IndexOf(const T* item) const
    {
        for (int i = 0; i < Count(); ++i)
        {
            if (m_items[std::size_t(i)].get() == item)
                return i;
        }
        return -1;
    }
    // Takes item over and puts it at index (0 .. Count()). False when memory
    // runs out; item is then deleted.
    bool Insert(int index, T* item) noexcept
    {
        std::unique_ptr<T> owned(item);
        try
        {
            m_items.insert(m_items.begin() + index, std::move(owned));
            return true;
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }
    bool Append(T* item) noexcept { return Insert(Count(), item); }
    // A new item built from args at the end; null when memory runs out.
    template <typename... Args> T* AppendNew(Args&&... args) noexcept
    {
        T* item = nullptr;
        try
        {
            item = new T(std::forward<Args>(args)...);
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
        return Append(item) ? item : nullptr;
    }
    // The item at index, no longer owned here; null outside.
    std::unique_ptr<T> Take(int index)
    {
        if (!At(index))
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[std::size_t(index)]);
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // Deletes every item.
    void Clear() { std::vector<std::unique_ptr<T>>().swap(m_items); }
    // Room for count items; false when memory runs out.
    bool Reserve(int count) noexcept
    {
        try
        {
            m_items.reserve(std::size_t(std::max(count, 0)));
            return true;
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }
    // The same items in the same order.
    bool HoldsSameAs(const OwnedItems& other) const
    {
        return std::equal(m_items.begin(), m_items.end(), other.m_items.begin(),
                          other.m_items.end(),
                          [](const auto& a, const auto& b) { return a.get() == b.get(); });
    }
    // Ascending by position (mm); undefined positions after every defined
    // one. Items at equal positions keep their order.
    template <typename Position> void Sort(Position position)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&](const auto& a, const auto& b)
                         { return ComesBefore(position(*a), position(*b)); });
    }
    // Each item in order, for a loop.
    std::vector<T*> Items() const
    {
        std::vector<T*> items;
        items.reserve(m_items.size());
        for (const auto& item : m_items)
            items.push_back(item.get());
        return items;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
