#pragma once

#include "CSlidingBuffer.h"
#include "StreamRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class IFrameObserver;

// The base of the stream decoders: the input that keeps the newest
// 1,000,000 bytes, the palette, the firmware version check, the output frame
// and the observers. Parsing and notifying run on the receiver thread; the
// observer list may change on any thread meanwhile.
class CFrameDecoder
{
public:
    static constexpr std::size_t inputBytes = 1000000;

    CFrameDecoder();
    virtual ~CFrameDecoder();
    CFrameDecoder(const CFrameDecoder&) = delete;
    CFrameDecoder& operator=(const CFrameDecoder&) = delete;

    // Turns as many whole records of the input as there are into frames,
    // LED states, keys, palette and version.
    virtual void Parse() = 0;
    virtual int GetPaletteSize() const;

    // Adds the bytes to the input, then parses.
    void Append(const unsigned char* bytes, std::size_t n);
    void Consume(std::size_t n);
    void ClearInput();
    std::size_t InputCount() const;

    // The screen of that device type: its byte count and pixel format. Types
    // other than 0 to 3 change nothing; type 0 keeps the byte count.
    void SetScreenSize(int deviceType);
    int GetScreenByteCount() const;
    // The next version the stream brings is judged again.
    void ResetVersionCheck();

    // The 256 palette entries of red, green and blue, from 768 bytes.
    void SetPalette(const unsigned char* bytes);
    const std::array<std::uint8_t, StreamRecord::paletteBytes>& GetPalette() const;

    // Judges the firmware version once after each reset of the check: a
    // version below 1 or above 2 is logged for the user, and frames are
    // requested from 2 on.
    void SetVersion(double value);
    double GetVersion() const;

    // Observers are not owned. After RemoveObserver has returned, no call
    // into that observer runs or starts; an observer may remove itself, or
    // another, from within its own call.
    void AddObserver(IFrameObserver* observer);
    void RemoveObserver(IFrameObserver* observer);
    void NotifyFrame(const unsigned char* pixels, std::size_t size);
    void NotifyLed(int index, int state);
    void NotifyKey(int code, int state);

protected:
    // Converts the screen bytes that start there into the output frame and
    // sends it to the observers.
    void ShowScreen(const unsigned char* screen);
    const unsigned char* InputData() const;

private:
    template <typename Call> void Notify(const Call& call);
    void ConvertIndexed(const unsigned char* screen);
    void ConvertRgb565(const unsigned char* screen);

    CSlidingBuffer m_input{inputBytes};
    std::array<std::uint8_t, StreamRecord::paletteBytes> m_palette{};
    // The palette as output pixels, so that a screen converts by lookup.
    std::array<std::uint32_t, StreamRecord::paletteEntries> m_pixels{};
    double m_version = 0.0;
    bool m_versionHandled = false;
    int m_deviceType = 0;
    int m_screenBytes;
    std::vector<unsigned char> m_frame;

    std::recursive_mutex m_observerLock;
    std::vector<IFrameObserver*> m_observers;
    int m_notifying = 0;
};
