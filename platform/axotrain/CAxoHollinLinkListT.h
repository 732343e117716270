#pragma once

#include "CAxoError.h"
#include "CAxoHollinLinkT.h"

#include <vector>

// Items of the bore / centerline model that a group or splice item points
// at, in the order added, each once. Deleted items drop out of the list: the
// count and the indexes are those of the items that live.
template <class T>
class CAxoHollinLinkListT
{
public:
    // CAxoError::ErrorInvalidObject, and nothing added, for null and for an
    // item the list holds already.
    int Add(T* target)
    {
        if (!target || IndexOf(target) >= 0)
            return CAxoError::ErrorInvalidObject;
        m_links.emplace_back(target);
        return CAxoError::ErrorOK;
    }
    int GetCount() const
    {
        int count = 0;
        for (const CAxoHollinLinkT<T>& link : m_links)
            count += link.Get() ? 1 : 0;
        return count;
    }
    // Null outside the list.
    T* GetAt(int index) const
    {
        for (const CAxoHollinLinkT<T>& link : m_links)
        {
            if (T* target = link.Get(); target && index-- == 0)
                return target;
        }
        return nullptr;
    }
    // -1 for an item not in the list (null included).
    int IndexOf(const T* target) const
    {
        int index = 0;
        for (const CAxoHollinLinkT<T>& link : m_links)
        {
            if (const T* live = link.Get())
            {
                if (live == target)
                    return index;
                ++index;
            }
        }
        return -1;
    }
    void RemoveAll() { m_links.clear(); }
    void Remap(const CAxoHollinLinkMap& map)
    {
        for (CAxoHollinLinkT<T>& link : m_links)
            link.Remap(map);
    }

private:
    std::vector<CAxoHollinLinkT<T>> m_links;
};
