/*
 * Builds the byte streams that the decoder tests feed in. Each record is a text tag followed by
 * payload bytes, the records are joined with Concat, and the transfer builders combine them into
 * what a firmware would send in one transfer.
 */
#include "RecordGenerator.h"

#include "DeviceTypes.h"

namespace RecordGenerator
{
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes ScreenBytes(int deviceType, int frame)
{
    Bytes screen(ScreenByteCount(deviceType));
    for (std::size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<std::uint8_t>(i * 7 + i / 251 + frame * 13);
    return screen;
}

Bytes Screen(int deviceType, int frame)
{
    return Concat({Text("HDRSCR"), ScreenBytes(deviceType, frame)});
}

Bytes BareScreen(int deviceType, int frame)
{
    return Concat({Text("SCR"), Bytes{0x5A}, ScreenBytes(deviceType, frame)});
}

Bytes Leds(const std::array<std::uint8_t, 5>& states)
{
    Bytes record = Text("HDRLED");
    for (std::uint8_t state : states)
        record.insert(record.end(), {0xA1, 0xB2, state, 0xC3});
    return record;
}

Bytes Palette(const std::array<std::uint8_t, 768>& entries)
{
    return Concat({Text("HDRCPL"), Bytes(entries.begin(), entries.end())});
}

std::array<std::uint8_t, 768> RampPalette()
{
    std::array<std::uint8_t, 768> entries{};
    for (int i = 0; i < 256; ++i)
    {
        entries[3 * i] = static_cast<std::uint8_t>(i);
        entries[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
        entries[3 * i + 2] = 7;
    }
    return entries;
}

Bytes Version(const std::string& fourCharacters)
{
    // Only the first four characters are kept, and a shorter string gives a shorter record.
    return Concat({Text("HDRVER"), Text(fourCharacters.substr(0, 4))});
}

Bytes Key(std::uint8_t code, std::uint8_t state)
{
    return Concat({Text("HDRKEY"), Bytes{code, state}});
}

Bytes SetupTransfer(const std::string& version)
{
    return Concat({Palette(RampPalette()), Version(version)});
}

Bytes FrameTransfer(int deviceType, int frame)
{
    const auto low = static_cast<std::uint8_t>(frame);
    return Concat({Screen(deviceType, frame),
                   Leds({low, 0, 1, 2, static_cast<std::uint8_t>(low & 1)}),
                   Key(static_cast<std::uint8_t>(frame % 40), low & 1)});
}

Bytes StreamTransfer(int deviceType, int transfer, const std::string& version)
{
    // Transfers 0, 16, 32 and so on are the setup; transfer 17, for example, is frame 17.
    return transfer % 16 == 0 ? SetupTransfer(version) : FrameTransfer(deviceType, transfer);
}
} // namespace RecordGenerator
