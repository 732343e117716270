/*
 * Tests the byte forms that CBArchive writes and reads, its nested frames and its error handling.
 * Fields are big-endian: a bool is one byte, long is 32 bits, a string is a byte count then UTF-16
 * units with 0xFFFFFFFF for null, and a date-time is a Julian day plus milliseconds of the UTC
 * wall clock. Ending a frame skips its unread bytes, and fields past a frame's end read as
 * defaults. Errors are sticky: later reads give defaults and later writes write nothing. A failure
 * pushes a translator entry with ErrorCode::FileIo and the name of the method that raised it.
 */
#include "ArchiveBuffers.h"
#include "CBArchive.h"
#include "CBTranslator.h"
#include "CBValue.h"
#include "ErrorCodes.h"
#include "FileSizeLimit.h"
#include "HexBytes.h"
#include "MessageIds.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace
{
// These are class ids for test frames; a read fails only when the id found differs from the one
// asked for.
constexpr int NODE = 399000;
constexpr int OTHER = 398000;

// A time that a read must replace, or that a write must leave out.
QDateTime SomeTime()
{
    return QDateTime(QDate(2020, 7, 1), QTime(12, 0), Qt::UTC);
}

// One writer case: the lambda writes to a fresh archive, and expected holds the exact bytes it
// must produce.
struct WriteCase
{
    const char* name;
    std::function<void(CBArchive&)> write;
    QByteArray expected;
};

TEST(CBArchiveFieldForms, WriterBytes)
{
    // long and unsigned long take 32 bits. A string's count is its length in bytes, so the
    // surrogate pair of the character beyond the BMP gives 4. A null date-time is two zero words.
    const WriteCase cases[] = {
        {"bool true", [](CBArchive& ar) { ar << true; }, HexBytes().u8(1)},
        {"bool false", [](CBArchive& ar) { ar << false; }, HexBytes().u8(0)},
        {"short", [](CBArchive& ar) { ar << short(-2); }, HexBytes().be16(0xFFFE)},
        {"int", [](CBArchive& ar) { ar << 0x01020304; }, HexBytes().be32(0x01020304)},
        {"unsigned int", [](CBArchive& ar) { ar << 0xFFFFFFFEu; }, HexBytes().be32(0xFFFFFFFE)},
        {"long as 32 bits", [](CBArchive& ar) { ar << -1L; }, HexBytes().be32(0xFFFFFFFF)},
        {"unsigned long as 32 bits", [](CBArchive& ar) { ar << 7UL; }, HexBytes().be32(7)},
        {"Q_INT64", [](CBArchive& ar) { ar << qint64(-2); },
         HexBytes().be64(0xFFFFFFFFFFFFFFFEull)},
        {"double", [](CBArchive& ar) { ar << 1.5; }, HexBytes().be64(0x3FF8000000000000ull)},
        {"undefined double", [](CBArchive& ar) { ar << -999.666; },
         HexBytes().be64(0xC08F3D53F7CED917ull)},
        {"null string", [](CBArchive& ar) { ar << QString(); }, HexBytes().be32(0xFFFFFFFF)},
        {"empty string", [](CBArchive& ar) { ar << QString(QLatin1String("")); },
         HexBytes().be32(0)},
        {"string", [](CBArchive& ar) { ar << QStringLiteral("Ab"); }, HexBytes().qstr(u"Ab")},
        {"string beyond the BMP", [](CBArchive& ar) { ar << QString::fromUtf8("\xF0\x9F\x98\x80"); },
         HexBytes().be32(4).be16(0xD83D).be16(0xDE00)},
        {"null date-time", [](CBArchive& ar) { ar << QDateTime(); },
         HexBytes().be32(0).be32(0)},
    };
    for (const WriteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Written(c.write)), Hex(c.expected));
    }
}

TEST(CBArchiveFieldForms, ReadersOfHandBuiltBytes)
{
    {
        // The bytes are 01, 02 and 00 for three bools, then 8000 for the short, then FFFFFFFF for
        // both the int and the unsigned int.
        Reader r(HexBytes().u8(1).u8(2).u8(0).be16(0x8000).be32(0xFFFFFFFF).be32(0xFFFFFFFF));
        bool one = false, two = true, zero = true;
        short s = 0;
        int i = 0;
        unsigned int u = 0;
        r.ar >> one >> two >> zero >> s >> i >> u;
        EXPECT_TRUE(one);
        EXPECT_FALSE(two) << "only the byte 01 is true";
        EXPECT_FALSE(zero);
        // 0x8000 is the short's sign bit alone, which gives -32768.
        EXPECT_EQ(s, -32768);
        EXPECT_EQ(i, -1);
        EXPECT_EQ(u, 0xFFFFFFFFu);
        EXPECT_TRUE(r.ar.IsOk());
    }
    {
        // The two FFFFFFFE words read sign-extended into long as -2 and zero-extended into
        // unsigned long.
        Reader r(HexBytes().be32(0xFFFFFFFE).be32(0xFFFFFFFE).be64(0x8000000000000000ull).be64(
            0x3FF8000000000000ull));
        long l = 0;
        unsigned long ul = 0;
        qint64 big = 0;
        double d = 0;
        r.ar >> l >> ul >> big >> d;
        EXPECT_EQ(l, -2);
        EXPECT_EQ(ul, 0xFFFFFFFEul);
        // 0x8000000000000000 is the smallest qint64.
        EXPECT_EQ(big, LLONG_MIN);
        EXPECT_EQ(d, 1.5);
        EXPECT_TRUE(r.ar.IsOk());
    }
    {
        // 0xFFFFFFFF reads as a null string and a count of 0 as an empty one, so the two stay
        // distinct.
        Reader r(HexBytes().be32(0xFFFFFFFF).be32(0).qstr(u"Ab"));
        QString null, empty, text;
        r.ar >> null >> empty >> text;
        EXPECT_TRUE(null.isNull());
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_FALSE(empty.isNull());
        EXPECT_EQ(text, QStringLiteral("Ab"));
        EXPECT_TRUE(r.ar.IsOk());
    }
}

TEST(CBArchiveFieldForms, DateTimesAreTheUtcWallClockOfTheInstant)
{
    // Fixes the local zone so that each case's UTC offset is known.
    TimeZoneGuard zone("Europe/Berlin");
    struct Case
    {
        const char* name;
        QDateTime local;
        quint32 julianDay;
        quint32 msecs;
    };
    // Example: 12:00:00.250 at UTC+2 is 10:00:00.250 UTC, so msecs is 10 x 3600000 + 250 =
    // 36000250. In the last case, 00:30 at UTC+1 is 23:30 UTC on the day before, hence the Julian
    // day minus 1.
    const Case cases[] = {
        {"summer, UTC+2", QDateTime(QDate(2020, 7, 1), QTime(12, 0, 0, 250)), 2459032,
         10 * 3600000 + 250},
        {"before 1970, UTC+1", QDateTime(QDate(1960, 1, 15), QTime(12, 0)), 2436949,
         11 * 3600000},
        {"after 2038, UTC+1", QDateTime(QDate(2040, 3, 1), QTime(0, 30)), 2466215 - 1,
         23 * 3600000 + 30 * 60000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QByteArray expected = HexBytes().be32(c.julianDay).be32(c.msecs);
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { ar << c.local; })), Hex(expected));

        Reader r(expected);
        QDateTime read;
        r.ar >> read;
        EXPECT_TRUE(r.ar.IsOk());
        // QDateTime equality compares instants, so the UTC value read back equals the local value
        // written.
        EXPECT_EQ(read, c.local);
        // Kept in UTC: its reader makes it local only when asked (CBClock).
        EXPECT_EQ(read.timeSpec(), Qt::UTC);
    }
}

TEST(CBArchiveFieldForms, NullDateTimeReadsBackNull)
{
    // Two zero words are the null form the writer produces, and they must not be read as a real
    // day.
    Reader r(HexBytes().be32(0).be32(0));
    QDateTime read = SomeTime();
    r.ar >> read;
    EXPECT_TRUE(r.ar.IsOk());
    EXPECT_TRUE(read.isNull());
}

TEST(CBArchiveFrames, NestedFramesCarrySizeClassIdAndVersion)
{
    const QByteArray written = Written([](CBArchive& ar) {
        ar.WriteObject(NODE);
        ar << 5;
        ar.WriteObject(OTHER);
        ar << true;
        ar.EndOfObject(OTHER);
        ar.EndOfObject(NODE);
        ar.WriteObject(OTHER);
        ar.EndOfObject(OTHER);
    });
    // The outer size 29 counts its own head, the int and the whole nested frame of 12 + 1 bytes.
    // The last frame has no fields, so its size is its head alone.
    const QByteArray expected = HexBytes()
                                    .be32(12 + 4 + 13).be32(NODE).be32(1)
                                    .be32(5)
                                    .be32(13).be32(OTHER).be32(1)
                                    .u8(1)
                                    .be32(12).be32(OTHER).be32(1); // an empty frame
    EXPECT_EQ(Hex(written), Hex(expected));
}

// Frames on a buffer in memory are written in place; the buffer must show
// the same bytes and position as a file would, mid-frame when its device is
// asked for, and exactly once the outermost frame ends.
TEST(CBArchiveFrames, ABufferInMemoryShowsWhatAFileWouldHold)
{
    // Twelve marker bytes; the writes start at offset 4 and run past their end.
    const QByteArray before = HexBytes().be32(0xAAAAAAAA).be32(0xBBBBBBBB).be32(0xCCCCCCCC);
    auto writeFrames = [](QIODevice& device) {
        device.seek(4); // over the middle of what is there
        CBArchive ar(&device, CBArchive::Writing);
        EXPECT_TRUE(ar.WriteObject(NODE));
        ar << qint64(-2) << QStringLiteral("Ab");
        // 4 before the frame, 12 of head, 8 for the qint64, and 8 for the string: a 4-byte count
        // and two UTF-16 units.
        EXPECT_EQ(ar.GetDevice()->pos(), 4 + 12 + 8 + 8) << "mid-frame";
        ar.WriteObject(OTHER);
        // 40 ints take 160 bytes, far beyond the bytes that were there, so the buffer grows while
        // both size words are still open.
        for (int j = 0; j < 40; ++j)
            ar << j; // grows the buffer while the frame is open
        ar.EndOfObject(OTHER);
        EXPECT_TRUE(ar.EndOfObject(NODE));
        // 4 + 12 + 8 + 8 + 12 of OTHER's head + 160 = 204. The bool written after it makes the
        // total size 205.
        EXPECT_EQ(device.pos(), 4 + 12 + 8 + 8 + 12 + 160) << "after the outermost frame";
        ar << true; // outside a frame
        EXPECT_TRUE(ar.IsOk());
    };
    QByteArray inMemory = before;
    QBuffer buffer(&inMemory);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    writeFrames(buffer);
    // The same writes on a temporary file give the reference bytes that the buffer must match.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(before);
    writeFrames(file);
    file.seek(0);
    EXPECT_EQ(Hex(inMemory), Hex(file.readAll()));
    EXPECT_EQ(inMemory.size(), 4 + 12 + 8 + 8 + 12 + 160 + 1);
    // The 4 bytes before the seek are never touched.
    EXPECT_EQ(inMemory.left(4), before.left(4));

    // A frame that ends inside what was there leaves the rest as it was.
    QByteArray longer = before + before;
    // A 24-byte buffer: the empty frame overwrites only the first 12 bytes, and the buffer keeps
    // its length.
    QBuffer overwritten(&longer);
    ASSERT_TRUE(overwritten.open(QIODevice::ReadWrite));
    CBArchive ar(&overwritten, CBArchive::Writing);
    ar.WriteObject(OTHER);
    ar.EndOfObject(OTHER);
    EXPECT_EQ(Hex(longer), Hex(HexBytes().be32(12).be32(OTHER).be32(1) + before));
    EXPECT_EQ(overwritten.pos(), 12);
}

TEST(CBArchiveFrames, ReadingFromMemoryLeavesTheBufferWhereTheReadStopped)
{
    // 28 bytes: a 16-byte frame whose int 42 is never read, then a head that claims 13 bytes where
    // only 12 remain.
    Reader r(HexBytes().be32(16).be32(NODE).be32(1).be32(42).be32(13).be32(OTHER).be32(1));
    ASSERT_TRUE(r.ar.ReadObject(NODE));
    ASSERT_TRUE(r.ar.EndOfObject(NODE)) << "skips the unread field";
    EXPECT_EQ(r.buffer.pos(), 16);
    // The next frame claims a byte the buffer does not hold.
    EXPECT_FALSE(r.ar.ReadObject(OTHER));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveBadFrameSize);
    // The failed ReadObject has still consumed the whole 12-byte head, so the buffer is at its
    // end.
    EXPECT_EQ(r.buffer.pos(), 28);
}

TEST(CBArchiveFrames, FieldsMissingAtTheEndOfAFrameReadAsDefaults)
{
    // A frame that holds only its first field; the object nested after it is absent.
    Reader r(HexBytes().be32(16).be32(NODE).be32(1).be32(42).be32(12).be32(OTHER).be32(1));
    // NODE's 16 bytes end after the 42; the 12-byte OTHER frame after it is a sibling, not part of
    // NODE.
    CBArchive& ar = r.ar;
    ASSERT_TRUE(ar.ReadObject(NODE));
    int number = 0;
    bool flag = true;
    short s = 7;
    long l = 7;
    qint64 big = 7;
    double d = 7;
    QString text;
    QDateTime when = SomeTime();
    // Only number lies inside the frame. Each later reader runs past the frame's end and takes its
    // default instead of bytes of the sibling.
    ar >> number >> flag >> s >> l >> big >> d >> text >> when;
    EXPECT_EQ(number, 42);
    EXPECT_FALSE(flag);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(big, 0);
    EXPECT_EQ(d, 0.0) << "a missing double is 0, not the undefined value";
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(text.isNull()) << "a missing string is empty, not null";
    EXPECT_TRUE(when.isNull());

    // With no bytes left in NODE, the nested read succeeds without consuming the sibling's head,
    // and its fields also read as defaults.
    ASSERT_TRUE(ar.ReadObject(OTHER)) << "an absent nested object is not an error";
    int nested = 9;
    ar >> nested;
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(ar.EndOfObject(OTHER));
    EXPECT_TRUE(ar.EndOfObject(NODE));

    // The next sibling after the short frame reads normally.
    EXPECT_TRUE(ar.ReadObject(OTHER));
    EXPECT_TRUE(ar.EndOfObject(OTHER));
    EXPECT_TRUE(ar.IsOk());
}

TEST(CBArchiveFrames, UnknownTrailingFieldsAreSkipped)
{
    // NODE's size 28 is the 12-byte head, the int, an 8-byte word and the 4-byte count of an empty
    // string; the reader takes only the int.
    Reader r(HexBytes()
                 .be32(12 + 4 + 8 + 4).be32(NODE).be32(1).be32(1).be64(99).qstr(u"")
                 .be32(16).be32(OTHER).be32(1).be32(2));
    CBArchive& ar = r.ar;
    int first = 0;
    ASSERT_TRUE(ar.ReadObject(NODE));
    ar >> first;
    // EndOfObject moves to byte 28, so the OTHER frame is read from its own head.
    EXPECT_TRUE(ar.EndOfObject(NODE));
    int second = 0;
    ASSERT_TRUE(ar.ReadObject(OTHER));
    ar >> second;
    EXPECT_TRUE(ar.EndOfObject(OTHER));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(ar.IsOk());
}

TEST(CBArchiveFrames, EndingTheWrongFrameLeavesItOpen)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    ASSERT_TRUE(ar.WriteObject(NODE));
    // The open frame is NODE, so ending OTHER fails with ArchiveBadFrameEnd and leaves NODE open.
    EXPECT_FALSE(ar.EndOfObject(OTHER));
    EXPECT_EQ(ar.GetError(false), MessageId::ArchiveBadFrameEnd);
    const CQVError& ring = theTranslator.GetEntry(0);
    EXPECT_EQ(ring.GetErrorCode(), ErrorCode::FileIo);
    EXPECT_EQ(ring.GetWhere(), QStringLiteral("CBArchive::EndOfObject()"));
    EXPECT_EQ(ring.GetClassName(), QStringLiteral("CBArchive"));
    // Still open: once the error is cleared the right id ends it.
    ar.ClearError(false);
    EXPECT_TRUE(ar.EndOfObject(NODE));
}

// One corrupt input: its bytes, a reading routine, and the error id and method name that the
// newest translator entry must carry.
struct ReadErrorCase
{
    const char* name;
    QByteArray bytes;
    std::function<void(CBArchive&)> read;
    int messageId;
    const char* where;
};

TEST(CBArchiveErrors, CorruptInputRaisesTheArchiveError)
{
    const auto readString = [](CBArchive& ar) {
        QString s;
        ar.ReadObject(NODE);
        ar >> s;
        ar.EndOfObject(NODE);
    };
    const auto readInt = [](CBArchive& ar) {
        int i;
        ar >> i;
    };
    const auto readIntInFrame = [](CBArchive& ar) {
        int i;
        ar.ReadObject(NODE);
        ar >> i;
        ar.EndOfObject(NODE);
    };
    const auto readNode = [](CBArchive& ar) {
        ar.ReadObject(NODE);
        ar.EndOfObject(NODE);
    };
    const auto readDateTime = [](CBArchive& ar) {
        QDateTime d;
        ar >> d;
    };
    // A frame head of the given size with NODE and version 1, and no fields.
    const auto frame = [](quint32 size) { return HexBytes().be32(size).be32(NODE).be32(1); };
    // A size below the 12-byte head, a size that is negative as signed 32 bits, or a size beyond
    // the bytes left is BadFrameSize. A string count must be even, since UTF-16 units are 2 bytes,
    // and must fit the frame: in frame(20) only 4 bytes follow the count, so 8 fails. frame(14)
    // holds 2 bytes but the int takes 4, so EndOfObject finds the position past the frame.
    // 86400000 ms is a whole day, one past the last valid millisecond.
    const ReadErrorCase cases[] = {
        {"truncated int", HexBytes().bytes({0, 0, 1}), readInt, MessageId::ArchiveReadFailed,
         "CBArchive::operator>>(int&)"},
        {"truncated frame head", HexBytes().be32(20).be32(NODE), readNode,
         MessageId::ArchiveReadFailed, "CBArchive::ReadObject()"},
        {"frame size 0", frame(0), readNode, MessageId::ArchiveBadFrameSize,
         "CBArchive::ReadObject()"},
        {"frame size negative", frame(0xFFFFFFF0), readNode, MessageId::ArchiveBadFrameSize,
         "CBArchive::ReadObject()"},
        {"frame larger than the file", frame(1000), readNode, MessageId::ArchiveBadFrameSize,
         "CBArchive::ReadObject()"},
        {"wrong class id", HexBytes().be32(12).be32(OTHER).be32(1), readNode,
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
        {"string count odd", HexBytes(frame(12 + 4 + 4)).be32(3).be32(0), readString,
         MessageId::ArchiveReadFailed, "CBArchive::operator>>(QString&)"},
        {"string count beyond the frame", HexBytes(frame(12 + 4 + 4)).be32(8).be32(0),
         readString, MessageId::ArchiveReadFailed, "CBArchive::operator>>(QString&)"},
        {"string count over the limit", HexBytes(frame(12 + 4)).be32(0x100002), readString,
         MessageId::ArchiveReadFailed, "CBArchive::operator>>(QString&)"},
        {"string count 2^31", HexBytes(frame(12 + 4)).be32(0x80000000), readString,
         MessageId::ArchiveReadFailed, "CBArchive::operator>>(QString&)"},
        {"reader ran past its frame", HexBytes(frame(14)).be32(1), readIntInFrame,
         MessageId::ArchiveBadFrameEnd, "CBArchive::EndOfObject()"},
        {"date-time milliseconds beyond a day", HexBytes().be32(2459032).be32(86400000),
         readDateTime, MessageId::ArchiveReadFailed, "CBArchive::operator(QDateTime&)"},
        {"truncated date-time", HexBytes().be32(2459032).bytes({0, 1}), readDateTime,
         MessageId::ArchiveReadFailed, "CBArchive::operator(QDateTime&)"},
    };
    for (const ReadErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        c.read(r.ar);
        // Each case must set the archive's error and push an entry with FileIo and the named
        // method.
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), c.messageId);
        EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QLatin1String(c.where));
    }
}

TEST(CBArchiveErrors, StringLengthLimits)
{
    // 524288 characters is the longest string that is written: 4 + 2 x 524288 bytes.
    const QString longest(524288, u'x');
    const QByteArray written = Written([&](CBArchive& ar) { ar << longest; });
    EXPECT_EQ(written.size(), 4 + 2 * 524288);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    // One character more fails before any byte, even the count, reaches the buffer.
    ar << QString(524289, u'x');
    EXPECT_EQ(ar.GetError(false), MessageId::ArchiveWriteFailed);
    EXPECT_EQ(buffer.size(), 0) << "nothing of the string is written";

    // A count of 0x100000 bytes, the same limit counted in bytes, reads as 0x80000 characters.
    Reader r(HexBytes().be32(0x100000).raw(QByteArray(0x100000, 'a')));
    QString read;
    r.ar >> read;
    EXPECT_TRUE(r.ar.IsOk());
    EXPECT_EQ(read.size(), 0x80000);
}

// A Serialize may write a field whatever the direction: on a reading
// archive that leaves the device, the position and the error state alone,
// even where the device could be written.
TEST(CBArchiveFieldForms, WritersOnAReadingArchiveDoNothing)
{
    for (const auto mode : {QIODevice::ReadOnly, QIODevice::ReadWrite})
    {
        SCOPED_TRACE(mode == QIODevice::ReadOnly ? "read-only device" : "read-write device");
        QByteArray bytes = HexBytes().be32(7);
        QBuffer buffer(&bytes);
        buffer.open(mode);
        CBArchive ar(&buffer, CBArchive::Reading);
        CBValue value;
        value.SetValue(2.0);
        ar << true << short(1) << 5 << 6u << 7L << 8UL << qint64(9) << 1.5 << QStringLiteral("x")
           << SomeTime() << value;
        // Even a long beyond 32 bits and a string over MAX_STRING_CHARS, which both fail on a
        // writing archive, raise nothing here.
        ar << (long(INT_MAX) + 1) << QString(CBArchive::MAX_STRING_CHARS + 1, QLatin1Char('a'));
        EXPECT_TRUE(ar.IsOk());
        // The position stays 0, so the following read still finds the 7.
        EXPECT_EQ(buffer.pos(), 0);
        EXPECT_EQ(Hex(bytes), Hex(HexBytes().be32(7)));
        int read = 0;
        ar >> read;
        EXPECT_EQ(read, 7);
    }
}

TEST(CBArchiveErrors, ErrorsAreSticky)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    // INT_MAX + 1 needs more than the 32 bits a long is written with, so the write fails and puts
    // no bytes in the buffer.
    ar << (long(INT_MAX) + 1); // does not fit the file's 32 bits
    EXPECT_EQ(ar.GetError(false), MessageId::ArchiveWriteFailed);
    ar << 1 << QStringLiteral("x") << true;
    // After the error every write, including frames, does nothing, and the buffer stays empty.
    EXPECT_FALSE(ar.WriteObject(NODE));
    EXPECT_EQ(buffer.size(), 0);

    // Six bytes, 00 00 00 00 00 07: a reads the first four as 0, then b finds only 2 bytes and
    // fails.
    Reader r(HexBytes().bytes({0, 0}).be32(7));
    int a = 0, b = 5;
    r.ar >> a >> b;
    EXPECT_FALSE(r.ar.IsOk());
    EXPECT_EQ(b, 0) << "a reader after an error gives its default";
}

TEST(CBArchiveErrors, MessageTextNamesTheFile)
{
    // The checks on the message text need the English texts loaded.
    ASSERT_TRUE(UseShippedEnglish());
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/archive-XXXXXX.dat"));
    ASSERT_TRUE(file.open());
    // A frame size of 0 makes ReadObject fail on the first frame.
    file.write(HexBytes().be32(0).be32(NODE).be32(1));
    file.seek(0);
    CBArchive ar(&file, CBArchive::Reading);
    EXPECT_FALSE(ar.ReadObject(NODE));
    EXPECT_TRUE(theTranslator.GetEntry(0).GetText().contains(QFileInfo(file.fileName()).fileName()));
}

TEST(CBArchiveErrors, ABufferIsNamedByItsObjectName)
{
    ASSERT_TRUE(UseShippedEnglish());
    QByteArray bytes = HexBytes().be32(0).be32(NODE).be32(1);
    QBuffer buffer(&bytes);
    // Only the last component of the object name appears in the message, not the folder.
    buffer.setObjectName(QStringLiteral("/some/folder/pump.shf"));
    buffer.open(QIODevice::ReadOnly);
    CBArchive ar(&buffer, CBArchive::Reading);
    EXPECT_FALSE(ar.ReadObject(NODE));
    EXPECT_TRUE(theTranslator.GetEntry(0).GetText().contains(QStringLiteral("pump.shf")));
    EXPECT_FALSE(theTranslator.GetEntry(0).GetText().contains(QStringLiteral("folder")));
}

// A file flushes what it holds before it seeks back to a frame's size word:
// a full disk shows there, as a failed write.
TEST(CBArchiveErrors, AFileThatCannotFlushAtTheFrameEndReportsTheFailedWrite)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/archive-XXXXXX.dat"));
    ASSERT_TRUE(file.open());
    const FileSizeLimit limit(4);
    CBArchive ar(&file, CBArchive::Writing);
    // With FileSizeLimit(4) in force, the 12-byte head fits in the file's own buffer, so
    // WriteObject succeeds and the failure shows only when EndOfObject flushes.
    ASSERT_TRUE(ar.WriteObject(NODE)) << "held in the file's buffer";
    ar << 7;
    EXPECT_FALSE(ar.EndOfObject(NODE));
    EXPECT_EQ(ar.GetError(false), MessageId::ArchiveWriteFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CBArchive::EndOfObject()"));
}

TEST(CBArchiveErrors, NoDeviceIsAnError)
{
    // A null device fails on first use: the reader gives 0 and ArchiveReadFailed, and the writer
    // fails WriteObject with ArchiveWriteFailed.
    CBArchive reader(nullptr, CBArchive::Reading);
    int i = 3;
    reader >> i;
    EXPECT_EQ(i, 0);
    EXPECT_EQ(reader.GetError(false), MessageId::ArchiveReadFailed);

    CBArchive writer(nullptr, CBArchive::Writing);
    EXPECT_FALSE(writer.WriteObject(NODE));
    EXPECT_EQ(writer.GetError(false), MessageId::ArchiveWriteFailed);
}
}
