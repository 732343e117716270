/*
 * Tests CBOMeasurementParameters: method, pattern, measurements per point, several options, and an
 * owned CBOExtend with an extend flag and value. Method and pattern follow rules that depend on
 * the grid type. Reading, SetGridType with a new type, ValidateMethodAndPattern and Reset apply
 * those rules; the plain setters do not. Grid type, the omit-extend switch and option 3 do not
 * appear in the frame. With the extend omitted, a write puts default extend fields in the frame
 * and leaves the object unchanged. Measurements per point is capped by a maximum of 20 here, yet a
 * larger stored value still loads.
 */
#include "CBOMeasurementParameters.h"
#include "ArchiveBuffers.h"
#include "FlatnessTestModel.h"
#include "FlatnessTextsTest.h"
#include "ParameterFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Sets only the number; the value type stays at whatever a fresh CBValue holds.
void SetLength(CBValue& value, double mm)
{
    value.SetValue(mm);
}

// Parameters with every stored field away from its default.
void SetEveryField(CBOMeasurementParameters& parameters)
{
    parameters.SetOption1(true);
    parameters.SetMeasurementMethod(3);
    parameters.SetMeasurementPattern(1);
    parameters.SetOption2(64);
    // Five is within the maximum of 20, so the setter accepts it.
    EXPECT_TRUE(parameters.SetMeasurementsPerPoint(5));
    CBValue tube;
    SetLength(tube, 100);
    // Extend edits go through the reference that GetExtend returns, so they change the parameters'
    // own extend.
    parameters.GetExtend().AddOffsetTube(tube);
    parameters.GetExtend().SetBaseOffsetValue(0.5);
    parameters.SetExtendFlag(true);
    CBValue extendValue;
    SetLength(extendValue, 250);
    parameters.SetExtendValue(extendValue);
    parameters.SetOption4(true);
}

// The frame fields that SetEveryField produces, field for field; option 3 has no entry because it
// is not stored.
SMeasurementFields EveryFieldFrame()
{
    SMeasurementFields f;
    f.option1 = true;
    f.method = 3;
    f.pattern = 1;
    f.option2 = 64;
    f.perPoint = 5;
    f.extend = ExtendFrame({LengthFrame(100)}, LengthFrame(0.5));
    f.extendFlag = true;
    f.extendValue = LengthFrame(250);
    f.option4 = true;
    return f;
}

// The grid type set before reading, the stored method and pattern, and the values held after the
// load. For example, under grid 1 a stored method 20 becomes 0 and pattern 5 becomes 2. Under grid
// 2 the same method becomes 8 and pattern 3 becomes 11. Grid 3 ends with pattern 14 in each row.
// Under grids 0 and 4 pattern 99 or -5 is kept.
struct SRuleCase
{
    int gridType;
    int storedMethod;
    int storedPattern;
    int method;
    int pattern;
};

// Read under each grid type: the read rule for the method, then the rules.
const SRuleCase ruleCases[] = {
    {1, 20, 5, 0, 2},   {1, -1, 3, 0, 3},   {1, 8, 10, 0, 2},    {1, 0, 3, 0, 3},
    {1, 1, 14, 1, 2},   {1, 2, 1, 2, 1},    {1, 5, 2, 5, 0},     {1, 3, 0, 3, 0},
    {1, 6, 3, 6, 3},    {1, 7, 0, 7, 2},    {2, 20, 3, 8, 11},   {2, 7, 11, 8, 11},
    {2, 8, 10, 8, 10},  {2, 9, 5, 9, 11},   {2, 12, 3, 12, 8},   {2, 10, 9, 10, 9},
    {2, 13, 11, 13, 8}, {3, 1, 2, 1, 14},   {3, 5, 0, 0, 14},    {3, 0, 14, 0, 14},
    {3, 20, 99, 0, 14}, {0, 20, 99, 0, 99}, {0, 13, -5, 13, -5}, {4, 12, 3, 12, 3},
};

using MeasurementParametersTextsTest = FlatnessTextsTest;
} // namespace

TEST(CBOMeasurementParametersTest, DefaultsAndTheirFrame)
{
    CBOMeasurementParameters parameters;
    EXPECT_EQ(parameters.GetClassId(), 903000);
    EXPECT_FALSE(parameters.GetOption1());
    EXPECT_EQ(parameters.GetMeasurementMethod(), 0);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 2);
    EXPECT_EQ(parameters.GetMeasurementsPerPoint(), 1);
    EXPECT_EQ(parameters.GetOption2(), 128);
    EXPECT_FALSE(parameters.GetOption3());
    EXPECT_EQ(parameters.GetExtendValue().GetValue(), 0.0);
    EXPECT_FALSE(parameters.GetExtendFlag());
    EXPECT_EQ(parameters.GetExtend().GetTubeCount(), 0);
    EXPECT_FALSE(parameters.GetOption4());
    EXPECT_EQ(parameters.GetGridType(), 0);
    EXPECT_FALSE(parameters.IsExtendOmitted());
    EXPECT_FALSE(parameters.IsModified());
    const QByteArray bytes = Bytes(parameters);
    // The default write is pinned at 103 bytes.
    EXPECT_EQ(bytes.size(), 103);
    EXPECT_EQ(Hex(bytes), Hex(MeasurementParametersFrame()));
}

TEST(CBOMeasurementParametersTest, EveryFieldWritesAndReadsBack)
{
    CBOMeasurementParameters parameters;
    SetEveryField(parameters);
    parameters.SetOption3(true);
    const QByteArray expected = MeasurementParametersFrame(EveryFieldFrame());
    EXPECT_EQ(Hex(Bytes(parameters)), Hex(expected));

    Reader reader(expected);
    CBOMeasurementParameters read;
    // Grid 1 is set on the receiving object so its rules run during the load. Method 3 and pattern
    // 1 come back unchanged, and the rewrite matches.
    read.SetGridType(1);
    QSignalSpy spy(&read, &CBObject::signalModified);
    EXPECT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    // Loading emits no signalModified.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(read.GetOption3()); // not stored
    // The loaded extend sums to 100 + 0.5 = 100.5.
    EXPECT_EQ(read.GetExtend().GetOffset().GetY(), 100.5);
    EXPECT_EQ(read.GetExtendValue().GetValue(), 250.0);
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

TEST(CBOMeasurementParametersTest, ReadingAppliesTheRulesOfTheGridType)
{
    for (const SRuleCase& c : ruleCases)
    {
        SCOPED_TRACE(::testing::Message() << "grid " << c.gridType << " method " << c.storedMethod
                                          << " pattern " << c.storedPattern);
        SMeasurementFields stored;
        stored.method = c.storedMethod;
        stored.pattern = c.storedPattern;
        Reader reader(MeasurementParametersFrame(stored));
        CBOMeasurementParameters parameters;
        // The rules depend on the grid type at the time of reading, so it must be set before
        // Serialize.
        parameters.SetGridType(c.gridType);
        EXPECT_TRUE(parameters.Serialize(reader.ar));
        EXPECT_EQ(parameters.GetMeasurementMethod(), c.method);
        EXPECT_EQ(parameters.GetMeasurementPattern(), c.pattern);
    }
}

TEST(CBOMeasurementParametersTest, ReadingKeepsTheStoredMeasurementsPerPoint)
{
    // Under this scope the maximum is 20, as the texts test shows, yet a stored 50 loads as it is.
    FlatnessSettingsScope settings;
    SMeasurementFields stored;
    stored.perPoint = 50;
    Reader reader(MeasurementParametersFrame(stored));
    CBOMeasurementParameters parameters;
    EXPECT_TRUE(parameters.Serialize(reader.ar));
    EXPECT_EQ(parameters.GetMeasurementsPerPoint(), 50);
}

TEST(CBOMeasurementParametersTest, GridTypeChangesApplyTheRulesWithoutASignal)
{
    CBOMeasurementParameters parameters;
    QSignalSpy spy(&parameters, &CBObject::signalModified);
    // Changing the grid from 0 to 2 puts in grid 2's defaults, method 8 and pattern 11, without a
    // signal.
    parameters.SetGridType(2);
    EXPECT_EQ(parameters.GetMeasurementMethod(), 8);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 11);
    EXPECT_EQ(spy.count(), 0);

    // Setters check nothing; the same type again applies nothing.
    parameters.SetMeasurementMethod(3);
    parameters.SetMeasurementPattern(7);
    parameters.SetGridType(2);
    EXPECT_EQ(parameters.GetMeasurementMethod(), 3);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 7);
    // Explicit validation pulls the unchecked 3 and 7 back to 8 and 11.
    parameters.ValidateMethodAndPattern();
    EXPECT_EQ(parameters.GetMeasurementMethod(), 8);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 11);

    // A negative method breaks the rules of the rectangular grid, unlike a
    // negative method read, which is 0 before the rules see it.
    parameters.SetGridType(1);
    parameters.SetMeasurementMethod(-1);
    parameters.SetMeasurementPattern(3);
    parameters.ValidateMethodAndPattern();
    // Set directly, -1 and 3 under grid 1 end as 0 and 2. When read, the same pair keeps pattern
    // 3, as the row {1, -1, 3, 0, 3} shows.
    EXPECT_EQ(parameters.GetMeasurementMethod(), 0);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 2);

    parameters.SetGridType(3);
    EXPECT_EQ(parameters.GetMeasurementMethod(), 0);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 14);
    // The four signals come from the setter calls for 3, 7, -1 and 3. Grid changes and validation
    // added none.
    EXPECT_EQ(spy.count(), 4); // the setters' alone
}

TEST(CBOMeasurementParametersTest, DefaultMethodAndPatternByGridType)
{
    // Each row is {grid type, default method, default pattern}; only grids 2 and 3 differ from 0
    // and 2.
    const int expected[][3] = {{0, 0, 2}, {1, 0, 2}, {2, 8, 11}, {3, 0, 14}, {4, 0, 2}};
    for (const auto& [type, method, pattern] : expected)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(CBOMeasurementParameters::GetDefaultMethod(type), method);
        EXPECT_EQ(CBOMeasurementParameters::GetDefaultPattern(type), pattern);
    }
}

TEST_F(MeasurementParametersTextsTest, MeasurementsPerPointStayWithinTheSettingsMaximum)
{
    FlatnessSettingsScope settings;
    EXPECT_EQ(CBOMeasurementParameters::GetMaxMeasurementsPerPoint(), 20);
    CBOMeasurementParameters parameters;
    QSignalSpy spy(&parameters, &CBObject::signalModified);

    // Zero and negative counts are refused without any record.
    EXPECT_FALSE(parameters.SetMeasurementsPerPoint(0));
    EXPECT_FALSE(parameters.SetMeasurementsPerPoint(-3));
    EXPECT_EQ(NewestRecord(), noRecord);

    // 21, one above the maximum, is refused with a logged text. The object's last error stays 0,
    // the count stays 1 and no signal is emitted.
    EXPECT_FALSE(parameters.SetMeasurementsPerPoint(21));
    EXPECT_EQ(NewestRecord(), "0 0 CBOMeasurementParameters SetMeasurementsPerPoint(): No more "
                              "than 20 measurements per point are possible.");
    EXPECT_EQ(parameters.GetLastError(false), 0);
    EXPECT_EQ(parameters.GetMeasurementsPerPoint(), 1);
    EXPECT_EQ(spy.count(), 0);

    // Setting the current 1 succeeds silently; 20, the maximum itself, is accepted and emits once.
    EXPECT_TRUE(parameters.SetMeasurementsPerPoint(1));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(parameters.SetMeasurementsPerPoint(20));
    EXPECT_EQ(parameters.GetMeasurementsPerPoint(), 20);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(MeasurementParametersTextsTest, WithoutASettingsModelTheMaximumIsTwenty)
{
    // No settings scope is open here, and the maximum still reads 20.
    EXPECT_EQ(CBOMeasurementParameters::GetMaxMeasurementsPerPoint(), 20);
    CBOMeasurementParameters parameters;
    EXPECT_FALSE(parameters.SetMeasurementsPerPoint(21));
    EXPECT_NE(NewestRecord().find("20"), std::string::npos);
}

TEST(CBOMeasurementParametersTest, WritingWithTheExtendOmittedLeavesTheObjectAsItIs)
{
    CBOMeasurementParameters parameters;
    SetEveryField(parameters);
    // Only the write is affected; the extend data stays set on the object.
    parameters.SetExtendOmitted(true);
    SMeasurementFields expected = EveryFieldFrame();
    expected.extend = ExtendFrame({});
    expected.extendFlag = false;
    expected.extendValue = ZeroLengthFrame();
    expected.option4 = false;
    // In place of the real fields, the frame holds an empty extend, a false flag, a zero length
    // and a false option 4; every other field is written as set.
    EXPECT_EQ(Hex(Bytes(parameters)), Hex(MeasurementParametersFrame(expected)));

    // After the write the object still holds the tube, base, flag, value and option 4 it had
    // before.
    EXPECT_TRUE(parameters.IsExtendOmitted());
    EXPECT_EQ(parameters.GetExtend().GetTubeCount(), 1);
    EXPECT_EQ(parameters.GetExtend().GetBaseOffset().GetValue(), 0.5);
    EXPECT_TRUE(parameters.GetExtendFlag());
    EXPECT_EQ(parameters.GetExtendValue().GetValue(), 250.0);
    EXPECT_TRUE(parameters.GetOption4());
}

TEST(CBOMeasurementParametersTest, ResetKeepsMethodAndPatternWithinTheRules)
{
    CBOMeasurementParameters parameters;
    // Grid 1 is set before filling, so the method 3 and pattern 1 that Reset keeps must pass grid
    // 1's rules.
    parameters.SetGridType(1);
    SetEveryField(parameters);
    parameters.SetOption3(true);
    parameters.SetExtendOmitted(true);
    // Reset returns the stored fields to their defaults and clears option 3. It keeps method,
    // pattern, grid type and the omit switch.
    parameters.Reset();
    EXPECT_EQ(parameters.GetMeasurementMethod(), 3);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 1);
    EXPECT_EQ(parameters.GetGridType(), 1);
    EXPECT_TRUE(parameters.IsExtendOmitted());
    // The omit switch is turned off so the frame shows the reset extend fields rather than written
    // defaults.
    parameters.SetExtendOmitted(false);
    SMeasurementFields expected;
    expected.method = 3;
    expected.pattern = 1;
    EXPECT_EQ(Hex(Bytes(parameters)), Hex(MeasurementParametersFrame(expected)));
    EXPECT_FALSE(parameters.GetOption3());

    parameters.SetMeasurementPattern(2);
    // Reset applies the rules: under grid 1, method 3 with pattern 2 ends with pattern 0.
    parameters.Reset();
    EXPECT_EQ(parameters.GetMeasurementPattern(), 0);
}

TEST(CBOMeasurementParametersTest, AssignmentCopiesAllButGridTypeAndOmittedWithOneSignal)
{
    CBOMeasurementParameters source;
    source.SetGridType(1);
    SetEveryField(source);
    source.SetOption3(true);
    source.SetExtendOmitted(true);

    CBOMeasurementParameters target;
    target.SetGridType(2);
    QSignalSpy spy(&target, &CBObject::signalModified);
    // One signal. Every stored field and option 3 are copied, but the target keeps its own grid
    // type 2 and an omit switch that is off.
    target = source;
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(target.GetGridType(), 2);
    EXPECT_FALSE(target.IsExtendOmitted());
    EXPECT_TRUE(target.GetOption3());
    // The omit switch is off in the target, so the full extend is written and the bytes match
    // EveryFieldFrame.
    EXPECT_EQ(Hex(Bytes(target)), Hex(MeasurementParametersFrame(EveryFieldFrame())));
}

TEST(CBOMeasurementParametersTest, ExtendChangesAreChangesOfTheParameters)
{
    CBOMeasurementParameters parameters;
    QSignalSpy spy(&parameters, &CBObject::signalModified);
    // A change made inside the owned extend counts as a change of the parameters.
    parameters.GetExtend().SetBaseOffsetValue(1.0);
    EXPECT_EQ(spy.count(), 1);

    CBOExtend extend;
    CBValue tube;
    SetLength(tube, 40);
    extend.AddOffsetTube(tube);
    // SetExtend takes the whole extend with one signal.
    parameters.SetExtend(extend);
    EXPECT_EQ(parameters.GetExtend().GetTubeCount(), 1);
    EXPECT_EQ(spy.count(), 2);

    CBValue value;
    SetLength(value, 0.0);
    // Setting the extend value to its current 0 emits nothing.
    parameters.SetExtendValue(value);
    EXPECT_EQ(spy.count(), 2);
    SetLength(value, 3.0);
    parameters.SetExtendValue(value);
    EXPECT_EQ(parameters.GetExtendValue().GetValue(), 3.0);
    EXPECT_EQ(spy.count(), 3);
}

TEST(CBOMeasurementParametersTest, FlagAndOptionSettersSignalOnlyAChange)
{
    using BoolSetter = void (CBOMeasurementParameters::*)(bool);
    // Each bool setter starts at false. Setting false emits nothing, the first true emits once,
    // and a repeated true emits nothing.
    for (BoolSetter set :
         {&CBOMeasurementParameters::SetOption1, &CBOMeasurementParameters::SetOption3,
          &CBOMeasurementParameters::SetExtendFlag, &CBOMeasurementParameters::SetOption4})
    {
        CBOMeasurementParameters parameters;
        QSignalSpy spy(&parameters, &CBObject::signalModified);
        (parameters.*set)(false);
        (parameters.*set)(true);
        (parameters.*set)(true);
        EXPECT_EQ(spy.count(), 1);
    }
    CBOMeasurementParameters parameters;
    QSignalSpy spy(&parameters, &CBObject::signalModified);
    // 128, 0 and 2 are the defaults, so these calls emit nothing; only changing option 2 to 1
    // signals.
    parameters.SetOption2(128);
    parameters.SetMeasurementMethod(0);
    parameters.SetMeasurementPattern(2);
    EXPECT_EQ(spy.count(), 0);
    parameters.SetOption2(1);
    EXPECT_EQ(spy.count(), 1);
}
