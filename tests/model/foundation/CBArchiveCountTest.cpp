/*
 * Tests how CBArchive opens frames and checks item counts against the bytes left to read. A frame
 * is a big-endian size word that counts its own 12-byte head, then a class id and version 1, then
 * the fields. CheckCount weighs count times item size against what remains of the open frame, or
 * of the device when no frame is open. Each failure case checks both the archive's error id and
 * the newest translator entry, GetEntry(0); an archive already in error adds no entry.
 */
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "HexBytes.h"
#include "MessageIds.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr int NODE = 399000;
constexpr const char* WHERE = "Test::Serialize()";

TEST(CBArchiveOpenObject, OpensTheFrameByTheMode)
{
    const QByteArray written = Written([](CBArchive& ar) {
        EXPECT_TRUE(ar.OpenObject(NODE));
        ar << 5;
        EXPECT_TRUE(ar.EndOfObject(NODE));
    });
    // The size 16 is the 12-byte head plus the 4 bytes of the int 5.
    const QByteArray expected = HexBytes().be32(16).be32(NODE).be32(1).be32(5);
    EXPECT_EQ(Hex(written), Hex(expected));

    Reader r(expected);
    EXPECT_TRUE(r.ar.OpenObject(NODE));
    int read = 0;
    r.ar >> read;
    EXPECT_TRUE(r.ar.EndOfObject(NODE));
    EXPECT_EQ(read, 5);
}

TEST(CBArchiveOpenObject, DoesNothingOnceAnErrorIsSet)
{
    const QByteArray written = Written([](CBArchive& ar) {
        ar.RaiseReadError(WHERE);
        EXPECT_FALSE(ar.OpenObject(NODE));
    }, false);
    EXPECT_TRUE(written.isEmpty());

    Reader r(HexBytes().be32(12).be32(NODE).be32(1));
    r.ar.RaiseReadError(WHERE);
    EXPECT_FALSE(r.ar.OpenObject(NODE));
    // An archive in error does not consume the head: the buffer stays at position 0.
    EXPECT_EQ(r.buffer.pos(), 0);
}

TEST(CBArchiveCheckCount, CountsThatFitTheFramePass)
{
    // A frame with 8 bytes of items, followed by bytes of another object.
    Reader r(HexBytes().be32(20).be32(NODE).be32(1).be32(1).be32(2).be32(99).be32(99));
    // After the 12-byte head the frame holds 8 bytes of items; the two 99 words lie outside it.
    ASSERT_TRUE(r.ar.ReadObject(NODE));
    struct Case
    {
        qint64 count;
        qint64 itemBytes;
    };
    // Every product is at most 8: 2 x 4, 1 x 8 and 8 x 1 fill the frame exactly, and any count of
    // zero-byte items needs no bytes.
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{2, 4}, Case{1, 8}, Case{8, 1},
                         Case{std::numeric_limits<int>::max(), 0}})
    {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.itemBytes);
        EXPECT_TRUE(r.ar.CheckCount(c.count, c.itemBytes, WHERE));
    }
    EXPECT_TRUE(r.ar.IsOk());
}

TEST(CBArchiveCheckCount, CountsTheFrameCannotHoldAreAReadError)
{
    struct Case
    {
        const char* name;
        qint64 count;
        qint64 itemBytes;
    };
    // Against the 8 bytes left: 3 x 4 is 12 and 1 x 9 is 9. A negative count fails even with
    // zero-byte items. The last product overflows qint64 and must still fail.
    const Case cases[] = {
        {"negative", -1, 4},
        {"negative, items without bytes", -1, 0},
        {"one item more than the frame holds", 3, 4},
        {"items larger than the frame", 1, 9},
        {"largest int count", std::numeric_limits<int>::max(), 4},
        {"count and size whose product overflows", std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the frame counts, not the bytes of the file behind it.
        Reader r(HexBytes().be32(20).be32(NODE).be32(1).be32(1).be32(2).be32(99).be32(99));
        ASSERT_TRUE(r.ar.ReadObject(NODE));
        EXPECT_FALSE(r.ar.CheckCount(c.count, c.itemBytes, WHERE));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetMessageId(), MessageId::ArchiveReadFailed);
        EXPECT_EQ(entry.GetWhere(), QLatin1String(WHERE));
        EXPECT_EQ(entry.GetClassName(), QStringLiteral("CBArchive"));
    }
}

TEST(CBArchiveCheckCount, OutsideAFrameTheFileEndCounts)
{
    // Outside a frame, the 8 bytes left in the buffer bound the count: 2 x 4 fits and 3 x 4 does
    // not.
    Reader r(HexBytes().be32(1).be32(2));
    EXPECT_TRUE(r.ar.CheckCount(2, 4, WHERE));
    EXPECT_FALSE(r.ar.CheckCount(3, 4, WHERE));
}

TEST(CBArchiveCheckCount, AnEarlierErrorFailsWithoutANewEntry)
{
    Reader r(HexBytes().be32(1));
    // SetError below sets the error id without a translator entry, so the marker must stay newest
    // after CheckCount fails.
    theTranslator.PushError(1, 1, QString(), QString(), QStringLiteral("marker"));
    r.ar.SetError(MessageId::ArchiveWrongClassId);
    EXPECT_FALSE(r.ar.CheckCount(0, 4, WHERE));
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), QStringLiteral("marker"));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}

TEST(CBArchiveRaiseReadError, TheFirstErrorWins)
{
    Reader r(HexBytes().be32(1));
    r.ar.RaiseReadError(WHERE);
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QLatin1String(WHERE));
    // The second failure does not push an entry over the first one's location.
    r.ar.RaiseReadError("Later::Serialize()");
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QLatin1String(WHERE));
}
}
