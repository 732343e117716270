/*
 * Checks how CBHSpliceManager writes itself and its working splice item to an archive frame, how
 * it rejects damaged frames, and how it links to a job and a splice table. The working item is a
 * child of the manager, and frames nest it after the manager's own head. Modified flags pass both
 * ways between the two. The manager reports its own error before the item's.
 */
#include "CBHSpliceManager.h"
#include "ArchiveBuffers.h"
#include "CBHSpliceTable.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SpliceFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A frame of a filled two-plane item, shared by the tests that need a manager frame with a
// non-empty working item.
const QByteArray filledItem = TwoPlaneSpliceFrame();
} // namespace

TEST(BoreSpliceManagerTest, FrameHoldsTheWorkingItem)
{
    CBHSpliceManager manager;
    EXPECT_EQ(manager.GetClassId(), 800036);
    EXPECT_STREQ(manager.className(), "CBHSpliceManager");
    EXPECT_EQ(manager.GetItem().parent(), &manager);
    const QByteArray fresh = Bytes(manager);
    // The leading 12 bytes are checked on their own, so a head mismatch shows apart from a body
    // mismatch.
    EXPECT_EQ(Hex(fresh.left(12)), Hex(HexBytes().bytes({0x00, 0x00, 0x00, 0x68, 0x00, 0x0C, 0x35,
                                                         0x24, 0x00, 0x00, 0x00, 0x01})));
    EXPECT_EQ(Hex(fresh), Hex(SpliceManagerFrame()));

    FillTwoPlaneSplice(manager.GetItem());
    EXPECT_EQ(Hex(Bytes(manager)), Hex(SpliceManagerFrame(filledItem)));

    // Reading a whole frame must neither emit signalModified nor leave the manager modified, and
    // writing it again must give the same bytes.
    CBHSpliceManager read;
    QSignalSpy modified(&read, &CBObject::signalModified);
    ReadWhole(read, SpliceManagerFrame(filledItem));
    EXPECT_EQ(read.GetItem().GetLaserSetupId(), 4);
    EXPECT_EQ(Hex(Bytes(read)), Hex(SpliceManagerFrame(filledItem)));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(read.IsModified());
}

TEST(BoreSpliceManagerTest, FramesCutShortOrFlippedFailWithTheArchiveError)
{
    // Each case cuts or flips the whole frame and names the archive message the read must end
    // with. A cut inside a head reports a read failure, while a cut further on reports a bad frame
    // size. Offset 0 is the manager's head and 12 the working item's.
    const QByteArray whole = SpliceManagerFrame(filledItem);
    ExpectArchiveErrors<CBHSpliceManager>({
        {"head cut", whole.left(6), MessageId::ArchiveReadFailed},
        {"frame cut short", whole.left(whole.size() - 1), MessageId::ArchiveBadFrameSize},
        {"item cut inside its head", Frame(ClassId::CBHSpliceManager, filledItem.left(8)),
         MessageId::ArchiveReadFailed},
        {"item cut short", Frame(ClassId::CBHSpliceManager, filledItem.left(40)),
         MessageId::ArchiveBadFrameSize},
        {"manager class flipped", ClassFlipped(whole, 0), MessageId::ArchiveWrongClassId},
        {"item class flipped", ClassFlipped(whole, 12), MessageId::ArchiveWrongClassId},
        {"item size flipped", SizeFlipped(whole, 12), MessageId::ArchiveBadFrameSize},
        {"line class flipped", ClassFlipped(whole, 12 + 12 + 20), MessageId::ArchiveWrongClassId},
    });
}

TEST(BoreSpliceManagerTest, LinksSignalAChangeAndFollowTheirObjects)
{
    CBHSpliceManager manager;
    QSignalSpy modified(&manager, &CBObject::signalModified);
    auto job = std::make_unique<QObject>();
    auto table = std::make_unique<CBHSpliceTable>();

    // Each setter is called twice with the same object; only the first call of each signals, two
    // signals in all.
    manager.SetOverhaul(job.get());
    manager.SetOverhaul(job.get());
    manager.SetSpliceTable(table.get());
    manager.SetSpliceTable(table.get());
    EXPECT_EQ(modified.count(), 2) << "only a change signals";
    EXPECT_EQ(manager.GetOverhaul(), job.get());
    EXPECT_EQ(manager.GetSpliceTable(), table.get());

    // Deleting the job and the table clears both links without any signal.
    job.reset();
    table.reset();
    EXPECT_EQ(manager.GetOverhaul(), nullptr) << "a job that goes leaves no link behind";
    EXPECT_EQ(manager.GetSpliceTable(), nullptr);
    EXPECT_EQ(modified.count(), 2);

    // An object that is not a CBHSpliceTable is not kept as the table, and clearing the job link
    // signals a third time.
    QObject notATable;
    manager.SetSpliceTable(&notATable);
    EXPECT_EQ(manager.GetSpliceTable(), nullptr);
    manager.SetOverhaul(nullptr);
    EXPECT_EQ(modified.count(), 3);
}

TEST(BoreSpliceManagerTest, CopiesAndReset)
{
    ExpectCopies<CBHSpliceManager>(SpliceManagerFrame(filledItem),
                                   [](CBHSpliceManager&) { return SpliceManagerFrame(); });
    CBHSpliceManager source;
    // The copy owns its own working item rather than sharing the source's.
    const CBHSpliceManager copy(&source, nullptr, nullptr);
    EXPECT_EQ(copy.GetItem().parent(), &copy);

    CBHSpliceManager manager;
    ReadWhole(manager, SpliceManagerFrame(filledItem));
    // Reset restores the fresh frame and marks the manager modified.
    manager.Reset();
    EXPECT_EQ(Hex(Bytes(manager)), Hex(SpliceManagerFrame()));
    EXPECT_TRUE(manager.IsModified());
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
    // ClearError(false) clears only the manager's own error, so the item's 341001 shows again;
    // ClearError(true) clears both.
    manager.ClearError(false);
    EXPECT_EQ(manager.GetLastError(false), 341001) << "not deep";
    manager.ClearError(true);
    EXPECT_EQ(manager.GetLastError(false), 0);
}
