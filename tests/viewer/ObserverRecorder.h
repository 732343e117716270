#pragma once

#include "IFrameObserver.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// An observer that keeps what it was told: one line per call ("F" for a
// frame, "L index state", "K code state") and a copy of every frame.
class ObserverRecorder : public IFrameObserver
{
public:
    void OnFrame(const unsigned char* pixels, std::size_t size) override;
    void OnLed(int index, int state) override;
    void OnKey(int code, int state) override;

    std::vector<std::string> Events();
    std::vector<std::vector<unsigned char>> Frames();

    // Called at the end of every call, for tests that act from within one.
    std::function<void()> afterCall;

private:
    void Add(const std::string& event);

    std::mutex m_lock;
    std::vector<std::string> m_events;
    std::vector<std::vector<unsigned char>> m_frames;
};
