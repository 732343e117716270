#include "CKeyEventQueue.h"

void CKeyEventQueue::Push(const CKeyEvent& event)
{
    // At the capacity of 16, the oldest press is dropped to make room.
    if (Count() == Capacity)
        m_events.pop_front();
    m_events.push_back(event);
}

CKeyEvent CKeyEventQueue::Pop()
{
    // The empty result uses code 255, the parking code.
    if (m_events.empty())
        return CKeyEvent{NoKeyCode, 255};
    const CKeyEvent oldest = m_events.front();
    m_events.pop_front();
    return oldest;
}
