#pragma once

#include "ArchiveBuffers.h"
#include "CBObject.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "PointFixtures.h"

#include <QByteArray>

#include <bit>

// Hand-built frames of the flatness classes: every field written out from
// the format tables, so that no reader or writer of the model takes part.

inline constexpr unsigned UNIT_MM = 13;

inline quint64 DoubleBits(double value)
{
    return std::bit_cast<quint64>(value);
}

// What object writes into a fresh archive, which must stay free of errors.
inline QByteArray Bytes(CBObject& object)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(object.Serialize(ar)); });
}

inline QByteArray ResultFrame(quint64 xBits, quint64 yBits)
{
    return Frame(ClassId::CBOResultXy, HexBytes().be64(xBits).be64(yBits));
}

// A length of 0 as the model sets it: empty text, mm.
inline QByteArray ZeroLengthFrame()
{
    return ValueFrame(u"", UNIT_MM, Bits::Zero);
}

// A value never set: null text, mm, undefined.
inline QByteArray UnsetValueFrame()
{
    return ValueFrame(nullptr, UNIT_MM, Bits::Undefined);
}
