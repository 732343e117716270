// Arbitrary bytes, in arbitrary chunks, through the screen decoder of each
// device type. The first byte picks the device type and whether the rest is
// raw stream or a list of generated records (which reaches whole screens
// without inputs of hundreds of kilobytes); the second seeds the chunk sizes.
#include "CScreenDecoder.h"
#include "DeviceTypes.h"
#include "FrameFormat.h"
#include "IFrameObserver.h"
#include "RecordGenerator.h"
#include "StreamRecords.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Every call must carry values a renderer can index with.
class CheckingObserver : public IFrameObserver
{
public:
    void OnFrame(const unsigned char* pixels, std::size_t size) override
    {
        if (!pixels || size != FrameFormat::frameBytes)
            std::abort();
    }
    void OnLed(int index, int state) override
    {
        if (index < 0 || index >= StreamRecord::ledCount || state < 0 || state > 255)
            std::abort();
    }
    void OnKey(int code, int state) override
    {
        if (code < 0 || code >= StreamRecord::noKey || state < 0 || state > 255)
            std::abort();
    }
};

// A few screens per input: each one decoded converts a whole frame of
// 1.2 MB, and more of them reach no new code, only slow the fuzzer down. The
// other records are small; all of them together stay within one more
// screen of the largest type.
constexpr int screenLimit = 3;
constexpr size_t generatedLimit = (screenLimit + 1) * size_t(ScreenByteCount(DeviceTolvane));

RecordGenerator::Bytes Records(const uint8_t* data, size_t size, int deviceType)
{
    using namespace RecordGenerator;
    Bytes stream;
    int screens = 0;
    for (size_t i = 0; i < size && stream.size() < generatedLimit; ++i)
    {
        const uint8_t b = data[i];
        const bool screen = b % 8 < 2;
        if (screen && screens == screenLimit)
            continue;
        screens += screen ? 1 : 0;
        Bytes record;
        switch (b % 8)
        {
        case 0: record = Screen(deviceType, b); break;
        case 1: record = BareScreen(deviceType, b); break;
        case 2: record = Leds({b, 1, 2, 3, 4}); break;
        case 3: record = Key(b, b); break;
        case 4: record = Version(b & 8 ? "2.10" : " 0.9"); break;
        case 5: record = Palette(RampPalette()); break;
        case 6: record = Text("HDR"); break;
        default: record = Bytes{b}; break;
        }
        stream.insert(stream.end(), record.begin(), record.end());
    }
    return stream;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int deviceType = data[0] % 5 == 4 ? 9 : data[0] % 5;
    const bool generated = data[0] & 0x80;
    uint32_t chunkSeed = data[1];
    data += 2;
    size -= 2;

    RecordGenerator::Bytes stream;
    if (generated)
    {
        stream = Records(data, size, deviceType);
        data = stream.data();
        size = stream.size();
    }

    CScreenDecoder decoder;
    decoder.SetScreenSize(deviceType);
    CheckingObserver observer;
    decoder.AddObserver(&observer);
    size_t offset = 0;
    while (offset < size)
    {
        size_t chunk = size - offset;
        if (chunkSeed != 0)
        {
            chunkSeed = chunkSeed * 1103515245u + 12345u;
            chunk = std::min<size_t>(chunk, 1 + (chunkSeed >> 8) % 200000);
        }
        decoder.Append(data + offset, chunk);
        offset += chunk;
        if (decoder.InputCount() > CFrameDecoder::inputBytes)
            std::abort();
    }
    return 0;
}
