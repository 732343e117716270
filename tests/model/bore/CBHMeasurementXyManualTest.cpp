/*
 * Checks CBHMeasurementXyManual, a manual bore measurement that turns either four radial readings
 * (input mode 0) or two typed X and Y values (input mode 1) into a CBHResultXy. Fill sets both
 * input sets, and the result is calculated only when GetResult is asked for. That calculation can
 * write a derived reading back into the inputs. The quality level and IsComplete follow from the
 * same inputs. Further tests cover mode switching, Reset, copies, the fallback of out-of-range
 * accessors, and the binary frame written and read through Serialize, including frames cut short.
 */
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyAbsolute.h"
#include "PointFixtures.h"
#include "TestSupport.h"
#include "Undefined.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <bit>

namespace
{
// Shorthand for the undefined marker, used both in the inputs and in the expected results.
constexpr double U = UNDEFINED_DOUBLE;
using Readings = std::array<double, 4>;

using BoreManualTest = XyKindTest;

// Both input sets are filled whatever the mode, so a test can show which set the chosen mode
// actually uses; the input mode is set last.
void Fill(CBHMeasurementXyManual& m, int mode, const Readings& readings, double x, double y)
{
    for (int i = 0; i < 4; ++i)
        m.GetRadialReading(i).SetValue(readings[i]);
    m.GetValue(0).SetValue(x);
    m.GetValue(1).SetValue(y);
    m.SetInputMode(mode);
}

// A value as the measurement holds it once a number is typed: empty text, mm.
QByteArray TypedValueFrame(double mm)
{
    return ValueFrame(u"", 13, std::bit_cast<quint64>(mm));
}

// The base measurement-xy part of a new measurement's frame: mode 0, the default date, not
// selected and an undefined result.
QByteArray NewXyFrame()
{
    return MeasurementXyFrame(0, JANUARY_1_1900, false, ResultXyFrame(U, U, U));
}

// An untouched value is written with a null text, unlike the empty text of TypedValueFrame, so the
// two frames differ apart from the number.
QByteArray UndefinedValueFrame()
{
    return ValueFrame(nullptr, 13, Bits::Undefined);
}
} // namespace

TEST_F(BoreManualTest, ANewManualMeasurement)
{
    // The shipped English texts are loaded so that Validate has a message text to fill.
    LanguageFolderGuard folder;
    ASSERT_TRUE(UseShippedEnglish());
    CBHMeasurementXyManual m;
    EXPECT_EQ(m.GetClassId(), 800010);
    EXPECT_EQ(m.GetKind(), 0);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_FALSE(m.IsSensorMeasurement());
    EXPECT_EQ(m.GetInputMode(), 1);
    // Indexes 0 to 3 pick the radial readings and 4 and 5 the X and Y values; all six share the
    // type, the 3 decimals and the range of ±1000.
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        CBValue& value = i < 4 ? m.GetRadialReading(i) : m.GetValue(i - 4);
        EXPECT_FALSE(value.IsDefined());
        EXPECT_EQ(value.GetValueType(), CBBaseValue::TypeFineLength);
        EXPECT_EQ(value.GetDecimals(), 3);
        QString message;
        EXPECT_TRUE(value.Validate(&message, 1000.0));
        EXPECT_TRUE(value.Validate(&message, -1000.0));
        // 1000.001 lies just past the range, so this call fails and fills message.
        EXPECT_FALSE(value.Validate(&message, 1000.001));
        EXPECT_FALSE(message.isEmpty()) << "the range is named";
    }
    EXPECT_EQ(m.GetQualityLevel(1), 0);
    EXPECT_FALSE(m.IsModified());
}

TEST_F(BoreManualTest, WorkedNumbers)
{
    struct Case
    {
        const char* name;
        int mode;
        Readings readings;
        double valueX, valueY;
        Readings stored; // the readings after the calculation
        double x, y, deviation;
        int level;
    };
    // With all four readings, X is (r270 − r90)/2 = (−0.1 − 0.3)/2 = −0.2 and Y is (r180 − r0)/2 =
    // (0.5 − 0.1)/2 = 0.2. A single missing reading is derived and stored, e.g. r180 = 0.05 + 0.15
    // − 0.10 = 0.10, which gives X = (0.15 − 0.05)/2 = 0.05. With two readings missing in mode 0,
    // the result stays undefined even though direct values are there.
    const Case cases[] = {
        {"r180 missing",
         0,
         {0.10, 0.05, U, 0.15},
         U,
         U,
         {0.10, 0.05, 0.10, 0.15},
         0.05,
         0.0,
         0.0,
         1},
        {"r0 missing", 0, {U, 0.05, 0.10, 0.15}, U, U, {0.10, 0.05, 0.10, 0.15}, 0.05, 0.0, 0.0, 1},
        {"all four", 0, {0.1, 0.3, 0.5, -0.1}, U, U, {0.1, 0.3, 0.5, -0.1}, -0.2, 0.2, 0.0, 1},
        {"two missing", 0, {0.1, U, U, 0.2}, 0.2, -0.1, {0.1, U, U, 0.2}, U, U, U, 0},
        {"direct values", 1, {U, U, U, U}, 0.2, -0.1, {U, U, U, U}, 0.2, -0.1, 0.0, 1},
        {"direct Y missing", 1, {U, U, U, U}, 0.2, U, {U, U, U, U}, 0.2, U, 0.0, 0},
        // A mode from outside calculates as 1 but is graded as 0.
        {"mode 2, values", 2, {U, U, U, U}, 0.2, -0.1, {U, U, U, U}, 0.2, -0.1, 0.0, 0},
        {"mode 2, readings", 2, {0.1, 0.2, 0.3, 0.4}, U, U, {0.1, 0.2, 0.3, 0.4}, U, U, 0.0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyManual m;
        Fill(m, c.mode, c.readings, c.valueX, c.valueY);
        const CBHResultXy& result = m.GetResult();
        ExpectNear(result.GetX(), c.x);
        ExpectNear(result.GetY(), c.y);
        ExpectNear(result.GetDeviation(), c.deviation);
        for (int i = 0; i < 4; ++i)
            ExpectNear(m.GetRadialReading(i).GetValue(), c.stored[i]);
        // A measurement is complete exactly when it grades at level 1.
        EXPECT_EQ(m.IsComplete(), c.level == 1);
        // Every criterion mask tried, up to the combined 15, gives the same level for these
        // inputs.
        for (const int criterion : {1, 2, 4, 8, 15})
            EXPECT_EQ(m.GetQualityLevel(criterion), c.level);
    }
}

TEST_F(BoreManualTest, SwitchingTheInputMode)
{
    CBHMeasurementXyManual m;
    Fill(m, 0, {0.1, U, U, 0.2}, 0.2, -0.1);
    // With two readings missing in mode 0 there is nothing to calculate.
    EXPECT_FALSE(m.GetResult().IsDefined());
    // The flags are cleared first so that the spy sees only the mode change.
    m.ClearModified(true);
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.SetInputMode(1);
    EXPECT_GE(modified.count(), 1);
    // Mode 1 takes X and Y straight from the typed values, with a deviation of 0.
    EXPECT_EQ(m.GetResult().GetX(), 0.2);
    EXPECT_EQ(m.GetResult().GetY(), -0.1);
    EXPECT_EQ(m.GetResult().GetDeviation(), 0.0);
    modified.clear();
    m.SetInputMode(1);
    EXPECT_EQ(modified.count(), 0) << "the same mode is no change";
}

// The values' signalValueChanged(double) is connected but never sent: a
// typed value changes neither the measurement's flags nor its result until
// the result is asked for.
TEST_F(BoreManualTest, ATypedValueShowsAtTheNextResult)
{
    CBHMeasurementXyManual m;
    Fill(m, 1, {U, U, U, U}, 0.2, -0.1);
    EXPECT_EQ(m.GetResult().GetX(), 0.2);
    // The result has already been calculated once, so the next GetResult must recalculate to pick
    // up the new X.
    m.ClearModified(true);
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.GetValue(0).SetValue(0.3);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.GetResult().GetX(), 0.3);
}

TEST_F(BoreManualTest, IndexesOutsideTheClockPositionsReadPositionZero)
{
    CBHMeasurementXyManual m;
    const CBHMeasurementXyManual& constant = m;
    for (int index : {1, 2, 3})
        EXPECT_NE(&m.GetRadialReading(index), &m.GetRadialReading(0)) << index;
    for (int index : {4, -1, 9})
    {
        // Any index other than 1 to 3, negative ones included, falls back to reading 0 through
        // both the mutable and the const accessor.
        EXPECT_EQ(&m.GetRadialReading(index), &m.GetRadialReading(0)) << index;
        EXPECT_EQ(&constant.GetRadialReading(index), &m.GetRadialReading(0)) << index;
    }
    EXPECT_NE(&m.GetValue(0), &m.GetValue(1));
    // GetValue falls back to value 0 in the same way for indexes outside 0 and 1.
    EXPECT_EQ(&m.GetValue(7), &m.GetValue(0));
    EXPECT_EQ(&constant.GetValue(1), &m.GetValue(1));
}

TEST_F(BoreManualTest, ResetEmptiesTheInputsOfTheCurrentMode)
{
    const QDateTime when(QDate(2024, 5, 6), QTime(10, 11, 12));
    for (const int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        CBHMeasurementXyManual m;
        Fill(m, mode, {0.1, 0.2, 0.3, 0.4}, 0.2, -0.1);
        // Selection and date are set beforehand to show that Reset leaves them alone.
        m.Select(true);
        m.SetDateTime(when);
        // Mode 0 empties the readings and keeps the values; mode 1 does the reverse. Either way
        // the result becomes undefined.
        m.Reset();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.GetRadialReading(i).IsDefined(), mode != 0);
        EXPECT_EQ(m.GetValue(0).IsDefined(), mode == 0);
        EXPECT_EQ(m.GetValue(1).IsDefined(), mode == 0);
        EXPECT_FALSE(m.GetResult().IsDefined());
        EXPECT_TRUE(m.IsSelected()) << "selection and date stay";
        EXPECT_EQ(m.GetDateTime(), when);
    }
}

TEST_F(BoreManualTest, CopiesTakeTheInputs)
{
    CBHMeasurementXyManual source;
    Fill(source, 0, {0.1, 0.2, U, 0.4}, 0.5, 0.6);
    source.SetDateTime(QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
    // GetResult runs before copying, so the derived r180 (0.2 + 0.4 − 0.1 = 0.5) is already stored
    // and is copied like the typed readings.
    source.GetResult();

    CBHMeasurementXyManual copy(&source);
    CBHMeasurementXyManual assigned;
    assigned.Assign(source);
    for (CBHMeasurementXyManual* m : {&copy, &assigned})
    {
        EXPECT_EQ(m->GetInputMode(), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m->GetRadialReading(i).GetValue(), source.GetRadialReading(i).GetValue());
        EXPECT_EQ(m->GetValue(0).GetValue(), 0.5);
        EXPECT_EQ(m->GetValue(1).GetValue(), 0.6);
        EXPECT_EQ(m->GetDateTime(), source.GetDateTime());
        EXPECT_TRUE(m->GetResult() == source.GetResult());
    }

    // A measurement of another kind passes on only its date; the manual inputs stay at their
    // defaults, input mode 1 and undefined values.
    CBHMeasurementXyAbsolute other;
    other.SetDateTime(source.GetDateTime());
    CBHMeasurementXyManual fromOtherKind(&other);
    EXPECT_EQ(fromOtherKind.GetDateTime(), source.GetDateTime());
    EXPECT_EQ(fromOtherKind.GetInputMode(), 1);
    EXPECT_FALSE(fromOtherKind.GetValue(0).IsDefined());
}

TEST_F(BoreManualTest, TheDefaultFrame)
{
    CBHMeasurementXyManual m;
    HexBytes fields;
    // After the base part come the input mode as a big-endian 32-bit 1, then the four readings and
    // the X and Y values, all undefined.
    fields.raw(NewXyFrame()).be32(1);
    for (int i = 0; i < 6; ++i)
        fields.raw(UndefinedValueFrame());
    // Frame wraps the fields with the class id in the same way FrameOf does.
    EXPECT_EQ(Hex(FrameOf(m)), Hex(Frame(800010, fields)));
}

TEST_F(BoreManualTest, AFilledFrameAndItsReading)
{
    CBHMeasurementXyManual m;
    Fill(m, 0, {0.1, 0.05, U, 0.15}, 0.25, U);
    m.SetDateTime(StampTime(MAY_6_2024));
    m.Select(true);
    // The result is calculated before the frame is taken, because the frame stores both the result
    // and the readings as they stand after the calculation.
    m.GetResult();
    HexBytes fields;
    fields.raw(MeasurementXyFrame(0, MAY_6_2024, true,
                                  ResultXyFrame(m.GetResult().GetX(), m.GetResult().GetY(), 0.0)));
    // Input mode 0.
    fields.be32(0);
    // The reading at 180 degrees is the one derived from the others.
    for (const double typed : {0.1, 0.05, 0.1, 0.15, 0.25})
        fields.raw(TypedValueFrame(typed));
    // Y was never typed, so it is written like a new value.
    fields.raw(UndefinedValueFrame());
    const QByteArray expected = Frame(800010, fields);
    ASSERT_EQ(Hex(FrameOf(m)), Hex(expected));

    // Reading the frame back restores the inputs and the selection, leaves the measurement
    // unmodified and writes the same bytes again.
    Reader reader(expected);
    CBHMeasurementXyManual read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetInputMode(), 0);
    EXPECT_EQ(read.GetRadialReading(3).GetValue(), 0.15);
    EXPECT_EQ(read.GetValue(0).GetValue(), 0.25);
    EXPECT_TRUE(read.IsSelected());
    EXPECT_FALSE(read.IsModified());
    EXPECT_EQ(Hex(FrameOf(read)), Hex(expected));
}

// Fields missing at the end of a frame read as they do everywhere: a value
// frame that is not there is 0; a nested frame cut short fails the load.
TEST_F(BoreManualTest, FramesCutShort)
{
    CBHMeasurementXyManual m;
    const QByteArray whole = FrameOf(m);
    // The sizes of the base part and of one value frame locate the cut points.
    const qsizetype base = NewXyFrame().size();
    const qsizetype value = UndefinedValueFrame().size();
    struct Case
    {
        const char* name;
        qsizetype keep; // bytes of the frame's fields
        bool loads;
        double reading0, valueX;
    };
    // With only the input mode kept, the absent readings and values read as 0.0 rather than
    // undefined. With the four readings kept, those stay undefined and only X reads as 0.0.
    const Case cases[] = {
        {"after the input mode", base + 4, true, 0.0, 0.0},
        {"after four readings", base + 4 + 4 * value, true, U, 0.0},
        {"inside a value", base + 4 + value / 2, false, U, U},
        {"inside the base frame", base / 2, false, U, U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // mid(12, …) skips the 12 bytes that FrameOf puts ahead of the fields and keeps c.keep
        // field bytes, which Frame wraps again.
        Reader reader(Frame(800010, whole.mid(12, c.keep)));
        CBHMeasurementXyManual read;
        ASSERT_EQ(read.Serialize(reader.ar), c.loads);
        if (c.loads)
        {
            EXPECT_EQ(read.GetRadialReading(0).GetValue(), c.reading0);
            EXPECT_EQ(read.GetValue(0).GetValue(), c.valueX);
        }
    }
}
