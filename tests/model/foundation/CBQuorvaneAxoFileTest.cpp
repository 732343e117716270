// The measurement-file header. Expected bytes are written out by
// hand from the format table: little-endian magic 0x14101970, kind byte,
// code-page byte, int32 time, then strings in the header string form.
#include "CBQuorvaneAxoFile.h"
#include "CodePageTable.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Pins the local time zone for the life of the object.
class ScopedTimeZone
{
public:
    // Saves any existing TZ before overwriting it so the destructor can put it back, then calls
    // tzset so that local-time conversions in the test follow the pinned zone instead of a cached
    // one.
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        // Restores the exact earlier state: if TZ was unset at construction it is unset again
        // rather than set to some value, and tzset makes the C library pick up the change.
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // An empty optional means TZ was not set at all, which is different from TZ being set, so the
    // destructor can tell the two cases apart.
    std::optional<std::string> m_old;
};

// Collects Qt warnings while it lives.
class WarningCatcher
{
public:
    // Keeps the handler it replaces and reinstalls it on destruction, so catchers that are nested
    // or used one after another restore handlers in reverse order.
    WarningCatcher() { m_previous = qInstallMessageHandler(&WarningCatcher::Handle); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    // Static because Handle is a plain function pointer with no object. It accumulates across
    // catchers, so each test clears it before catching.
    static inline QStringList messages;

private:
    // Only QtWarningMsg text is recorded. Other message types are dropped and are not passed on to
    // the previous handler.
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            messages << text;
    }
    QtMessageHandler m_previous;
};

QByteArray Bytes(const char* literal, int size)
{
    return QByteArray(literal, size);
}

// The nine (or sixteen) null strings of a fresh header: one byte 00 each.
QByteArray Zeros(int count)
{
    return QByteArray(count, '\0');
}

// The magic 0x14101970 stored low byte first, as the little-endian header starts.
const QByteArray kMagic = Bytes("\x70\x19\x10\x14", 4);

// Casts to unsigned first so that shifting a negative field, such as a time before 1970, is well
// defined. For example, -1 gives FF FF FF FF, low byte first.
QByteArray Le32(qint32 value)
{
    const auto v = static_cast<quint32>(value);
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((v >> shift) & 0xFF));
    return bytes;
}

// Uses a fresh buffer on each call, so the result holds only this header's bytes. The caller gets
// WriteHeader's answer through ok if it asks for it.
QByteArray WriteToBytes(CBQuorvaneAxoFile& header, bool withUserStrings, bool* ok = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool written = header.WriteHeader(&buffer, withUserStrings);
    if (ok)
        *ok = written;
    return buffer.data();
}

// The position out-parameter lets tests check where the reader stopped, for example 4 after a
// wrong magic or the full size after a complete read.
bool ReadFromBytes(CBQuorvaneAxoFile& header, const QByteArray& bytes, bool withUserStrings,
                   qint64* position = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool ok = header.ReadHeader(&buffer, withUserStrings);
    if (position)
        *position = buffer.pos();
    return ok;
}

// A header whose time and strings are all null, with the given code-page
// byte and name bytes (in the header string form).
QByteArray HeaderWithName(char codePage, const QByteArray& nameField)
{
    // Layout: 4 magic bytes, kind 1, the given code-page byte, 4 zero time bytes, the name field,
    // then 8 zero bytes for the other eight of the nine strings. The total is 18 bytes plus the
    // name field.
    return kMagic + Bytes("\x01", 1) + QByteArray(1, codePage) + Zeros(4) + nameField + Zeros(8);
}

// A device that takes `limit` bytes and then refuses every write.
class FailingDevice : public QIODevice
{
public:
    // Opens itself write-only. The limit counts bytes accepted over all writes, and a write that
    // would pass the limit is refused whole, so a limit of 0 refuses the very first write.
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (m_written + size > m_limit)
            return -1;
        m_written += size;
        return size;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};
}

// ---------------------------------------------------------------- writing

TEST(CBQuorvaneAxoFileTest, FreshHeaderIsMagicKindCodePageNullTimeAndNullStrings)
{
    CBQuorvaneAxoFile header;
    bool ok = false;
    const QByteArray bytes = WriteToBytes(header, false, &ok);
    EXPECT_TRUE(ok);
    // 19 bytes: 4 magic, kind 1, code page 151 (0x97), 4 zero time bytes, and 9 null strings of
    // one zero byte each.
    EXPECT_EQ(bytes, Bytes("\x70\x19\x10\x14"
                           "\x01"
                           "\x97"
                           "\x00\x00\x00\x00"
                           "\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                           19));

    // With user strings, seven more null strings follow the main part, one zero byte each. The
    // main part itself is unchanged.
    EXPECT_EQ(WriteToBytes(header, true, &ok), bytes + Zeros(7));
    EXPECT_TRUE(ok);
}

TEST(CBQuorvaneAxoFileTest, FullHeaderIsWrittenByteForByte)
{
    // Pins the zone so the hand-written time bytes D0 B7 40 60 hold on any machine.
    ScopedTimeZone zone("Europe/Berlin");
    CBQuorvaneAxoFile header;
    header.GetHeader().kind = 7;
    header.GetHeader().codePage = 47; // a write always stores and writes 151
    header.SetTime(QDateTime(QDate(2021, 3, 4), QTime(12, 34, 56), Qt::LocalTime));
    // 254 characters still fit the short form: a single count byte FE, then the text.
    header.SetName(QString(254, 'a'));
    // 255 characters take the long form: the marker FF, then the count 0x00FF as a little-endian
    // 16-bit value, which is why this field starts FF FF 00. A short count of 255 would collide
    // with the marker.
    header.SetUser(QString(255, 'b'));
    // An empty string and a null string (next line) are both written as one zero byte.
    header.SetCompany(QString(""));   // empty
    header.SetPlant(QString());       // null
    header.SetArea(QString::fromUtf8("M\xC3\xBCller")); // 6 characters, 7 bytes
    header.SetTrain("T");
    header.SetComment(QString());
    header.SetUrl("u");
    header.SetString9("9");
    header.SetUser2("x");
    header.SetUser3(QString(""));
    header.SetUser8(QString::fromUtf8("\xCE\xA9")); // Omega, 2 bytes

    // 12:34:56 CET is 11:34:56 UTC; minus the offset of one hour: 10:34:56
    // UTC on 2021-03-04 = 1614854096 = 0x6040B7D0.
    const QByteArray mainPart = kMagic + Bytes("\x07\x97", 2) + Bytes("\xD0\xB7\x40\x60", 4) +
                                Bytes("\xFE", 1) + QByteArray(254, 'a') +
                                Bytes("\xFF\xFF\x00", 3) + QByteArray(255, 'b') +
                                Bytes("\x00", 1) + Bytes("\x00", 1) +
                                Bytes("\x07M\xC3\xBCller", 8) + Bytes("\x01T", 2) +
                                Bytes("\x00", 1) + Bytes("\x01u", 2) + Bytes("\x01" "9", 2);
    // user2 is "x", user3 to user7 are five zero bytes, and user8 is Omega with its 2-byte count
    // prefix.
    const QByteArray userStrings =
        Bytes("\x01x", 2) + Zeros(5) + Bytes("\x02\xCE\xA9", 3);

    bool ok = false;
    EXPECT_EQ(WriteToBytes(header, false, &ok), mainPart);
    EXPECT_TRUE(ok);
    EXPECT_EQ(WriteToBytes(header, true, &ok), mainPart + userStrings);
    EXPECT_TRUE(ok);
    // The write stored 151 over the 47 set above, while kind keeps its value.
    EXPECT_EQ(header.GetHeader().codePage, 151);
    EXPECT_EQ(header.GetHeader().kind, 7);

    // And it reads back: empty strings come back null, the rest whole.
    CBQuorvaneAxoFile back;
    ASSERT_TRUE(ReadFromBytes(back, mainPart + userStrings, true));
    EXPECT_EQ(back.GetHeader().kind, 7);
    EXPECT_EQ(back.GetHeader().time, header.GetHeader().time);
    EXPECT_EQ(back.GetHeader().name, QString(254, 'a'));
    EXPECT_EQ(back.GetHeader().user, QString(255, 'b'));
    // Company was written empty but reads back null, because a zero count cannot tell the two
    // apart.
    EXPECT_TRUE(back.GetHeader().company.isNull());
    EXPECT_TRUE(back.GetHeader().plant.isNull());
    EXPECT_EQ(back.GetHeader().area, QString::fromUtf8("M\xC3\xBCller"));
    EXPECT_EQ(back.GetHeader().string9, "9");
    EXPECT_EQ(back.GetUserStrings().user2, "x");
    EXPECT_TRUE(back.GetUserStrings().user3.isNull());
    EXPECT_EQ(back.GetUserStrings().user8, QString::fromUtf8("\xCE\xA9"));
}

TEST(CBQuorvaneAxoFileTest, StringOverTheLimitIsCutAtACharacterBoundary)
{
    // keptBytes is how many UTF-8 bytes of the name survive the cut.
    struct Case
    {
        const char* what;
        QString text;
        int keptBytes;
    };
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, a surrogate pair
    // The limit is 65535 bytes. In the 2-byte case, 65534 + 2 = 65536 bytes, so the character that
    // would straddle the limit is dropped and 65534 bytes are kept. In the first 4-byte case,
    // 65533 + 4 = 65537 bytes, so the pair is dropped and 65533 are kept. In the last case, 65531
    // + 4 = 65535 exactly, so only the "b" goes.
    const std::vector<Case> cases = {
        {"ASCII only", QString(70000, 'a'), 65535},
        {"2-byte character across the limit", QString(65534, 'a') + QChar(0xFC), 65534},
        {"4-byte character across the limit", QString(65533, 'a') + smile, 65533},
        {"4-byte character ending on the limit", QString(65531, 'a') + smile + "b", 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBQuorvaneAxoFile header;
        header.SetName(c.text);
        header.SetUser("next");
        // The list is static and would still hold warnings from earlier cases.
        WarningCatcher::messages.clear();
        QByteArray bytes;
        bool ok = false;
        {
            // Scoped so that the handler is reinstated before the expectations run.
            WarningCatcher catcher;
            bytes = WriteToBytes(header, false, &ok);
        }
        EXPECT_TRUE(ok);
        // Each cut produces exactly one warning.
        EXPECT_EQ(WarningCatcher::messages.size(), 1);

        // Because the cut lands on a character boundary, this byte prefix decodes back to whole
        // characters.
        const QByteArray kept = c.text.toUtf8().left(c.keptBytes);
        QByteArray nameField = Bytes("\xFF", 1);
        // Long-form count, low byte first: 65535 gives FF FF and 65534 gives FE FF.
        nameField.append(char(c.keptBytes & 0xFF)).append(char(c.keptBytes >> 8));
        // After the cut name come "next" in the short form and seven null strings for the rest of
        // the main part.
        EXPECT_EQ(bytes, kMagic + Bytes("\x01\x97", 2) + Zeros(4) + nameField + kept +
                             Bytes("\x04next", 5) + Zeros(7));

        // The header stays well-formed: the cut text and the next string read back.
        CBQuorvaneAxoFile back;
        // The count matches the bytes actually written, so the reader finds "next" right after the
        // cut text.
        ASSERT_TRUE(ReadFromBytes(back, bytes, false));
        EXPECT_EQ(back.GetHeader().name, QString::fromUtf8(kept));
        EXPECT_EQ(back.GetHeader().user, "next");
    }
}

TEST(CBQuorvaneAxoFileTest, WriteThatTheDeviceRefusesAnswersFalse)
{
    CBQuorvaneAxoFile header;
    header.SetName(QString(300, 'n'));
    header.SetUser8("last");
    // total is the full length with user strings. Every limit below it must fail and a limit of
    // exactly total must succeed.
    const qint64 total = WriteToBytes(header, true).size();
    // Cut inside the magic, the kind, the time, the long count, the long
    // text, and before the last byte.
    for (qint64 limit : {qint64(0), qint64(3), qint64(5), qint64(8), qint64(11), qint64(12),
                         qint64(100), total - 1}) {
        SCOPED_TRACE(limit);
        FailingDevice device(limit);
        EXPECT_FALSE(header.WriteHeader(&device, true));
    }
    // A limit equal to the size succeeds, so the write needs no byte beyond the header.
    FailingDevice enough(total);
    EXPECT_TRUE(header.WriteHeader(&enough, true));
}

TEST(CBQuorvaneAxoFileTest, DeviceNotOpenForTheDirectionAnswersFalse)
{
    CBQuorvaneAxoFile header;
    // A default QBuffer is not open, so both directions must refuse it.
    QBuffer closed;
    EXPECT_FALSE(header.ReadHeader(&closed, true));
    EXPECT_FALSE(header.WriteHeader(&closed, true));
    // A null device is expected to give false.
    EXPECT_FALSE(header.ReadHeader(static_cast<QIODevice*>(nullptr), true));

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(header.WriteHeader(&readOnly, true));

    QBuffer writeOnly;
    writeOnly.open(QIODevice::WriteOnly);
    EXPECT_FALSE(header.ReadHeader(&writeOnly, true));
}

// ---------------------------------------------------------------- reading

TEST(CBQuorvaneAxoFileTest, HandBuiltUtf8HeaderReads)
{
    ScopedTimeZone zone("Europe/Berlin");
    // Kind 9, code page 151, time 0x60DD7600 (08:00Z on 2021-07-01; plus the
    // offset of two hours that is 10:00Z, 12:00 CEST), the nine strings,
    // one with the long form for a short count, and seven user strings.
    const QByteArray bytes = kMagic + Bytes("\x09\x97", 2) + Bytes("\x00\x76\xDD\x60", 4) +
                             Bytes("\x04Pump", 5) + Bytes("\xFF\x03\x00" "Ann", 6) +
                             Bytes("\x07M\xC3\xBCller", 8) + Zeros(1) + Bytes("\x01" "A", 2) +
                             Bytes("\x02T1", 3) + Zeros(1) + Bytes("\x03url", 4) +
                             Bytes("\x02s9", 3) + Bytes("\x02u2", 3) + Zeros(5) +
                             Bytes("\x02u8", 3);
    CBQuorvaneAxoFile header;
    qint64 position = 0;
    ASSERT_TRUE(ReadFromBytes(header, bytes, true, &position));
    // The read consumes every byte and nothing more.
    EXPECT_EQ(position, bytes.size());

    const auto& h = header.GetHeader();
    EXPECT_EQ(h.kind, 9);
    EXPECT_EQ(h.codePage, 151);
    // The field holds 08:00Z plus the two-hour offset. It reads back as the local wall clock 12:00
    // with a LocalTime spec.
    EXPECT_EQ(h.time, QDateTime(QDate(2021, 7, 1), QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(h.time.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(h.name, "Pump");
    EXPECT_EQ(h.user, "Ann");
    EXPECT_EQ(h.company, QString::fromUtf8("M\xC3\xBCller"));
    EXPECT_TRUE(h.plant.isNull());
    EXPECT_EQ(h.area, "A");
    EXPECT_EQ(h.train, "T1");
    EXPECT_TRUE(h.comment.isNull());
    EXPECT_EQ(h.url, "url");
    EXPECT_EQ(h.string9, "s9");
    EXPECT_EQ(header.GetUserStrings().user2, "u2");
    EXPECT_TRUE(header.GetUserStrings().user5.isNull());
    EXPECT_EQ(header.GetUserStrings().user8, "u8");

    // Without the user strings the read stops after the ninth string.
    CBQuorvaneAxoFile mainOnly;
    ASSERT_TRUE(ReadFromBytes(mainOnly, bytes, false, &position));
    // 11 = 3 bytes of "u2" + 5 nulls + 3 bytes of "u8".
    EXPECT_EQ(position, bytes.size() - 11); // "u2", five nulls, "u8"
    EXPECT_TRUE(mainOnly.GetUserStrings().user2.isNull());
}

TEST(CBQuorvaneAxoFileTest, StringsDecodeWithTheCodecOfTheStoredCodePage)
{
    struct Case
    {
        char index;
        QByteArray text;
        QString expected;
    };
    // The first member is the code-page byte used as a table index. Indices 1 and 152 are empty
    // rows and 28 has no codec, so all three decode C3 BC as UTF-8, giving one ü.
    const std::vector<Case> cases = {
        {char(47), Bytes("M\xFCller", 6), QString::fromUtf8("M\xC3\xBCller")},        // 1252
        {char(3), Bytes("\x84\x94\x81\xE1", 4), QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F")}, // 437
        {char(142), Bytes("\xA4\xB3", 2), QString::fromUtf16(u"\u0B85\u0B95")},                 // 57004 ISCII Tamil
        {char(46), Bytes("\xC4\xE0", 2), QString::fromUtf16(u"\u0414\u0430")},                   // 1251
        {char(1), Bytes("\xC3\xBC", 2), QString(QChar(0xFC))},                        // empty row: UTF-8
        {char(152), Bytes("\xC3\xBC", 2), QString(QChar(0xFC))},                      // empty row: UTF-8
        {char(28), Bytes("\xC3\xBC", 2), QString(QChar(0xFC))},                       // 936, no codec: UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(uchar(c.index)));
        // Short-form count byte. Every text here is well under 255 bytes.
        QByteArray nameField(1, char(c.text.size()));
        CBQuorvaneAxoFile header;
        ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(c.index, nameField + c.text), false));
        EXPECT_EQ(header.GetHeader().name, c.expected);
        // The stored code page is the raw byte even when decoding fell back to UTF-8.
        EXPECT_EQ(header.GetHeader().codePage, uchar(c.index));
    }
}

TEST(CBQuorvaneAxoFileTest, CodePage1252FileIsWrittenBackAsUtf8Under151)
{
    CBQuorvaneAxoFile header;
    // In 1252 the ü is one byte, so the count is 6.
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(47), Bytes("\x06M\xFCller", 7)), false));
    EXPECT_EQ(header.GetHeader().codePage, 47);
    // Written back as UTF-8, the same text takes 7 bytes and the code-page byte becomes 0x97.
    EXPECT_EQ(WriteToBytes(header, false),
              HeaderWithName(char(0x97), Bytes("\x07M\xC3\xBCller", 8)));
    EXPECT_EQ(header.GetHeader().codePage, 151);
}

TEST(CBQuorvaneAxoFileTest, CodePageOutsideTheTableKeepsTheSelectedCodec)
{
    CBQuorvaneAxoFile header;
    // This first read selects the 1252 codec through index 47.
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(47), Bytes("\x01\xFC", 2)), false));
    // For 0 (an empty row), 153 and 255 (outside the table) no codec is found, so the one selected
    // before stays in use while the raw byte is still stored.
    for (char index : {char(0), char(153), char(255)}) {
        SCOPED_TRACE(int(uchar(index)));
        ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(index, Bytes("\x01\xE4", 2)), false));
        EXPECT_EQ(header.GetHeader().name, QString(QChar(0xE4))); // still 1252
        EXPECT_EQ(header.GetHeader().codePage, uchar(index));
    }
    // Clear keeps the codec too.
    header.Clear();
    EXPECT_EQ(header.GetHeader().codePage, 151);
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(0), Bytes("\x01\xE4", 2)), false));
    EXPECT_EQ(header.GetHeader().name, QString(QChar(0xE4)));

    // SetCodePage takes its argument as an unsigned byte: 256 + 151 is UTF-8.
    header.SetCodePage(256 + 151);
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(0), Bytes("\x02\xC3\xA4", 3)), false));
    EXPECT_EQ(header.GetHeader().name, QString(QChar(0xE4)));
}

TEST(CBQuorvaneAxoFileTest, TextEndsAtItsFirstZeroByte)
{
    CBQuorvaneAxoFile header;
    // The text stops at the zero byte, yet the read still succeeds. This means all five counted
    // bytes are consumed and the following strings line up.
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(0x97), Bytes("\x05" "ab\0cd", 6)), false));
    EXPECT_EQ(header.GetHeader().name, "ab");
    // A zero as the first text byte yields a null string, not an empty one.
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(0x97), Bytes("\x03\0xy", 4)), false));
    EXPECT_TRUE(header.GetHeader().name.isNull());
    // A long form with count 0 is a null string too.
    ASSERT_TRUE(ReadFromBytes(header, HeaderWithName(char(0x97), Bytes("\xFF\x00\x00", 3)), false));
    EXPECT_TRUE(header.GetHeader().name.isNull());
}

TEST(CBQuorvaneAxoFileTest, WrongMagicFailsAfterFourBytes)
{
    for (const QByteArray& magic :
         {Bytes("\x71\x19\x10\x14", 4), Bytes("\x14\x10\x19\x70", 4), Zeros(4)}) {
        CBQuorvaneAxoFile header;
        header.SetName("kept");
        qint64 position = -1;
        EXPECT_FALSE(ReadFromBytes(header, magic + Bytes("\x01\x97", 2) + Zeros(4) + Zeros(9),
                                   false, &position));
        // The reader stops right after the four magic bytes and leaves the name set before the
        // read alone.
        EXPECT_EQ(position, 4);
        EXPECT_EQ(header.GetHeader().name, "kept");
    }
}

TEST(CBQuorvaneAxoFileTest, TruncatedHeaderAnswersFalseAtEveryCut)
{
    ScopedTimeZone zone("Europe/Berlin");
    // 0 magic, 4 kind, 5 code page, 6 time, 10 name "abc" (count 10, text
    // 11..13), 14 user in the long form (mark 14, count 15..16, text
    // 17..316), 317..323 seven null strings: the main part is 324 bytes.
    // 324..329 six null user strings, 330..331 the last one, "z".
    const QByteArray bytes = kMagic + Bytes("\x01\x97", 2) + Bytes("\xD0\xB7\x40\x60", 4) +
                             Bytes("\x03" "abc", 4) + Bytes("\xFF\x2C\x01", 3) +
                             QByteArray(300, 'u') + Zeros(7) + Zeros(6) + Bytes("\x01z", 2);
    // 324 bytes of main part plus 6 null user strings plus 2 bytes for "z".
    ASSERT_EQ(bytes.size(), 332);
    {
        CBQuorvaneAxoFile whole;
        ASSERT_TRUE(ReadFromBytes(whole, bytes, true));
        EXPECT_EQ(whole.GetUserStrings().user8, "z");
    }
    struct Cut
    {
        int length;
        bool mainPartReads;
    };
    // Every cut up to 323 leaves the main part incomplete, so both reads fail. From 324 the main
    // part is whole, so only the read that also wants user strings fails, since it needs all 332
    // bytes.
    const std::vector<Cut> cuts = {
        {0, false},   {1, false},   {3, false},   {4, false},   {5, false},   {6, false},
        {9, false},   {10, false},  {11, false},  {13, false},  {14, false},  {15, false},
        {16, false},  {17, false},  {200, false}, {316, false}, {317, false}, {323, false},
        {324, true},  {325, true},  {329, true},  {330, true},  {331, true},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.length);
        CBQuorvaneAxoFile header;
        EXPECT_FALSE(ReadFromBytes(header, bytes.left(cut.length), true));
        CBQuorvaneAxoFile mainOnly;
        EXPECT_EQ(ReadFromBytes(mainOnly, bytes.left(cut.length), false), cut.mainPartReads);
    }

    // Fields read before the cut keep what was read; the one cut is null.
    CBQuorvaneAxoFile header;
    header.SetComment("untouched");
    // Byte 200 falls inside user's 300-byte text, which spans 17 to 316.
    EXPECT_FALSE(ReadFromBytes(header, bytes.left(200), true));
    EXPECT_EQ(header.GetHeader().name, "abc");
    // The field being read when the bytes ran out is left null even though the read failed.
    EXPECT_TRUE(header.GetHeader().user.isNull());
    // Comment comes after the cut, so the read never reached it.
    EXPECT_EQ(header.GetHeader().comment, "untouched");
}

TEST(CBQuorvaneAxoFileTest, CountBeyondTheEndIsRefusedWithoutReading)
{
    CBQuorvaneAxoFile header;
    // The long form claims 0xFFFF = 65535 bytes, but only "short" and 8 zero bytes follow.
    const QByteArray bytes = HeaderWithName(char(0x97), Bytes("\xFF\xFF\xFF" "short", 8));
    qint64 position = 0;
    EXPECT_FALSE(ReadFromBytes(header, bytes, false, &position));
    // 13 = 4 magic + kind + code page + 4 time + 3 bytes of marker and count.
    EXPECT_EQ(position, 13); // after the count: nothing of the text was taken
    EXPECT_TRUE(header.GetHeader().name.isNull());
}

TEST(CBQuorvaneAxoFileTest, ReadStartsFromAClearStreamStatusAndErrorFlag)
{
    CBQuorvaneAxoFile fresh;
    QByteArray bytes = WriteToBytes(fresh, false);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    // The stream starts in a failed state. Read must reset it before reading, or the first read
    // would already look failed.
    stream.setStatus(QDataStream::ReadCorruptData);

    CBQuorvaneAxoFile header;
    // The error flag set here is cleared when Read starts and is not set again by a good read.
    header.SetError();
    EXPECT_TRUE(header.HasError());
    EXPECT_FALSE(header.IsStreamOk(stream));
    EXPECT_TRUE(header.Read(stream, false));
    EXPECT_FALSE(header.HasError());

    // A default QDataStream has no device, which IsStreamOk reports as not OK.
    QDataStream detached;
    EXPECT_FALSE(header.IsStreamOk(detached));
}

// ------------------------------------------------------------------ time

TEST(CBQuorvaneAxoFileTest, TimeFieldIsTheInstantMinusTheLocalOffset)
{
    struct Case
    {
        const char* zone;
        QDateTime local;
        qint32 field;
    };
    // Each field is the instant's UTC seconds minus the local offset, and that offset is the one
    // in force at the UTC wall clock taken as local time. For the EST case: 17:34:56Z read as EST
    // is 22:34:56Z, so 1614857696 + 6 h = 1614897296.
    const std::vector<Case> cases = {
        // 12:34:56 CET = 11:34:56Z; minus one hour.
        {"Europe/Berlin", QDateTime(QDate(2021, 3, 4), QTime(12, 34, 56), Qt::LocalTime),
         1614854096},
        // 12:00 CEST = 10:00Z; minus two hours.
        {"Europe/Berlin", QDateTime(QDate(2021, 7, 1), QTime(12, 0), Qt::LocalTime), 1625126400},
        // Before 1970, with the offset of its own instant: summer time in 1949.
        {"Europe/Berlin", QDateTime(QDate(1949, 7, 1), QTime(12, 0), Qt::LocalTime), -647020800},
        // ... and none in 1960.
        {"Europe/Berlin", QDateTime(QDate(1960, 7, 1), QTime(12, 0), Qt::LocalTime), -299858400},
        // 03:30 CEST on the day summer time starts is 01:30Z; the UTC wall
        // clock 01:30 is still CET locally, so the offset there is one hour.
        {"Europe/Berlin", QDateTime(QDate(2021, 3, 28), QTime(3, 30), Qt::LocalTime), 1616891400},
        // West of Greenwich the offset is negative: 12:34:56 EST = 17:34:56Z;
        // the UTC wall clock 17:34:56 taken as EST is 22:34:56Z.
        {"America/New_York", QDateTime(QDate(2021, 3, 4), QTime(12, 34, 56), Qt::LocalTime),
         1614897296},
        {"UTC", QDateTime(QDate(2021, 3, 4), QTime(11, 34, 56), Qt::LocalTime), 1614857696},
    };
    for (const Case& c : cases) {
        // Pinned per case, so each expected field uses its own zone's offsets.
        ScopedTimeZone zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + c.local.toString(Qt::ISODate).toStdString());
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QDataStream writer(&out);
        writer.setByteOrder(QDataStream::LittleEndian);
        CBQuorvaneAxoFile header;
        // Calls WriteTime and ReadTime directly on streams set to little-endian, as the header
        // uses, so only the four time bytes are produced.
        ASSERT_TRUE(header.WriteTime(writer, c.local));
        EXPECT_EQ(bytes, Le32(c.field));

        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        QDataStream reader(&in);
        reader.setByteOrder(QDataStream::LittleEndian);
        QDateTime back;
        ASSERT_TRUE(header.ReadTime(reader, back));
        // QDateTime equality compares instants, so the date and time are also checked on their own
        // to be sure the same local wall clock comes back, including in the summer-time-start
        // case.
        EXPECT_EQ(back, c.local);
        EXPECT_EQ(back.time(), c.local.time());
        EXPECT_EQ(back.date(), c.local.date());
    }
}

TEST(CBQuorvaneAxoFileTest, TimeFieldEdgeCases)
{
    ScopedTimeZone zone("Europe/Berlin");
    // Writes one time field through a fresh header and returns its four bytes.
    auto written = [](const QDateTime& time) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QDataStream writer(&out);
        writer.setByteOrder(QDataStream::LittleEndian);
        CBQuorvaneAxoFile header;
        EXPECT_TRUE(header.WriteTime(writer, time));
        return bytes;
    };
    // A null time writes 0 and 0 reads back as a null time.
    EXPECT_EQ(written(QDateTime()), Zeros(4));
    CBQuorvaneAxoFile header;
    header.SetTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    // A zero field replaces the 2000-01-01 time set above with a null time.
    ASSERT_TRUE(ReadFromBytes(header, kMagic + Bytes("\x01\x97", 2) + Zeros(4) + Zeros(9), false));
    EXPECT_TRUE(header.GetHeader().time.isNull());

    // Milliseconds are dropped.
    EXPECT_EQ(written(QDateTime(QDate(2021, 3, 4), QTime(12, 34, 56, 789), Qt::LocalTime)),
              Bytes("\xD0\xB7\x40\x60", 4));
    // A time the int32 cannot hold is written as the nearest it can, with a
    // warning, so that the header stays whole.
    WarningCatcher::messages.clear();
    {
        WarningCatcher catcher;
        // 2040 lies past the largest int32 seconds count, which ends in 2038, so it is clamped to
        // 7FFFFFFF. 1890 lies below the smallest, so it is clamped to 80000000.
        EXPECT_EQ(written(QDateTime(QDate(2040, 1, 1), QTime(0, 0), Qt::LocalTime)),
                  Bytes("\xFF\xFF\xFF\x7F", 4));
        EXPECT_EQ(written(QDateTime(QDate(1890, 1, 1), QTime(0, 0), Qt::LocalTime)),
                  Bytes("\x00\x00\x00\x80", 4));
    }
    // One warning for each clamped write.
    EXPECT_EQ(WarningCatcher::messages.size(), 2);
    // A UTC time is written by its instant.
    EXPECT_EQ(written(QDateTime(QDate(2021, 3, 4), QTime(11, 34, 56), Qt::UTC)),
              Bytes("\xD0\xB7\x40\x60", 4));
}

// ---------------------------------------------------------------- files

namespace
{
// A header that writes its main part and then fails, as a derived file whose
// own part fails would.
class FailingAfterHeader : public CBQuorvaneAxoFile
{
public:
    // Writes the base part and then answers false whatever happened, so WriteHeader sees a failure
    // after bytes were already produced.
    bool Write(QDataStream& stream, bool withUserStrings) override
    {
        CBQuorvaneAxoFile::Write(stream, withUserStrings);
        return false;
    }
};
}

TEST(CBQuorvaneAxoFileTest, FileVariantsReadWriteAndNeverLoseTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file lives in the temporary directory and is removed with it.
    const QString path = dir.filePath("job.shf");

    CBQuorvaneAxoFile header;
    header.SetName("Pump 7");
    header.SetUser4("four");
    ASSERT_TRUE(header.WriteHeader(path, true));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    file.close();
    // After the name come eight null strings, then user2 and user3 as two nulls, user4 "four", and
    // user5 to user8 as four nulls.
    EXPECT_EQ(onDisk, kMagic + Bytes("\x01\x97", 2) + Zeros(4) + Bytes("\x06Pump 7", 7) +
                          Zeros(8) + Zeros(2) + Bytes("\x04" "four", 5) + Zeros(4));

    CBQuorvaneAxoFile back;
    ASSERT_TRUE(back.ReadHeader(path, true));
    EXPECT_EQ(back.GetHeader().name, "Pump 7");
    EXPECT_EQ(back.GetUserStrings().user4, "four");

    EXPECT_FALSE(back.ReadHeader(dir.filePath("missing.shf"), true));
    // The directory does not exist, so the file cannot be created.
    EXPECT_FALSE(header.WriteHeader(dir.filePath("no/such/dir/job.shf"), true));

    FailingAfterHeader failing;
    failing.SetName("other");
    // The write fails after bytes were produced, and the existing file must still hold exactly the
    // earlier bytes.
    EXPECT_FALSE(failing.WriteHeader(path, true));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), onDisk);
}

// ------------------------------------------------------------- the table

TEST(CBQuorvaneAxoFileTest, CodePageTableHoldsEveryRow)
{
    // Indices run from 0 to 152. Indices outside that range give no row.
    ASSERT_EQ(CodePageTable::RowCount, 153);
    EXPECT_EQ(CodePageTable::Row(-1), nullptr);
    EXPECT_EQ(CodePageTable::Row(153), nullptr);
    // Rows 0, 1 and 152 are empty: code page 0 and no codec name.
    for (int empty : {0, 1, 152}) {
        EXPECT_EQ(CodePageTable::Row(empty)->codePage, 0);
        EXPECT_EQ(CodePageTable::Row(empty)->codecName, nullptr);
    }

    // Rows 2 to 151, in the order of the Windows code pages.
    const int codePages[] = {
        31,    437,   500,   708,   709,   710,   720,   737,   775,   850,   852,   855,   857,
        858,   860,   861,   862,   863,   864,   865,   866,   869,   870,   874,   875,   932,
        936,   949,   950,   1026,  1047,  1140,  1141,  1142,  1143,  1144,  1145,  1146,  1147,
        1148,  1149,  1200,  1201,  1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,
        1361,  10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10010, 10017, 10021,
        10029, 10079, 10081, 10082, 12000, 12001, 20000, 20001, 20002, 20003, 20004, 20005, 20105,
        20106, 20107, 20108, 20127, 20261, 20269, 20273, 20277, 20278, 20280, 20284, 20285, 20290,
        20297, 20420, 20423, 20424, 20833, 20838, 20866, 20871, 20880, 20905, 20924, 20932, 20936,
        21025, 21027, 21866, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28605,
        29001, 38598, 50220, 50221, 50222, 50225, 50227, 50229, 50930, 50931, 50933, 50935, 50936,
        50937, 50939, 51932, 51936, 51949, 51950, 52936, 54936, 57002, 57003, 57004, 57005, 57006,
        57007, 57008, 57009, 57010, 57011, 65000, 65001};
    // 150 entries, one for each of rows 2 to 151.
    ASSERT_EQ(std::size(codePages), 150u);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(CodePageTable::Row(i + 2)->codePage, codePages[i]) << "index " << i + 2;

    // The rows that name a codec, by index, with the codec Qt gives them.
    struct Named
    {
        int index;
        int codePage;
        const char* qtCodec;
    };
    std::vector<Named> named = {
        {3, 437, "IBM437"},         {11, 850, "IBM850"},          {22, 866, "IBM866"},
        {25, 874, "TIS-620"},       {27, 932, "Shift_JIS"},       {55, 10000, "macintosh"},
        {57, 10002, "Big5"},        {63, 10008, "GBK"},           {99, 20866, "KOI8-R"},
        {105, 20936, "GBK"},        {108, 21866, "KOI8-U"},       {118, 28605, "ISO-8859-15"},
        {134, 51932, "EUC-JP"},     {136, 51949, "windows-949"},  {139, 54936, "GB18030"},
        {142, 57004, "iscii-tml"},  {151, 65001, "UTF-8"},
    };
    // Adds code pages 1250 to 1258 at indices 45 to 53, and 28591 to 28599 at indices 109 to 117.
    // For these the test fixes no codec name, only that each gets a codec other than UTF-8.
    for (int n = 0; n <= 8; ++n) {
        named.push_back({45 + n, 1250 + n, nullptr});
        named.push_back({109 + n, 28591 + n, nullptr});
    }
    // Marks the indices with codecs so the loop below can check that every other index falls back.
    std::vector<bool> isNamed(153, false);
    for (const Named& row : named) {
        SCOPED_TRACE(row.index);
        isNamed[row.index] = true;
        EXPECT_EQ(CodePageTable::Row(row.index)->codePage, row.codePage);
        ASSERT_NE(CodePageTable::Row(row.index)->codecName, nullptr);
        QTextCodec* codec = CodePageTable::CodecForIndex(row.index);
        ASSERT_NE(codec, nullptr);
        if (row.qtCodec)
            EXPECT_EQ(codec->name(), row.qtCodec);
        else
            EXPECT_NE(codec->mibEnum(), 106); // a codec of its own, not the UTF-8 fallback
    }
    // Index 47 holds 1252 and index 110 holds 28592.
    EXPECT_EQ(CodePageTable::CodecForIndex(45 + 2)->name(), "windows-1252");
    EXPECT_EQ(CodePageTable::CodecForIndex(108 + 2)->name(), "ISO-8859-2");

    // Every other index from 1 to 152 selects UTF-8; 0 and 153 select nothing.
    for (int index = 1; index <= 152; ++index) {
        if (isNamed[index])
            continue;
        EXPECT_EQ(CodePageTable::Row(index)->codecName, nullptr) << index;
        EXPECT_EQ(CodePageTable::CodecForIndex(index)->mibEnum(), 106) << index;
    }
    // Index 0 has a row but no codec, and 153 has no row, so neither gives a codec.
    EXPECT_EQ(CodePageTable::CodecForIndex(0), nullptr);
    EXPECT_EQ(CodePageTable::CodecForIndex(153), nullptr);
}
