#pragma once

#include "CKeyEvent.h"

#include <deque>

// Key presses waiting for their turn on the screen, oldest first. Quick
// sequences beyond the capacity lose their oldest presses.
class CKeyEventQueue
{
public:
    static constexpr int Capacity = 16;

    void Push(const CKeyEvent& event);
    // The oldest event, removed; (255, 255) when the queue is empty.
    CKeyEvent Pop();
    int Count() const { return static_cast<int>(m_events.size()); }
    void Clear() { m_events.clear(); }

private:
    std::deque<CKeyEvent> m_events;
};
