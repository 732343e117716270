#pragma once

#include <cstddef>

// The records of the instrument's screen stream. Every record begins with
// "HDR" and a three-byte tag; offsets count from the "H". A screen may also
// come bare: "SCR", one byte that means nothing to the viewer, the screen.
namespace StreamRecord
{
inline constexpr char header[] = "HDR";
inline constexpr char screenTag[] = "SCR";
inline constexpr char ledTag[] = "LED";
inline constexpr char paletteTag[] = "CPL";
inline constexpr char versionTag[] = "VER";
inline constexpr char keyTag[] = "KEY";

inline constexpr std::size_t tagLength = 3;
inline constexpr std::size_t tagOffset = 3;
inline constexpr std::size_t bodyOffset = 6;
inline constexpr std::size_t bareScreenBodyOffset = 4;

// A record is looked at only when more than this many bytes follow its "H";
// the decoder leaves a shorter tail for the next data.
inline constexpr std::size_t minimumTail = 26;
// Input of this size or less is never parsed.
inline constexpr std::size_t minimumInput = 23;

// LEDs: five groups of four bytes; the third byte of each is the state.
inline constexpr int ledCount = 5;
inline constexpr std::size_t ledRecordLength = 26;
constexpr std::size_t LedStateOffset(int led)
{
    return bodyOffset + 4 * static_cast<std::size_t>(led) + 2;
}

// Palette: 256 entries of red, green and blue.
inline constexpr int paletteEntries = 256;
inline constexpr std::size_t paletteBytes = 3 * paletteEntries;
inline constexpr std::size_t paletteRecordLength = bodyOffset + paletteBytes;

// Firmware version: four ASCII characters of a decimal number. The record
// waits until this many bytes follow its "HDR", as the instrument's own
// reader did.
inline constexpr std::size_t versionTextLength = 4;
inline constexpr std::size_t versionRecordLength = bodyOffset + versionTextLength;
inline constexpr std::size_t versionWait = 256;

// Key: code and state; code 0xFF is no key.
inline constexpr std::size_t keyRecordLength = bodyOffset + 2;
inline constexpr unsigned char noKey = 0xFF;
} // namespace StreamRecord
