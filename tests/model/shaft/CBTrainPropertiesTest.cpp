/*
 * Covers CBTrainProperties: a mode selection with a variant, three boolean options, two integer
 * settings and a dial-gauge set-up held as a child. The tests check defaults, which setters emit
 * signalModified, and archive frames against bytes built by fixtures. They also cover frames that
 * are short or of the wrong class, assignment and set-up copying, and how modified flags and
 * errors pass between the properties and the set-up. Each test runs with the shipped English texts
 * and unit set 1. The helpers at the top build a filled set-up frame and fill every field, so that
 * written bytes can be compared with PropertiesFrame.
 */
#include "ArchiveBuffers.h"
#include "CBTrainProperties.h"
#include "ClassIds.h"
#include "DialGaugeFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "TrainPropertiesFixtures.h"
#include "TestSupport.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class TrainPropertiesTest : public UnitSettingsTest
{
protected:
    // The ASSERT stops a test whose English texts could not be loaded, since the tests compare
    // texts and error entries.
    void SetUp() override
    {
        UnitSettingsTest::SetUp();
        ASSERT_TRUE(UseShippedEnglish());
        UseUnits(1);
    }
};

// Stands in for the train that owns the properties.
class OwnerObject : public CBObject
{
public:
    int GetClassId() override { return ClassId::CBTrain; }
};

// A double reversed set-up with two distances defined.
QByteArray FilledSetup()
{
    // Method 5, with distance 0 at 250 mm, distance 1 undefined and distance 2 at 400 mm, followed
    // by two undefined values. Reading it back gives method 5 and distance 2 of 400.
    return SetupFrame(5,
                      ValueArray({ValueFrame(u"250", UNIT_MM, 250.0), UndefinedValueFrame(),
                                  ValueFrame(u"400", UNIT_MM, 400.0)}),
                      UndefinedValues(2));
}

QByteArray PropertiesBytes(CBTrainProperties& properties)
{
    // Runs Serialize on a writing archive and returns the bytes it produced.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(properties.Serialize(ar)); });
}

// Mode 2 without variant, options 1 and 3, both settings.
void Fill(CBTrainProperties& properties)
{
    properties.SetModeSelection(2, 0);
    properties.SetOption1(true);
    properties.SetOption3(true);
    properties.SetSetting1(7);
    properties.SetSetting2(-3);
}

// The same fields as Fill, in frame order: mode 2, variant 0, options 1, 0 and 1 as bytes,
// settings 7 and -3.
const SPropertyFields FILLED{2, 0, 1, 0, 1, 7, -3};
} // namespace

// A new object reports class id 326000 and mode 4 with variant 1, which counts as chosen. All
// options are false, both settings are 0, and the set-up is a child using method 1 with undefined
// distances.
TEST_F(TrainPropertiesTest, ANewObject)
{
    OwnerObject train;
    CBTrainProperties properties(&train, "Properties");
    EXPECT_EQ(properties.GetClassId(), 326000);
    int selection = -1;
    int variant = -1;
    EXPECT_TRUE(properties.GetModeSelection(&selection, &variant));
    EXPECT_EQ(selection, 4);
    EXPECT_EQ(variant, 1);
    EXPECT_FALSE(properties.GetOption1());
    EXPECT_FALSE(properties.GetOption2());
    EXPECT_FALSE(properties.GetOption3());
    EXPECT_EQ(properties.GetSetting1(), 0);
    EXPECT_EQ(properties.GetSetting2(), 0);
    CBDialGaugeSetup* setup = properties.GetDialGaugeSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->parent(), &properties);
    EXPECT_EQ(setup->GetMethod(), 1);
    EXPECT_FALSE(setup->GetDistance(0)->IsDefined());
    EXPECT_FALSE(properties.IsModified());
}

// The return value says whether a mode is chosen, while the outputs always receive the stored pair
// and null outputs are accepted. Selection 0 is never chosen, selections 4 and 5 are unchosen only
// with variant 0, and every other pair shown is chosen.
TEST_F(TrainPropertiesTest, ModeSelectionAnswer)
{
    struct Case
    {
        int selection;
        int variant;
        bool chosen;
    };
    const Case cases[] = {
        {0, 0, false}, {0, 1, false}, {1, 0, true},  {3, 0, true},  {4, 0, false},
        {4, 1, true},  {4, -1, true}, {5, 0, false}, {5, 2, true},  {6, 0, true},
        {-1, 0, true}, {2, 7, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "selection " << c.selection << ", variant "
                                        << c.variant);
        CBTrainProperties properties;
        properties.SetModeSelection(c.selection, c.variant);
        // The -9 start values show that the stored pair is written even when the answer is false.
        int selection = -9;
        int variant = -9;
        EXPECT_EQ(properties.GetModeSelection(&selection, &variant), c.chosen);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(variant, c.variant);
        EXPECT_EQ(properties.GetModeSelection(nullptr, nullptr), c.chosen);
    }
}

// Each case's "same" call repeats the default and must not signal. Its "change" signals once and
// sets modified, and repeating that change emits nothing more.
TEST_F(TrainPropertiesTest, SettersSignalOnlyAChange)
{
    using Set = std::function<void(CBTrainProperties&)>;
    struct Case
    {
        const char* what;
        Set same;
        Set change;
        std::function<bool(CBTrainProperties&)> changed;
    };
    // For "mode variant", (4, 0) is detected through the false answer, as ModeSelectionAnswer
    // shows for variant 0.
    const Case cases[] = {
        {"mode selection", [](auto& p) { p.SetModeSelection(4, 1); },
         [](auto& p) { p.SetModeSelection(3, 1); },
         [](auto& p) { int s = 0; p.GetModeSelection(&s, nullptr); return s == 3; }},
        {"mode variant", [](auto& p) { p.SetModeSelection(4, 1); },
         [](auto& p) { p.SetModeSelection(4, 0); },
         [](auto& p) { return !p.GetModeSelection(nullptr, nullptr); }},
        {"option 1", [](auto& p) { p.SetOption1(false); }, [](auto& p) { p.SetOption1(true); },
         [](auto& p) { return p.GetOption1(); }},
        {"setting 1", [](auto& p) { p.SetSetting1(0); }, [](auto& p) { p.SetSetting1(12); },
         [](auto& p) { return p.GetSetting1() == 12; }},
        {"setting 2", [](auto& p) { p.SetSetting2(0); }, [](auto& p) { p.SetSetting2(-5); },
         [](auto& p) { return p.GetSetting2() == -5; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBTrainProperties properties;
        QSignalSpy modified(&properties, &CBObject::signalModified);
        c.same(properties);
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(properties.IsModified());
        c.change(properties);
        EXPECT_EQ(modified.count(), 1);
        EXPECT_TRUE(c.changed(properties));
        EXPECT_TRUE(properties.IsModified());
        c.change(properties);
        EXPECT_EQ(modified.count(), 1);
    }
}

// Options 2 and 3 signal on every call, even when the value does not change. False on a new object
// counts once, and two calls with true make three.
TEST_F(TrainPropertiesTest, OptionsTwoAndThreeAlwaysSignal)
{
    struct Case
    {
        const char* what;
        // The member pointers let one loop drive both options.
        void (CBTrainProperties::*set)(bool);
        bool (CBTrainProperties::*get)() const;
    };
    const Case cases[] = {
        {"option 2", &CBTrainProperties::SetOption2, &CBTrainProperties::GetOption2},
        {"option 3", &CBTrainProperties::SetOption3, &CBTrainProperties::GetOption3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBTrainProperties properties;
        QSignalSpy modified(&properties, &CBObject::signalModified);
        (properties.*c.set)(false);
        EXPECT_EQ(modified.count(), 1);
        EXPECT_FALSE((properties.*c.get)());
        (properties.*c.set)(true);
        (properties.*c.set)(true);
        EXPECT_EQ(modified.count(), 3);
        EXPECT_TRUE((properties.*c.get)());
    }
}

TEST_F(TrainPropertiesTest, FrameBytesOfANewObject)
{
    CBTrainProperties properties;
    // Head, two int32, three bool bytes, two int32, the set-up's 154 bytes.
    const QByteArray expected = HexBytes()
                                    .be32(12 + 19 + 154).be32(326000).be32(1)
                                    .be32(4).be32(1)
                                    .u8(0).u8(0).u8(0)
                                    .be32(0).be32(0)
                                    .raw(DefaultSetupFrame());
    EXPECT_EQ(expected.size(), 185);
    EXPECT_EQ(Hex(PropertiesBytes(properties)), Hex(expected));
    // Checks the PropertiesFrame fixture against the hand layout, so that later tests can rely on
    // it.
    EXPECT_EQ(Hex(PropertiesFrame({}, DefaultSetupFrame())), Hex(expected));
}

TEST_F(TrainPropertiesTest, FrameBytesWithValues)
{
    CBTrainProperties properties;
    Fill(properties);
    EXPECT_EQ(Hex(PropertiesBytes(properties)), Hex(PropertiesFrame(FILLED, DefaultSetupFrame())));
}

// Reading emits no signal and leaves the object unmodified. Writing it again reproduces the input
// byte for byte.
TEST_F(TrainPropertiesTest, ReadsHandBuiltBytesWithoutSignals)
{
    const QByteArray bytes = PropertiesFrame(FILLED, FilledSetup());
    Reader r(bytes);
    CBTrainProperties properties;
    QSignalSpy modified(&properties, &CBObject::signalModified);
    EXPECT_TRUE(properties.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(properties.IsModified());
    int selection = 0;
    int variant = 0;
    EXPECT_TRUE(properties.GetModeSelection(&selection, &variant));
    EXPECT_EQ(selection, 2);
    EXPECT_EQ(variant, 0);
    EXPECT_TRUE(properties.GetOption1());
    EXPECT_FALSE(properties.GetOption2());
    EXPECT_TRUE(properties.GetOption3());
    EXPECT_EQ(properties.GetSetting1(), 7);
    EXPECT_EQ(properties.GetSetting2(), -3);
    EXPECT_EQ(properties.GetDialGaugeSetup()->GetMethod(), 5);
    EXPECT_EQ(properties.GetDialGaugeSetup()->GetDistance(2)->GetValue(), 400.0);
    EXPECT_EQ(Hex(PropertiesBytes(properties)), Hex(bytes));
}

// Only the byte value 1 reads as true; 2 and 0xFF read as false.
TEST_F(TrainPropertiesTest, ABoolReadsTrueOnlyForOne)
{
    SPropertyFields fields;
    fields.option1 = 2;
    fields.option2 = 0xFF;
    fields.option3 = 1;
    Reader r(PropertiesFrame(fields, DefaultSetupFrame()));
    CBTrainProperties properties;
    EXPECT_TRUE(properties.Serialize(r.ar));
    EXPECT_FALSE(properties.GetOption1());
    EXPECT_FALSE(properties.GetOption2());
    EXPECT_TRUE(properties.GetOption3());
}

// A frame ending early is read without error. Fields after its end take their defaults, while
// fields it does contain are kept: setting 1 stays 7 when only the set-up is missing.
TEST_F(TrainPropertiesTest, AFrameThatEndsEarlyGivesTheFieldDefaults)
{
    struct Case
    {
        const char* what;
        QByteArray frame;
        int setting1;
    };
    // Mode 5 / 2, option 1 set and nothing after it.
    const QByteArray modeOnly =
        Frame(ClassId::CBTrainProperties, HexBytes().be32(5).be32(2).u8(1));
    const Case cases[] = {
        {"after option 1", modeOnly, 0},
        {"without the set-up", Frame(ClassId::CBTrainProperties, PlainFields(FILLED)), 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.frame);
        CBTrainProperties properties;
        EXPECT_TRUE(properties.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_TRUE(properties.GetOption1());
        EXPECT_FALSE(properties.GetOption2());
        EXPECT_EQ(properties.GetSetting1(), c.setting1);
    }

    // The settings preset to 9 come back as 0, so reading resets missing fields instead of keeping
    // earlier values.
    Reader r(Frame(ClassId::CBTrainProperties, HexBytes().be32(5).be32(2).u8(1)));
    CBTrainProperties properties;
    properties.SetSetting1(9);
    properties.SetSetting2(9);
    EXPECT_TRUE(properties.Serialize(r.ar));
    int selection = 0;
    int variant = 0;
    EXPECT_TRUE(properties.GetModeSelection(&selection, &variant));
    EXPECT_EQ(selection, 5);
    EXPECT_EQ(variant, 2);
    EXPECT_FALSE(properties.GetOption3());
    EXPECT_EQ(properties.GetSetting1(), 0);
    EXPECT_EQ(properties.GetSetting2(), 0);
}

TEST_F(TrainPropertiesTest, BadFramesFailOnTheArchive)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // The cases are a wrong class id, a declared size larger than the 40 bytes present, and a
    // nested set-up frame of another class. Each fails Serialize and leaves an error on the
    // archive.
    const Case cases[] = {
        {"another class", Frame(ClassId::CBMeasurementWork, PlainFields({}))},
        {"frame longer than the data", PropertiesFrame({}, DefaultSetupFrame()).left(40)},
        {"set-up of another class",
         PropertiesFrame({}, Frame(ClassId::CBValue, HexBytes().be32(1)))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBTrainProperties properties;
        EXPECT_FALSE(properties.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
    }
}

// Assignment emits one signal and copies every field along with the set-up, so the target writes
// exactly the source's frame.
TEST_F(TrainPropertiesTest, AssignmentCopiesEveryFieldAndTheSetup)
{
    Reader r(PropertiesFrame(FILLED, FilledSetup()));
    CBTrainProperties source;
    ASSERT_TRUE(source.Serialize(r.ar));
    CBTrainProperties target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    target = source;
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(target.GetDialGaugeSetup()->GetMethod(), 5);
    EXPECT_EQ(Hex(PropertiesBytes(target)), Hex(PropertiesFrame(FILLED, FilledSetup())));
}

// The set-up's values are copied into the properties' own set-up, whose pointer stays different.
// The change marks the properties and, through the parent, the owning train.
TEST_F(TrainPropertiesTest, SetDialGaugeSetupCopiesTheSetup)
{
    OwnerObject train;
    CBTrainProperties properties(&train, "Properties");
    CBDialGaugeSetup other;
    other.SetDistance(0, 250.0, QStringLiteral("250"));
    properties.SetDialGaugeSetup(&other);
    EXPECT_EQ(properties.GetDialGaugeSetup()->GetDistance(0)->GetValue(), 250.0);
    EXPECT_NE(properties.GetDialGaugeSetup(), &other);
    EXPECT_TRUE(properties.IsModified()) << "the set-up is a child";
    EXPECT_TRUE(train.IsModified());

    // A null set-up changes nothing and does not mark the properties modified.
    properties.ClearModified(true);
    properties.SetDialGaugeSetup(nullptr);
    EXPECT_FALSE(properties.IsModified());
    EXPECT_EQ(properties.GetDialGaugeSetup()->GetDistance(0)->GetValue(), 250.0);
}

// Passing true as the second argument carries the flag down to the set-up. ClearModified(false)
// clears the properties only, and true clears the set-up too.
TEST_F(TrainPropertiesTest, ModifiedFlagsReachTheSetupWhenDeep)
{
    CBTrainProperties properties;
    CBDialGaugeSetup* setup = properties.GetDialGaugeSetup();
    properties.SetModified(CBObject::ModifiedSelf, false);
    EXPECT_TRUE(properties.IsModified());
    EXPECT_FALSE(setup->IsModified());
    properties.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(setup->IsModified());

    properties.ClearModified(false);
    EXPECT_FALSE(properties.IsModified());
    EXPECT_TRUE(setup->IsModified());
    properties.ClearModified(true);
    EXPECT_FALSE(setup->IsModified());
}

// GetLastError reports the set-up's error when the properties have none, and their own when both
// have one. ClearError(false) clears the own error only, and true clears both.
TEST_F(TrainPropertiesTest, ErrorsOfTheSetup)
{
    CBTrainProperties properties;
    CBDialGaugeSetup* setup = properties.GetDialGaugeSetup();
    constexpr int setupError = ClassId::CBDialGaugeSetup + 1;
    constexpr int ownError = ClassId::CBTrainProperties + 1;
    setup->RaiseError(ErrorCode::Domain, setupError, QStringLiteral("Test"), QString());
    EXPECT_EQ(properties.GetLastError(false), setupError);

    properties.RaiseError(ErrorCode::Domain, ownError, QStringLiteral("Test"), QString());
    EXPECT_EQ(properties.GetLastError(false), ownError) << "its own first";

    properties.ClearError(false);
    EXPECT_EQ(properties.GetLastError(false), setupError);
    properties.ClearError(true);
    EXPECT_EQ(properties.GetLastError(false), 0);
    EXPECT_EQ(setup->GetLastError(false), 0);

    // GetLastError(true) takes the set-up's error, which leaves the set-up with none.
    setup->RaiseError(ErrorCode::Domain, setupError, QStringLiteral("Test"), QString());
    EXPECT_EQ(properties.GetLastError(true), setupError);
    EXPECT_EQ(setup->GetLastError(false), 0) << "taken";
}
