#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "Undefined.h"

#include <QByteArray>

#include <bit>
#include <initializer_list>
#include <optional>
#include <string_view>

// Hand-built frames of the dial-gauge classes and of the values they hold.

inline constexpr unsigned UNIT_MM = 13;

// A value field: text (null when absent), unit code and the value in mm.
inline QByteArray ValueFrame(std::optional<std::u16string_view> text, unsigned unit, double value)
{
    HexBytes fields;
    if (text)
    {
        fields.be32(quint32(text->size() * 2));
        for (const char16_t unit16 : *text)
            fields.be16(unit16);
    }
    else
    {
        fields.be32(0xFFFFFFFF);
    }
    fields.be16(unit).be64(std::bit_cast<quint64>(value));
    return Frame(ClassId::CBValue, fields);
}

// A value never set: null text, mm, undefined.
inline QByteArray UndefinedValueFrame()
{
    return ValueFrame(std::nullopt, UNIT_MM, UNDEFINED_DOUBLE);
}

// A value array: the count, then the frames.
inline QByteArray ValueArray(std::initializer_list<QByteArray> values)
{
    HexBytes bytes;
    bytes.be32(quint32(values.size()));
    for (const QByteArray& value : values)
        bytes.raw(value);
    return bytes;
}

inline QByteArray UndefinedValues(int count)
{
    HexBytes bytes;
    bytes.be32(quint32(count));
    for (int i = 0; i < count; ++i)
        bytes.raw(UndefinedValueFrame());
    return bytes;
}

// The set-up's frame: method, the three distances, the two sags.
inline QByteArray SetupFrame(qint32 method, const QByteArray& distances, const QByteArray& sags)
{
    return Frame(ClassId::CBDialGaugeSetup,
                 HexBytes().be32(quint32(method)).raw(distances).raw(sags));
}

inline QByteArray DefaultSetupFrame()
{
    return SetupFrame(1, UndefinedValues(3), UndefinedValues(2));
}
