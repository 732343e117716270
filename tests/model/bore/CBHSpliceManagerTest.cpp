#include "CBHSpliceManager.h"
#include "ArchiveBuffers.h"
#include "CBHSpliceTable.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SpliceFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Setup 4 spliced into setup 2 over planes 7 and 9.
void Fill(CBHSpliceTableItem& item)
{
    item.SetLaserSetupId(4);
    item.SetReferenceSetupId(2);
    item.SetFirstPlaneId(7);
    item.SetSecondPlaneId(9);
    item.SetTransformation(CBHSpliceTableItem::AxisX, 0.001, -0.1);
    item.SetTransformation(CBHSpliceTableItem::AxisY, 0.002, 0.3);
}

const QByteArray filledItem = SpliceItemFrame({4, 2, 7, 9}, 1, TransformationFrame(0.001, -0.1),
                                              TransformationFrame(0.002, 0.3), {7, 9});

QByteArray Bytes(CBHSpliceManager& manager)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(manager.Serialize(ar)); });
}
} // namespace

TEST(BoreSpliceManagerTest, FrameHoldsTheWorkingItem)
{
    CBHSpliceManager manager;
    EXPECT_EQ(manager.GetClassId(), 800036);
    EXPECT_STREQ(manager.className(), "CBHSpliceManager");
    EXPECT_EQ(manager.GetItem().parent(), &manager);
    const QByteArray fresh = Bytes(manager);
    EXPECT_EQ(Hex(fresh.left(12)),
              Hex(HexBytes().bytes({0x00, 0x00, 0x00, 0x68, 0x00, 0x0C, 0x35, 0x24, 0x00, 0x00,
                                    0x00, 0x01})));
    EXPECT_EQ(Hex(fresh), Hex(SpliceManagerFrame()));

    Fill(manager.GetItem());
    EXPECT_EQ(Hex(Bytes(manager)), Hex(SpliceManagerFrame(filledItem)));

    CBHSpliceManager read;
    QSignalSpy modified(&read, &CBObject::signalModified);
    Reader r(SpliceManagerFrame(filledItem));
    EXPECT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read.GetItem().GetLaserSetupId(), 4);
    EXPECT_EQ(Hex(Bytes(read)), Hex(SpliceManagerFrame(filledItem)));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(read.IsModified());
}

TEST(BoreSpliceManagerTest, FramesCutShortOrFlippedFailWithTheArchiveError)
{
    const QByteArray whole = SpliceManagerFrame(filledItem);
    QByteArray managerClass = whole;
    managerClass[7] = char(managerClass[7] ^ 0x01);
    QByteArray itemClass = whole;
    itemClass[12 + 7] = char(itemClass[12 + 7] ^ 0x01);
    QByteArray itemSize = whole;
    itemSize[12 + 3] = char(itemSize[12 + 3] ^ 0x40);
    const struct
    {
        const char* what;
        QByteArray bytes;
        int error;
    } cases[] = {
        {"head cut", whole.left(6), MessageId::ArchiveReadFailed},
        {"frame cut short", whole.left(whole.size() - 1), MessageId::ArchiveBadFrameSize},
        {"item cut inside its head", Frame(ClassId::CBHSpliceManager, filledItem.left(8)),
         MessageId::ArchiveReadFailed},
        {"item cut short", Frame(ClassId::CBHSpliceManager, filledItem.left(40)),
         MessageId::ArchiveBadFrameSize},
        {"manager class flipped", managerClass, MessageId::ArchiveWrongClassId},
        {"item class flipped", itemClass, MessageId::ArchiveWrongClassId},
        {"item size flipped", itemSize, MessageId::ArchiveBadFrameSize},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHSpliceManager manager;
        Reader r(c.bytes);
        EXPECT_FALSE(manager.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.error);
        EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
    }
}

TEST(BoreSpliceManagerTest, LinksSignalAChangeAndFollowTheirObjects)
{
    CBHSpliceManager manager;
    QSignalSpy modified(&manager, &CBObject::signalModified);
    auto job = std::make_unique<QObject>();
    auto table = std::make_unique<CBHSpliceTable>();

    manager.SetOverhaul(job.get());
    manager.SetOverhaul(job.get());
    manager.SetSpliceTable(table.get());
    manager.SetSpliceTable(table.get());
    EXPECT_EQ(modified.count(), 2) << "only a change signals";
    EXPECT_EQ(manager.GetOverhaul(), job.get());
    EXPECT_EQ(manager.GetSpliceTable(), table.get());

    job.reset();
    table.reset();
    EXPECT_EQ(manager.GetOverhaul(), nullptr) << "a job that goes leaves no link behind";
    EXPECT_EQ(manager.GetSpliceTable(), nullptr);
    EXPECT_EQ(modified.count(), 2);

    QObject notATable;
    manager.SetSpliceTable(&notATable);
    EXPECT_EQ(manager.GetSpliceTable(), nullptr);
    manager.SetOverhaul(nullptr);
    EXPECT_EQ(modified.count(), 3);
}

TEST(BoreSpliceManagerTest, CopiesAndReset)
{
    QObject job;
    CBHSpliceTable table;
    CBHSpliceManager source;
    source.SetOverhaul(&job);
    source.SetSpliceTable(&table);
    Fill(source.GetItem());

    QObject owner;
    CBHSpliceManager copy(&source, &owner, "Copy");
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_EQ(copy.GetItem().parent(), &copy);
    EXPECT_EQ(Hex(Bytes(copy)), Hex(SpliceManagerFrame(filledItem)));
    EXPECT_EQ(copy.GetOverhaul(), nullptr) << "a copy is linked by its owner";
    EXPECT_EQ(copy.GetSpliceTable(), nullptr);
    EXPECT_FALSE(copy.IsModified());
    CBHSpliceManager fromNull(nullptr, nullptr, nullptr);
    EXPECT_EQ(Hex(Bytes(fromNull)), Hex(SpliceManagerFrame()));

    CBHSpliceTable ownTable;
    CBHSpliceManager assigned;
    assigned.SetSpliceTable(&ownTable);
    assigned = source;
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(SpliceManagerFrame(filledItem)));
    EXPECT_EQ(assigned.GetOverhaul(), &job);
    EXPECT_EQ(assigned.GetSpliceTable(), &ownTable)
        << "an assigned method keeps working on its own splice's table";

    assigned.ClearModified(true);
    assigned.Reset();
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(SpliceManagerFrame()));
    EXPECT_TRUE(assigned.IsModified());
}

TEST(BoreSpliceManagerTest, ModifiedFlagsAndErrorsReachTheWorkingItem)
{
    CBHSpliceManager manager;
    CBHSpliceTableItem& item = manager.GetItem();
    manager.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(item.IsModified());
    manager.ClearModified(true);
    EXPECT_FALSE(item.IsModified());
    item.SetLaserSetupId(3);
    EXPECT_TRUE(manager.IsModified()) << "a change of the working item reaches the manager";

    item.RaiseError(ErrorCode::Domain, 341001, QStringLiteral("item"), QString());
    EXPECT_EQ(manager.GetLastError(false), 341001);
    manager.RaiseError(ErrorCode::Domain, 341002, QStringLiteral("manager"), QString());
    EXPECT_EQ(manager.GetLastError(false), 341002) << "the own error first";
    manager.ClearError(false);
    EXPECT_EQ(manager.GetLastError(false), 341001) << "not deep";
    manager.ClearError(true);
    EXPECT_EQ(manager.GetLastError(false), 0);
}
