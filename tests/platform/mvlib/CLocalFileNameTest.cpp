#include "CLocalFileName.h"

#include <gtest/gtest.h>

namespace
{
struct SNameCase
{
    const char* name;
    QByteArray bytes;
    QString decoded;
};

// The name as its UTF-16 code units, so that a failing row shows them.
std::string Units(const QString& text)
{
    std::string shown;
    for (QChar unit : text)
        shown += QString::asprintf("%04X ", unit.unicode()).toStdString();
    return shown;
}
} // namespace

TEST(CLocalFileNameTest, EveryNameComesBackWhole)
{
    const SNameCase rows[] = {
        {"ascii", "Pump.shaft", QStringLiteral("Pump.shaft")},
        {"utf-8", "M\xc3\xbchle \xe2\x82\xac \xf0\x9f\x94\xa7.shaft",
         QStringLiteral("M\u00fchle \u20ac ") + QString::fromUcs4(U"\U0001F527", 1) +
             QStringLiteral(".shaft")},
        {"latin-1 byte", "M\xfchle.shaft", QStringLiteral("M\uf7fchle.shaft")},
        {"lone continuation", "a\x80", QStringLiteral("a\uf780")},
        {"cut sequence", "a\xe2\x82", QStringLiteral("a\uf7e2\uf782")},
        {"overlong slash", "\xc0\xaf", QStringLiteral("\uf7c0\uf7af")},
        {"encoded surrogate", "\xed\xa0\x80", QStringLiteral("\uf7ed\uf7a0\uf780")},
        // The private-use characters that stand for bytes are carried as
        // bytes themselves, so that they cannot be taken for one.
        {"raw-byte character", "\xef\x9e\x80", QStringLiteral("\uf7ef\uf79e\uf780")},
        {"control characters", "a\nb\tc", QStringLiteral("a\nb\tc")},
        {"empty", "", QString()},
    };
    for (const SNameCase& row : rows)
    {
        SCOPED_TRACE(row.name);
        const QString decoded = CLocalFileName::Decode(row.bytes);
        EXPECT_EQ(Units(decoded), Units(row.decoded));
        EXPECT_EQ(CLocalFileName::Encode(decoded).toHex(' '), row.bytes.toHex(' '));
        // Through a wide string and back, as names travel.
        EXPECT_EQ(CLocalFileName::Encode(QString::fromStdWString(decoded.toStdWString())),
                  row.bytes);
    }
}

TEST(CLocalFileNameTest, RawBytesAreTold)
{
    unsigned char byte = 0;
    EXPECT_TRUE(CLocalFileName::IsRawByte(QChar(0xF7FC), byte));
    EXPECT_EQ(byte, 0xFC);
    EXPECT_TRUE(CLocalFileName::IsRawByte(QChar(0xF780), byte));
    EXPECT_EQ(byte, 0x80);
    EXPECT_FALSE(CLocalFileName::IsRawByte(QChar(0xF77F), byte));
    EXPECT_FALSE(CLocalFileName::IsRawByte(QChar(u'x'), byte));
}
