/*
 * Tests the archive format of CBValue as a single framed field and as a counted array through
 * WriteValues and ReadValues. Helpers build the expected frames byte by byte: a 12-byte head of
 * length, class id and 1, then a text, a 16-bit unit and a 64-bit double. A null text is written
 * as the length word 0xFFFFFFFF. Quiet spies on a value's signals, so reads can be shown to emit
 * none. The tests cover the bytes written for each state of a value and reading back with null
 * texts kept. They also cover fields missing at the end of an enclosing frame, corrupt frames
 * raising archive errors through theTranslator, archives already in error, and array counts.
 */
#include "ArchiveBuffers.h"
#include "CBArchive.h"
#include "CBTranslator.h"
#include "CBValue.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "HexBytes.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace
{
// Class id of an enclosing frame, or of a frame that is not a value.
constexpr int NODE = 399000;
constexpr quint32 VALUE = ClassId::CBValue;
// Raw big-endian bit patterns of doubles, compared as they are written.
constexpr quint64 UNDEFINED_BITS = 0xC08F3D53F7CED917ull;
constexpr quint64 BITS_25_4 = 0x4039666666666666ull;
constexpr quint64 BITS_2_5 = 0x4004000000000000ull;
constexpr quint64 BITS_20 = 0x4034000000000000ull;
constexpr quint64 BITS_MINUS_17_78 = 0xC031C71C71C71C72ull; // 0 degrees Fahrenheit in Celsius

// Byte sizes of the parts of a value frame; a null text takes only its 4-byte length word.
constexpr int headBytes = 12;
constexpr int nullTextBytes = 4;
constexpr int unitBytes = 2;
constexpr int doubleBytes = 8;

// A value field: its frame with a null text.
HexBytes NullTextValue(unsigned unit, quint64 valueBits)
{
    // The length includes the head: 12 + 4 + 2 + 8 = 26 bytes, which the corrupt cases below
    // reuse.
    return HexBytes()
        .be32(headBytes + nullTextBytes + unitBytes + doubleBytes)
        .be32(VALUE)
        .be32(1)
        .be32(0xFFFFFFFF)
        .be16(unit)
        .be64(valueBits);
}

// A value field with a text of text.size() UTF-16 units.
HexBytes TextValue(std::u16string_view text, unsigned unit, quint64 valueBits)
{
    // qstr writes a 4-byte length and then 2 bytes per UTF-16 unit, so u"68" makes 12 + 4 + 4 + 2
    // + 8 = 30 bytes.
    return HexBytes()
        .be32(headBytes + 4 + 2 * text.size() + unitBytes + doubleBytes)
        .be32(VALUE)
        .be32(1)
        .qstr(text.data())
        .be16(unit)
        .be64(valueBits);
}

// Counts every signal of a value.
struct Quiet
{
    // qOverload picks the QString overload of signalValueChanged.
    explicit Quiet(CBValue& value)
        : text(&value, qOverload<const QString&>(&CBBaseValue::signalValueChanged)),
          modified(&value, &CBBaseValue::signalModified)
    {
    }
    void ExpectNone() const
    {
        EXPECT_EQ(text.count(), 0);
        EXPECT_EQ(modified.count(), 0);
    }
    QSignalSpy text;
    QSignalSpy modified;
};

using CBValueField = UnitSettingsTest;

struct FieldCase
{
    const char* name;
    std::function<void(CBValue&)> prepare;
    QByteArray expected;
};

TEST_F(CBValueField, WrittenBytes)
{
    // System 2 with temperature unit 5, which the Fahrenheit case relies on.
    UseUnits(2, 5);
    // A new value writes a null text, while SetValue writes an empty one and SetUndefined writes
    // '---'. Entering 1 stores 25.4 under unit 16 with the typed text. Entering 68 as a
    // temperature stores (68 - 32) * 5 / 9 = 20 under unit 5.
    const FieldCase cases[] = {
        {"new and undefined: null text", [](CBValue&) {}, NullTextValue(13, UNDEFINED_BITS)},
        {"set number: empty text", [](CBValue& v) { v.SetValue(2.5); },
         TextValue(u"", 13, BITS_2_5)},
        {"entered in inch", [](CBValue& v) { v.SetDisplayValue(1.0, QStringLiteral("1")); },
         TextValue(u"1", 16, BITS_25_4)},
        {"undefined again",
         [](CBValue& v)
         {
             v.SetValue(2.5);
             v.SetUndefined();
         },
         TextValue(u"---", 13, UNDEFINED_BITS)},
        {"temperature in Fahrenheit",
         [](CBValue& v)
         {
             v.SetValueType(CBBaseValue::TypeTemperature);
             v.SetDisplayValue(68.0, QStringLiteral("68"));
         },
         TextValue(u"68", 5, BITS_20)},
    };
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBValue value;
        c.prepare(value);
        // operator<< and Serialize must produce identical bytes.
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { ar << value; })), Hex(c.expected));
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(value.Serialize(ar)); })),
                  Hex(c.expected));
    }
}

TEST_F(CBValueField, ReadRestoresTextUnitAndNumberWithoutASignal)
{
    UseUnits(2);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int unit;
        double value;
    };
    // The unit comes from the frame even when the value does not show in it, and a null text stays
    // null on rewrite.
    const Case cases[] = {
        {"null text", NullTextValue(13, UNDEFINED_BITS), 13, UNDEFINED_DOUBLE},
        {"null text of a number", NullTextValue(13, BITS_2_5), 13, 2.5},
        {"empty text", TextValue(u"", 13, BITS_2_5), 13, 2.5},
        {"typed in inch", TextValue(u"1", 16, BITS_25_4), 16, 25.4},
        {"a unit the value does not show in", TextValue(u"x", 5, BITS_20), 5, 20.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBValue value;
        // The value is preset to 7 so the read must overwrite it, and the spies are attached
        // afterwards so that only the read's signals count.
        value.SetValue(7.0);
        Quiet quiet(value);
        r.ar >> value;
        EXPECT_TRUE(r.ar.IsOk());
        EXPECT_EQ(value.GetValue(), c.value);
        EXPECT_EQ(value.GetUnit(), c.unit);
        quiet.ExpectNone();
        // The text, null or not, goes back as it came.
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { ar << value; })), Hex(c.bytes));
    }
}

TEST_F(CBValueField, TypedTextSurvivesTheRoundTrip)
{
    UseUnits(2);
    CBValue written;
    // The typed text '1.0000' must come back exactly, not reformatted.
    written.SetDisplayValue(1.0, QStringLiteral("1.0000"));
    Reader r(Written([&](CBArchive& ar) { ar << written; }));
    CBValue read;
    EXPECT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.GetText(), QStringLiteral("1.0000"));
}

TEST_F(CBValueField, MissingAtTheEndOfTheFrameIsZeroInTheDisplayUnit)
{
    UseUnits(2, 5);
    // The enclosing frame's length 12 + 4 covers only the int 42, so both values after it are
    // missing.
    Reader r(HexBytes().be32(headBytes + 4).be32(NODE).be32(1).be32(42));
    CBArchive& ar = r.ar;
    ASSERT_TRUE(ar.ReadObject(NODE));
    int number = 0;
    ar >> number;
    CBValue length;
    // The preset number and text show that the missing field replaces both.
    length.SetValue(5.0);
    length.SetTextOnly(QStringLiteral("five"));
    CBValue temperature;
    temperature.SetValueType(CBBaseValue::TypeTemperature);
    temperature.SetValue(30.0);
    Quiet quietLength(length);
    Quiet quietTemperature(temperature);
    ar >> length >> temperature;
    EXPECT_TRUE(ar.EndOfObject(NODE));
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(number, 42);
    // A missing value becomes 0 in the display unit. The length becomes 0 inch with text '0'. The
    // temperature becomes 0 Fahrenheit, stored as (0 - 32) * 5 / 9 = -160 / 9.
    EXPECT_EQ(length.GetValue(), 0.0);
    EXPECT_EQ(length.GetUnit(), CQVUnit::UnitInch);
    EXPECT_EQ(length.GetText(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(temperature.GetValue(), -160.0 / 9.0) << "0 degrees Fahrenheit";
    EXPECT_EQ(temperature.GetUnit(), CQVUnit::UnitFahrenheit);
    // The rewrite of the defaulted temperature carries an empty text.
    EXPECT_EQ(Hex(Written([&](CBArchive& w) { w << temperature; })),
              Hex(TextValue(u"", 5, BITS_MINUS_17_78)));
    quietLength.ExpectNone();
    quietTemperature.ExpectNone();
}

TEST_F(CBValueField, FieldsMissingInsideTheValuesFrameReadAsTheirDefaults)
{
    // A value frame that holds only its text.
    Reader r(HexBytes().be32(headBytes + 4 + 2).be32(VALUE).be32(1).qstr(u"a").be32(99));
    // The frame length 12 + 4 + 2 = 18 covers the head and the text 'a' only. The unit and number
    // read as 0, and reading resumes at the 99 beyond the frame.
    CBValue value;
    r.ar >> value;
    int next = 0;
    r.ar >> next;
    EXPECT_TRUE(r.ar.IsOk());
    EXPECT_EQ(value.GetUnit(), 0);
    EXPECT_EQ(value.GetValue(), 0.0);
    EXPECT_EQ(next, 99) << "the sibling after the short frame";
}

struct ValueErrorCase
{
    const char* name;
    QByteArray bytes;
    int messageId;
    const char* where;
};

TEST_F(CBValueField, CorruptFramesRaiseTheArchiveErrorAndKeepTheDefault)
{
    // Each frame claims 26 bytes except the oversized one. The cases are a wrong class id, a
    // length of 40 over 26 available bytes, a head cut to 8 bytes, and a text length of 100 units
    // running past the frame.
    const ValueErrorCase cases[] = {
        {"another class id",
         HexBytes().be32(26).be32(NODE).be32(1).be32(0xFFFFFFFF).be16(13).be64(BITS_2_5),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
        {"frame larger than the file",
         HexBytes().be32(40).be32(VALUE).be32(1).be32(0xFFFFFFFF).be16(13).be64(BITS_2_5),
         MessageId::ArchiveBadFrameSize, "CBArchive::ReadObject()"},
        {"frame head cut short", HexBytes().be32(26).be32(VALUE), MessageId::ArchiveReadFailed,
         "CBArchive::ReadObject()"},
        {"text longer than the frame",
         HexBytes().be32(26).be32(VALUE).be32(1).be32(100).be16(13).be64(BITS_2_5),
         MessageId::ArchiveReadFailed, "CBArchive::operator>>(QString&)"},
    };
    for (const ValueErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBValue value;
        value.SetValue(7.0);
        Quiet quiet(value);
        r.ar >> value;
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        // Entry 0 of theTranslator is the newest error, raised with the file I/O code.
        EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QLatin1String(c.where));
        // The 7 set before reading is gone: even a failed read leaves 0 with the text '0', without
        // any signal.
        EXPECT_EQ(value.GetValue(), 0.0) << "the default stays";
        EXPECT_EQ(value.GetText(), QStringLiteral("0"));
        quiet.ExpectNone();
    }
}

TEST_F(CBValueField, AnArchiveWithAnErrorReadsAndWritesNothing)
{
    Reader r(NullTextValue(13, BITS_2_5));
    int first = 0;
    // Seven ints need 28 bytes, but the buffer holds 26, so the seventh read puts the archive in
    // error.
    r.ar >> first >> first >> first >> first >> first >> first >> first;
    ASSERT_FALSE(r.ar.IsOk());
    CBValue value;
    value.SetValue(7.0);
    // Even an archive in error resets the value to 0 when it is read.
    r.ar >> value;
    EXPECT_EQ(value.GetValue(), 0.0);
    EXPECT_FALSE(value.Serialize(r.ar));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive writer(&buffer, CBArchive::Writing);
    // Writing a long above INT_MAX puts the writer in error.
    writer << (long(INT_MAX) + 1);
    ASSERT_FALSE(writer.IsOk());
    writer << value;
    EXPECT_FALSE(value.Serialize(writer));
    // The buffer stays empty: neither the overflowing long nor the value wrote anything.
    EXPECT_EQ(buffer.size(), 0);
}

TEST_F(CBValueField, AFailedWriteIsRaisedOnce)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly); // nothing can be written
    CBArchive ar(&buffer, CBArchive::Writing);
    // The marker is pushed first, so that entry 1 proves the failed write raised exactly one
    // error.
    theTranslator.PushError(1, 1, QStringLiteral("Test"), QStringLiteral("marker"), QString());
    CBValue value;
    ar << value;
    EXPECT_EQ(ar.GetError(false), MessageId::ArchiveWriteFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CBArchive::WriteObject"));
    EXPECT_EQ(theTranslator.GetEntry(1).GetWhere(), QStringLiteral("marker"));
}

using CBValueArray = UnitSettingsTest;

TEST_F(CBValueArray, WrittenBytes)
{
    std::array<CBValue, 2> values;
    values[1].SetValue(2.5);
    // An array is a count word followed by one value frame per element.
    const QByteArray expected =
        HexBytes().be32(2).raw(NullTextValue(13, UNDEFINED_BITS)).raw(TextValue(u"", 13, BITS_2_5));
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(ar.WriteValues(values.data(), 2)); })),
              Hex(expected));
    // A null pointer with count 0 writes only the zero count.
    EXPECT_EQ(Hex(Written([](CBArchive& ar) { EXPECT_TRUE(ar.WriteValues(nullptr, 0)); })),
              Hex(HexBytes().be32(0)));
}

TEST_F(CBValueArray, NegativeCountIsNotWritten)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    CBValue value;
    // A negative count writes nothing and raises a write failure from WriteValues.
    EXPECT_FALSE(ar.WriteValues(&value, -1));
    EXPECT_EQ(ar.GetError(false), MessageId::ArchiveWriteFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CBArchive::WriteValues()"));
    EXPECT_EQ(buffer.size(), 0);
}

// count values that start set to 7, so that a reset to 0 shows.
struct SetValues
{
    // Each value is set to 7 before its spy is attached, so later reads must reset it and can be
    // checked for signals.
    explicit SetValues(int count) : values(std::make_unique<CBValue[]>(count)), count(count)
    {
        for (int i = 0; i < count; ++i)
        {
            values[i].SetValue(7.0);
            spies.push_back(std::make_unique<Quiet>(values[i]));
        }
    }
    void ExpectNoSignal() const
    {
        for (const auto& spy : spies)
            spy->ExpectNone();
    }
    std::unique_ptr<CBValue[]> values;
    int count;
    // The spies are held by pointer because a QSignalSpy cannot be copied or moved.
    std::vector<std::unique_ptr<Quiet>> spies;
};

TEST_F(CBValueArray, ReadsAsManyAsStored)
{
    Reader r(
        HexBytes().be32(2).raw(TextValue(u"a", 13, BITS_2_5)).raw(TextValue(u"b", 13, BITS_20)));
    SetValues set(2);
    EXPECT_TRUE(r.ar.ReadValues(set.values.get(), 2));
    EXPECT_EQ(set.values[0].GetValue(), 2.5);
    EXPECT_EQ(set.values[0].GetText(), QStringLiteral("a"));
    EXPECT_EQ(set.values[1].GetValue(), 20.0);
    EXPECT_EQ(set.values[1].GetText(), QStringLiteral("b"));
    set.ExpectNoSignal();
}

TEST_F(CBValueArray, FewerStoredThanAskedLeavesTheRestAtZero)
{
    // One value is stored but three are asked for; the other two must become defined zeros with
    // the text '0'.
    Reader r(HexBytes().be32(1).raw(TextValue(u"a", 13, BITS_2_5)));
    SetValues set(3);
    EXPECT_TRUE(r.ar.ReadValues(set.values.get(), 3));
    EXPECT_EQ(set.values[0].GetValue(), 2.5);
    for (int i = 1; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(set.values[i].GetValue(), 0.0);
        EXPECT_TRUE(set.values[i].IsDefined());
        EXPECT_EQ(set.values[i].GetText(), QStringLiteral("0"));
    }
    set.ExpectNoSignal();
}

TEST_F(CBValueArray, MoreStoredThanAskedThrowsTheExtrasAway)
{
    // Three are stored but one is asked for; the extra two are skipped, so the next int read is
    // the 77 after the array.
    Reader r(HexBytes()
                 .be32(3)
                 .raw(TextValue(u"a", 13, BITS_2_5))
                 .raw(TextValue(u"b", 13, BITS_20))
                 .raw(TextValue(u"c", 13, BITS_25_4))
                 .be32(77));
    SetValues set(1);
    EXPECT_TRUE(r.ar.ReadValues(set.values.get(), 1));
    int next = 0;
    r.ar >> next;
    EXPECT_TRUE(r.ar.IsOk());
    EXPECT_EQ(set.values[0].GetText(), QStringLiteral("a"));
    EXPECT_EQ(next, 77) << "the field after the array";
    set.ExpectNoSignal();
}

TEST_F(CBValueArray, ArrayMissingAtTheEndOfTheFrameIsAllZero)
{
    // The NODE frame holds nothing, so the whole array is missing and reads as zeros.
    Reader r(HexBytes().be32(headBytes).be32(NODE).be32(1));
    ASSERT_TRUE(r.ar.ReadObject(NODE));
    SetValues set(2);
    EXPECT_TRUE(r.ar.ReadValues(set.values.get(), 2));
    EXPECT_TRUE(r.ar.EndOfObject(NODE));
    EXPECT_EQ(set.values[0].GetValue(), 0.0);
    EXPECT_EQ(set.values[1].GetValue(), 0.0);
    set.ExpectNoSignal();
}

TEST_F(CBValueArray, CountsTheFrameCannotHoldAreReadErrors)
{
    // Each case places its count in a frame of 12 + 4 + 26 = 42 bytes that holds only one value. 3
    // asks for more, 0x7FFFFFFF is far beyond the frame, and 0xFFFFFFFF is negative as a signed
    // count.
    const struct
    {
        const char* name;
        quint32 count;
    } cases[] = {
        {"more heads than the frame holds", 3},
        {"huge", 0x7FFFFFFF},
        {"negative", 0xFFFFFFFF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A frame that holds one value after the count.
        Reader r(HexBytes()
                     .be32(headBytes + 4 + 26)
                     .be32(NODE)
                     .be32(1)
                     .be32(c.count)
                     .raw(NullTextValue(13, BITS_2_5)));
        ASSERT_TRUE(r.ar.ReadObject(NODE));
        SetValues set(2);
        EXPECT_FALSE(r.ar.ReadValues(set.values.get(), 2));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CBArchive::ReadValues()"));
        EXPECT_EQ(set.values[0].GetValue(), 0.0) << "nothing of the array is read";
        set.ExpectNoSignal();
    }
}

TEST_F(CBValueArray, ReadingWithAnErrorAnswersFalse)
{
    // Two bytes cannot hold an int, so the archive goes into error before the array is read.
    Reader r(HexBytes().bytes({0, 0}));
    int broken = 0;
    r.ar >> broken;
    ASSERT_FALSE(r.ar.IsOk());
    SetValues set(1);
    EXPECT_FALSE(r.ar.ReadValues(set.values.get(), 1));
    EXPECT_EQ(set.values[0].GetValue(), 0.0);
}

TEST_F(CBValueArray, RoundTrip)
{
    // The frame holds only text, unit and number, no value type. read[1] is therefore given the
    // fine-length type up front so that it can compare equal to written[1].
    UseUnits(3);
    std::array<CBValue, 3> written;
    written[0].SetDisplayValue(2.0, QStringLiteral("2.0"));
    written[1].SetValueType(CBBaseValue::TypeFineLength);
    written[1].SetDisplayValue(-3.0, QStringLiteral("-3"));
    std::array<CBValue, 3> read;
    read[1].SetValueType(CBBaseValue::TypeFineLength);
    Reader r(Written([&](CBArchive& ar) { ar.WriteValues(written.data(), 3); }));
    EXPECT_TRUE(r.ar.ReadValues(read.data(), 3));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(read[i] == written[i]);
    }
    EXPECT_EQ(read[1].GetText(), QStringLiteral("-3"));
}
}
