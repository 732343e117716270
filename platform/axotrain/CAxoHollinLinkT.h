#pragma once

#include "CAxoHollinLinkMap.h"

#include <memory>

// A pointer of the bore / centerline model to an item it does not own (a
// plane of a bore, a laser setup of the train element). It reads null once
// the item is deleted, so removing items never leaves a dangling pointer
// behind. T derives from CAxoHollinElement.
template <class T>
class CAxoHollinLinkT
{
public:
    CAxoHollinLinkT() = default;
    explicit CAxoHollinLinkT(T* target) { Set(target); }

    void Set(T* target)
    {
        m_target = target;
        m_alive = target ? target->GetLifeToken().Watch() : std::weak_ptr<const void>();
    }
    T* Get() const { return m_alive.expired() ? nullptr : m_target; }

    // Points at the item's counterpart when the map has one.
    void Remap(const CAxoHollinLinkMap& map)
    {
        if (CAxoHollinElement* counterpart = map.Find(Get()))
            Set(static_cast<T*>(counterpart));
    }

private:
    T* m_target = nullptr;
    std::weak_ptr<const void> m_alive;
};
