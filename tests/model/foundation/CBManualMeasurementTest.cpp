/*
 * Checks CBManualMeasurement, a measurement whose angularity and offset for orientations 0 and 1
 * are typed in through a coupling rather than taken from a sensor. SetFromCoupling converts a pair
 * of display values, using the coupling's format and geometry, into stored radians and millimetres
 * for one orientation. It signals a change on success and takes over the coupling's error when the
 * coupling refuses. The later tests cover Reset, copying, assignment and the archive frame: a base
 * frame followed by two counted pairs of value frames, whose bytes ManualFrame builds by hand.
 */
#include "CBManualMeasurement.h"
#include "ArchiveBuffers.h"
#include "CouplingFixtures.h"
#include "KindFixtures.h"
#include "MessageIds.h"
#include "TimeZoneGuard.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

namespace
{
using namespace SensorMeasurementBytes;
using CBManualMeasurementTest = CouplingTest;
constexpr double U = UNDEFINED_DOUBLE;

// Angularity 0, 1 and offset 0, 1.
std::array<double, 4> Values(CBManualMeasurement& m)
{
    // Zero-filled so a slot changes only through its getter; the order, angularities then offsets,
    // matches the first and second pairs that ManualFrame writes.
    std::array<double, 4> values{};
    EXPECT_TRUE(m.GetAngularity(values[0], 0));
    EXPECT_TRUE(m.GetAngularity(values[1], 1));
    EXPECT_TRUE(m.GetOffset(values[2], 0));
    EXPECT_TRUE(m.GetOffset(values[3], 1));
    return values;
}

TEST_F(CBManualMeasurementTest, ANewManualMeasurement)
{
    CBManualMeasurement m;
    // Fixed defaults of a fresh object; mode 5 comes back in the copy tests and as the mode that
    // BaseFrame is given in the frame tests.
    EXPECT_EQ(m.GetClassId(), 334000);
    EXPECT_EQ(m.GetMeasurementType(), 2);
    EXPECT_EQ(m.GetMeasurementMode(), 5);
    EXPECT_EQ(m.GetState(), 3);
    EXPECT_TRUE(m.Check());
    EXPECT_FALSE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.IsEllipseMeasurement());
    // A new measurement holds zeros in all four slots, not undefined values.
    EXPECT_EQ(Values(m), (std::array<double, 4>{0, 0, 0, 0}));
    double results[2][2] = {{7, 7}, {7, 7}};
    // Only the return value is checked; the filled buffers are not inspected afterwards.
    EXPECT_FALSE(m.GetResults(results[0], results[1])) << "the base's answer";
    EXPECT_FALSE(m.IsModified());
    // Orientations outside 0 and 1, up to the int maximum, are refused, and the output is
    // overwritten with U rather than left at its seeded 7.
    for (const int orientation : {-1, 2, INT_MAX})
    {
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, orientation));
        EXPECT_EQ(value, U);
        EXPECT_FALSE(m.GetOffset(value, orientation));
        EXPECT_EQ(value, U);
    }
}

// One format's typed pair and the stored angle and offset it must yield; second is U where the
// format takes a single value.
struct CouplingCase
{
    int format;
    double first; // display units: mrad, mm
    double second;
    double angle; // stored, rad
    double offset; // stored, mm
};

// The worked alignment (2 mrad, 0.05 mm on a coupling of 200 mm diameter and
// 300 mm length) typed in every format; a format without an offset leaves 0.
const CouplingCase couplingCases[] = {
    {CBBaseCoupling::FormatAngle, 2.0, U, 0.002, 0.0},
    {CBBaseCoupling::FormatGap, WORKED_GAP, U, 0.002, 0.0},
    {CBBaseCoupling::FormatAngleOffset, 2.0, 0.05, 0.002, 0.05},
    {CBBaseCoupling::FormatGapOffset, WORKED_GAP, 0.05, 0.002, 0.05},
    {CBBaseCoupling::FormatOffsetAOffsetB, 0.35, -0.25, 0.002, 0.05},
    {CBBaseCoupling::FormatGapAGapB, 0.16666666666666666, 0.23333333333333334, 0.002, 0.05},
    {CBBaseCoupling::FormatAngleAAngleB, 0.8333333333333334, 1.1666666666666665, 0.002, 0.05},
    {CBBaseCoupling::FormatGapOffsetB, WORKED_GAP, 0.35, 0.002, 0.05},
    {CBBaseCoupling::FormatGapOffsetA, WORKED_GAP, -0.25, 0.002, 0.05},
    {CBBaseCoupling::FormatAngleOffsetB, 2.0, 0.35, 0.002, 0.05},
    {CBBaseCoupling::FormatAngleOffsetA, 2.0, -0.25, 0.002, 0.05},
};

TEST_F(CBManualMeasurementTest, SetFromCouplingInEveryFormat)
{
    // Every format is tried for both orientations on a fresh coupling and measurement, so no state
    // carries over between cases. In the OffsetAOffsetB row the offsets 0.35 and -0.25 mm differ
    // by 0.6 mm, which over the 300 mm length is the 0.002 rad, and their mean is the 0.05 mm.
    for (const CouplingCase& c : couplingCases)
    {
        SCOPED_TRACE(FormatName(c.format));
        for (const int orientation : {0, 1})
        {
            SCOPED_TRACE(orientation);
            TestCoupling coupling;
            UseFormat(coupling, c.format);
            UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
            CBManualMeasurement m;
            QSignalSpy modified(&m, &CBObject::signalModified);
            ASSERT_TRUE(m.SetFromCoupling(c.first, c.second, orientation, &coupling));
            // Only at least one signal is required, not an exact count.
            EXPECT_GE(modified.count(), 1);
            double angle = 0.0;
            double offset = 0.0;
            EXPECT_TRUE(m.GetAngularity(angle, orientation));
            EXPECT_TRUE(m.GetOffset(offset, orientation));
            // The 1e-12 tolerance absorbs the display-to-stored arithmetic, for example 2.0 mrad
            // becoming 0.002 rad.
            EXPECT_NEAR(angle, c.angle, 1e-12);
            EXPECT_NEAR(offset, c.offset, 1e-12);
            // 1 - orientation picks the other orientation, which must keep its zeros.
            EXPECT_TRUE(m.GetAngularity(angle, 1 - orientation));
            EXPECT_TRUE(m.GetOffset(offset, 1 - orientation));
            EXPECT_EQ(angle, 0.0) << "the other orientation stays";
            EXPECT_EQ(offset, 0.0);
        }
    }
}

TEST_F(CBManualMeasurementTest, ARefusingCouplingHandsOverItsError)
{
    TestCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatOffsetAOffsetB); // needs the length
    CBManualMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // A refused conversion leaves all four slots at zero and emits no signal. Its error id moves
    // over: the measurement now reports the coupling's CouplingLengthUndefined.
    EXPECT_FALSE(m.SetFromCoupling(0.35, -0.25, 0, &coupling));
    EXPECT_EQ(m.GetLastError(true), MessageId::CouplingLengthUndefined);
    EXPECT_EQ(coupling.GetLastError(false), 0) << "cleared at the coupling";
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(Values(m), (std::array<double, 4>{0, 0, 0, 0}));

    // With the geometry in place, the remaining refusals come from the measurement itself:
    // orientation 2 and a null coupling fail, leave no error id and emit no signal.
    UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
    EXPECT_FALSE(m.SetFromCoupling(0.35, -0.25, 2, &coupling)) << "no orientation 2";
    EXPECT_FALSE(m.SetFromCoupling(0.35, -0.25, 0, nullptr));
    EXPECT_EQ(m.GetLastError(false), 0);
    EXPECT_EQ(modified.count(), 0);
}

// Fills both orientations through FormatAngleOffset, which needs no geometry. Orientation 0 gets 2
// mrad and 0.05 mm, orientation 1 gets -1 mrad and 0.25 mm, so the stored values are 0.002,
// -0.001, 0.05 and 0.25.
void SetSome(CBManualMeasurement& m)
{
    TestCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatAngleOffset);
    ASSERT_TRUE(m.SetFromCoupling(2.0, 0.05, 0, &coupling));
    ASSERT_TRUE(m.SetFromCoupling(-1.0, 0.25, 1, &coupling));
}

TEST_F(CBManualMeasurementTest, ResetZerosTheValuesAndKeepsTheMode)
{
    CBManualMeasurement m;
    SetSome(m);
    // Mode 1 differs from the default 5, so the check below shows that Reset leaves the mode alone
    // while it zeroes the values.
    m.SetMeasurementMode(1);
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.Reset();
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(Values(m), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(m.GetMeasurementMode(), 1);
}

TEST_F(CBManualMeasurementTest, CopiesTakeTheValues)
{
    CBManualMeasurement source;
    SetSome(source);
    const std::array<double, 4> expected{0.002, -0.001, 0.05, 0.25};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Values(source)[i], expected[i], 1e-12);

    // Constructing from a pointer copies the values and the id without marking the copy modified;
    // both modes are 5, so this does not show whether the mode is copied.
    CBManualMeasurement copy(&source);
    EXPECT_EQ(Values(copy), Values(source));
    EXPECT_EQ(copy.GetMeasurementId(), source.GetMeasurementId());
    EXPECT_EQ(copy.GetMeasurementMode(), 5);
    EXPECT_FALSE(copy.IsModified());

    CBManualMeasurement assigned;
    // Mode 2 before and 5 after shows that assignment does carry the mode, and it signals.
    assigned.SetMeasurementMode(2);
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(Values(assigned), Values(source));
    EXPECT_EQ(assigned.GetMeasurementMode(), 5);
    EXPECT_EQ(assigned.GetMeasurementId(), source.GetMeasurementId());

    // A null source yields the defaults of a new measurement.
    CBManualMeasurement fromNull(static_cast<const CBManualMeasurement*>(nullptr));
    EXPECT_EQ(fromNull.GetMeasurementMode(), 5);
    EXPECT_EQ(Values(fromNull), (std::array<double, 4>{0, 0, 0, 0}));
}

// Unit 13 is mm.
QByteArray ManualFrame(const QByteArray& base, std::array<quint64, 4> bits)
{
    // The base bytes come first, then two pairs; the reading test shows the first pair holds the
    // angularities of orientations 0 and 1 and the second pair their offsets.
    HexBytes fields;
    fields.raw(base);
    for (int pair = 0; pair < 2; ++pair)
    {
        // Each pair opens with its value count, 2.
        fields.be32(2);
        fields.raw(ValueFrame(u"", 13, bits[2 * pair]));
        fields.raw(ValueFrame(u"", 13, bits[2 * pair + 1]));
    }
    return Frame(ClassId::CBManualMeasurement, fields);
}

TEST_F(CBManualMeasurementTest, FrameBytesOfANewManualMeasurement)
{
    // Fixes the local time zone for the time held in the base frame.
    TimeZoneGuard zone("EST5");
    CBManualMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
    // Head, base frame (53), two pairs of a count and two value frames (26).
    const QByteArray value = HexBytes().be32(26).be32(329000).be32(1).be32(0).be16(13).be64(0);
    // The leading 177 is the whole length: 12 head bytes plus 53 base bytes plus two pairs of 4 +
    // 2 × 26, so 12 + 53 + 112.
    const QByteArray expected = HexBytes()
                                    .be32(177).be32(334000).be32(1)
                                    .raw(BaseFrame(m.GetMeasurementId(), 5, 0))
                                    .be32(2).raw(value).raw(value)
                                    .be32(2).raw(value).raw(value);
    EXPECT_EQ(Hex(bytes), Hex(expected));
    // The same bytes from ManualFrame validate the helper the reading tests build on.
    EXPECT_EQ(Hex(bytes), Hex(ManualFrame(BaseFrame(m.GetMeasurementId(), 5, 0), {0, 0, 0, 0})));
}

TEST_F(CBManualMeasurementTest, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    Reader r(ManualFrame(BaseFrame(40, 5, 1),
                         {Bits::PointOne, Bits::PointTwo, Bits::Half, Bits::Undefined}));
    CBManualMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Reading fills the slots and the base's id and reference type without emitting
    // signalModified, and it consumes the frame to its end; Bits::Undefined reads back as U.
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(m.GetMeasurementId(), 40);
    EXPECT_EQ(m.GetReferenceType(), 1);
    EXPECT_EQ(Values(m), (std::array<double, 4>{0.1, 0.2, 0.5, U}));
}

TEST_F(CBManualMeasurementTest, ACorruptValueCountIsAReadError)
{
    TimeZoneGuard zone("EST5");
    // Both the unsigned and the signed maximum as a count must fail the read and leave the archive
    // in error.
    for (const quint32 count : {0xFFFFFFFFu, 0x7FFFFFFFu})
    {
        SCOPED_TRACE(count);
        QByteArray bytes = ManualFrame(BaseFrame(40, 5, 1), {0, 0, 0, 0});
        // The first pair's count sits right after the 12 head bytes and the base frame.
        const int at = 12 + BaseFrame(40, 5, 1).size();
        const QByteArray countBytes = HexBytes().be32(count);
        bytes.replace(at, 4, countBytes);
        Reader r(bytes);
        CBManualMeasurement m;
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_FALSE(r.ar.IsOk());
    }
}
}
