#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 19-byte packets that ask a firmware for frames: 0x10, eight 'X',
// "080", the command character, 0x14, the CRC of bytes 0 to 12 as four
// upper-case hexadecimal digits, 0x0A.
class CCommandPacket
{
public:
    static constexpr std::size_t size = 19;
    // Sent before every read while frames must be requested.
    static constexpr char frameCommand = 'e';
    // Sent with the first three frame requests.
    static constexpr char startCommand = '3';

    explicit CCommandPacket(char command);

    const std::uint8_t* Data() const { return m_bytes.data(); }
    const std::array<std::uint8_t, size>& Bytes() const { return m_bytes; }

    // CRC-16 with polynomial 0x8005, initial value 0, neither input nor
    // output reflected, no final XOR.
    static std::uint16_t Crc(const std::uint8_t* bytes, std::size_t n);

private:
    std::array<std::uint8_t, size> m_bytes;
};
