#pragma once

#include "ArchiveBuffers.h"
#include "CBHOverhaul.h"
#include "CBHSpliceTable.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "Undefined.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <initializer_list>
#include <vector>

// Hand-built frames of the line transformations, the splice table and the
// splice methods, a table built from a short listing of its items, and bytes
// spoilt at a frame head.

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

// Laser setup, reference setup and method of each item, in list order.
inline std::vector<std::array<int, 3>> ItemSummary(const CBHSpliceTable& table)
{
    std::vector<std::array<int, 3>> summary;
    for (const CBHSpliceTableItem* item : table.GetItems())
        summary.push_back(
            {item->GetLaserSetupId(), item->GetReferenceSetupId(), item->GetMethod()});
    return summary;
}

// The frame the object writes; the write must succeed.
template <typename T> QByteArray Bytes(T& object)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(object.Serialize(ar)); });
}

// Reads the object from bytes that hold it whole.
template <typename T> void ReadWhole(T& object, const QByteArray& bytes)
{
    Reader r(bytes);
    EXPECT_TRUE(object.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
}

// Setup 4 spliced into setup 2 over planes 7 and 9, with both lines and
// plane 11 listed too.
inline void FillTwoPlaneSplice(CBHSpliceTableItem& item)
{
    item.SetLaserSetupId(4);
    item.SetReferenceSetupId(2);
    item.SetFirstPlaneId(7);
    item.SetSecondPlaneId(9);
    item.AddPlaneId(11);
    item.SetTransformation(CBHSpliceTableItem::AxisX, 0.001, -0.1);
    item.SetTransformation(CBHSpliceTableItem::AxisY, 0.002, 0.3);
}

// What FillTwoPlaneSplice leaves.
inline QByteArray TwoPlaneSpliceFrame()
{
    return SpliceItemFrame({4, 2, 7, 9}, CBHSpliceTableItem::MethodTwoPlanes,
                           TransformationFrame(0.001, -0.1), TransformationFrame(0.002, 0.3),
                           {7, 9, 11});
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

// The manual splice around the manager's frame; the plane copies are
// measurement planes' frames.
inline QByteArray ManualSpliceFrame(const QByteArray& manager, qint32 state, bool firstSet,
                                    bool secondSet, const QByteArray& firstPlane,
                                    const QByteArray& secondPlane)
{
    return Frame(ClassId::CBHSpliceManual, HexBytes()
                                               .raw(manager)
                                               .be32(quint32(state))
                                               .u8(firstSet ? 1 : 0)
                                               .u8(secondSet ? 1 : 0)
                                               .raw(firstPlane)
                                               .raw(secondPlane));
}

// The automatic splice around the manager's frame: state, the plane
// copies' frames, the plane lists.
inline QByteArray AutoSpliceFrame(const QByteArray& manager, qint32 state,
                                  std::initializer_list<QByteArray> planes,
                                  std::initializer_list<std::initializer_list<qint32>> lists)
{
    HexBytes fields;
    fields.raw(manager).be32(quint32(state)).be32(quint32(planes.size()));
    for (const QByteArray& plane : planes)
        fields.raw(plane);
    fields.be32(quint32(lists.size()));
    for (const auto& list : lists)
    {
        fields.be32(quint32(list.size()));
        for (const qint32 planeId : list)
            fields.be32(quint32(planeId));
    }
    return Frame(ClassId::CBHSpliceAuto, fields);
}

// The splice container: manual splice, table, automatic splice.
inline QByteArray SpliceFrame(const QByteArray& manual, const QByteArray& table,
                              const QByteArray& automatic)
{
    return Frame(ClassId::CBHSplice, HexBytes().raw(manual).raw(table).raw(automatic));
}

// The frame whose head starts at offset, given another class id.
inline QByteArray ClassFlipped(QByteArray bytes, qsizetype head)
{
    bytes[head + 7] = char(bytes[head + 7] ^ 0x01);
    return bytes;
}

// The frame whose head starts at offset, 64 KiB longer than what holds it.
inline QByteArray SizeFlipped(QByteArray bytes, qsizetype head)
{
    bytes[head + 1] = char(bytes[head + 1] ^ 0x01);
    return bytes;
}

// Bytes that must fail a read with the archive's error.
struct SBadBytes
{
    const char* what;
    QByteArray bytes;
    int error;
};

template <typename T> void ExpectArchiveErrors(const std::vector<SBadBytes>& cases)
{
    for (const SBadBytes& c : cases)
    {
        SCOPED_TRACE(c.what);
        T object;
        Reader r(c.bytes);
        EXPECT_FALSE(object.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.error);
    }
}

// The copies of a splice method that holds the bytes given: copied without
// links and without a change, or new from null (fresh gives what that one
// writes); assigned with the source's job and the working item, on its own
// table still.
template <typename T>
void ExpectCopies(const QByteArray& held, const std::function<QByteArray(T&)>& fresh)
{
    QObject job;
    CBHSpliceTable table;
    T source;
    source.SetOverhaul(&job);
    source.SetSpliceTable(&table);
    ReadWhole(source, held);

    QObject owner;
    T copy(&source, &owner, nullptr);
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_EQ(Hex(Bytes(copy)), Hex(held));
    EXPECT_EQ(copy.GetOverhaul(), nullptr) << "a copy is linked by its owner";
    EXPECT_EQ(copy.GetSpliceTable(), nullptr);
    EXPECT_FALSE(copy.IsModified()) << "a copy is no change";
    T fromNull(nullptr, nullptr, nullptr);
    EXPECT_EQ(Hex(Bytes(fromNull)), Hex(fresh(fromNull)));

    CBHSpliceTable ownTable;
    T assigned;
    assigned.SetSpliceTable(&ownTable);
    assigned = source;
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(held));
    EXPECT_EQ(assigned.GetOverhaul(), &job);
    EXPECT_EQ(assigned.GetSpliceTable(), &ownTable)
        << "an assigned method keeps working on its own splice's table";
}

// After a load the plane copies find their elements again: only with a job.
template <typename T> void ExpectRelinkingNeedsAJob(const QByteArray& held)
{
    T object;
    ReadWhole(object, held);
    EXPECT_FALSE(object.RelinkAfterLoad());
    QObject notAJob;
    object.SetOverhaul(&notAJob);
    EXPECT_FALSE(object.RelinkAfterLoad());
    CBHOverhaul job;
    object.SetOverhaul(&job);
    EXPECT_TRUE(object.RelinkAfterLoad());
}
