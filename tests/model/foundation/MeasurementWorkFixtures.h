/*
 * Builds the job base's frame by hand so that tests can compare written bytes with it. The frame
 * holds five strings, the created and modified times as Julian day and milliseconds, then three
 * integers.
 */
#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>
#include <string_view>

// Hand-built frames of the job base.

using Text = std::optional<std::u16string_view>;

// An absent text is 0xFFFFFFFF. A present one is its UTF-16 byte count, then big-endian units, so
// u"ab" gives 4, 0x0061, 0x0062.
inline HexBytes& Str(HexBytes& bytes, Text text)
{
    if (!text)
        return bytes.be32(0xFFFFFFFF);
    bytes.be32(quint32(text->size() * 2));
    for (const char16_t unit : *text)
        bytes.be16(unit);
    return bytes;
}

struct SWorkFields
{
    Text id, modifier, creator, creatingDevice, modifyingDevice;
    SJulian created, modified;
    // Each default here is what WorkFrame writes when a test leaves the field unset.
    qint32 reserved = 0, lengthUnit = 13, temperatureUnit = 4;
};

inline QByteArray WorkFrame(const SWorkFields& f)
{
    HexBytes fields;
    // This order of the strings is their order in the frame.
    for (const Text& text : {f.id, f.modifier, f.creator, f.creatingDevice, f.modifyingDevice})
        Str(fields, text);
    fields.be32(f.created.day).be32(f.created.msecs);
    fields.be32(f.modified.day).be32(f.modified.msecs);
    fields.be32(quint32(f.reserved)).be32(quint32(f.lengthUnit)).be32(quint32(f.temperatureUnit));
    return Frame(ClassId::CBMeasurementWork, fields);
}
