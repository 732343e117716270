/*
 * Tests for CBEllipse, which fits measured points to an ellipse w = a·z + b·conj(z) + centre,
 * where z is the unit complex number at each point's angle. The helpers place points exactly on a
 * known ellipse, sometimes with a chosen extra displacement, so the fit, the residuals, the
 * angularity and the offset can be checked against numbers known in advance. The frame tests build
 * archive bytes by hand with HexBytes and Frame, then check reading, writing and the error paths
 * of Serialize. Each test builds its own ellipse, so the tests share no state.
 */
#include "CBEllipse.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PointFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Complex = CBBaseEllipse::Complex;
// Sentinel that every "no result" getter is compared against by exact equality.
constexpr double U = UNDEFINED_DOUBLE;
constexpr double pi = 3.141592653589793;

// The three complex coefficients a fit yields, in the same order GetCoefficients returns them.
struct Coefficients
{
    Complex a;
    Complex b;
    Complex centre;
};

// All six parts are distinct and nonzero, so swapping a, b or the centre, or their real and
// imaginary parts, makes a test fail.
const Coefficients known{{0.3, -0.1}, {0.05, 0.2}, {1.0, -0.5}};

// The position the shaft ellipse measures: w = (value4 - value2) + i value2.
Complex Trace(const Coefficients& k, double degrees)
{
    // Degrees to radians, so 90 gives pi/2 and z = i.
    const double theta = degrees * pi / 180.0;
    const Complex z(std::cos(theta), std::sin(theta));
    // At 0 degrees z = 1, so w = a + b + centre = (1.35, -0.4).
    return k.a * z + k.b * std::conj(z) + k.centre;
}

void AddOnTrace(CBEllipse& e, const Coefficients& k, double degrees, Complex extra = {})
{
    const Complex w = Trace(k, degrees) + extra;
    // Inverts the mapping above: value2 = imag(w) and value4 = real(w) + imag(w), so value4 -
    // value2 gives back real(w). The other readings are zero and the angle goes in last. ASSERT_NE
    // only leaves this helper, so the calling test goes on.
    ASSERT_NE(e.AddMeasuredPoint(0.0, w.imag(), 0.0, w.real() + w.imag(), degrees), nullptr);
}

void ExpectCoefficients(CBEllipse& e, const Coefficients& k)
{
    Complex a, b, c;
    e.GetCoefficients(a, b, c);
    // Compares the complex distance, so both parts must match to 1e-12.
    EXPECT_NEAR(std::abs(a - k.a), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(b - k.b), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(c - k.centre), 0.0, 1e-12);
}

void ExpectNoResult(CBEllipse& e)
{
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetStandardDeviation(), U);
    // The outputs start at (1,1), so a GetCoefficients that left them untouched would fail instead
    // of passing by accident.
    Complex a(1, 1), b(1, 1), c(1, 1);
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex());
    EXPECT_EQ(b, Complex());
    EXPECT_EQ(c, Complex());
    for (const int orientation : {0, 1})
    {
        EXPECT_EQ(e.GetAngularity(orientation), U);
        EXPECT_EQ(e.GetOffset(orientation), U);
    }
}

TEST(CBEllipse, Defaults)
{
    CBEllipse e;
    // The class id is 332000, while the serialized frames below carry 347000.
    EXPECT_EQ(e.GetClassId(), 332000);
    EXPECT_EQ(e.GetSensorConstant(), 1.0);
    ExpectNoResult(e);
}

TEST(CBEllipse, PointsOnAKnownEllipseGiveItsCoefficientsBack)
{
    // A minimal three-point set, six irregular angles, five angles on a short arc, and four angles
    // that wrap through 0.
    const std::vector<std::vector<double>> sets = {
        {0, 120, 240}, {0, 40, 100, 170, 250, 310}, {10, 20, 35, 50, 80}, {300, 330, 0, 30}};
    for (const auto& angles : sets)
    {
        SCOPED_TRACE(testing::PrintToString(angles));
        CBEllipse e;
        for (const double angle : angles)
            AddOnTrace(e, known, angle);
        EXPECT_TRUE(e.Calculate());
        EXPECT_TRUE(e.IsCalculated());
        ExpectCoefficients(e, known);
        EXPECT_NEAR(e.GetStandardDeviation(), 0.0, 1e-12);
        for (int i = 0; i < e.GetPointCount(true); ++i)
            EXPECT_NEAR(e.GetDeviationAt(i), 0.0, 1e-12);
    }
}

TEST(CBEllipse, DisabledPointsTakeNoPart)
{
    CBEllipse e;
    for (const double angle : {0, 90, 180, 270})
        AddOnTrace(e, known, angle);
    // The displaced point at 45 degrees lands at index 1, between 0 and 90, so points are held in
    // angle order and toggling index 1 disables it.
    AddOnTrace(e, known, 45, {5.0, -3.0});
    e.ToggleMeasuredPoint(1);
    EXPECT_TRUE(e.Calculate());
    ExpectCoefficients(e, known);
    EXPECT_NEAR(e.GetStandardDeviation(), 0.0, 1e-12);
    // The disabled point still reports its deviation, here |5 - 3i| = sqrt(34) ≈ 5.831.
    EXPECT_NEAR(e.GetDeviationAt(1), std::abs(Complex(5.0, -3.0)), 1e-12);
}

TEST(CBEllipse, StandardDeviationOfTheResiduals)
{
    // A second harmonic is orthogonal to the fitted terms on the quarters:
    // the fit stays exact and every point misses it by epsilon.
    const double epsilon = 0.01;
    CBEllipse e;
    for (const double angle : {0, 90, 180, 270})
    {
        const double theta = angle * pi / 180.0;
        AddOnTrace(e, known, angle, epsilon * Complex(std::cos(2 * theta), std::sin(2 * theta)));
    }
    EXPECT_TRUE(e.Calculate());
    ExpectCoefficients(e, known);
    // Four residuals of epsilon give sqrt(4·ε²/3) = 2ε/√3 ≈ 0.01155, which means the squared
    // residuals are divided by n - 1 = 3.
    EXPECT_NEAR(e.GetStandardDeviation(), 2.0 * epsilon / std::sqrt(3.0), 1e-12);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(std::abs(e.GetDeviationAt(i)), epsilon, 1e-12) << i;
    // Indices out of range and a null point yield U rather than failing.
    EXPECT_EQ(e.GetDeviationAt(4), U);
    EXPECT_EQ(e.GetDeviationAt(-1), U);
    EXPECT_EQ(e.GetDeviation(nullptr), U);
}

TEST(CBEllipse, TheDeviationIsNegativeInsideTheEllipse)
{
    // A unit circle about the origin, so the deviation is simply |w| - 1.
    const Coefficients circle{{1.0, 0.0}, {}, {}};
    CBEllipse e;
    for (const double angle : {0, 120, 240})
        AddOnTrace(e, circle, angle);
    ASSERT_TRUE(e.Calculate());
    // With value2 = 0 and value4 = 0.5, the mapping gives w = 0.5 + 0i.
    const CBMeasuredPoint inside(0, 0, 0, 0.5, 0);   // w = 0.5
    const CBMeasuredPoint outside(0, 0, 0, 1.25, 0); // w = 1.25
    // Inside: 0.5 - 1 = -0.5; outside: 1.25 - 1 = 0.25.
    EXPECT_NEAR(e.GetDeviation(&inside), -0.5, 1e-12);
    EXPECT_NEAR(e.GetDeviation(&outside), 0.25, 1e-12);
}

TEST(CBEllipse, TooFewOrDegeneratePointsGiveNoResult)
{
    // Each case has fewer than three enabled points or fewer than three distinct angles.
    const struct
    {
        const char* name;
        std::vector<double> angles;
        int disabled;
    } cases[] = {
        {"no point", {}, -1},
        {"two points", {0, 90}, -1},
        {"three points, one disabled", {0, 90, 180}, 1},
        {"one angle", {30, 30, 30}, -1},
        {"two angles", {0, 0, 180, 180}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBEllipse e;
        for (const double angle : c.angles)
            AddOnTrace(e, known, angle);
        if (c.disabled >= 0)
            e.ToggleMeasuredPoint(c.disabled);
        // Seeds nonzero coefficients, so ExpectNoResult shows that a failed Calculate also clears
        // the old result.
        e.SetCoefficients({1, 1}, {1, 1}, {1, 1});
        EXPECT_FALSE(e.Calculate());
        ExpectNoResult(e);
        // A failed fit leaves the object's last error at 0.
        EXPECT_EQ(e.GetLastError(false), 0) << "the fit raises no error";
    }
}

TEST(CBEllipse, ReadingsThatAreNoNumbersGiveNoResult)
{
    CBEllipse e;
    for (const double angle : {0, 120, 240})
        AddOnTrace(e, known, angle);
    // A single NaN reading is enough to make the whole fit fail.
    e.GetMeasuredPoint(1)->SetValue4(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(e.Calculate());
    ExpectNoResult(e);
}

TEST(CBEllipse, AngularityAndOffset)
{
    CBEllipse e;
    for (const double angle : {0, 72, 144, 216, 288})
        AddOnTrace(e, known, angle);
    ASSERT_TRUE(e.Calculate());
    const Complex a = known.a;
    const Complex b = known.b;
    // With known, a - b = (0.25, -0.3) and a + b = (0.35, 0.1). Angularity(0) is -0.3 and
    // Angularity(1) is -0.35, and orientation 7 gives the same result as 1.
    EXPECT_NEAR(e.GetAngularity(0), (a - b).imag(), 1e-12);
    EXPECT_NEAR(e.GetAngularity(1), -(a + b).real(), 1e-12);
    EXPECT_NEAR(e.GetAngularity(7), -(a + b).real(), 1e-12);
    // Offset(0) = 0.25 and Offset(1) = 0.1.
    EXPECT_NEAR(e.GetOffset(0), (a - b).real(), 1e-12);
    EXPECT_NEAR(e.GetOffset(1), (a + b).imag(), 1e-12);

    // A sensor constant of 2 halves both angularities and leaves the offsets as they were.
    EXPECT_TRUE(e.SetSensorConstant(2.0));
    EXPECT_NEAR(e.GetAngularity(0), (a - b).imag() / 2.0, 1e-12);
    EXPECT_NEAR(e.GetAngularity(1), -(a + b).real() / 2.0, 1e-12);
    EXPECT_NEAR(e.GetOffset(0), (a - b).real(), 1e-12) << "offsets are not divided";
}

TEST(CBEllipse, SensorConstant)
{
    CBEllipse e;
    QSignalSpy modified(&e, &CBObject::signalModified);
    EXPECT_TRUE(e.SetSensorConstant(0.5));
    EXPECT_EQ(e.GetSensorConstant(), 0.5);
    // Each call to SetSensorConstant emits signalModified once.
    EXPECT_EQ(modified.count(), 1);
    // Zero is rejected. The constant falls back to 1.0, and the call still emits a signal.
    EXPECT_FALSE(e.SetSensorConstant(0.0));
    EXPECT_EQ(e.GetSensorConstant(), 1.0);
    EXPECT_EQ(modified.count(), 2);
    e.SetSensorConstant(3.0);
    // Clear also resets the sensor constant to 1.0.
    e.Clear();
    EXPECT_EQ(e.GetSensorConstant(), 1.0);
}

TEST(CBEllipse, CopiesTakeEverything)
{
    CBEllipse source;
    for (const double angle : {0, 120, 240})
        AddOnTrace(source, known, angle);
    ASSERT_TRUE(source.Calculate());
    source.SetSensorConstant(2.5);

    CBEllipse assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    // Assignment emits at least one modification signal.
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(assigned.GetSensorConstant(), 2.5);
    EXPECT_TRUE(assigned.IsCalculated());
    ExpectCoefficients(assigned, known);
    EXPECT_EQ(assigned.GetPointCount(true), 3);

    // The pointer constructor copies the points, the result and the sensor constant, but the copy
    // is not marked modified.
    CBEllipse copy(&source);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.GetSensorConstant(), 2.5);
    EXPECT_EQ(copy.GetPointCount(true), 3);
    EXPECT_TRUE(copy.IsCalculated());
    ExpectCoefficients(copy, known);
    EXPECT_EQ(copy.GetAngularity(0), source.GetAngularity(0));
}

// The inner ellipse frame: flag, deviation, A, B, C, point count, points.
QByteArray InnerFrame(bool calculated, quint64 deviation, std::initializer_list<quint64> abc,
                      qint32 count, const QByteArray& points)
{
    // Fields are appended in order: a one-byte flag, then 64-bit and 32-bit big-endian values,
    // then the raw point bytes.
    HexBytes fields;
    fields.u8(calculated ? 1 : 0).be64(deviation);
    for (const quint64 bits : abc)
        fields.be64(bits);
    fields.be32(quint32(count)).raw(points);
    // The inner frame is tagged 347000.
    return Frame(347000, fields);
}

QByteArray OuterFrame(const QByteArray& inner, quint64 sensorConstant)
{
    // The outer frame, also 347000, wraps the inner frame and is followed by the sensor constant's
    // bit pattern.
    return Frame(347000, HexBytes().raw(inner).be64(sensorConstant));
}

QByteArray EllipseBytes(CBEllipse& e)
{
    // Written runs the lambda against a writing archive and returns the bytes it produced.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(e.Serialize(ar)); });
}

TEST(CBEllipseFrame, WrittenBytesOfANewEllipse)
{
    CBEllipse e;
    const QByteArray bytes = EllipseBytes(e);
    // A new ellipse writes an undefined deviation, six zero coefficient parts, a count of 0 and a
    // sensor constant of 1, which is 93 bytes in all.
    EXPECT_EQ(bytes.size(), 93);
    EXPECT_EQ(
        Hex(bytes),
        Hex(OuterFrame(InnerFrame(false, Bits::Undefined, {0, 0, 0, 0, 0, 0}, 0, {}), Bits::One)));
}

// Points stored out of angle order, with a result that does not belong to
// them: reading takes both as they are.
QByteArray StoredEllipse()
{
    // The first point is enabled at 270 degrees and the second is disabled at 90, so the stored
    // order runs against the angle order.
    const QByteArray points =
        MeasuredPointFrame({Bits::Zero, Bits::Half, Bits::Zero, Bits::One, Bits::TwoSeventy},
                           true) +
        MeasuredPointFrame({Bits::Zero, Bits::PointTwo, Bits::Zero, Bits::Two, Bits::Ninety},
                           false);
    // The six doubles are read in pairs as A = (1, 2), B = (3, 4) and C = (0.5, 0).
    return OuterFrame(
        InnerFrame(true, Bits::PointTwoFive,
                   {Bits::One, Bits::Two, Bits::Three, Bits::Four, Bits::Half, Bits::Zero}, 2,
                   points),
        Bits::OnePointFive);
}

TEST(CBEllipseFrame, ReadsHandBuiltBytesAsStored)
{
    const QByteArray bytes = StoredEllipse();
    Reader r(bytes);
    CBEllipse e;
    QSignalSpy invalidated(&e, &CBBaseEllipse::signalCalculateInvalidated);
    EXPECT_TRUE(e.Serialize(r.ar));
    // The whole buffer is consumed, with no trailing bytes left.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(e.IsCalculated()) << "the stored result, without a new fit";
    EXPECT_EQ(e.GetStandardDeviation(), 0.25);
    Complex a, b, c;
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex(1, 2));
    EXPECT_EQ(b, Complex(3, 4));
    EXPECT_EQ(c, Complex(0.5, 0));
    EXPECT_EQ(e.GetSensorConstant(), 1.5);
    ASSERT_EQ(e.GetPointCount(true), 2);
    EXPECT_EQ(e.GetMeasuredPoint(0)->GetAngle(), 270.0) << "no re-sorting";
    EXPECT_EQ(e.GetMeasuredPoint(1)->GetAngle(), 90.0);
    EXPECT_FALSE(e.GetMeasuredPoint(1)->IsEnabled());
    EXPECT_EQ(e.GetMeasuredPoint(1)->GetValue2(), 0.2);
    // Writing the ellipse back gives the original bytes, so nothing was normalized on reading.
    EXPECT_EQ(Hex(EllipseBytes(e)), Hex(bytes));
}

TEST(CBEllipseFrame, WrittenAndReadBack)
{
    CBEllipse written;
    for (const double angle : {0, 100, 200, 300})
        AddOnTrace(written, known, angle, {0.001 * angle, 0.0});
    ASSERT_TRUE(written.Calculate());
    written.SetSensorConstant(0.75);
    Reader r(EllipseBytes(written));
    CBEllipse read;
    // The point added beforehand is replaced by reading, so exactly four points remain.
    AddOnTrace(read, known, 50);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(read.IsCalculated());
    EXPECT_EQ(read.GetStandardDeviation(), written.GetStandardDeviation());
    Complex a1, b1, c1, a2, b2, c2;
    written.GetCoefficients(a1, b1, c1);
    read.GetCoefficients(a2, b2, c2);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(read.GetSensorConstant(), 0.75);
    ASSERT_EQ(read.GetPointCount(true), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read.GetMeasuredPoint(i)->GetValue4(), written.GetMeasuredPoint(i)->GetValue4());
    EXPECT_EQ(read.GetAngularity(1), written.GetAngularity(1));
}

TEST(CBEllipseFrame, AMissingOrZeroSensorConstantReadsAsOne)
{
    const QByteArray inner = InnerFrame(false, Bits::Undefined, {0, 0, 0, 0, 0, 0}, 0, {});
    // A frame with no trailing sensor constant and one whose constant is zero both read back as
    // 1.0.
    for (const QByteArray& bytes : {Frame(347000, inner), OuterFrame(inner, Bits::Zero)})
    {
        Reader r(bytes);
        CBEllipse e;
        e.SetSensorConstant(3.0);
        EXPECT_TRUE(e.Serialize(r.ar));
        EXPECT_EQ(e.GetSensorConstant(), 1.0);
    }
}

TEST(CBEllipseFrame, CorruptCountsAreReadErrors)
{
    // A single valid point at 90 degrees, used as the only point data for the corrupt counts.
    const QByteArray one = MeasuredPointFrame({0, 0, 0, 0, Bits::Ninety}, true);
    const struct
    {
        const char* name;
        qint32 count;
        QByteArray points;
    } cases[] = {
        {"negative", -1, one},
        {"more points than the frame holds", 6, one},
        {"largest count", INT_MAX, one},
        {"2^31 read as negative", INT_MIN, {}},
    };
    // The counts are -1, a count larger than the points present, INT_MAX, and INT_MIN with no
    // points at all.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(OuterFrame(InnerFrame(true, Bits::Zero, {0, 0, 0, 0, 0, 0}, c.count, c.points),
                            Bits::One));
        CBEllipse e;
        EXPECT_FALSE(e.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        // The failure is also recorded as the first translator entry, naming the point-reading
        // method.
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBBaseEllipse::SerializeEllipsePoint()"));
        // At most the one point actually present may be left after the failure.
        EXPECT_LE(e.GetPointCount(true), 1);
    }
}

TEST(CBEllipseFrame, TheFrameIdIsTheBaseClassId)
{
    // A frame tagged 332000 is rejected as the wrong class.
    Reader r(Frame(332000, HexBytes().be32(0)));
    CBEllipse e;
    EXPECT_FALSE(e.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}

TEST(CBEllipseFrame, NothingHappensOnAnArchiveInError)
{
    CBEllipse e;
    AddOnTrace(e, known, 10);
    Reader r(StoredEllipse());
    // The archive is put into an error state before anything is read.
    r.ar.SetError(MessageId::ArchiveReadFailed);
    EXPECT_FALSE(e.Serialize(r.ar));
    EXPECT_FALSE(e.SerializeEllipsePoint(r.ar));
    // The point added earlier survives, because neither call touches the ellipse.
    EXPECT_EQ(e.GetPointCount(true), 1);
    // The buffer position stays at 0, so nothing was read from it.
    EXPECT_EQ(r.buffer.pos(), 0);
}
}
