#pragma once

#include <cstdint>

// A key event of the instrument: the record's code and state bytes.
struct CKeyEvent
{
    std::uint32_t code = 0;
    std::int32_t state = 0;

    bool operator==(const CKeyEvent&) const = default;
};

// The key code that stands for no key: its marker place is the parking place.
inline constexpr std::uint32_t NoKeyCode = 255;
