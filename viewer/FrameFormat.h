#pragma once

#include <cstddef>

// The decoder's output frame, which it hands to its observers: 640 x 480
// pixels of blue, green, red and a fourth byte that is always 1, rows top to
// bottom. A smaller screen fills the first rows of 4 x its width bytes; the
// frame always goes out whole.
namespace FrameFormat
{
inline constexpr int width = 640;
inline constexpr int height = 480;
inline constexpr int bytesPerPixel = 4;
inline constexpr std::size_t frameBytes = std::size_t(width) * height * bytesPerPixel;
inline constexpr unsigned char alpha = 1;
} // namespace FrameFormat
