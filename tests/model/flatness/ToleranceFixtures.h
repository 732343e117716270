#pragma once

#include "ClassIds.h"
#include "FlatnessFixtures.h"
#include "HexBytes.h"

#include <QByteArray>

// Hand-built frames of the tolerances: a limit is a fine length in mm.

// A limit value's frame: null text while never set.
inline QByteArray LimitFrame(quint64 bits, const char16_t* text = nullptr)
{
    return ValueFrame(text, UNIT_MM, bits);
}

// A tolerance: name (null for nullptr), the limits of axis 1, the switch,
// the limits of axis 0.
inline QByteArray ToleranceFrame(const char16_t* name, const QByteArray& manual1,
                                 const QByteArray& automatic1, bool automatic,
                                 const QByteArray& manual0, const QByteArray& automatic0)
{
    HexBytes fields;
    if (name)
        fields.qstr(name);
    else
        fields.be32(0xFFFFFFFF);
    fields.raw(manual1).raw(automatic1).u8(automatic ? 1 : 0).raw(manual0).raw(automatic0);
    return Frame(ClassId::CBOTolerance, fields);
}

// A tolerance of that name whose limits were never set.
inline QByteArray UnsetToleranceFrame(const char16_t* name)
{
    const QByteArray unset = LimitFrame(Bits::Undefined);
    return ToleranceFrame(name, unset, unset, true, unset, unset);
}

inline QByteArray ToleranceTableFrame(qint32 count, const QByteArray& tolerances)
{
    return Frame(ClassId::CBOToleranceTable, HexBytes().be32(quint32(count)).raw(tolerances));
}
