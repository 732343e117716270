#pragma once

#include "CBToleranceTable.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "ShaftFixtures.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <bit>

// A filled tolerance table and its hand-built frame.

inline QByteArray Double(double value)
{
    return HexBytes().be64(std::bit_cast<quint64>(value));
}

// Two rows, a key, a comment and a time.
inline void FillSample(CBToleranceTable& table)
{
    table.SetRows({{1000, 0.002, 0.25, 0.001, 0.125}, {3000, 0.0005, 0.0625, 0.00025, 0.03125}});
    table.SetKey(QStringLiteral("K1"));
    table.SetTime(QDateTime(QDate(2003, 9, 14), QTime(15, 0)));
    table.SetName(QStringLiteral("T"));
    table.SetComment(QStringLiteral(""));
    table.SetTableFlag(true);
    table.SetVector(true);
}

// The frame of FillSample's table: Julian day 2452897 is 2003-09-14, 15:00
// is 54,000,000 ms (TZ=UTC).
// ownerKind: 1 for a table built alone, 2 for the table a coupling holds.
inline QByteArray SampleFrame(quint32 rowCount = 2, quint32 ownerKind = 1)
{
    HexBytes rows;
    for (double value : {1000.0, 0.002, 0.25, 0.001, 0.125, 3000.0, 0.0005, 0.0625, 0.00025, 0.03125})
        rows.raw(Double(value));
    return Frame(ClassId::CBToleranceTable, HexBytes()
                                                .raw(ToleranceFrame(true))
                                                .u8(1)         // table flag
                                                .be32(0)       // reserved
                                                .qstr(u"K1")   // key
                                                .be32(rowCount)
                                                .raw(rows)
                                                .be32(2452897) // time
                                                .be32(54000000)
                                                .qstr(u"T")    // name
                                                .qstr(u"")     // comment
                                                .be32(2)       // linear
                                                .be32(ownerKind)
                                                .u8(1));       // vector
}
