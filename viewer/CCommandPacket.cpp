/*
 * Builds the fixed request packets and computes their CRC.
 */
#include "CCommandPacket.h"

#include <cstring>

namespace
{
constexpr std::size_t crcOffset = 14;
constexpr std::size_t crcLength = 13; // bytes 0 to 12
} // namespace

CCommandPacket::CCommandPacket(char command)
{
    // Copies the 12 fixed leading bytes only, leaving out the literal's closing zero.
    std::memcpy(m_bytes.data(), "\x10XXXXXXXX080", 12);
    m_bytes[12] = static_cast<std::uint8_t>(command);
    m_bytes[13] = 0x14;
    // The CRC covers bytes 0 to 12, so the 0x14 at byte 13 is not part of it.
    const std::uint16_t crc = Crc(m_bytes.data(), crcLength);
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < 4; ++i)
        m_bytes[crcOffset + i] = static_cast<std::uint8_t>(digits[(crc >> (12 - 4 * i)) & 0xF]);
    m_bytes[18] = 0x0A;
}

std::uint16_t CCommandPacket::Crc(const std::uint8_t* bytes, std::size_t n)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Example: the single byte 0x01 starts crc at 0x0100. Seven shifts give 0x8000, and the
        // eighth drops the top bit and XORs in 0x8005, giving 0x8005.
        crc ^= static_cast<std::uint16_t>(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x8005)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}
