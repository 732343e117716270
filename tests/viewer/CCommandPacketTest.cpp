/*
 * Pins the command packet format. The CRC is checked against the standard nine-digit check string,
 * and empty input gives 0. Whole packets are checked for two command characters; they differ in
 * the command byte and in the bytes near the end.
 */
#include "CCommandPacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CCommandPacketTest, TheCrcRuleGivesItsCheckValue)
{
    const std::string check = "123456789";
    EXPECT_EQ(CCommandPacket::Crc(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
              0xFEE8);
    EXPECT_EQ(CCommandPacket::Crc(nullptr, 0), 0);
}

TEST(CCommandPacketTest, TheTwoPacketsByteForByte)
{
    struct Case
    {
        char command;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {'e', {0x10, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x30, 0x38, 0x30, 0x65,
               0x14, 0x45, 0x30, 0x32, 0x33, 0x0A}},
        {'3', {0x10, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x30, 0x38, 0x30, 0x33,
               0x14, 0x45, 0x31, 0x44, 0x37, 0x0A}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const CCommandPacket packet(c.command);
        EXPECT_EQ(std::vector<std::uint8_t>(packet.Bytes().begin(), packet.Bytes().end()), c.bytes);
    }
}
