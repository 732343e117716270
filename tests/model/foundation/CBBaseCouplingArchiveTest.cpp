/*
 * Tests the archive form of CBBaseCoupling against hand-built frames. Serialize writes one frame:
 * type, format and last message id as 32-bit words, then diameter and length as CBValue frames,
 * then angles and offsets as counted lists of CBValue frames. On a reading archive the same call
 * fills the coupling. The cases cover exact bytes, a byte-for-byte round trip, short and long
 * frames, lists of other lengths, corrupt counts and class ids, truncation, and an archive already
 * in error.
 */
#include "ArchiveBuffers.h"
#include "CBArchive.h"
#include "CBBaseCoupling.h"
#include "ClassIds.h"
#include "CouplingFixtures.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <bit>

namespace
{
// Unit codes as they appear in the 16-bit unit field of a value frame.
constexpr unsigned MM = 13;
constexpr unsigned NO_UNIT = 0;

// A value field: text (null for nullptr), unit code, the number in its base unit.
QByteArray ValueFrame(const char16_t* text, unsigned unit, double value)
{
    // A nullptr text writes the null string form FFFFFFFF, and the double is written as its raw
    // IEEE bits.
    HexBytes fields;
    if (text)
        fields.qstr(text);
    else
        fields.be32(0xFFFFFFFF);
    fields.be16(unit).be64(std::bit_cast<quint64>(value));
    return Frame(ClassId::CBValue, fields);
}

// A value list: the count, then the value fields.
QByteArray ValueList(std::initializer_list<QByteArray> values)
{
    HexBytes list;
    // The 32-bit count comes directly before the value frames, with nothing between them.
    list.be32(quint32(values.size()));
    for (const QByteArray& value : values)
        list.raw(value);
    return list;
}

QByteArray CouplingFrame(qint32 type, qint32 format, qint32 lastMessageId,
                         const QByteArray& diameter, const QByteArray& length,
                         const QByteArray& angles, const QByteArray& offsets)
{
    // Fields in the order Serialize writes them; the two lists come ready-built from ValueList.
    return Frame(ClassId::CBBaseCoupling, HexBytes()
                                              .be32(quint32(type))
                                              .be32(quint32(format))
                                              .be32(quint32(lastMessageId))
                                              .raw(diameter)
                                              .raw(length)
                                              .raw(angles)
                                              .raw(offsets));
}

// A new coupling: undefined geometry with null texts, results 0.0 with
// empty texts and no unit.
QByteArray DefaultFrame()
{
    // A value frame with null or empty text takes 12 + 4 + 2 + 8 = 26 bytes.
    const QByteArray zero = ValueFrame(u"", NO_UNIT, 0.0);
    return CouplingFrame(0, 3, 0, ValueFrame(nullptr, MM, UNDEFINED_DOUBLE),
                         ValueFrame(nullptr, MM, UNDEFINED_DOUBLE), ValueList({zero, zero}),
                         ValueList({zero, zero}));
}

QByteArray Bytes(CBBaseCoupling& coupling)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(coupling.Serialize(ar)); });
}

TEST_F(CouplingTest, ANewCouplingWritesItsDefaults)
{
    CBBaseCoupling coupling;
    const QByteArray bytes = Bytes(coupling);
    EXPECT_EQ(Hex(bytes), Hex(DefaultFrame()));
    // 188 = 12 of head + 3 words (12) + diameter and length (2 x 26) + two lists, each a count and
    // two values (2 x 56).
    EXPECT_EQ(bytes.size(), 188);
}

// A spacer shaft in format 6 with a typed diameter, a length set in mm and
// results of which one is undefined.
QByteArray SpacerFrame()
{
    // The first three words hold what the setters of the next test store. The length has empty
    // text because only its number is set.
    return CouplingFrame(
        3, 6, 301031, ValueFrame(u"150", MM, 150.0), ValueFrame(u"", MM, 400.5),
        ValueList({ValueFrame(u"", NO_UNIT, 0.001), ValueFrame(u"", NO_UNIT, UNDEFINED_DOUBLE)}),
        ValueList({ValueFrame(u"", NO_UNIT, -0.02), ValueFrame(u"", NO_UNIT, 0.0)}));
}

TEST_F(CouplingTest, ACouplingWritesItsFieldsInOrder)
{
    CBBaseCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    ASSERT_TRUE(coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleAAngleB));
    coupling.SetLastError(MessageId::CouplingLengthUndefined);
    coupling.SetCouplingDiameter(150.0, QStringLiteral("150"));
    // Setting only the value gives an empty text, which the frame writes as an empty string rather
    // than the null form.
    coupling.GetCouplingLength().SetValue(400.5);
    coupling.SetAngle(0.001, 0);
    coupling.SetAngle(UNDEFINED_DOUBLE, 1);
    // Offset 1 is never set and stays 0.0.
    coupling.SetOffset(-0.02, 0);
    coupling.SetMode(1); // not stored
    EXPECT_EQ(Hex(Bytes(coupling)), Hex(SpacerFrame()));
}

TEST_F(CouplingTest, ACouplingReadsItsFields)
{
    CountingCoupling coupling;
    Reader r(SpacerFrame());
    ASSERT_TRUE(coupling.Serialize(r.ar));
    // The read consumes the frame to its last byte.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(coupling.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatAngleAAngleB);
    EXPECT_EQ(coupling.GetLastError(false), MessageId::CouplingLengthUndefined);
    EXPECT_EQ(coupling.GetCouplingDiameterValue(), 150.0);
    EXPECT_EQ(coupling.GetCouplingDiameter().GetText(), QStringLiteral("150"));
    EXPECT_EQ(coupling.GetCouplingLength().GetValue(), 400.5);
    double value = 0.0;
    coupling.GetAngle(&value, 0, 0);
    EXPECT_EQ(value, 0.001);
    coupling.GetAngle(&value, 1, 0);
    EXPECT_EQ(value, UNDEFINED_DOUBLE);
    coupling.GetOffset(&value, 0, 0);
    EXPECT_EQ(value, -0.02);
    // The changes count must stay 0 after the read.
    EXPECT_EQ(coupling.changes, 0) << "reading is no change of geometry or format";
    EXPECT_EQ(Hex(Bytes(coupling)), Hex(SpacerFrame())) << "written back byte for byte";
}

TEST_F(CouplingTest, TypeAndFormatAreReadAsStored)
{
    const QByteArray zero = ValueFrame(u"", NO_UNIT, 0.0);
    const QByteArray undefined = ValueFrame(nullptr, MM, UNDEFINED_DOUBLE);
    CBBaseCoupling coupling;
    // Type 0 with format 7, a format of another type; the read keeps both as stored.
    Reader r(CouplingFrame(0, 7, 0, undefined, undefined, ValueList({zero, zero}),
                           ValueList({zero, zero})));
    ASSERT_TRUE(coupling.Serialize(r.ar));
    EXPECT_EQ(coupling.GetCouplingType(), CBBaseCoupling::TypeShortFlexible);
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatGapOffsetB)
        << "a format of another type stays as the file has it";
}

TEST_F(CouplingTest, FieldsMissingAtTheEndOfTheFrameTakeTheArchiveDefaults)
{
    CBBaseCoupling coupling;
    coupling.SetCouplingDiameter(150.0, QStringLiteral("150"));
    coupling.SetAngle(0.5, 1);
    coupling.SetLastError(42);
    // A frame with only type 3 and format 9. Every later field lies past the frame's end and reads
    // as the archive's default, replacing what the coupling held before.
    Reader r(Frame(ClassId::CBBaseCoupling, HexBytes().be32(3).be32(9)));
    ASSERT_TRUE(coupling.Serialize(r.ar));
    EXPECT_EQ(coupling.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatAngleOffsetB);
    EXPECT_EQ(coupling.GetLastError(false), 0);
    // The diameter reads 0.0, not the undefined value, and angle 1 loses its 0.5.
    EXPECT_EQ(coupling.GetCouplingDiameterValue(), 0.0);
    double value = 1.0;
    coupling.GetAngle(&value, 1, 0);
    EXPECT_EQ(value, 0.0);
}

TEST_F(CouplingTest, TrailingFieldsOfALaterVersionAreSkipped)
{
    // mid(12) drops the default frame's head, and Frame builds a new head whose size includes the
    // extra word.
    QByteArray fields = DefaultFrame().mid(12);
    fields.append(HexBytes().be32(0xDEADBEEF));
    Reader r(Frame(ClassId::CBBaseCoupling, fields).append(HexBytes().be32(77)));
    CBBaseCoupling coupling;
    ASSERT_TRUE(coupling.Serialize(r.ar));
    int next = 0;
    r.ar >> next;
    // The 77 after the frame is the next value read, so the unknown word was skipped.
    EXPECT_EQ(next, 77);
}

TEST_F(CouplingTest, ValueListsOfOtherLengthsAreReadAsFarAsTheyGo)
{
    const QByteArray undefined = ValueFrame(nullptr, MM, UNDEFINED_DOUBLE);
    CBBaseCoupling coupling;
    coupling.SetOffset(0.5, 1);
    // Three angles where the coupling keeps two: the third is still consumed, as AtEnd shows. A
    // single offset means offset 1 loses its 0.5.
    Reader r(CouplingFrame(0, 3, 0, undefined, undefined,
                           ValueList({ValueFrame(u"", NO_UNIT, 0.1), ValueFrame(u"", NO_UNIT, 0.2),
                                      ValueFrame(u"", NO_UNIT, 0.3)}),
                           ValueList({ValueFrame(u"", NO_UNIT, 0.4)})));
    ASSERT_TRUE(coupling.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    double value = 0.0;
    coupling.GetAngle(&value, 1, 0);
    EXPECT_EQ(value, 0.2);
    coupling.GetOffset(&value, 0, 0);
    EXPECT_EQ(value, 0.4);
    coupling.GetOffset(&value, 1, 0);
    EXPECT_EQ(value, 0.0) << "a value the list does not hold reads as 0";
}

TEST_F(CouplingTest, ACorruptValueCountFailsTheLoad)
{
    const QByteArray undefined = ValueFrame(nullptr, MM, UNDEFINED_DOUBLE);
    const QByteArray zero = ValueFrame(u"", NO_UNIT, 0.0);
    // 0xFFFFFFFF is negative as a signed count, 0x7FFFFFFF is too large for any frame, and 16
    // values need far more bytes than the two value frames present.
    for (const quint32 count : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10u})
    {
        SCOPED_TRACE(count);
        const QByteArray angles = HexBytes().be32(count).raw(zero).raw(zero);
        Reader r(CouplingFrame(0, 3, 0, undefined, undefined, angles, ValueList({zero, zero})));
        CBBaseCoupling coupling;
        EXPECT_FALSE(coupling.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetLastError(false), MessageId::ArchiveReadFailed)
            << "more values than the frame holds";
    }
}

TEST_F(CouplingTest, AFrameOfAnotherClassIsRefused)
{
    QByteArray bytes = DefaultFrame();
    // Byte 7 is the lowest byte of the class id word, which occupies offsets 4 to 7.
    bytes[7] = char(0xE9); // 301033
    Reader r(bytes);
    CBBaseCoupling coupling;
    EXPECT_FALSE(coupling.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetLastError(false), MessageId::ArchiveWrongClassId);
}

TEST_F(CouplingTest, AnArchiveInErrorIsLeftAlone)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    // A writing archive given a read error gets nothing written.
    ar.RaiseReadError("test");
    CBBaseCoupling coupling;
    EXPECT_FALSE(coupling.Serialize(ar));
    EXPECT_TRUE(buffer.data().isEmpty());

    Reader r(QByteArray{});
    r.ar.RaiseReadError("test");
    // The diameter set here must survive the refused read.
    coupling.SetCouplingDiameter(150.0, QStringLiteral("150"));
    EXPECT_FALSE(coupling.Serialize(r.ar));
    EXPECT_EQ(coupling.GetCouplingDiameterValue(), 150.0);
}

TEST_F(CouplingTest, ATruncatedFrameFailsTheLoad)
{
    const QByteArray whole = DefaultFrame();
    // Cuts at 4 and 11 leave less than the 12-byte head. The others leave a head whose size of 188
    // exceeds the bytes present.
    for (const int cut : {4, 11, 20, 100, 187})
    {
        SCOPED_TRACE(cut);
        Reader r(whole.left(cut));
        CBBaseCoupling coupling;
        EXPECT_FALSE(coupling.Serialize(r.ar));
        EXPECT_NE(r.ar.GetLastError(false), 0);
    }
}
}
