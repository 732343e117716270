#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Stream records built byte by byte from the record table, shared by the
// test instrument library, the tests, the fuzz target and the benchmark.
namespace RecordGenerator
{
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text);
Bytes Concat(std::initializer_list<Bytes> parts);

// The screen bytes of frame number frame of that device type: a pattern in
// which every pixel and every frame differ.
Bytes ScreenBytes(int deviceType, int frame);
// "HDR" "SCR" and the screen.
Bytes Screen(int deviceType, int frame);
// "SCR", the filler byte and the screen.
Bytes BareScreen(int deviceType, int frame);
// "HDR" "LED" and five groups of four bytes with the states in their third
// bytes; the other bytes are filled with junk the decoder must skip.
Bytes Leds(const std::array<std::uint8_t, 5>& states);
// "HDR" "CPL" and the 768 palette bytes.
Bytes Palette(const std::array<std::uint8_t, 768>& entries);
// The palette whose entry i is red i, green 255 - i, blue 7.
std::array<std::uint8_t, 768> RampPalette();
// "HDR" "VER" and four characters.
Bytes Version(const std::string& fourCharacters);
// "HDR" "KEY", code and state.
Bytes Key(std::uint8_t code, std::uint8_t state);

// The firmware's answer to a request for its setup: palette and version.
Bytes SetupTransfer(const std::string& version);
// A screen with its LEDs and a key, all different for each frame number.
Bytes FrameTransfer(int deviceType, int frame);
// What a streaming firmware sends in transfer number transfer (from 0): the
// setup every 16th transfer, starting with the first, frames between.
Bytes StreamTransfer(int deviceType, int transfer, const std::string& version);
} // namespace RecordGenerator
