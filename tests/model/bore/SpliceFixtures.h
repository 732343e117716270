#pragma once

#include "CBHSpliceTable.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "Undefined.h"

#include <QByteArray>

#include <bit>
#include <initializer_list>

// Hand-built frames of the line transformations and the splice table, and a
// table built from a short listing of its items.

inline QByteArray TransformationFrame(double slope, double offset)
{
    return Frame(
        ClassId::CBHLineTransformation,
        HexBytes().be64(std::bit_cast<quint64>(slope)).be64(std::bit_cast<quint64>(offset)));
}

inline QByteArray UndefinedTransformationFrame()
{
    return TransformationFrame(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE);
}

// Laser setup, reference setup, first and second plane, in file order.
struct SSpliceIds
{
    qint32 laserSetup = -1;
    qint32 referenceSetup = -1;
    qint32 firstPlane = -1;
    qint32 secondPlane = -1;
};

inline HexBytes SpliceIdFields(const SSpliceIds& ids)
{
    return HexBytes()
        .be32(quint32(ids.laserSetup))
        .be32(quint32(ids.referenceSetup))
        .be32(quint32(ids.firstPlane))
        .be32(quint32(ids.secondPlane));
}

inline QByteArray SpliceItemFrame(const SSpliceIds& ids, qint32 method, const QByteArray& x,
                                  const QByteArray& y, std::initializer_list<qint32> planeIds)
{
    HexBytes fields = SpliceIdFields(ids);
    fields.be32(quint32(method)).raw(x).raw(y).be32(quint32(planeIds.size()));
    for (const qint32 planeId : planeIds)
        fields.be32(quint32(planeId));
    return Frame(ClassId::CBHSpliceTableItem, fields);
}

inline QByteArray SpliceTableFrame(qint32 count, std::initializer_list<QByteArray> items)
{
    HexBytes fields;
    fields.be32(quint32(count));
    for (const QByteArray& item : items)
        fields.raw(item);
    return Frame(ClassId::CBHSpliceTable, fields);
}

// One item of a table listing: laser setup A refers to setup B by method m,
// with lines X and Y (undefined unless given).
struct SSplice
{
    int laserSetup;
    int referenceSetup;
    int method;
    double xSlope = UNDEFINED_DOUBLE;
    double xOffset = UNDEFINED_DOUBLE;
    double ySlope = UNDEFINED_DOUBLE;
    double yOffset = UNDEFINED_DOUBLE;
};

inline void AddSplice(CBHSpliceTable& table, const SSplice& splice)
{
    CBHSpliceTableItem* item = table.AddItem();
    item->SetLaserSetupId(splice.laserSetup);
    item->SetReferenceSetupId(splice.referenceSetup);
    item->SetMethod(splice.method);
    item->SetTransformation(CBHSpliceTableItem::AxisX, splice.xSlope, splice.xOffset);
    item->SetTransformation(CBHSpliceTableItem::AxisY, splice.ySlope, splice.yOffset);
}

// A rotating item with both lines defined: the setup fitted into the
// rotating reference.
inline SSplice CompleteRotating(int setup)
{
    return {setup, setup, CBHSpliceTableItem::MethodRotating, 0.0, 0.0, 0.0, 0.0};
}

// A working item as a new splice method holds it: method 1, nothing set.
inline QByteArray ResetItemFrame()
{
    return SpliceItemFrame({}, CBHSpliceTableItem::MethodTwoPlanes, UndefinedTransformationFrame(),
                           UndefinedTransformationFrame(), {});
}

// The part every splice method writes first: its working item.
inline QByteArray SpliceManagerFrame(const QByteArray& item = ResetItemFrame())
{
    return Frame(ClassId::CBHSpliceManager, item);
}
