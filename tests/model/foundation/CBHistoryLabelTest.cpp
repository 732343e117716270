/*
 * Covers the label list, which keeps a fixed first label with id -2, further labels with ids taken
 * from a next-id counter, and a current index. Ids are separate from positions: the first added
 * label sits at index 1 but gets id 0, and deleting a label never gives its id back. Serialize
 * writes the next id, the current index and the count, then one item frame per label. Reading
 * checks counts, ids and classes against the frame, records any failure with the translator, and
 * clamps the current index into the list. The shipped English texts are loaded first because the
 * fixed label's text comes from them.
 */
#include "ArchiveBuffers.h"
#include "CBHistoryLabel.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "HistoryFixtures.h"
#include "MessageIds.h"
#include "PinnedClock.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
constexpr quint32 JULY_FIRST_2020 = 2459032;
constexpr quint32 NOON = 12 * 3600000;

// The first count of: the fixed label, labels 3 "Aligned" and 4 "Final".
QByteArray Items(int count)
{
    const QByteArray items[] = {ItemFrame(-2, u"As found", JULY_FIRST_2020, NOON),
                                ItemFrame(3, u"Aligned", JULY_FIRST_2020, NOON + 1000),
                                ItemFrame(4, u"Final", JULY_FIRST_2020, NOON + 2000)};
    QByteArray bytes;
    // The count must be between 0 and 3, since only three prepared items exist.
    for (int i = 0; i < count; ++i)
        bytes += items[i];
    return bytes;
}

QByteArray LabelBytes(CBHistoryLabel& label)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(label.Serialize(ar)); });
}

class CBHistoryLabelTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }
};

TEST_F(CBHistoryLabelTest, ANewListHoldsTheFixedLabel)
{
    CBHistoryLabel label;
    EXPECT_EQ(label.GetClassId(), 345000);
    EXPECT_EQ(label.GetCount(), 1);
    // A new list always opens with the fixed label, id -2, carrying the translated "As found"
    // text.
    EXPECT_EQ(label.GetLabelId(0), -2);
    EXPECT_EQ(label.GetLabelText(0), QStringLiteral("As found"));
    EXPECT_EQ(label.GetCurrentIndex(), 0);
    // AddLabel returns the id it gave, not the index: the first added label gets id 0 and sits at
    // index 1.
    EXPECT_EQ(label.AddLabel(QStringLiteral("Aligned")), 0);
    EXPECT_EQ(label.AddLabel(QStringLiteral("Final")), 1);
    EXPECT_EQ(label.GetCount(), 3);
    EXPECT_EQ(label.GetLabelId(1), 0);
    EXPECT_EQ(label.GetLabelId(2), 1);
    EXPECT_EQ(label.GetLabelText(2), QStringLiteral("Final"));
    EXPECT_EQ(label.GetCurrentIndex(), 0) << "adding does not change the current label";
}

TEST_F(CBHistoryLabelTest, DeleteLabel)
{
    CBHistoryLabel label;
    // Index 0 holds the fixed label, so deleting it is refused with -1.
    EXPECT_EQ(label.DeleteLabel(0), -1) << "the fixed label stays";
    EXPECT_EQ(label.GetCount(), 1);
    EXPECT_EQ(label.GetCurrentIndex(), 0);

    label.AddLabel(QStringLiteral("a"));
    label.AddLabel(QStringLiteral("b"));
    for (const int outside : {-1, 3, INT_MAX, INT_MIN})
    {
        SCOPED_TRACE(outside);
        EXPECT_EQ(label.DeleteLabel(outside), -1);
        EXPECT_EQ(label.GetCount(), 3);
        EXPECT_EQ(label.GetCurrentIndex(), 0);
    }
    // DeleteLabel returns the id of the removed label, 0 here, and afterwards the current index
    // reads -1 even though index 0 was current.
    EXPECT_EQ(label.DeleteLabel(1), 0);
    EXPECT_EQ(label.GetCount(), 2);
    EXPECT_EQ(label.GetCurrentIndex(), -1);
    EXPECT_EQ(label.GetLabelText(1), QStringLiteral("b"));
    EXPECT_EQ(label.AddLabel(QStringLiteral("c")), 2) << "ids are not given twice";
}

TEST_F(CBHistoryLabelTest, IndexesOutsideTheList)
{
    CBHistoryLabel label;
    label.AddLabel(QStringLiteral("a"));
    EXPECT_EQ(label.GetLabelId(5), -1);
    EXPECT_EQ(label.GetLabelId(-1), -1);
    // Writes to indexes outside the list are ignored and do not grow it.
    label.SetLabelText(5, QStringLiteral("x"));
    label.SetLabelText(-1, QStringLiteral("x"));
    EXPECT_EQ(label.GetLabelText(0), QStringLiteral("As found"));
    EXPECT_EQ(label.GetLabelText(1), QStringLiteral("a"));
    for (const int outside : {5, 2, -1, INT_MIN})
    {
        SCOPED_TRACE(outside);
        // Index 2 lies just past the last label of this two-label list, and like the others it
        // reads as a null string.
        EXPECT_TRUE(label.GetLabelText(outside).isNull());
    }
    // Writing into the answer for an index outside changes no label and no
    // later answer.
    label.GetLabelText(7) = QStringLiteral("stray");
    // Each call outside the list hands back a fresh null string, so the earlier write leaves no
    // trace.
    EXPECT_TRUE(label.GetLabelText(7).isNull());
    EXPECT_EQ(label.GetLabelText(0), QStringLiteral("As found"));
    EXPECT_EQ(label.GetLabelText(1), QStringLiteral("a"));
}

TEST_F(CBHistoryLabelTest, LabelTextsCanBeChanged)
{
    CBHistoryLabel label;
    label.AddLabel(QStringLiteral("a"));
    label.SetLabelText(1, QStringLiteral("b"));
    EXPECT_EQ(label.GetLabelText(1), QStringLiteral("b"));
    // For an index inside the list, GetLabelText gives a writable reference, and that includes the
    // fixed label.
    label.GetLabelText(0) = QStringLiteral("first");
    EXPECT_EQ(label.GetLabelText(0), QStringLiteral("first"));
}

TEST_F(CBHistoryLabelTest, InitAndResetStartAgain)
{
    CBHistoryLabel label;
    label.AddLabel(QStringLiteral("a"));
    label.AddLabel(QStringLiteral("b"));
    label.SetCurrentIndex(2);
    // Reset and Init both return to a lone fixed label, current index 0 and next id 0.
    label.Reset();
    EXPECT_EQ(label.GetCount(), 1);
    EXPECT_EQ(label.GetLabelId(0), -2);
    EXPECT_EQ(label.GetCurrentIndex(), 0);
    EXPECT_EQ(label.AddLabel(QStringLiteral("c")), 0);
    label.SetCurrentIndex(1);
    label.Init();
    EXPECT_EQ(label.GetCount(), 1);
    EXPECT_EQ(label.GetCurrentIndex(), 0);
    EXPECT_EQ(label.AddLabel(QStringLiteral("d")), 0);
}

TEST_F(CBHistoryLabelTest, CopiesTakeTheLabelsAndTheNextId)
{
    CBHistoryLabel source;
    source.AddLabel(QStringLiteral("a"));
    source.AddLabel(QStringLiteral("b"));
    source.SetCurrentIndex(2);

    CBHistoryLabel copy(source);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetLabelText(2), QStringLiteral("b"));
    EXPECT_EQ(copy.GetCurrentIndex(), -1) << "a copy starts with no current label";
    // The copy takes the next id as well: "a" and "b" used 0 and 1, so "c" gets 2.
    EXPECT_EQ(copy.AddLabel(QStringLiteral("c")), 2);

    CBHistoryLabel assigned;
    assigned.SetCurrentIndex(1);
    assigned = source;
    EXPECT_EQ(assigned.GetCount(), 3);
    EXPECT_EQ(assigned.GetLabelId(1), 0);
    // The source's current index was 2, but the target keeps its own value of 1.
    EXPECT_EQ(assigned.GetCurrentIndex(), 1) << "assignment keeps the current index";
    EXPECT_EQ(assigned.AddLabel(QStringLiteral("c")), 2);
    EXPECT_EQ(source.GetCount(), 3) << "the source is left alone";
}

TEST_F(CBHistoryLabelTest, FrameBytesOfANewList)
{
    TimeZoneGuard zone("UTC");
    const PinnedClock clock;
    CBHistoryLabel label;
    // Outer size 68 = 12 list header bytes + 12 for the next id, current index and count + a
    // 44-byte item. The item is 12 header bytes, 4 for the id, a 4-byte length word and 16 bytes
    // for the eight characters of "As found", and 8 for the day and the milliseconds.
    const QByteArray written = LabelBytes(label);
    // List head and fields, then the fixed label made at the time of the list.
    const QByteArray head = HexBytes()
                                .be32(12 + 12 + 12 + 4 + (4 + 16) + 8).be32(345000).be32(1)
                                .be32(0).be32(0).be32(1)
                                .be32(12 + 4 + (4 + 16) + 8).be32(344000).be32(1)
                                .be32(0xFFFFFFFE).qstr(u"As found");
    const SJulian made = JulianOf(clock.Now());
    EXPECT_EQ(Hex(written), Hex(HexBytes().raw(head).be32(made.day).be32(made.msecs)));
}

TEST_F(CBHistoryLabelTest, ReadsHandBuiltBytesAndWritesThemBack)
{
    TimeZoneGuard zone("UTC");
    // Next id 5, current index 1, then three item frames.
    const QByteArray bytes = LabelFrame(5, 1, 3, Items(3));
    Reader r(bytes);
    CBHistoryLabel label;
    EXPECT_TRUE(label.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(label.GetCount(), 3);
    EXPECT_EQ(label.GetCurrentIndex(), 1);
    EXPECT_EQ(label.GetLabelId(0), -2);
    EXPECT_EQ(label.GetLabelId(1), 3);
    EXPECT_EQ(label.GetLabelId(2), 4);
    EXPECT_EQ(label.GetLabelText(0), QStringLiteral("As found"));
    EXPECT_EQ(label.GetLabelText(1), QStringLiteral("Aligned"));
    EXPECT_EQ(label.GetLabelText(2), QStringLiteral("Final"));
    EXPECT_EQ(Hex(LabelBytes(label)), Hex(bytes));
    // The stored next id 5 is used, not one past the highest id read (4).
    EXPECT_EQ(label.AddLabel(QStringLiteral("next")), 5);
}

TEST_F(CBHistoryLabelTest, TheFixedLabelIsThereOnlyWhenTheFileHoldsIt)
{
    // The file lists only label 3, so reading adds no fixed label.
    Reader r(LabelFrame(4, 0, 1, ItemFrame(3, u"Aligned", JULY_FIRST_2020, NOON)));
    CBHistoryLabel label;
    EXPECT_TRUE(label.Serialize(r.ar));
    EXPECT_EQ(label.GetCount(), 1);
    // Index 0 now holds the ordinary label 3, so it can be deleted and its id 3 is returned.
    EXPECT_EQ(label.DeleteLabel(0), 3);
    EXPECT_EQ(label.GetCount(), 0);
    EXPECT_TRUE(label.GetLabelText(0).isNull());
}

TEST_F(CBHistoryLabelTest, TheReadCurrentIndexIsClampedToTheList)
{
    struct Case
    {
        const char* name;
        qint32 current;
        qint32 count;
        int expected;
    };
    // The read index is clamped into -1 .. count - 1: 7 with two labels becomes 1, -5 becomes -1,
    // and with an empty list any index becomes -1.
    const Case cases[] = {
        {"empty list, index 0", 0, 0, -1},
        {"index past the list", 7, 2, 1},
        {"index below -1", -5, 2, -1},
        {"largest index", INT_MAX, 3, 2},
        {"index in the list", 1, 2, 1},
        {"no current label", -1, 3, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(LabelFrame(5, c.current, c.count, Items(c.count)));
        CBHistoryLabel label;
        EXPECT_TRUE(label.Serialize(r.ar));
        EXPECT_EQ(label.GetCount(), c.count);
        EXPECT_EQ(label.GetCurrentIndex(), c.expected);
        const int current = label.GetCurrentIndex();
        // A current index of -1 must give a null text, and any other index must give a real
        // label's text.
        EXPECT_EQ(label.GetLabelText(current).isNull(), current < 0);
    }
}

TEST_F(CBHistoryLabelTest, AnAbsentFrameReadsAsAnEmptyList)
{
    // The enclosing frame is used up before the list.
    Reader r(Frame(399000, {}));
    // Opening the enclosing frame uses it up, so the list finds no frame of its own.
    ASSERT_TRUE(r.ar.ReadObject(399000));
    CBHistoryLabel label;
    // An absent list still reads as success, and it holds no labels at all, not even the fixed
    // one.
    EXPECT_TRUE(label.Serialize(r.ar));
    // Nothing past the enclosing frame was consumed, so closing it still succeeds.
    EXPECT_TRUE(r.ar.EndOfObject(399000));
    EXPECT_EQ(label.GetCount(), 0);
    EXPECT_EQ(label.GetCurrentIndex(), -1);
    EXPECT_EQ(label.AddLabel(QStringLiteral("a")), 0);
}

TEST_F(CBHistoryLabelTest, CorruptFilesAreReadErrors)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int messageId;
        const char* where;
    };
    const QByteArray one = ItemFrame(3, u"Aligned", JULY_FIRST_2020, NOON);
    // An item whose frame takes all that is left, so that a second one
    // would read as absent.
    const QByteArray greedy = Frame(344000, HexBytes().be32(3).be32(0).be32(0).be32(0).be32(0));
    // A count fails when it is negative or when the frame cannot hold that many items. A wrong
    // class is reported from ReadObject, not from the list.
    const Case cases[] = {
        {"negative count", LabelFrame(4, 0, -1, one), MessageId::ArchiveReadFailed,
         "CBHistoryLabel::Serialize()"},
        {"more items than the frame holds", LabelFrame(4, 0, 2, one), MessageId::ArchiveReadFailed,
         "CBHistoryLabel::Serialize()"},
        {"largest count", LabelFrame(4, 0, INT_MAX, one), MessageId::ArchiveReadFailed,
         "CBHistoryLabel::Serialize()"},
        {"count 2^31 read as negative", LabelFrame(4, 0, INT_MIN, {}), MessageId::ArchiveReadFailed,
         "CBHistoryLabel::Serialize()"},
        {"a later item would be absent", LabelFrame(4, 0, 2, greedy),
         MessageId::ArchiveReadFailed, "CBHistoryLabel::Serialize()"},
        {"negative next id", LabelFrame(-1, 0, 1, one), MessageId::ArchiveReadFailed,
         "CBHistoryLabel::Serialize()"},
        {"item of another class", LabelFrame(4, 0, 1, Frame(346000, HexBytes().be32(0))),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
        {"list of another class", Frame(344000, HexBytes().be32(0).be32(0).be32(0)),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBHistoryLabel label;
        EXPECT_FALSE(label.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        // The translator's first entry must carry the file I/O error code, the message id and the
        // place the error was raised.
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetMessageId(), c.messageId);
        EXPECT_EQ(entry.GetWhere(), QLatin1String(c.where));
        // Even after a failed read, the current index is never past the last label.
        EXPECT_LE(label.GetCurrentIndex(), label.GetCount() - 1);
    }
}

TEST_F(CBHistoryLabelTest, NoIdIsGivenOnceTheIdsAreUsedUp)
{
    // The next id starts at INT_MAX - 1, with only the fixed label in the list.
    Reader r(LabelFrame(INT_MAX - 1, 0, 1, ItemFrame(-2, u"As found", JULY_FIRST_2020, NOON)));
    CBHistoryLabel label;
    ASSERT_TRUE(label.Serialize(r.ar));
    EXPECT_EQ(label.AddLabel(QStringLiteral("last")), INT_MAX - 1);
    // Once INT_MAX - 1 has been given, AddLabel hands out no further id: it returns -1, adds
    // nothing, and the count stays 2.
    EXPECT_EQ(label.AddLabel(QStringLiteral("beyond")), -1);
    EXPECT_EQ(label.GetCount(), 2);
}

// A label that returns from elsewhere keeps its name, time and id, and the
// next label made here gets an id past it.
TEST_F(CBHistoryLabelTest, ALabelMadeElsewhereKeepsItsIdAndTime)
{
    const QDateTime made(QDate(2024, 5, 6), QTime(7, 55), Qt::UTC);
    CBHistoryLabel label;
    // This overload returns whether the item was taken, and it raises the next id past the item's
    // id, here to 6.
    EXPECT_TRUE(label.AddLabel(CBHistoryLabelItem(QStringLiteral("As left"), made, 5)));
    ASSERT_EQ(label.GetCount(), 2);
    CBHistoryLabelItem& item = *label.GetItem(1);
    EXPECT_EQ(item.GetName(), QStringLiteral("As left"));
    EXPECT_EQ(item.GetTime(), made);
    EXPECT_EQ(item.GetLinkId(), 5);
    // Adding a label made elsewhere leaves the current label where it was.
    EXPECT_EQ(label.GetCurrentIndex(), 0);
    EXPECT_TRUE(label.AddLabel(CBHistoryLabelItem(QStringLiteral("earlier"), made, 2)));
    EXPECT_EQ(label.AddLabel(QStringLiteral("new")), 6) << "a lower id leaves the next id";

    struct SRefused
    {
        const char* what;
        int id;
    };
    for (const SRefused& refused : {SRefused{"an id the list holds", 5},
                                    SRefused{"the fixed label's id", -2}, SRefused{"no id", -1}})
    {
        SCOPED_TRACE(refused.what);
        // Ids already in the list, the fixed label's -2 and -1 are all refused, so the list keeps
        // the fixed label and labels 5, 2 and 6.
        EXPECT_FALSE(label.AddLabel(CBHistoryLabelItem(QStringLiteral("x"), made, refused.id)));
        EXPECT_EQ(label.GetCount(), 4);
    }
}

TEST_F(CBHistoryLabelTest, ALabelWithTheLastIdLeavesNoIdToGive)
{
    CBHistoryLabel label;
    EXPECT_TRUE(label.AddLabel(CBHistoryLabelItem(QStringLiteral("last"), QDateTime(), INT_MAX)));
    // Taking id INT_MAX leaves the counter nothing to give, so the plain AddLabel is refused.
    EXPECT_EQ(label.AddLabel(QStringLiteral("beyond")), -1);
    EXPECT_EQ(label.GetCount(), 2);
}

TEST_F(CBHistoryLabelTest, NothingHappensOnAnArchiveInError)
{
    CBHistoryLabel label;
    label.AddLabel(QStringLiteral("a"));
    Reader r(LabelFrame(5, 1, 3, Items(3)));
    r.ar.SetError(MessageId::ArchiveReadFailed);
    EXPECT_FALSE(label.Serialize(r.ar));
    EXPECT_EQ(label.GetCount(), 2);
    EXPECT_EQ(label.GetCurrentIndex(), 0);
    // The read was refused before consuming any byte, and the list kept its two labels and its
    // current index.
    EXPECT_EQ(r.buffer.pos(), 0);

    const QByteArray written = Written([&](CBArchive& ar) {
        ar.SetError(MessageId::ArchiveWriteFailed);
        EXPECT_FALSE(label.Serialize(ar));
    }, false);
    EXPECT_TRUE(written.isEmpty());
}
}
