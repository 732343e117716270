/*
 * Tests CBObject on a small TestNode tree. It checks that a change climbs to the root as one
 * signalChildModified per clear, and how errors are raised, cleared and answered by containers. It
 * also checks how Save and Load write and read nested frames, and what a failed save or load
 * leaves behind. Several tests share the Tree fixture and its expected bytes from TreeBytes.
 * Errors are checked in theTranslator's ring, where entry 0 is the newest. The file tests run in a
 * temporary folder after UseShippedEnglish.
 */
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "FileSizeLimit.h"
#include "HexBytes.h"
#include "MessageIds.h"
#include "TestSupport.h"
#include "TestObjects.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An unopenable or missing file gives an empty array, so it compares unequal to any saved content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// root(1, "root") with children a(2, null) and b(3, "") where a has one child c(4, "c").
struct Tree
{
    // a keeps a null text while b gets an empty one, so the saved frames and the loaded tree can
    // tell the two cases apart.
    Tree()
    {
        root.SetNumber(1);
        root.SetText(QStringLiteral("root"));
        a = root.AddChild();
        a->SetNumber(2);
        b = root.AddChild();
        b->SetNumber(3);
        b->SetText(QLatin1String(""));
        c = a->AddChild();
        c->SetNumber(4);
        c->SetText(QStringLiteral("c"));
    }
    TestNode root;
    TestNode* a;
    TestNode* b;
    TestNode* c;
};

QByteArray TreeBytes()
{
    // Each frame is a 12-byte head (size, class id, the word 1) followed by the number, the text,
    // the child count and the children. Its size counts its own head and every nested child. A
    // text is a 4-byte length word and two bytes per character, so "c" takes 4 + 2. Worked
    // through: cSize = 26, aSize = 12+4+4+4+26 = 50, bSize = 24, and rootSize = 12+4+12+4+50+24 =
    // 106.
    constexpr int id = TestNode::CLASS_ID;
    // head 12 + number 4 + text + count 4 + children
    const int cSize = 12 + 4 + (4 + 2) + 4;
    const int aSize = 12 + 4 + 4 + 4 + cSize;
    const int bSize = 12 + 4 + 4 + 4;
    const int rootSize = 12 + 4 + (4 + 8) + 4 + aSize + bSize;
    // Children follow the parent's count in list order, a before b. a's null text is the word
    // 0xFFFFFFFF with no characters, and b's empty text is length 0.
    return HexBytes()
        .be32(rootSize).be32(id).be32(1).be32(1).qstr(u"root").be32(2)
        .be32(aSize).be32(id).be32(1).be32(2).be32(0xFFFFFFFF).be32(1)
        .be32(cSize).be32(id).be32(1).be32(4).qstr(u"c").be32(0)
        .be32(bSize).be32(id).be32(1).be32(3).be32(0).be32(0);
}

class CBObjectFiles : public ::testing::Test
{
protected:
    // Stops each file test when UseShippedEnglish fails or the temporary folder could not be made.
    // The QTemporaryDir removes the folder and its files when the fixture is destroyed.
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedEnglish());
        ASSERT_TRUE(dir.isValid());
    }
    // Every path a test uses lies inside the temporary folder.
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST(CBObjectChanges, AChangeClimbsToTheRootOncePerClear)
{
    Tree tree;
    // Clearing first gives a tree with no pending flag, so the spies count only the changes made
    // below.
    tree.root.ClearModified(true);
    QSignalSpy rootSignal(&tree.root, &CBObject::signalChildModified);
    QSignalSpy aSignal(tree.a, &CBObject::signalChildModified);

    tree.c->SetNumber(40);
    tree.c->SetText(QStringLiteral("changed"));
    EXPECT_EQ(aSignal.count(), 1) << "two changes below send one signal up";
    EXPECT_EQ(rootSignal.count(), 1);
    EXPECT_TRUE(tree.c->IsModified());
    EXPECT_TRUE(tree.a->IsModified());
    EXPECT_TRUE(tree.a->IsChildSignalSent());
    EXPECT_TRUE(tree.root.IsModified());
    EXPECT_FALSE(tree.b->IsModified());

    // A change beside the first, in a part of the tree that already signalled.
    tree.b->SetNumber(30);
    // root has already sent its signal in this cycle, so b's change reaches it without another
    // one.
    EXPECT_EQ(rootSignal.count(), 1);

    // ClearModified(true) clears the whole tree, c included, which lets the next change signal
    // again.
    tree.root.ClearModified(true);
    EXPECT_FALSE(tree.root.IsModified());
    EXPECT_FALSE(tree.c->IsModified());
    tree.c->SetNumber(41);
    EXPECT_EQ(rootSignal.count(), 2) << "after a clear the next change climbs again";
}

TEST(CBObjectChanges, ModifiedObjectDoesNotSignalItsParentAgain)
{
    Tree tree;
    // After the clear, c's change sets a's child flag and sends a's one signal before the spy is
    // attached.
    tree.root.ClearModified(true);
    tree.c->SetNumber(5);
    QSignalSpy aSignal(tree.a, &CBObject::signalChildModified);
    // a has its child flag; its own change must not send another signal.
    tree.a->SetNumber(20);
    EXPECT_EQ(aSignal.count(), 0);
    EXPECT_TRUE(tree.a->IsModified());
}

TEST(CBObjectChanges, SettingTheSameValueChangesNothing)
{
    Tree tree;
    tree.root.ClearModified(true);
    // 4 is c's current number, so the setter sees no change and marks nothing.
    tree.c->SetNumber(4);
    EXPECT_FALSE(tree.root.IsModified());
}

TEST(CBObjectErrors, RaiseClearAndTakeOver)
{
    TestNode node;
    // Seeds an older ring entry so the test can see what the node's clear removes, and that it
    // removes nothing more.
    theTranslator.PushError(1, 1, QString(), QString(), QStringLiteral("older"));
    // RaiseError returns the code it records. The ring entry carries the node's class name, the
    // place and the text.
    EXPECT_EQ(node.RaiseError(ErrorCode::Domain, 399001, QStringLiteral("Where()"),
                              QStringLiteral("text")),
              399001);
    EXPECT_EQ(node.GetLastError(false), 399001);
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), ErrorCode::Domain);
    EXPECT_EQ(entry.GetClassName(), QStringLiteral("TestNode"));
    EXPECT_EQ(entry.GetWhere(), QStringLiteral("Where()"));
    EXPECT_EQ(entry.GetText(), QStringLiteral("text"));

    // Clearing the node's own error also takes its entry out of the ring, so the older entry is
    // newest again.
    node.ClearError(false);
    EXPECT_EQ(node.GetLastError(false), 0);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), QStringLiteral("older"))
        << "the cleared error left the ring";
    node.ClearError(false);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), QStringLiteral("older"))
        << "clearing without an error leaves the ring alone";

    // SetError sets the code without a ring entry. GetError(true) returns the code and clears it,
    // so the next read gives 0.
    EXPECT_EQ(node.SetError(399002), 399002);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), QStringLiteral("older"));
    EXPECT_EQ(node.GetError(true), 399002);
    EXPECT_EQ(node.GetError(false), 0);
}

TEST(CBObjectErrors, ContainerAnswersTheFirstChildErrorInListOrder)
{
    Tree tree;
    tree.b->RaiseError(ErrorCode::Domain, 399003, QString(), QString());
    tree.c->RaiseError(ErrorCode::Domain, 399004, QString(), QString());
    // A container without its own error asks its children depth-first in list order: a answers
    // with c's error before b is asked.
    EXPECT_EQ(tree.root.GetLastError(false), 399004) << "a (with c) comes before b";
    EXPECT_EQ(tree.c->GetLastError(false), 399004) << "left set without clear";
    // Reading with clear clears only the error that answered, c's; b's error stays and answers the
    // next read.
    EXPECT_EQ(tree.root.GetLastError(true), 399004);
    EXPECT_EQ(tree.c->GetLastError(false), 0);
    EXPECT_EQ(tree.root.GetLastError(false), 399003) << "later children are asked only now";

    tree.root.RaiseError(ErrorCode::Domain, 399005, QString(), QString());
    EXPECT_EQ(tree.root.GetLastError(false), 399005) << "the own error comes first";
    // ClearError(true) clears the root's own error and those of the children, b's included.
    tree.root.ClearError(true);
    EXPECT_EQ(tree.root.GetLastError(false), 0);
    EXPECT_EQ(tree.b->GetLastError(false), 0);
}

TEST_F(CBObjectFiles, SaveWritesTheFramesAndLoadReadsThemBack)
{
    Tree tree;
    const QString path = Path("tree.dat");
    // Save writes exactly TreeBytes and clears the modified flags down the whole tree.
    ASSERT_TRUE(tree.root.Save(path));
    EXPECT_EQ(Hex(ReadAll(path)), Hex(TreeBytes()));
    EXPECT_FALSE(tree.root.IsModified());
    EXPECT_FALSE(tree.c->IsModified());

    QFile handBuilt(Path("hand.dat"));
    ASSERT_TRUE(handBuilt.open(QIODevice::WriteOnly));
    handBuilt.write(TreeBytes());
    handBuilt.close();
    TestNode loaded;
    // Loading the hand-built bytes rebuilds the same tree unmodified. a's null text and b's empty
    // text stay apart.
    ASSERT_TRUE(loaded.Load(handBuilt.fileName()));
    EXPECT_EQ(loaded.GetNumber(), 1);
    EXPECT_EQ(loaded.GetText(), QStringLiteral("root"));
    ASSERT_EQ(loaded.GetChildCount(), 2);
    EXPECT_TRUE(loaded.GetChild(0)->GetText().isNull());
    EXPECT_FALSE(loaded.GetChild(1)->GetText().isNull());
    EXPECT_TRUE(loaded.GetChild(1)->GetText().isEmpty());
    ASSERT_EQ(loaded.GetChild(0)->GetChildCount(), 1);
    EXPECT_EQ(loaded.GetChild(0)->GetChild(0)->GetNumber(), 4);
    EXPECT_EQ(loaded.GetChild(0)->GetChild(0)->GetText(), QStringLiteral("c"));
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(CBObjectFiles, FileRootWritesTheHeaderAheadOfTheFrames)
{
    TestRoot root;
    root.SetNumber(1);
    root.SetText(QStringLiteral("root"));
    root.GetFileHeader().SetName(QStringLiteral("Pump"));
    root.GetFileHeader().SetUser8(QStringLiteral("x"));
    const QString path = Path("root.dat");
    ASSERT_TRUE(root.Save(path));

    // magic, kind 1, code page 151, null time, name "Pump", eight null strings,
    // user.2 to user.7 null, user.8 "x", then the root frame without children.
    const QByteArray header = HexBytes()
                                  .le32(0x14101970).u8(1).u8(151).le32(0)
                                  .u8(4).raw("Pump").raw(QByteArray(8, 0))
                                  .raw(QByteArray(6, 0)).u8(1).raw("x");
    // Root frame size 32: 12 head + 4 number + 12 for "root" + 4 for a zero child count.
    const QByteArray frames = HexBytes()
                                  .be32(12 + 4 + 12 + 4).be32(TestNode::CLASS_ID).be32(1)
                                  .be32(1).qstr(u"root").be32(0);
    // Header strings take one length byte and the raw bytes, so each null string is a single zero
    // byte. The frames follow straight after the header.
    EXPECT_EQ(Hex(ReadAll(path)), Hex(header + frames));

    TestRoot loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetFileHeader().GetHeader().name, QStringLiteral("Pump"));
    EXPECT_EQ(loaded.GetFileHeader().GetUserStrings().user8, QStringLiteral("x"));
    EXPECT_EQ(loaded.GetText(), QStringLiteral("root"));
}

TEST_F(CBObjectFiles, AHeaderThatFailsEndsTheLoadWithoutAFurtherRecord)
{
    const QString path = Path("bad-magic.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The magic differs from the one TestRoot writes, so the header fails before any frame is
    // read.
    file.write(HexBytes().le32(0x14101971).u8(1).u8(151).le32(0));
    file.close();
    // A marker entry shows that the failed header pushes nothing into the ring.
    theTranslator.PushError(1, 1, QString(), QString(), QStringLiteral("marker"));
    TestRoot root;
    root.SetNumber(5);
    // Load returns false but leaves the root's number and error as they were.
    EXPECT_FALSE(root.Load(path));
    EXPECT_EQ(root.GetNumber(), 5);
    EXPECT_EQ(root.GetLastError(false), 0);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), QStringLiteral("marker"));
}

TEST_F(CBObjectFiles, LoadOfAMissingFileRecordsTheFileAndFolder)
{
    TestNode node;
    node.SetNumber(7);
    const QString path = Path("missing.dat");
    // The open failure is recorded on the node as ObjectLoadOpenFailed with a FileIo entry naming
    // both the file and its folder. The node keeps its number.
    EXPECT_FALSE(node.Load(path));
    EXPECT_EQ(node.GetLastError(false), MessageId::ObjectLoadOpenFailed);
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
    EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBObject::Load()"));
    EXPECT_TRUE(entry.GetText().contains(QStringLiteral("missing.dat"))) << entry.GetText().toStdString();
    EXPECT_TRUE(entry.GetText().contains(dir.path())) << entry.GetText().toStdString();
    EXPECT_EQ(node.GetNumber(), 7);
}

TEST_F(CBObjectFiles, LoadOfACorruptFileTakesOverTheArchiveError)
{
    const QString path = Path("corrupt.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The root frame claims 106 bytes but only 30 exist. Load takes over the archive's
    // ArchiveBadFrameSize as the node's error.
    file.write(TreeBytes().left(30));
    file.close();
    TestNode node;
    EXPECT_FALSE(node.Load(path));
    EXPECT_EQ(node.GetLastError(false), MessageId::ArchiveBadFrameSize);
}

TEST_F(CBObjectFiles, FailedSaveLeavesThePreviousFileAsItWas)
{
    const QString path = Path("keep.dat");
    Tree tree;
    ASSERT_TRUE(tree.root.Save(path));
    const QByteArray before = ReadAll(path);

    // Fails half-way: the frames before the long string are already written.
    tree.c->SetText(QString(524289, u'x'));
    EXPECT_FALSE(tree.root.Save(path));
    EXPECT_EQ(tree.root.GetLastError(false), MessageId::ArchiveWriteFailed);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(tree.root.IsModified()) << "a failed save keeps the changes marked";
    // The folder holds only keep.dat after the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

// A full disk or the file-size limit stops the write of the whole file: the
// save reports the failed write, and the previous file stays.
TEST_F(CBObjectFiles, ASaveThatCannotWriteTheFileReportsTheFailedWrite)
{
    // Two sizes of the one failure: a small file fails only when it is committed, while a large
    // one fails during the write.
    const struct
    {
        const char* name;
        int textChars; // a text this long makes the file larger than a file's own buffer
    } cases[] = {{"held in the file's buffer until the commit", 8},
                 {"written past the file's buffer at once", 40000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = Path("full.dat");
        Tree tree;
        ASSERT_TRUE(tree.root.Save(path));
        const QByteArray before = ReadAll(path);
        // Even 8 characters make the file 14 bytes longer than the 106-byte first save, so it
        // passes the limit below.
        tree.c->SetText(QString(c.textChars, u'x'));
        {
            // FileSizeLimit caps file size at the old file's length only within this block. The
            // checks after it run without the cap.
            const FileSizeLimit limit(static_cast<rlim_t>(before.size()));
            EXPECT_FALSE(tree.root.Save(path));
        }
        EXPECT_EQ(tree.root.GetLastError(false), MessageId::ArchiveWriteFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBObject::Save()"));
        EXPECT_TRUE(entry.GetText().contains(QStringLiteral("full.dat")))
            << entry.GetText().toStdString();
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_TRUE(tree.root.IsModified());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
        // Removing the file lets the next case start with a fresh first Save.
        QFile::remove(path);
    }
}

TEST_F(CBObjectFiles, SaveIntoAnUnwritableFolderFails)
{
    // A process running as root can write into a read-only folder, so the test cannot fail there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/tree.dat");
    Tree tree;
    ASSERT_TRUE(tree.root.Save(path));
    const QByteArray before = ReadAll(path);
    // Taking write permission off the folder stops the save from creating files in it. Permission
    // is restored before any check, so the QTemporaryDir can still remove the folder.
    chmod(QFile::encodeName(folder).constData(), 0555);
    tree.root.SetNumber(9);
    EXPECT_FALSE(tree.root.Save(path));
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(tree.root.GetLastError(false), MessageId::ObjectSaveOpenFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CBObject::Save()"));
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(CBObjectFiles, SaveToAPathThatCannotBeCreatedFails)
{
    Tree tree;
    // Missing intermediate folders are not created. Save fails to open and reports
    // ObjectSaveOpenFailed as a FileIo entry.
    EXPECT_FALSE(tree.root.Save(Path("no/such/folder/tree.dat")));
    EXPECT_EQ(tree.root.GetLastError(false), MessageId::ObjectSaveOpenFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
}
}
