/*
 * Records each observer call as a short text event in call order, and keeps the frame bytes apart.
 */
#include "ObserverRecorder.h"

void ObserverRecorder::Add(const std::string& event)
{
    {
        std::lock_guard guard(m_lock);
        m_events.push_back(event);
    }
    // The hook runs after the lock is released, so it may call Events or Frames, which take the
    // same non-recursive mutex.
    if (afterCall)
        afterCall();
}

void ObserverRecorder::OnFrame(const unsigned char* pixels, std::size_t size)
{
    {
        std::lock_guard guard(m_lock);
        // The frame is stored before its F event, so a test that sees F also finds the frame.
        m_frames.emplace_back(pixels, pixels + size);
    }
    Add("F");
}

void ObserverRecorder::OnLed(int index, int state)
{
    Add("L" + std::to_string(index) + " " + std::to_string(state));
}

void ObserverRecorder::OnKey(int code, int state)
{
    Add("K" + std::to_string(code) + " " + std::to_string(state));
}

std::vector<std::string> ObserverRecorder::Events()
{
    std::lock_guard guard(m_lock);
    return m_events;
}

std::vector<std::vector<unsigned char>> ObserverRecorder::Frames()
{
    std::lock_guard guard(m_lock);
    return m_frames;
}
