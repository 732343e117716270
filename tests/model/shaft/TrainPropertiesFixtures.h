#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QByteArray>

// Hand-built frames of the train properties.

struct SPropertyFields
{
    qint32 selection = 4;
    qint32 variant = 1;
    unsigned option1 = 0, option2 = 0, option3 = 0;
    qint32 setting1 = 0;
    qint32 setting2 = 0;
};

// The plain fields of the frame, without the set-up.
inline HexBytes PlainFields(const SPropertyFields& f)
{
    HexBytes fields;
    fields.be32(quint32(f.selection)).be32(quint32(f.variant));
    fields.u8(f.option1).u8(f.option2).u8(f.option3);
    fields.be32(quint32(f.setting1)).be32(quint32(f.setting2));
    return fields;
}

inline QByteArray PropertiesFrame(const SPropertyFields& f, const QByteArray& setup)
{
    return Frame(ClassId::CBTrainProperties, PlainFields(f).raw(setup));
}
