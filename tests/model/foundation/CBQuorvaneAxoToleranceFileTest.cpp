// The Ostrel tolerance-table file. Expected bytes are written out by hand
// from the format table: the header without user strings, int16 table word,
// uint16 count, 24-byte entries (two int16, five float32), name and
// description in the header string form, four int16 codes, two float32; all
// little-endian.
#include "CBQuorvaneAxoToleranceFile.h"

#include "HexBytes.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Entry = CBQuorvaneAxoToleranceFile::STableEntry;

// Float bit patterns of the numbers the tests use.
constexpr quint32 F_0 = 0x00000000;
constexpr quint32 F_0_25 = 0x3E800000;
constexpr quint32 F_0_5 = 0x3F000000;
constexpr quint32 F_MINUS_0_125 = 0xBE000000;
constexpr quint32 F_1_5 = 0x3FC00000;
constexpr quint32 F_100 = 0x42C80000;
constexpr quint32 F_250 = 0x437A0000;
constexpr quint32 F_1000 = 0x447A0000;
constexpr quint32 F_3000 = 0x453B8000;

// Magic, kind 1, code page 151, null time, nine null strings.
HexBytes FreshHeader()
{
    // 19 bytes: magic, kind, code page, 4 time bytes, nine null strings.
    HexBytes bytes;
    bytes.bytes({0x70, 0x19, 0x10, 0x14, 0x01, 0x97}).le32(0);
    for (int i = 0; i < 9; ++i)
        bytes.u8(0);
    return bytes;
}

// 2 + 2 + 5 × 4 = 24 bytes per entry. The reserved words are passed unsigned, so 0xFFFF stands for
// -1.
HexBytes& EntryBytes(HexBytes& bytes, unsigned r1, unsigned r2, quint32 rpm, quint32 first1,
                     quint32 second1, quint32 first2, quint32 second2)
{
    return bytes.le16(r1).le16(r2).le32(rpm).le32(first1).le32(second1).le32(first2).le32(second2);
}

// An all-zero trailer: two null strings, four codes 0, two floats 0.
HexBytes& EmptyTrailer(HexBytes& bytes)
{
    // 18 bytes: 2 null strings, 4 × 2 bytes of codes, 2 × 4 bytes of floats.
    return bytes.u8(0).u8(0).le16(0).le16(0).le16(0).le16(0).le32(F_0).le32(F_0);
}

// Three rows, name "Std", description "60 Hz", frequency 2, kind 5, coupling
// type code 2, format code 3, diameter 100, length 250.
QByteArray ThreeRowFile(unsigned tableWord)
{
    // The third entry is all zeros, matching the entry that FillThreeRows leaves at its default
    // after Resize(3).
    HexBytes bytes = FreshHeader();
    bytes.le16(tableWord).le16(3);
    EntryBytes(bytes, 0, 0, F_1000, F_0_5, F_0_25, F_0_25, F_MINUS_0_125);
    EntryBytes(bytes, 7, 0xFFFF, F_3000, F_1_5, F_0_5, F_0_5, F_0_25);
    EntryBytes(bytes, 0, 0, F_0, F_0, F_0, F_0, F_0);
    bytes.u8(3).raw("Std").u8(5).raw("60 Hz");
    // Frequency 2, kind 5, coupling type 2, format 3, then the diameter and length floats.
    bytes.le16(2).le16(5).le16(2).le16(3).le32(F_100).le32(F_250);
    return bytes;
}

Entry MakeEntry(qint16 r1, qint16 r2, float rpm, float first1, float second1, float first2,
                float second2)
{
    Entry entry;
    entry.reserved1 = r1;
    entry.reserved2 = r2;
    entry.rpm = rpm;
    entry.first1 = first1;
    entry.second1 = second1;
    entry.first2 = first2;
    entry.second2 = second2;
    return entry;
}

void FillThreeRows(CBQuorvaneAxoToleranceFile& file)
{
    // Resize comes first because SetEntry outside the table is ignored. Entry 2 is left zero.
    file.Resize(3);
    file.SetEntry(0, MakeEntry(0, 0, 1000.0F, 0.5F, 0.25F, 0.25F, -0.125F));
    file.SetEntry(1, MakeEntry(7, -1, 3000.0F, 1.5F, 0.5F, 0.5F, 0.25F));
    CBQuorvaneAxoToleranceFile::STrailer trailer;
    trailer.name = QStringLiteral("Std");
    trailer.description = QStringLiteral("60 Hz");
    trailer.frequency = 2;
    trailer.kind = 5;
    trailer.couplingType = 2;
    trailer.format = 3;
    trailer.diameter = 100.0F;
    trailer.length = 250.0F;
    file.SetTrailer(trailer);
}

QByteArray WriteToBytes(CBQuorvaneAxoToleranceFile& file, bool* ok = nullptr,
                        bool withUserStrings = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool written = file.WriteHeader(&buffer, withUserStrings);
    if (ok)
        *ok = written;
    return buffer.data();
}

// Always reads without user strings, as this file's header carries none.
bool ReadFromBytes(CBQuorvaneAxoToleranceFile& file, const QByteArray& bytes,
                   qint64* position = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool ok = file.ReadHeader(&buffer, false);
    if (position)
        *position = buffer.pos();
    return ok;
}

// Exact float comparison is fine here: every value used is exactly representable.
void ExpectEntry(const Entry& actual, const Entry& expected)
{
    EXPECT_EQ(actual.reserved1, expected.reserved1);
    EXPECT_EQ(actual.reserved2, expected.reserved2);
    EXPECT_EQ(actual.rpm, expected.rpm);
    EXPECT_EQ(actual.first1, expected.first1);
    EXPECT_EQ(actual.second1, expected.second1);
    EXPECT_EQ(actual.first2, expected.first2);
    EXPECT_EQ(actual.second2, expected.second2);
}
}

// ---------------------------------------------------------------- writing

TEST(CBQuorvaneAxoToleranceFileTest, FreshFileIsHeaderTwoZeroWordsAndAnEmptyTrailer)
{
    CBQuorvaneAxoToleranceFile file;
    bool ok = false;
    const QByteArray written = WriteToBytes(file, &ok);
    EXPECT_TRUE(ok);
    HexBytes expected = FreshHeader();
    // Table word 0 and count 0 with no entries between them and the trailer.
    expected.le16(0).le16(0);
    EmptyTrailer(expected);
    EXPECT_EQ(Hex(written), Hex(expected));
}

TEST(CBQuorvaneAxoToleranceFileTest, WritesEntriesAndTrailerWithTheCountOfTheEntries)
{
    CBQuorvaneAxoToleranceFile file;
    FillThreeRows(file);
    // The count word is the table's, whatever it held; the reserved word stays in memory.
    file.SetInfo({0x5A5A, 0x1234, 9});
    bool ok = false;
    const QByteArray written = WriteToBytes(file, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Hex(written), Hex(ThreeRowFile(0x1234)));
    // The write replaces the stored count with the table's size.
    EXPECT_EQ(file.GetInfo().count, 3);
    EXPECT_EQ(file.GetInfo().reserved, 0x5A5A);
}

TEST(CBQuorvaneAxoToleranceFileTest, FloatsAreFourBytesOnAQt6StreamToo)
{
    CBQuorvaneAxoToleranceFile file;
    FillThreeRows(file);
    file.SetInfo({0, 0x1234, 0});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    // A default stream would write doubles. The expected bytes hold 4-byte floats, so the write
    // must set single precision itself.
    ASSERT_EQ(stream.floatingPointPrecision(), QDataStream::DoublePrecision);
    EXPECT_TRUE(file.Write(stream, false));
    EXPECT_EQ(Hex(buffer.data()), Hex(ThreeRowFile(0x1234)));
}

TEST(CBQuorvaneAxoToleranceFileTest, NeverWritesUserStrings)
{
    CBQuorvaneAxoToleranceFile file;
    file.SetUser2(QStringLiteral("not in this file"));
    // Asking for user strings still produces the same bytes as not asking.
    const QByteArray withFlag = WriteToBytes(file, nullptr, true);
    EXPECT_EQ(Hex(withFlag), Hex(WriteToBytes(file)));
}

TEST(CBQuorvaneAxoToleranceFileTest, TheLargestTableWritesTheCountFFFF)
{
    CBQuorvaneAxoToleranceFile file;
    file.Resize(CBQuorvaneAxoToleranceFile::MAX_ENTRIES);
    bool ok = false;
    const QByteArray written = WriteToBytes(file, &ok);
    EXPECT_TRUE(ok);
    // The count follows the 19 header bytes and the 2-byte table word.
    const qsizetype countAt = FreshHeader().data().size() + 2;
    ASSERT_GT(written.size(), countAt + 1);
    EXPECT_EQ(Hex(written.mid(countAt, 2)), "ff ff");
    // Header, table word, count, 65535 entries of 24 bytes, 2 null strings, 8 bytes of codes and 8
    // bytes of floats.
    EXPECT_EQ(written.size(), countAt + 2 + 65535 * 24 + 2 + 8 + 8);
}

TEST(CBQuorvaneAxoToleranceFileTest, RefusesATableLongerThanTheCountWordRatherThanWrapIt)
{
    CBQuorvaneAxoToleranceFile file;
    file.Resize(CBQuorvaneAxoToleranceFile::MAX_ENTRIES + 1);
    QtMessageRecorder recorder;
    bool ok = true;
    const QByteArray written = WriteToBytes(file, &ok);
    EXPECT_FALSE(ok);
    // Nothing at all is written, so the size check happens before the first byte.
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(recorder.Warnings(),
              QStringList{"CBQuorvaneAxoToleranceFile::Write - 65536 entries do not fit the count "
                          "word"});
}

// ---------------------------------------------------------------- reading

TEST(CBQuorvaneAxoToleranceFileTest, ReadsEntriesAndTrailer)
{
    CBQuorvaneAxoToleranceFile file;
    // The reserved word set before the read survives it.
    file.SetInfo({0x5A5A, 0, 0});
    const QByteArray bytes = ThreeRowFile(0xFEDC);
    qint64 position = 0;
    ASSERT_TRUE(ReadFromBytes(file, bytes, &position));
    EXPECT_EQ(position, bytes.size());

    EXPECT_EQ(file.GetInfo().reserved, 0x5A5A);
    // The table word is a signed 16-bit value, so 0xFEDC reads back negative.
    EXPECT_EQ(file.GetInfo().tableWord, qint16(0xFEDC));
    EXPECT_EQ(file.GetInfo().count, 3);
    ASSERT_EQ(file.GetEntryCount(), 3);
    ExpectEntry(file.GetEntry(0), MakeEntry(0, 0, 1000.0F, 0.5F, 0.25F, 0.25F, -0.125F));
    ExpectEntry(file.GetEntry(1), MakeEntry(7, -1, 3000.0F, 1.5F, 0.5F, 0.5F, 0.25F));
    ExpectEntry(file.GetEntry(2), Entry());

    const CBQuorvaneAxoToleranceFile::STrailer& trailer = file.GetTrailer();
    EXPECT_EQ(trailer.name, QStringLiteral("Std"));
    EXPECT_EQ(trailer.description, QStringLiteral("60 Hz"));
    EXPECT_EQ(trailer.frequency, 2);
    EXPECT_EQ(trailer.kind, 5);
    EXPECT_EQ(trailer.couplingType, 2);
    EXPECT_EQ(trailer.format, 3);
    EXPECT_EQ(trailer.diameter, 100.0F);
    EXPECT_EQ(trailer.length, 250.0F);
}

TEST(CBQuorvaneAxoToleranceFileTest, AnEmptyTableHasItsTrailerRightAfterTheTwoWords)
{
    HexBytes bytes = FreshHeader();
    bytes.le16(0x0102).le16(0);
    // Name "N", null description, frequency 1, kind 0, coupling type 4, format 12, diameter 0.5,
    // length 1000.
    bytes.u8(1).raw("N").u8(0).le16(1).le16(0).le16(4).le16(12).le32(F_0_5).le32(F_1000);

    CBQuorvaneAxoToleranceFile file;
    // The two entries set before are replaced by the empty table read.
    file.Resize(2);
    ASSERT_TRUE(ReadFromBytes(file, bytes));
    EXPECT_EQ(file.GetEntryCount(), 0);
    EXPECT_EQ(file.GetInfo().tableWord, 0x0102);
    EXPECT_EQ(file.GetTrailer().name, QStringLiteral("N"));
    EXPECT_TRUE(file.GetTrailer().description.isNull());
    EXPECT_EQ(file.GetTrailer().frequency, 1);
    EXPECT_EQ(file.GetTrailer().couplingType, 4);
    EXPECT_EQ(file.GetTrailer().format, 12);
    EXPECT_EQ(file.GetTrailer().diameter, 0.5F);
    EXPECT_EQ(file.GetTrailer().length, 1000.0F);
}

TEST(CBQuorvaneAxoToleranceFileTest, TheCountIsUnsigned)
{
    // 0x8000 would be negative as a signed word.
    constexpr int count = 0x8000;
    HexBytes bytes = FreshHeader();
    bytes.le16(0).le16(count);
    for (int i = 0; i < count; ++i)
        EntryBytes(bytes, 0, 0, F_1000, F_0, F_0, F_0, F_0);
    EmptyTrailer(bytes);

    CBQuorvaneAxoToleranceFile file;
    ASSERT_TRUE(ReadFromBytes(file, bytes));
    EXPECT_EQ(file.GetInfo().count, count);
    ASSERT_EQ(file.GetEntryCount(), count);
    EXPECT_EQ(file.GetEntry(count - 1).rpm, 1000.0F);
}

TEST(CBQuorvaneAxoToleranceFileTest, ACountBeyondTheBytesFailsBeforeAnyEntryIsRead)
{
    HexBytes bytes = FreshHeader();
    // The count claims 65535 entries of 24 bytes, but only one entry and a trailer follow.
    bytes.le16(0).le16(0xFFFF);
    EntryBytes(bytes, 0, 0, F_1000, F_0, F_0, F_0, F_0);
    EmptyTrailer(bytes);

    CBQuorvaneAxoToleranceFile file;
    file.Resize(4);
    qint64 position = 0;
    EXPECT_FALSE(ReadFromBytes(file, bytes, &position));
    EXPECT_EQ(file.GetEntryCount(), 0);
    // The reader stops after the table word and count. The earlier four entries are gone and none
    // are read.
    EXPECT_EQ(position, FreshHeader().data().size() + 4);
}

TEST(CBQuorvaneAxoToleranceFileTest, EveryTruncationFails)
{
    const QByteArray whole = ThreeRowFile(0);
    // Every prefix shorter than the whole file must fail, since every byte is needed.
    for (qsizetype size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        CBQuorvaneAxoToleranceFile file;
        EXPECT_FALSE(ReadFromBytes(file, whole.left(size)));
    }
}

TEST(CBQuorvaneAxoToleranceFileTest, AWrongMagicFailsAfterFourBytes)
{
    QByteArray bytes = ThreeRowFile(0);
    // Only the first magic byte changes.
    bytes[0] = 0x71;
    CBQuorvaneAxoToleranceFile file;
    qint64 position = 0;
    EXPECT_FALSE(ReadFromBytes(file, bytes, &position));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(file.GetEntryCount(), 0);
}

TEST(CBQuorvaneAxoToleranceFileTest, ReadsFromASequentialDevice)
{
    // A sequential device cannot tell its size: the entries are read as
    // they arrive.
    class Sequential : public QIODevice
    {
    public:
        explicit Sequential(const QByteArray& bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }
        // Sequential, so the size is unknown and the count cannot be checked against the remaining
        // bytes first. Entries are taken one by one until the bytes run out.
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char* data, qint64 size) override
        {
            // Gives what is left, up to size, and -1 once nothing remains.
            const qint64 count = qMin(size, qint64(m_bytes.size()) - m_next);
            if (count <= 0)
                return -1;
            memcpy(data, m_bytes.constData() + m_next, size_t(count));
            m_next += count;
            return count;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        QByteArray m_bytes;
        qint64 m_next = 0;
    };

    CBQuorvaneAxoToleranceFile file;
    Sequential whole(ThreeRowFile(0));
    ASSERT_TRUE(file.ReadHeader(&whole, false));
    EXPECT_EQ(file.GetEntryCount(), 3);
    EXPECT_EQ(file.GetTrailer().length, 250.0F);

    // One entry and six bytes of the next.
    Sequential cut(ThreeRowFile(0).left(FreshHeader().data().size() + 4 + 30));
    EXPECT_FALSE(file.ReadHeader(&cut, false));
    // The whole first entry stays in the table after the failure, unlike the random-access case,
    // which is refused before any entry is read.
    EXPECT_EQ(file.GetEntryCount(), 1);
}

// ---------------------------------------------------------------- in memory

TEST(CBQuorvaneAxoToleranceFileTest, ClearResetsHeaderAndTableFieldsButKeepsTheEntries)
{
    CBQuorvaneAxoToleranceFile file;
    FillThreeRows(file);
    file.SetInfo({1, 2, 3});
    file.SetName(QStringLiteral("header name"));
    file.Clear();
    EXPECT_TRUE(file.GetHeader().name.isNull());
    EXPECT_EQ(file.GetInfo().reserved, 0);
    EXPECT_EQ(file.GetInfo().tableWord, 0);
    EXPECT_EQ(file.GetInfo().count, 0);
    EXPECT_TRUE(file.GetTrailer().name.isNull());
    EXPECT_TRUE(file.GetTrailer().description.isNull());
    EXPECT_EQ(file.GetTrailer().couplingType, 0);
    EXPECT_EQ(file.GetTrailer().diameter, 0.0F);
    // Clear leaves the table entries in place.
    EXPECT_EQ(file.GetEntryCount(), 3);
    EXPECT_EQ(file.GetEntry(1).rpm, 3000.0F);
}

TEST(CBQuorvaneAxoToleranceFileTest, SingleSettersChangeOneTrailerField)
{
    CBQuorvaneAxoToleranceFile file;
    file.SetFrequency(2);
    file.SetKind(5);
    file.SetCouplingType(4);
    file.SetFormat(12);
    file.SetDiameter(100.0F);
    file.SetLength(250.0F);
    HexBytes expected = FreshHeader();
    // Only the six set fields are non-zero. Name and description stay null.
    expected.le16(0).le16(0).u8(0).u8(0).le16(2).le16(5).le16(4).le16(12).le32(F_100).le32(F_250);
    EXPECT_EQ(Hex(WriteToBytes(file)), Hex(expected));
}

TEST(CBQuorvaneAxoToleranceFileTest, EntriesOutsideTheTableAreZeroAndIgnored)
{
    CBQuorvaneAxoToleranceFile file;
    file.Resize(2);
    file.SetEntry(1, MakeEntry(1, 2, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F));
    // Index 2 is outside a table of 2, so this set is ignored and the count stays 2.
    file.SetEntry(2, MakeEntry(9, 9, 9.0F, 9.0F, 9.0F, 9.0F, 9.0F));
    EXPECT_EQ(file.GetEntryCount(), 2);
    ExpectEntry(file.GetEntry(0), Entry());
    ExpectEntry(file.GetEntry(1), MakeEntry(1, 2, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F));
    ExpectEntry(file.GetEntry(2), Entry());
    // A negative index gives a zeroed entry.
    ExpectEntry(file.GetEntry(-1), Entry());

    // A negative size is ignored.
    file.Resize(-1);
    EXPECT_EQ(file.GetEntryCount(), 2);
    // Growing keeps the existing entries and adds zeroed ones.
    file.Resize(3);
    ExpectEntry(file.GetEntry(1), MakeEntry(1, 2, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F));
    ExpectEntry(file.GetEntry(2), Entry());
}
