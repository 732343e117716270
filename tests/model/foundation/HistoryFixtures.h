#pragma once

#include "ClassIds.h"
#include "HexBytes.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

// A frame around hand-built fields: size (head included), class id, version 1.
inline QByteArray Frame(int classId, const QByteArray& fields)
{
    return HexBytes().be32(quint32(12 + fields.size())).be32(quint32(classId)).be32(1).raw(fields);
}

struct SJulian
{
    quint32 day = 0;
    quint32 msecs = 0;
};

// The Julian day and milliseconds of the UTC wall clock, as a date field holds them.
inline SJulian JulianOf(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    return {quint32(utc.date().toJulianDay()), quint32(utc.time().msecsSinceStartOfDay())};
}

// A label item frame: link id, name (null for nullptr), the time as the
// Julian day and milliseconds of its UTC wall clock.
inline QByteArray ItemFrame(qint32 linkId, const char16_t* name, quint32 julianDay, quint32 msecs)
{
    HexBytes fields;
    fields.be32(quint32(linkId));
    if (name)
        fields.qstr(name);
    else
        fields.be32(0xFFFFFFFF);
    fields.be32(julianDay).be32(msecs);
    return Frame(ClassId::CBHistoryLabelItem, fields);
}

// A label list frame around its fields and item frames.
inline QByteArray LabelFrame(qint32 nextId, qint32 current, qint32 count, const QByteArray& items)
{
    return Frame(345000, HexBytes().be32(nextId).be32(current).be32(count).raw(items));
}

// The instant of a written date-time field at offset in bytes.
inline QDateTime DateTimeAt(const QByteArray& bytes, qsizetype offset)
{
    const auto be32 = [&](qsizetype at) {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | quint8(bytes[at + i]);
        return v;
    };
    return QDateTime(QDate::fromJulianDay(be32(offset)),
                     QTime::fromMSecsSinceStartOfDay(int(be32(offset + 4))), Qt::UTC);
}
