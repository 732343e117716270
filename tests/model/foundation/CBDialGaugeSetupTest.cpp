/*
 * Checks CBDialGaugeSetup, which holds a method number, three length distances and two fine-length
 * sags. Each test builds its own setup and drives it through its setters or through Serialize.
 * Serialize writes when given the archive from Written and reads when given a Reader over
 * hand-built bytes from the frame helpers. The byte tests compare whole frames as hex, so a change
 * to field order or sizes breaks them first. Other tests pin which calls emit signalModified and
 * mark a parent, how IsComplete and HasValues depend on the method, and the validators' ranges per
 * unit system.
 */
#include "CBDialGaugeSetup.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "DialGaugeFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "TestObjects.h"
#include "TestSupport.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace
{
// Short name for the undefined double, so each row of the case tables below stays on one line.
constexpr double U = UNDEFINED_DOUBLE;

class CBDialGaugeSetupTest : public UnitSettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first; then unit system 1 and the shipped English texts are chosen.
        // ASSERT_TRUE ends the test when the texts cannot be loaded, because several tests compare
        // English messages word for word.
        UnitSettingsTest::SetUp();
        UseUnits(1);
        ASSERT_TRUE(UseShippedEnglish());
    }
};

// Writes the setup into a fresh archive and returns the bytes; a failing Serialize is recorded by
// the EXPECT_TRUE inside the lambda without stopping the test.
QByteArray SetupBytes(CBDialGaugeSetup& setup)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(setup.Serialize(ar)); });
}

// A set-up with a value in every field.
void Fill(CBDialGaugeSetup& setup)
{
    // Each value gets both a number and its text; FilledSetupFrame below carries the same numbers
    // and texts in millimetres, so the two must change together.
    setup.SetDistance(0, 250.0, QStringLiteral("250"));
    setup.SetDistance(1, 60.0, QStringLiteral("60"));
    setup.SetDistance(2, 400.0, QStringLiteral("400"));
    setup.SetSag(0, 0.02, QStringLiteral("0.02"));
    setup.SetSag(1, -0.01, QStringLiteral("-0.01"));
}

// The hand-built frame of a setup filled as by Fill, with the method given by the caller so read
// tests can use a method other than the default 1.
QByteArray FilledSetupFrame(qint32 method)
{
    return SetupFrame(
        method,
        ValueArray({ValueFrame(u"250", UNIT_MM, 250.0), ValueFrame(u"60", UNIT_MM, 60.0),
                    ValueFrame(u"400", UNIT_MM, 400.0)}),
        ValueArray({ValueFrame(u"0.02", UNIT_MM, 0.02), ValueFrame(u"-0.01", UNIT_MM, -0.01)}));
}

TEST_F(CBDialGaugeSetupTest, ANewSetup)
{
    CBDialGaugeSetup setup;
    // The same class id heads every frame the setup writes.
    EXPECT_EQ(setup.GetClassId(), 349000);
    EXPECT_EQ(setup.GetMethod(), 1);
    // Every distance starts undefined but already typed as a length, and every sag as a fine
    // length, so validators and units apply before any value is set.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(setup.GetDistance(i), nullptr);
        EXPECT_FALSE(setup.GetDistance(i)->IsDefined());
        EXPECT_EQ(setup.GetDistance(i)->GetValueType(), CBBaseValue::TypeLength);
    }
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(setup.GetSag(i), nullptr);
        EXPECT_FALSE(setup.GetSag(i)->IsDefined());
        EXPECT_EQ(setup.GetSag(i)->GetValueType(), CBBaseValue::TypeFineLength);
    }
    // Indexes below zero or past the arrays give nullptr instead of a value, for distances and
    // sags alike.
    EXPECT_EQ(setup.GetDistance(-1), nullptr);
    EXPECT_EQ(setup.GetDistance(3), nullptr);
    EXPECT_EQ(setup.GetSag(2), nullptr);
    EXPECT_FALSE(setup.IsModified());
    // A new setup has no distances, so it is not complete.
    EXPECT_FALSE(setup.IsComplete());
}

TEST_F(CBDialGaugeSetupTest, FrameBytesOfANewSetup)
{
    CBDialGaugeSetup setup;
    // 154 bytes: head, method, three and two undefined values of 26 bytes.
    const QByteArray expected = HexBytes()
                                    .be32(154)
                                    .be32(349000)
                                    .be32(1)
                                    .be32(1)
                                    .raw(UndefinedValues(3))
                                    .raw(UndefinedValues(2));
    // Guards the arithmetic: the head is three 32-bit words and the method one more (16 bytes).
    // Each value array is a 32-bit count plus its frames, 4 + 3 × 26 and 4 + 2 × 26, which
    // together with the 16 make 154.
    EXPECT_EQ(expected.size(), 154);
    EXPECT_EQ(Hex(SetupBytes(setup)), Hex(expected));
    // DefaultSetupFrame must match a new setup's bytes, since later tests compare against it.
    EXPECT_EQ(Hex(DefaultSetupFrame()), Hex(expected));
}

TEST_F(CBDialGaugeSetupTest, FrameBytesWithValues)
{
    CBDialGaugeSetup setup;
    Fill(setup);
    // Method 1, because Fill leaves the method at its default.
    EXPECT_EQ(Hex(SetupBytes(setup)), Hex(FilledSetupFrame(1)));
}

TEST_F(CBDialGaugeSetupTest, ReadsHandBuiltBytesWithoutSignals)
{
    // Method 5 is not the default, so GetMethod below proves that the method comes from the bytes.
    Reader r(FilledSetupFrame(5));
    CBDialGaugeSetup setup;
    QSignalSpy modified(&setup, &CBObject::signalModified);
    // Reading must neither emit signalModified nor leave the setup marked modified.
    EXPECT_TRUE(setup.Serialize(r.ar));
    // The whole frame is consumed, so no field is left unread.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(setup.IsModified());
    EXPECT_EQ(setup.GetMethod(), 5);
    EXPECT_EQ(setup.GetDistance(0)->GetValue(), 250.0);
    EXPECT_EQ(setup.GetDistance(1)->GetValue(), 60.0);
    EXPECT_EQ(setup.GetDistance(2)->GetValue(), 400.0);
    EXPECT_EQ(setup.GetDistance(2)->GetText(), QStringLiteral("400"));
    EXPECT_EQ(setup.GetSag(0)->GetValue(), 0.02);
    EXPECT_EQ(setup.GetSag(1)->GetValue(), -0.01);
    // Writing back gives the same bytes, so texts and units survive a read.
    EXPECT_EQ(Hex(SetupBytes(setup)), Hex(FilledSetupFrame(5)));
}

TEST_F(CBDialGaugeSetupTest, ValueArraysOfAnotherLength)
{
    // Two distances stored: the third reads as 0. Four stored: the fourth is skipped.
    const QByteArray twoDistances =
        SetupFrame(2, ValueArray({ValueFrame(u"1", UNIT_MM, 1.0), ValueFrame(u"2", UNIT_MM, 2.0)}),
                   UndefinedValues(2));
    const QByteArray fourDistances =
        SetupFrame(2,
                   ValueArray({ValueFrame(u"1", UNIT_MM, 1.0), ValueFrame(u"2", UNIT_MM, 2.0),
                               ValueFrame(u"3", UNIT_MM, 3.0), ValueFrame(u"4", UNIT_MM, 4.0)}),
                   ValueArray({ValueFrame(u"5", UNIT_MM, 5.0), ValueFrame(u"6", UNIT_MM, 6.0)}));
    {
        Reader r(twoDistances);
        CBDialGaugeSetup setup;
        EXPECT_TRUE(setup.Serialize(r.ar));
        EXPECT_EQ(setup.GetDistance(1)->GetValue(), 2.0);
        EXPECT_EQ(setup.GetDistance(2)->GetValue(), 0.0);
        // The sag array is read from where the short distance array ended, so its undefined values
        // arrive intact.
        EXPECT_FALSE(setup.GetSag(1)->IsDefined());
    }
    {
        Reader r(fourDistances);
        CBDialGaugeSetup setup;
        EXPECT_TRUE(setup.Serialize(r.ar));
        // AtEnd shows that the surplus fourth distance was consumed, and the sags that follow it
        // land in the right fields.
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(setup.GetDistance(2)->GetValue(), 3.0);
        EXPECT_EQ(setup.GetSag(0)->GetValue(), 5.0);
        EXPECT_EQ(setup.GetSag(1)->GetValue(), 6.0);
    }
}

TEST_F(CBDialGaugeSetupTest, CorruptCountsAreReadErrors)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // 0xFFFFFFFF read as a signed count is -1, INT_MAX asks for far more frames than the bytes
    // hold, and the sag array claims three values but carries one frame.
    const Case cases[] = {
        {"negative distance count", SetupFrame(1, HexBytes().be32(0xFFFFFFFF), UndefinedValues(2))},
        {"largest distance count", SetupFrame(1, HexBytes().be32(INT_MAX), UndefinedValues(2))},
        {"more sags than the frame holds",
         SetupFrame(1, UndefinedValues(3), HexBytes().be32(3).raw(UndefinedValueFrame()))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBDialGaugeSetup setup;
        // Each case fails Serialize, leaves ArchiveReadFailed on the archive and puts a FileIo
        // entry naming CBArchive::ReadValues() at entry 0 of the translator.
        EXPECT_FALSE(setup.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBArchive::ReadValues()"));
    }
}

TEST_F(CBDialGaugeSetupTest, SettersSignalOnlyARealChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CBDialGaugeSetup&)> set;
        std::function<CBValue*(CBDialGaugeSetup&)> value;
    };
    // Both ends of the distance array and the last sag are tried; every case sets 12.5 with the
    // text "12.5".
    const Case cases[] = {
        {"distance 0", [](CBDialGaugeSetup& s) { s.SetDistance(0, 12.5, QStringLiteral("12.5")); },
         [](CBDialGaugeSetup& s) { return s.GetDistance(0); }},
        {"distance 2", [](CBDialGaugeSetup& s) { s.SetDistance(2, 12.5, QStringLiteral("12.5")); },
         [](CBDialGaugeSetup& s) { return s.GetDistance(2); }},
        {"sag 1", [](CBDialGaugeSetup& s) { s.SetSag(1, 12.5, QStringLiteral("12.5")); },
         [](CBDialGaugeSetup& s) { return s.GetSag(1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The parent shows that a change is passed up the object tree.
        TestNode parent;
        CBDialGaugeSetup setup(&parent);
        QSignalSpy modified(&setup, &CBObject::signalModified);
        c.set(setup);
        EXPECT_EQ(c.value(setup)->GetValue(), 12.5);
        EXPECT_EQ(c.value(setup)->GetText(), QStringLiteral("12.5"));
        // At least one signal is expected, since a change may signal more than once; only the
        // count after the repeated call must stay the same.
        EXPECT_GE(modified.count(), 1);
        EXPECT_TRUE(parent.IsModified());
        const int count = modified.count();
        c.set(setup);
        EXPECT_EQ(modified.count(), count) << "the same value and text again";
    }
}

TEST_F(CBDialGaugeSetupTest, IndexesOutsideTheArraysChangeNothing)
{
    CBDialGaugeSetup setup;
    QSignalSpy modified(&setup, &CBObject::signalModified);
    // Index 3 and -1 for distances and 2 for sags are ignored: no signal, and the frame still
    // equals the default one.
    setup.SetDistance(3, 1.0, QStringLiteral("1"));
    setup.SetDistance(-1, 1.0, QStringLiteral("1"));
    setup.SetSag(2, 1.0, QStringLiteral("1"));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(Hex(SetupBytes(setup)), Hex(DefaultSetupFrame()));
}

TEST_F(CBDialGaugeSetupTest, AChangeOfAValueIsAChangeOfTheSetup)
{
    CBDialGaugeSetup setup;
    QSignalSpy modified(&setup, &CBObject::signalModified);
    // A value changed through the pointer from GetSag, not through SetSag, still signals the setup
    // exactly once and marks it modified.
    setup.GetSag(0)->SetValue(0.5);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(setup.IsModified());
}

TEST_F(CBDialGaugeSetupTest, IsCompleteAndHasValues)
{
    struct Case
    {
        const char* name;
        int method;
        double distances[3];
        double sags[2];
        bool complete;
        bool hasValues;         // HasValues(false)
        bool hasValuesIgnoring; // HasValues(true)
    };
    // Read from the table: under method 1, distances 0 and 1 make the setup complete, and zero
    // counts as defined; under method 5 it takes distances 0 and 2, while method 4 with those two
    // is not complete. A lone distance 2 counts for HasValues(false) under method 5 but not under
    // method 3. HasValues(true) is true for an empty setup with method 1 but false for one with
    // method 0.
    const Case cases[] = {
        {"new", 1, {U, U, U}, {U, U}, false, false, true},
        {"method 0, nothing set", 0, {U, U, U}, {U, U}, false, false, false},
        {"rim and face", 1, {100, 50, U}, {U, U}, true, true, true},
        {"method 4 without radius", 4, {100, U, 400}, {U, U}, false, true, true},
        {"radius only", 2, {U, 50, U}, {U, U}, false, true, true},
        {"reverse distance only, method 3", 3, {U, U, 400}, {U, U}, false, false, true},
        {"double reversed", 5, {100, U, 400}, {U, U}, true, true, true},
        {"double reversed with a radius only", 5, {100, 50, U}, {U, U}, false, true, true},
        {"reverse distance only, method 5", 5, {U, U, 400}, {U, U}, false, true, true},
        {"a sag only", 1, {U, U, U}, {U, 0.01}, false, true, true},
        {"method 0 with distances", 0, {100, 50, U}, {U, U}, false, true, true},
        {"zero distances are defined", 1, {0, 0, U}, {U, U}, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Values are built in millimetres without text; U goes into the frame as an undefined
        // value.
        const auto value = [](double v) { return ValueFrame(std::nullopt, UNIT_MM, v); };
        // The method is set by reading a frame, so each case passes through the archive.
        Reader r(SetupFrame(
            c.method,
            ValueArray({value(c.distances[0]), value(c.distances[1]), value(c.distances[2])}),
            ValueArray({value(c.sags[0]), value(c.sags[1])})));
        CBDialGaugeSetup setup;
        ASSERT_TRUE(setup.Serialize(r.ar));
        // A wrong method would make the three checks below meaningless, so this check stops the
        // case.
        ASSERT_EQ(setup.GetMethod(), c.method);
        EXPECT_EQ(setup.IsComplete(), c.complete);
        EXPECT_EQ(setup.HasValues(false), c.hasValues);
        EXPECT_EQ(setup.HasValues(true), c.hasValuesIgnoring);
    }
}

TEST_F(CBDialGaugeSetupTest, FillUndefinedDistancesTakesOnlyWhatIsMissing)
{
    CBDialGaugeSetup other;
    Fill(other);
    CBDialGaugeSetup setup;
    setup.SetDistance(1, 75.0, QStringLiteral("75"));
    // Only distances 0 and 2, undefined here, are taken from other, each with its text; distance 1
    // keeps 75 and the sags stay undefined.
    setup.FillUndefinedDistances(&other);
    EXPECT_EQ(setup.GetDistance(0)->GetValue(), 250.0);
    EXPECT_EQ(setup.GetDistance(0)->GetText(), QStringLiteral("250"));
    EXPECT_EQ(setup.GetDistance(1)->GetValue(), 75.0);
    EXPECT_EQ(setup.GetDistance(2)->GetValue(), 400.0);
    EXPECT_FALSE(setup.GetSag(0)->IsDefined()) << "sags are no distances";
    // A null source changes nothing.
    setup.FillUndefinedDistances(nullptr);
    EXPECT_EQ(setup.GetDistance(1)->GetValue(), 75.0);
}

TEST_F(CBDialGaugeSetupTest, ResetReturnsToTheDefaultsAndSignals)
{
    // Method 4 with every value set, so each field has something to reset.
    Reader r(FilledSetupFrame(4));
    CBDialGaugeSetup setup;
    ASSERT_TRUE(setup.Serialize(r.ar));
    QSignalSpy modified(&setup, &CBObject::signalModified);
    setup.Reset();
    EXPECT_EQ(setup.GetMethod(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(setup.GetDistance(i)->IsDefined());
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(setup.GetSag(i)->IsDefined());
    EXPECT_GE(modified.count(), 1);
    const int count = modified.count();
    setup.Reset();
    // Unlike the setters, Reset signals on each call, even when the setup already holds the
    // defaults.
    EXPECT_EQ(modified.count(), count + 1) << "a reset signals in any case";
}

TEST_F(CBDialGaugeSetupTest, AssignmentCopiesEveryFieldAndAlwaysSignals)
{
    Reader r(FilledSetupFrame(3));
    CBDialGaugeSetup source;
    ASSERT_TRUE(source.Serialize(r.ar));
    CBDialGaugeSetup target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    // Assignment takes a pointer and copies the method, numbers and texts, so the written frame
    // equals the source's.
    target = &source;
    EXPECT_EQ(Hex(SetupBytes(target)), Hex(FilledSetupFrame(3)));
    EXPECT_GE(modified.count(), 1);
    const int count = modified.count();
    target = &source;
    // A second assignment with nothing to change still signals once.
    EXPECT_EQ(modified.count(), count + 1) << "nothing changed, one signal";
    // Assigning nullptr neither signals nor changes the setup, which keeps method 3.
    target = nullptr;
    EXPECT_EQ(modified.count(), count + 1);
    EXPECT_EQ(target.GetMethod(), 3);
}

TEST_F(CBDialGaugeSetupTest, TheCopyConstructorCopiesWithoutSignals)
{
    Reader r(FilledSetupFrame(5));
    CBDialGaugeSetup source;
    ASSERT_TRUE(source.Serialize(r.ar));
    TestNode parent;
    // The arguments are source, parent and object name.
    CBDialGaugeSetup copy(&source, &parent, "copy");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.objectName(), QStringLiteral("copy"));
    // The copy starts unmodified and leaves its parent unmarked.
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(parent.IsModified());
    EXPECT_EQ(Hex(SetupBytes(copy)), Hex(FilledSetupFrame(5)));

    // The copy's values are its own and tell the copy.
    copy.SetDistance(0, 1.0, QStringLiteral("1"));
    // The source keeps 250, so the copy's values are objects of its own, and the copy's change
    // reaches its parent.
    EXPECT_EQ(source.GetDistance(0)->GetValue(), 250.0);
    EXPECT_TRUE(parent.IsModified());

    // With a null source the copy is a default setup.
    CBDialGaugeSetup fromNothing(nullptr, nullptr, nullptr);
    EXPECT_EQ(Hex(SetupBytes(fromNothing)), Hex(DefaultSetupFrame()));
}

TEST_F(CBDialGaugeSetupTest, ValidatorsOfDistancesAndSags)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        bool sag;
        double value;
        bool valid;
        const char* message;
    };
    // Ranges from the table: distances ±1000000 in unit system 1 shown without decimals,
    // ±40000.000 in unit system 2, and sags ±1000.00 in unit system 1. A valid value leaves the
    // message empty.
    const Case cases[] = {
        {"distance in range", 1, false, 1000000, true, ""},
        {"distance too long", 1, false, 1000001, false,
         "The value must lie between -1000000 and 1000000."},
        {"distance in inch", 2, false, -40001, false,
         "The value must lie between -40000.000 and 40000.000."},
        {"sag in range", 1, true, -1000, true, ""},
        {"sag too large", 1, true, 1000.5, false,
         "The value must lie between -1000.00 and 1000.00."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The unit system is chosen before the setup is built in each case.
        UseUnits(c.unitSystem);
        CBDialGaugeSetup setup;
        CBValue* value = c.sag ? setup.GetSag(0) : setup.GetDistance(0);
        QString message;
        EXPECT_EQ(value->Validate(&message, c.value), c.valid);
        EXPECT_EQ(message, QLatin1String(c.message));
    }
}
} // namespace
