/*
 * Pins down how a single history label item is built, copied and written as an archive frame, byte
 * by byte. The item holds a link id, a name, and a date with a time of day. Expected frames come
 * from ItemFrame or HexBytes, which put a three-word big-endian header before the fields, and
 * reading a frame then writing it again must give back the same bytes. PinnedClock holds still the
 * time a default item takes at construction, and TimeZoneGuard fixes the zone used when that time
 * is split into day and milliseconds. An archive already in error must leave both the item and the
 * stream untouched.
 */
#include "ArchiveBuffers.h"
#include "CBHistoryLabelItem.h"
#include "HistoryFixtures.h"
#include "MessageIds.h"
#include "PinnedClock.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

namespace
{
// 2020-07-01 12:00:00.250
constexpr quint32 JULY_FIRST_2020 = 2459032;
// Milliseconds since midnight: twelve hours of 3600000 ms each, plus 250 ms.
constexpr quint32 NOON_250 = 12 * 3600000 + 250;

QDateTime JulyFirstNoon()
{
    return QDateTime(QDate(2020, 7, 1), QTime(12, 0, 0, 250));
}

TEST(CBHistoryLabelItem, Defaults)
{
    const PinnedClock clock;
    const CBHistoryLabelItem item;
    EXPECT_TRUE(item.GetName().isEmpty());
    EXPECT_FALSE(item.GetName().isNull()) << "the default name is empty, not null";
    EXPECT_EQ(item.GetLinkId(), -1);
    // A default item stamps itself with the current time, and PinnedClock holds that time still so
    // the comparison is exact.
    EXPECT_EQ(QDateTime(item.GetDate(), item.GetTimeOfDay()), clock.Now());
    EXPECT_EQ(item.GetClassId(), 344000);
}

TEST(CBHistoryLabelItem, FrameBytesOfTheDefaultItem)
{
    TimeZoneGuard zone("UTC");
    const PinnedClock clock;
    CBHistoryLabelItem item;
    const QByteArray written = Written([&](CBArchive& ar) { EXPECT_TRUE(item.Serialize(ar)); });
    // Link id -1, empty name, then the time of construction.
    const SJulian made = JulianOf(clock.Now());
    // Offset 20 is where the date starts: 12 header bytes, 4 for the link id and 4 for the empty
    // name's length word.
    EXPECT_EQ(Hex(written), Hex(ItemFrame(-1, u"", made.day, made.msecs)));
    EXPECT_EQ(DateTimeAt(written, 20), clock.Now());
}

TEST(CBHistoryLabelItem, FrameBytesWithValues)
{
    TimeZoneGuard zone("UTC");
    CBHistoryLabelItem item(QStringLiteral("Aligned"), JulyFirstNoon(), 7);
    // Size 42 = 12 header bytes + 4 for the link id + a 4-byte length word and 14 bytes for the
    // seven UTF-16 characters of "Aligned" + 8 for the day and the milliseconds.
    const QByteArray expected = HexBytes()
                                    .be32(12 + 4 + (4 + 14) + 8).be32(344000).be32(1)
                                    .be32(7)
                                    .qstr(u"Aligned")
                                    .be32(JULY_FIRST_2020).be32(NOON_250);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(item.Serialize(ar)); })),
              Hex(expected));
}

TEST(CBHistoryLabelItem, ReadsHandBuiltBytesAndWritesThemBack)
{
    TimeZoneGuard zone("UTC");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int linkId;
        QString text;
    };
    const Case cases[] = {
        {"named", ItemFrame(4, u"Final", JULY_FIRST_2020, NOON_250), 4, QStringLiteral("Final")},
        {"null name", ItemFrame(-2, nullptr, JULY_FIRST_2020, NOON_250), -2, QString()},
        {"empty name", ItemFrame(0, u"", JULY_FIRST_2020, NOON_250), 0, QString(QLatin1String(""))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBHistoryLabelItem item;
        EXPECT_TRUE(item.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(item.GetLinkId(), c.linkId);
        EXPECT_EQ(item.GetName(), c.text);
        EXPECT_EQ(item.GetName().isNull(), c.text.isNull());
        EXPECT_EQ(item.GetDate(), QDate(2020, 7, 1));
        EXPECT_EQ(item.GetTimeOfDay(), QTime(12, 0, 0, 250));
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { item.Serialize(ar); })), Hex(c.bytes));
    }
}

TEST(CBHistoryLabelItem, FieldsMissingFromAnOlderFrameReadAsDefaults)
{
    // The frame holds only the link id, so every later field takes its default and overwrites the
    // earlier name and time.
    Reader r(Frame(344000, HexBytes().be32(9)));
    CBHistoryLabelItem item(QStringLiteral("old"), JulyFirstNoon(), 1);
    EXPECT_TRUE(item.Serialize(r.ar));
    EXPECT_EQ(item.GetLinkId(), 9);
    EXPECT_TRUE(item.GetName().isEmpty());
    EXPECT_FALSE(item.GetName().isNull());
    EXPECT_TRUE(item.GetDate().isNull());
    EXPECT_TRUE(item.GetTimeOfDay().isNull());
}

TEST(CBHistoryLabelItem, NothingHappensOnAnArchiveInError)
{
    Reader r(ItemFrame(4, u"Final", JULY_FIRST_2020, NOON_250));
    r.ar.SetError(MessageId::ArchiveReadFailed);
    CBHistoryLabelItem item(QStringLiteral("kept"), JulyFirstNoon(), 1);
    EXPECT_FALSE(item.Serialize(r.ar));
    EXPECT_EQ(item.GetName(), QStringLiteral("kept"));
    EXPECT_EQ(item.GetLinkId(), 1);
    // The read was refused before any byte was consumed from the buffer.
    EXPECT_EQ(r.buffer.pos(), 0);

    const QByteArray written = Written([&](CBArchive& ar) {
        ar.SetError(MessageId::ArchiveWriteFailed);
        EXPECT_FALSE(item.Serialize(ar));
    }, false);
    EXPECT_TRUE(written.isEmpty());
}

TEST(CBHistoryLabelItem, CopiesTakeAllThreeFields)
{
    const CBHistoryLabelItem source(QStringLiteral("Aligned"), JulyFirstNoon(), 7);
    const CBHistoryLabelItem copy(source);
    CBHistoryLabelItem assigned;
    assigned = source;
    for (const CBHistoryLabelItem* item : {&copy, static_cast<const CBHistoryLabelItem*>(&assigned)})
    {
        EXPECT_EQ(item->GetName(), QStringLiteral("Aligned"));
        EXPECT_EQ(item->GetLinkId(), 7);
        EXPECT_EQ(QDateTime(item->GetDate(), item->GetTimeOfDay()), JulyFirstNoon());
        EXPECT_EQ(item->GetTime(), JulyFirstNoon());
    }
}

TEST(CBHistoryLabelItem, NameByReferenceAndByCopy)
{
    CBHistoryLabelItem item(QStringLiteral("a"));
    // The non-const GetName gives a reference, so appending here changes the stored name; the
    // const call below gives a copy that can change on its own.
    item.GetName() += u'b';
    EXPECT_EQ(item.GetName(), QStringLiteral("ab"));
    const CBHistoryLabelItem& constItem = item;
    QString copy = constItem.GetName();
    copy += u'c';
    EXPECT_EQ(item.GetName(), QStringLiteral("ab"));
    item.SetName(QStringLiteral("x"));
    item.SetLinkId(12);
    EXPECT_EQ(item.GetName(), QStringLiteral("x"));
    EXPECT_EQ(item.GetLinkId(), 12);
}
}
