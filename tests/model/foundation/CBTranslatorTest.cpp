/*
 * Tests CBTranslator as a ring of RING_SIZE error entries, where index 0 is the newest. Listing
 * renders every slot as one line so that whole rings can be compared at once. Push(k) makes an
 * entry that is distinct for each k, and PushedLine renders the line it should produce.
 * Pushed(count) builds the full expected listing after pushes 1 to count, with reset lines for
 * slots never filled. The tests cover capacity, the filling-in of message text, lookup by message
 * id with and without removal, and taking the newest text.
 */
#include "CBTranslator.h"
#include "CITranslator.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// One line per ring entry, newest first.
QStringList Listing(const CBTranslator& ring)
{
    QStringList lines;
    // Reset slots are listed too, so a listing always has RING_SIZE lines.
    for (int i = 0; i < CBTranslator::RING_SIZE; ++i)
    {
        const CQVError& e = ring.GetEntry(i);
        // The three-argument arg fills %4 to %6 in one pass, so a '%' inside an entry's text is
        // never taken as a marker.
        lines << QStringLiteral("%1: code %2, id %3, text '%4', class '%5', where '%6'")
                     .arg(i)
                     .arg(e.GetErrorCode())
                     .arg(e.GetMessageId())
                     .arg(e.GetText(), e.GetClassName(), e.GetWhere());
    }
    return lines;
}

QString ResetLine(int index)
{
    // A reset entry has zero codes and empty strings.
    return QStringLiteral("%1: code 0, id 0, text '', class '', where ''").arg(index);
}

// The line of push number k of Push(ring, k).
QString PushedLine(int index, int k)
{
    // The code cycles through 300002 to 300007 by k % 6, while the id 301000 + k is unique per
    // push; for example k = 3 gives code 300005, id 301003, 'text 3', 'C3' and 'W3'.
    return QStringLiteral("%1: code %2, id %3, text 'text %4', class 'C%4', where 'W%4'")
        .arg(index)
        .arg(300002 + k % 6)
        .arg(301000 + k)
        .arg(k);
}

void Push(CBTranslator& ring, int k)
{
    // PushError takes the code, the message id, the class, the where and the text, in that order.
    ring.PushError(300002 + k % 6, 301000 + k, QStringLiteral("C%1").arg(k),
                   QStringLiteral("W%1").arg(k), QStringLiteral("text %1").arg(k));
}

// A ring of its own in each test, holding pushes 1 to count (count the newest).
class CBTranslatorTest : public ::testing::Test
{
protected:
    // Shipped English must load so that pushes without text can be filled from the message
    // catalogue.
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }

    void PushUpTo(int count)
    {
        for (int k = 1; k <= count; ++k)
            Push(ring, k);
    }

    // The listing after pushes 1 to count.
    static QStringList Pushed(int count)
    {
        QStringList lines;
        for (int i = 0; i < CBTranslator::RING_SIZE; ++i)
            lines << (count - i >= 1 ? PushedLine(i, count - i) : ResetLine(i));
        return lines;
    }

    LanguageFolderGuard folderGuard;
    // Each test gets its own ring, apart from the global theTranslator.
    CBTranslator ring;
};
} // namespace

TEST_F(CBTranslatorTest, IsAQObjectWithItsClassId)
{
    EXPECT_EQ(ring.GetClassId(), 328000);
    EXPECT_STREQ(ring.metaObject()->className(), "CBTranslator");
    EXPECT_TRUE(ring.inherits("CBTranslator"));
    // The global theTranslator has the same class id, no parent and no object name.
    EXPECT_EQ(theTranslator.GetClassId(), 328000);
    EXPECT_EQ(theTranslator.parent(), nullptr);
    EXPECT_TRUE(theTranslator.objectName().isEmpty());
}

TEST_F(CBTranslatorTest, StartsWithTenResetEntries)
{
    EXPECT_EQ(Listing(ring), Pushed(0));
    // Indexes outside 0 to RING_SIZE - 1 return an entry whose message id is 0 rather than
    // failing.
    for (int index : {-1, 10, 1000})
        EXPECT_EQ(ring.GetEntry(index).GetMessageId(), 0);
}

TEST_F(CBTranslatorTest, ElevenPushesKeepTheTenNewest)
{
    PushUpTo(11);
    EXPECT_EQ(Listing(ring), Pushed(11));
    // Push 1 was dropped by the eleventh push, so its id is no longer found and the text is empty.
    EXPECT_EQ(ring.GetErrorText(301001, false), "");
}

TEST_F(CBTranslatorTest, PushWithoutTextStoresTheMessageText)
{
    // Both a null and an empty text make PushError take the text of the message id; this first
    // push ends up at index 1.
    ring.PushError(300007, 341004, "CBArchive", "CBObject::Load()", QString());
    ring.PushError(300007, 341001, "CBArchive", "CBObject::Save()", QStringLiteral(""));
    // The text must be the same whether taken through GetTranslatedString(1931) or
    // GetMessageText(341004).
    const QString damaged = GetTranslatedString(1931);
    ASSERT_FALSE(damaged.isEmpty());
    EXPECT_EQ(ring.GetEntry(1).GetText(), damaged);
    EXPECT_EQ(ring.GetEntry(1).GetText(), CBTranslator::GetMessageText(341004));
    EXPECT_EQ(ring.GetEntry(0).GetText(), GetTranslatedString(467));
    EXPECT_EQ(ring.GetEntry(0).GetClassName(), "CBArchive");
    EXPECT_EQ(ring.GetEntry(0).GetWhere(), "CBObject::Save()");
}

TEST_F(CBTranslatorTest, PushWithTextStoresItUnchanged)
{
    const QString text = QStringLiteral("The file %1 is damaged: /tmp/a.tlv");
    ring.PushError(300007, 341004, "CBArchive", "CBObject::Load()", text);
    EXPECT_EQ(ring.GetEntry(0).GetText(), text);
    EXPECT_EQ(ring.GetEntry(0).GetErrorCode(), 300007);
    EXPECT_EQ(ring.GetEntry(0).GetMessageId(), 341004);
}

TEST_F(CBTranslatorTest, PushWithoutTextOfASilentGroupStoresAnEmptyText)
{
    // Under error code 300004 no text is filled in, though the message id is still stored.
    ring.PushError(300004, 324001, "CBToleranceTable", "where", QString());
    EXPECT_TRUE(ring.GetEntry(0).GetText().isEmpty());
    EXPECT_EQ(ring.GetEntry(0).GetMessageId(), 324001);
}

TEST_F(CBTranslatorTest, RemovingTheEntryAtIndexFourMovesTheOlderOnesUp)
{
    PushUpTo(10);
    // Index 4 holds push 6.
    EXPECT_EQ(ring.GetErrorText(301006, true), "text 6");
    // After the removal, slots 0 to 3 still hold pushes 10 to 7, slots 4 to 8 hold pushes 5 to 1,
    // and slot 9 is reset.
    QStringList expected;
    for (int i = 0; i < 4; ++i)
        expected << PushedLine(i, 10 - i);
    for (int i = 4; i < 9; ++i)
        expected << PushedLine(i, 9 - i);
    expected << ResetLine(9);
    EXPECT_EQ(Listing(ring), expected);
}

TEST_F(CBTranslatorTest, RemovingTheOldestEntryResetsTheLastSlot)
{
    PushUpTo(10);
    EXPECT_EQ(ring.GetErrorText(301001, true), "text 1");
    // Push 1 sat in slot 9, so removing it resets only that slot and leaves the first nine lines
    // as they were.
    EXPECT_EQ(Listing(ring), Pushed(10).mid(0, 9) << ResetLine(9));
}

TEST_F(CBTranslatorTest, GetErrorTextWithoutRemoveLeavesTheRing)
{
    PushUpTo(10);
    EXPECT_EQ(ring.GetErrorText(301006, false), "text 6");
    EXPECT_EQ(Listing(ring), Pushed(10));
}

TEST_F(CBTranslatorTest, TheNewestOfTwoEqualIdsIsFound)
{
    ring.PushError(300003, 312004, "CBMachine", "first", QStringLiteral("older"));
    Push(ring, 1);
    ring.PushError(300003, 312004, "CBMachine", "second", QStringLiteral("newer"));
    // The search starts at index 0, so it finds the newer entry first; once that is removed, the
    // older one is found.
    EXPECT_EQ(ring.GetErrorText(312004, true), "newer");
    EXPECT_EQ(ring.GetErrorText(312004, false), "older");
    // With the newer entry gone, push 1 is the newest left.
    EXPECT_EQ(ring.GetEntry(0).GetMessageId(), 301001);
}

TEST_F(CBTranslatorTest, GetErrorCopiesTheWholeEntry)
{
    PushUpTo(5);
    CQVError out;
    // With remove false, GetError copies all five fields into out and leaves the ring as it was.
    ASSERT_TRUE(ring.GetError(301003, false, out));
    EXPECT_EQ(out.GetErrorCode(), 300002 + 3);
    EXPECT_EQ(out.GetMessageId(), 301003);
    EXPECT_EQ(out.GetText(), "text 3");
    EXPECT_EQ(out.GetClassName(), "C3");
    EXPECT_EQ(out.GetWhere(), "W3");
    EXPECT_EQ(Listing(ring), Pushed(5));

    ASSERT_TRUE(ring.GetError(301003, true, out));
    EXPECT_EQ(out.GetText(), "text 3");
    // Push 3 sat in slot 2, so pushes 2 and 1 move up into slots 2 and 3.
    const QStringList expected{
        PushedLine(0, 5), PushedLine(1, 4), PushedLine(2, 2), PushedLine(3, 1), ResetLine(4),
        ResetLine(5),     ResetLine(6),     ResetLine(7),     ResetLine(8),     ResetLine(9)};
    EXPECT_EQ(Listing(ring), expected);
}

TEST_F(CBTranslatorTest, AnIdNotInTheRingChangesNothing)
{
    PushUpTo(10);
    const CQVError untouched(1, 2, "kept", "kept", "kept");
    CQVError out = untouched;
    // In both modes a missing id gives false, keeps out as it was, and returns a text that is
    // empty but not null.
    for (bool remove : {false, true})
    {
        SCOPED_TRACE(remove);
        EXPECT_FALSE(ring.GetError(307000, remove, out));
        const QString text = ring.GetErrorText(307000, remove);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(text.isNull());
    }
    EXPECT_EQ(out.GetMessageId(), 2);
    EXPECT_EQ(out.GetText(), "kept");
    EXPECT_EQ(Listing(ring), Pushed(10));
}

TEST_F(CBTranslatorTest, TakeNewestErrorTextWithoutRemoveLeavesTheRing)
{
    PushUpTo(3);
    EXPECT_EQ(ring.TakeNewestErrorText(false), "text 3");
    EXPECT_EQ(Listing(ring), Pushed(3));
}

TEST_F(CBTranslatorTest, TakeNewestErrorTextWithRemoveMovesTheRestUp)
{
    PushUpTo(10);
    EXPECT_EQ(ring.TakeNewestErrorText(true), "text 10");
    EXPECT_EQ(Listing(ring),
              []
              {
                  QStringList lines;
                  for (int i = 0; i < 9; ++i)
                      lines << PushedLine(i, 9 - i);
                  return lines << ResetLine(9);
              }());
    // After the removal, push 9 is the newest.
    EXPECT_EQ(ring.TakeNewestErrorText(true), "text 9");
}

TEST_F(CBTranslatorTest, TakeNewestErrorTextOfAnEmptyRingIsEmpty)
{
    // On an empty ring, even with remove true, the text is empty and the ring is unchanged.
    EXPECT_TRUE(ring.TakeNewestErrorText(true).isEmpty());
    EXPECT_EQ(Listing(ring), Pushed(0));
}
