/*
 * Builds the bytes of a job properties frame by hand, so tests can check what the model writes and
 * feed it frames to read. SPropertiesFields holds one value per field, and StringBytes and
 * ValueFieldFrame encode strings and nested value frames in big-endian order. PropertiesFields
 * writes the fields in file order but stops after field number last, so tests can build frames cut
 * short at any field. PropertiesFrame wraps the result in a frame with the properties class id.
 */
#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QByteArray>
#include <QString>

#include <bit>

// Hand-built frames of the job properties: the 27 fields in file order.

// A value frame: text, unit code, number in the base unit.
struct SValueField
{
    QString text;
    // Written as a 16-bit big-endian field by ValueFieldFrame.
    unsigned unit;
    double value;
};

struct SPropertiesFields
{
    qint32 order = 0;
    SValueField angle{QLatin1String(""), 6, 0.0};
    qint32 visibleDistances = 1;
    qint32 viewType = 0;
    // Fields typed unsigned are written as one byte each by PropertiesFields; the qint32 fields
    // take four.
    unsigned optionA = 1;
    qint32 coordinateSystem = 0;
    unsigned optionB = 0;
    qint32 scaling = 0;
    SValueField firstScale{QLatin1String(""), 13, 1.0};
    SValueField secondScale{QLatin1String(""), 13, 1.0};
    qint32 labelsVH = 0;
    // Left null here, so StringBytes writes 0xFFFFFFFF for it unless a test sets it.
    QString firstUserLabel;  // the shipped text 10054 by default
    QString secondUserLabel; // the shipped text 10053 by default
    qint32 optionBits = 7;
    QString serialNumber = QStringLiteral("---");
    QString name = QStringLiteral("---");
    qint32 cycleFlags = 5;
    qint32 optionD = 1;
    qint32 optionC = 1;
    unsigned lowResolution = 1;
    qint32 firstAveraging = 128;
    qint32 secondAveraging = 512;
    qint32 optionE = 1;
    qint32 optionF = 3;
    unsigned optionG = 0;
    unsigned optionH = 0;
    qint32 version = 0;
};

// A Qt 3 string field; 0xFFFFFFFF for a null string.
inline HexBytes& StringBytes(HexBytes& bytes, const QString& text)
{
    if (text.isNull())
        return bytes.be32(0xFFFFFFFF);
    // The length counts bytes, two per UTF-16 unit: "ab" gives 4 followed by 0x0061 and 0x0062,
    // and an empty but non-null string gives 0 with nothing after it.
    bytes.be32(quint32(text.size() * 2));
    for (QChar unit : text)
        bytes.be16(unit.unicode());
    return bytes;
}

inline QByteArray ValueFieldFrame(const SValueField& v)
{
    HexBytes fields;
    StringBytes(fields, v.text).be16(v.unit).be64(std::bit_cast<quint64>(v.value));
    return Frame(ClassId::CBValue, fields);
}

// The fields from the first up to and including field number last (1 to 27).
inline QByteArray PropertiesFields(const SPropertiesFields& f, int last = 27)
{
    HexBytes b;
    int n = 0;
    // Each helper call counts its field whether or not it writes, so with last = 2 only order and
    // the angle frame are written, and last = 0 gives no bytes.
    const auto more = [&] { return ++n <= last; };
    const auto i32 = [&](qint32 v) { if (more()) b.be32(quint32(v)); };
    const auto u8 = [&](unsigned v) { if (more()) b.u8(v); };
    const auto str = [&](const QString& s) { if (more()) StringBytes(b, s); };
    const auto value = [&](const SValueField& v) { if (more()) b.raw(ValueFieldFrame(v)); };
    i32(f.order);
    value(f.angle);
    i32(f.visibleDistances);
    i32(f.viewType);
    u8(f.optionA);
    i32(f.coordinateSystem);
    u8(f.optionB);
    i32(f.scaling);
    value(f.firstScale);
    value(f.secondScale);
    i32(f.labelsVH);
    str(f.firstUserLabel);
    str(f.secondUserLabel);
    i32(f.optionBits);
    str(f.serialNumber);
    str(f.name);
    i32(f.cycleFlags);
    i32(f.optionD);
    i32(f.optionC);
    u8(f.lowResolution);
    i32(f.firstAveraging);
    i32(f.secondAveraging);
    i32(f.optionE);
    i32(f.optionF);
    u8(f.optionG);
    u8(f.optionH);
    i32(f.version);
    return b;
}

inline QByteArray PropertiesFrame(const SPropertiesFields& f, int last = 27)
{
    return Frame(ClassId::CBHOverhaulProperties, PropertiesFields(f, last));
}
