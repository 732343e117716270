#pragma once

#include <cstddef>
#include <vector>

// The host library's pointer list. With Owns = 1 the list owns its items and
// deletes them when they are removed and with the list; with 0 it only points.
// Indexes outside the list answer null and remove nothing.
template <class T, int Owns = 1>
class CAxoListT
{
public:
    CAxoListT() = default;
    CAxoListT(const CAxoListT&) = delete;
    CAxoListT& operator=(const CAxoListT&) = delete;
    ~CAxoListT() { RemoveAll(); }

    void Add(T* item) { m_items.push_back(item); }
    // At the end when index is the count or beyond, at the front when below 0.
    void InsertAt(int index, T* item)
    {
        const int at = index < 0 ? 0 : (index > GetCount() ? GetCount() : index);
        m_items.insert(m_items.begin() + at, item);
    }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)] : nullptr;
    }
    void RemoveAt(int index)
    {
        if (index < 0 || index >= GetCount())
            return;
        T* item = m_items[static_cast<std::size_t>(index)];
        m_items.erase(m_items.begin() + index);
        Release(item);
    }
    void RemoveAll()
    {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* item : items)
            Release(item);
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    static void Release(T* item)
    {
        if constexpr (Owns != 0)
            delete item;
    }

    std::vector<T*> m_items;
};
