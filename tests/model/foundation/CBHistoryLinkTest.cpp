/*
 * Exercises the link list, an ordered list of ids. Add keeps the ids unique, but a read keeps them
 * exactly as stored. Its frame is the usual 12-byte header, a count word, then one word per id.
 * Reading replaces the list and checks the count against the words the frame holds; on failure the
 * list is left empty and the error is recorded. HasLinks says whether any id is a label id of 0 or
 * more, and copies own separate lists.
 */
#include "ArchiveBuffers.h"
#include "CBHistoryLink.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "HistoryFixtures.h"
#include "MessageIds.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

namespace
{
QByteArray LinkFrame(qint32 count, std::initializer_list<qint32> ids)
{
    HexBytes fields;
    // Casting to quint32 writes negative counts and ids as their two's complement bit patterns, so
    // -2 becomes 0xFFFFFFFE.
    fields.be32(quint32(count));
    for (const qint32 id : ids)
        fields.be32(quint32(id));
    return Frame(346000, fields);
}

QByteArray LinkBytes(CBHistoryLink& link)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(link.Serialize(ar)); });
}

CBHistoryLink Read(const QByteArray& bytes)
{
    Reader r(bytes);
    CBHistoryLink link;
    EXPECT_TRUE(link.Serialize(r.ar));
    // Besides succeeding, the read must use every byte of the buffer.
    EXPECT_TRUE(r.AtEnd());
    return link;
}

TEST(CBHistoryLink, FrameBytesOfAnEmptyList)
{
    CBHistoryLink link;
    EXPECT_EQ(link.GetClassId(), 346000);
    // 16 = 12 header bytes + 4 for a zero count.
    EXPECT_EQ(Hex(LinkBytes(link)), Hex(HexBytes().be32(16).be32(346000).be32(1).be32(0)));
}

TEST(CBHistoryLink, IdsAreKeptOnceInTheOrderAdded)
{
    CBHistoryLink link;
    link.Add(3);
    link.Add(-2);
    // The second Add of 3 is ignored, so the list is 3, -2, 0 in the order each id was first
    // added.
    link.Add(3);
    link.Add(0);
    EXPECT_TRUE(link.Contains(3));
    EXPECT_TRUE(link.Contains(-2));
    EXPECT_FALSE(link.Contains(1));
    const QByteArray expected = HexBytes()
                                    .be32(12 + 4 + 3 * 4).be32(346000).be32(1)
                                    .be32(3).be32(3).be32(0xFFFFFFFE).be32(0);
    // 28 bytes = 12 header bytes + 4 for the count + three ids of 4 bytes each.
    EXPECT_EQ(Hex(LinkBytes(link)), Hex(expected));

    link.Remove(3);
    // Removing an id the list lacks changes nothing.
    link.Remove(7);
    EXPECT_FALSE(link.Contains(3));
    EXPECT_EQ(Hex(LinkBytes(link)), Hex(LinkFrame(2, {-2, 0})));
}

TEST(CBHistoryLink, HasLinksWhenSomeIdIsALabelId)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> ids;
        bool hasLinks;
    };
    // Negative ids such as -1 and -2 never count as links, while a single id of 0 or more does.
    const Case cases[] = {
        {"none", {}, false},
        {"the fixed label only", {-2}, false},
        {"marks only", {-1, -2}, false},
        {"label 0", {0}, true},
        {"a mark and a label", {-2, 5}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHistoryLink link;
        for (const int id : c.ids)
            link.Add(id);
        EXPECT_EQ(link.HasLinks(), c.hasLinks);
    }
}

TEST(CBHistoryLink, ReadsHandBuiltBytesDuplicatesIncluded)
{
    const QByteArray bytes = LinkFrame(4, {3, 3, -2, 8});
    // Reading skips the uniqueness rule of Add, so both copies of 3 stay and are written back.
    CBHistoryLink link = Read(bytes);
    EXPECT_TRUE(link.Contains(3));
    EXPECT_TRUE(link.Contains(8));
    EXPECT_TRUE(link.HasLinks());
    EXPECT_EQ(Hex(LinkBytes(link)), Hex(bytes)) << "the ids as stored";

    link.Remove(3);
    EXPECT_FALSE(link.Contains(3)) << "every copy of the id goes";
    EXPECT_EQ(Hex(LinkBytes(link)), Hex(LinkFrame(2, {-2, 8})));
}

TEST(CBHistoryLink, ReadingReplacesTheList)
{
    Reader r(LinkFrame(1, {5}));
    CBHistoryLink link;
    link.Add(1);
    link.Add(2);
    // Reading first drops the ids added before.
    EXPECT_TRUE(link.Serialize(r.ar));
    EXPECT_FALSE(link.Contains(1));
    EXPECT_FALSE(link.Contains(2));
    EXPECT_TRUE(link.Contains(5));
}

TEST(CBHistoryLink, AnAbsentFrameReadsAsAnEmptyList)
{
    Reader r(Frame(399000, {}));
    ASSERT_TRUE(r.ar.ReadObject(399000));
    CBHistoryLink link;
    link.Add(4);
    // With no frame left in the enclosing object, the read succeeds and leaves the list empty.
    EXPECT_TRUE(link.Serialize(r.ar));
    EXPECT_TRUE(r.ar.EndOfObject(399000));
    EXPECT_FALSE(link.Contains(4));
    EXPECT_FALSE(link.HasLinks());
}

TEST(CBHistoryLink, CountsTheFrameCannotHoldAreReadErrors)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"negative count", LinkFrame(-1, {1})},
        {"one id more than the frame holds", LinkFrame(3, {1, 2})},
        {"largest count", LinkFrame(INT_MAX, {1, 2})},
        {"count 2^31 read as negative", LinkFrame(INT_MIN, {})},
        // The ids behind the frame belong to the next object.
        {"ids behind the frame", LinkFrame(2, {1}) + HexBytes().be32(2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBHistoryLink link;
        // Id 9 shows that the list is cleared even when the read fails.
        link.Add(9);
        EXPECT_FALSE(link.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetMessageId(), MessageId::ArchiveReadFailed);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBHistoryLink::Serialize()"));
        EXPECT_FALSE(link.Contains(9));
        EXPECT_FALSE(link.HasLinks());
    }
}

TEST(CBHistoryLink, NothingHappensOnAnArchiveInError)
{
    CBHistoryLink link;
    link.Add(2);
    Reader r(LinkFrame(1, {5}));
    r.ar.SetError(MessageId::ArchiveReadFailed);
    EXPECT_FALSE(link.Serialize(r.ar));
    EXPECT_TRUE(link.Contains(2));
    EXPECT_FALSE(link.Contains(5));
    // The archive in error refuses before consuming any byte, so the list keeps 2 and gains
    // nothing.
    EXPECT_EQ(r.buffer.pos(), 0);

    const QByteArray written = Written([&](CBArchive& ar) {
        ar.SetError(MessageId::ArchiveWriteFailed);
        EXPECT_FALSE(link.Serialize(ar));
    }, false);
    EXPECT_TRUE(written.isEmpty());
}

TEST(CBHistoryLink, CopiesTakeTheIds)
{
    CBHistoryLink source;
    source.Add(1);
    source.Add(-2);
    const CBHistoryLink copy(source);
    CBHistoryLink assigned;
    assigned.Add(7);
    assigned = source;
    for (const CBHistoryLink* link : {&copy, static_cast<const CBHistoryLink*>(&assigned)})
    {
        EXPECT_TRUE(link->Contains(1));
        EXPECT_TRUE(link->Contains(-2));
        EXPECT_FALSE(link->Contains(7));
    }
    source.Remove(1);
    EXPECT_TRUE(copy.Contains(1)) << "copies do not share the list";
}
}
