#pragma once

#include <cstddef>

// Receives what the decoder makes of the stream, on the receiver thread. The
// decoder's observer list stays locked during a call, so a call must never
// wait for a thread that may be adding or removing observers.
class IFrameObserver
{
public:
    virtual ~IFrameObserver() = default;
    // A whole output frame (see FrameFormat); valid during the call only.
    virtual void OnFrame(const unsigned char* pixels, std::size_t size) = 0;
    // LED index (0 to 4) is in state (0 to 255).
    virtual void OnLed(int index, int state) = 0;
    // Key code (0 to 254) changed to state (0 to 255).
    virtual void OnKey(int code, int state) = 0;
};
