#pragma once

#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QByteArray>

#include <initializer_list>

// IEEE bit patterns of the doubles the point tests store, written out by hand.
namespace Bits
{
inline constexpr quint64 Zero = 0x0000000000000000ull;
inline constexpr quint64 Undefined = 0xC08F3D53F7CED917ull; // -999.666
inline constexpr quint64 PointOne = 0x3FB999999999999Aull;
inline constexpr quint64 PointTwo = 0x3FC999999999999Aull;
inline constexpr quint64 PointTwoFive = 0x3FD0000000000000ull;
inline constexpr quint64 PointThree = 0x3FD3333333333333ull;
inline constexpr quint64 Half = 0x3FE0000000000000ull;
inline constexpr quint64 One = 0x3FF0000000000000ull;
inline constexpr quint64 OnePointFive = 0x3FF8000000000000ull;
inline constexpr quint64 Two = 0x4000000000000000ull;
inline constexpr quint64 Three = 0x4008000000000000ull;
inline constexpr quint64 Four = 0x4010000000000000ull;
inline constexpr quint64 TwentyFivePointFour = 0x4039666666666666ull;
inline constexpr quint64 Ninety = 0x4056800000000000ull;
inline constexpr quint64 TwoSeventy = 0x4070E00000000000ull;
inline constexpr quint64 ThreeThirty = 0x4074A00000000000ull;
}

// A value field's frame: text (null for nullptr), unit, value.
inline QByteArray ValueFrame(const char16_t* text, unsigned unit, quint64 valueBits)
{
    HexBytes fields;
    if (text)
        fields.qstr(text);
    else
        fields.be32(0xFFFFFFFF);
    fields.be16(unit).be64(valueBits);
    return Frame(329000, fields);
}

// A measured point's frame: the five doubles (readings, angle) and the flag.
inline QByteArray MeasuredPointFrame(std::initializer_list<quint64> doubles, bool enabled)
{
    HexBytes fields;
    for (const quint64 bits : doubles)
        fields.be64(bits);
    fields.u8(enabled ? 1 : 0);
    return Frame(333000, fields);
}

// A shim's frame: its thickness value frame and its text (null for nullptr).
inline QByteArray ShimFrame(const QByteArray& thickness, const char16_t* text)
{
    HexBytes fields;
    fields.raw(thickness);
    if (text)
        fields.qstr(text);
    else
        fields.be32(0xFFFFFFFF);
    return Frame(317000, fields);
}

// A shimmed point's frame: mode, total, shim count and the shim frames.
inline QByteArray ShimmedPointFrame(bool list, const QByteArray& total, qint32 count,
                                    const QByteArray& shims)
{
    return Frame(318000, HexBytes().u8(list ? 1 : 0).raw(total).be32(quint32(count)).raw(shims));
}
