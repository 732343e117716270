/*
 * Checks CBHEllipse, which fits an ellipse to readings, each with two values and an angle, using
 * the harmonic, synthesised, conic or direct algorithm. Tests cover the empty state, exact and
 * reference fits, minimum point counts, and failures that post an entry to theTranslator. They
 * also cover keeping a fit until the points or the algorithm change, copies, and reading and
 * writing its frame, including frames that end early or are cut off. Outcome gathers one fit into
 * 17 numbers, so whole fits can be compared at once.
 */
#include "CBHEllipse.h"

#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "EllipseFitCases.h"
#include "EllipseFixtures.h"
#include "ErrorCodes.h"
#include "TestSupport.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
using Complex = std::complex<double>;
constexpr double U = UNDEFINED_DOUBLE;

// Slots 0 to 2 hold the centre and the standard deviation, 3 to 7 the five GetAxes outputs, and 8
// the axis angle. Slots 13 and 14 hold the centre parameters, and 15 and 16 the fitted curve at 0
// and 123 degrees.
std::array<double, 17> Outcome(CBHEllipse& e)
{
    std::array<double, 17> v{};
    v[0] = e.GetCentreX();
    v[1] = e.GetCentreY();
    v[2] = e.GetStandardDeviation();
    e.GetAxes(&v[3], &v[4], &v[5], &v[6], &v[7]);
    v[8] = e.FindAxisAngle();
    // Each parameter from ParameterARe to ParameterBIm goes to slot 7 plus its enum value.
    for (int type = CBHEllipse::ParameterARe; type <= CBHEllipse::ParameterBIm; ++type)
        v[7 + type] = e.GetParameter(type);
    v[13] = e.GetParameter(CBHEllipse::ParameterCentreRe);
    v[14] = e.GetParameter(CBHEllipse::ParameterCentreIm);
    v[15] = e.GetValueAt(0.0);
    v[16] = e.GetValueAt(123.0);
    return v;
}

TEST(CBHEllipse, ANewEllipseHasNoFit)
{
    CBHEllipse e;
    EXPECT_EQ(e.GetClassId(), 800013);
    EXPECT_EQ(e.GetAlgorithm(), 0);
    EXPECT_FALSE(e.IsCalculated());
    // The outputs start at 0, so finding U afterwards shows that GetAxes wrote them.
    double values[5] = {0, 0, 0, 0, 0};
    EXPECT_FALSE(e.GetAxes(&values[0], &values[1], &values[2], &values[3], &values[4]));
    for (const double value : values)
        EXPECT_EQ(value, U);
    EXPECT_FALSE(e.GetAxes(nullptr, nullptr, nullptr, nullptr, nullptr));
    // Types -1 and 13 lie outside the 13 parameter types and also give U.
    for (int type = -1; type <= 13; ++type)
        EXPECT_EQ(e.GetParameter(type), U) << type;
    EXPECT_EQ(e.GetValueAt(0.0), U);
    EXPECT_EQ(e.FindAxisAngle(), U);
}

TEST(CBHEllipse, APointOnACircleGivesItsCentre)
{
    // w(t) = (0.1 + 0.05i) + (0.2 + 0.1i) e^(i t) at the four quarters.
    CBHEllipse e;
    e.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    // Each reading is {reading 1, reading 2, angle}. Since w(0) = 0.3 + 0.15i, reading 1 is the
    // real part and reading 2 the imaginary part.
    AddReadings(e, {{0.3, 0.15, 0}, {0.0, 0.25, 90}, {-0.1, -0.05, 180}, {0.2, -0.15, 270}});
    // 3 is the least number of points the fit asks for here.
    EXPECT_TRUE(e.Calculate(3));
    EXPECT_TRUE(e.IsCalculated());
    // The centre coordinates come out as twice the centre parameter: 2 × 0.1 = 0.2 and 2 × 0.05 =
    // 0.1.
    EXPECT_NEAR(e.GetCentreX(), 0.2, 1e-15);
    EXPECT_NEAR(e.GetCentreY(), 0.1, 1e-15);
    EXPECT_EQ(e.GetStandardDeviation(), 0.0);
    EXPECT_NEAR(e.GetParameter(CBHEllipse::ParameterCentreRe), 0.1, 1e-15);
    EXPECT_NEAR(e.GetParameter(CBHEllipse::ParameterCentreIm), 0.05, 1e-15);
    // GetValueAt gives reading 2 of the fitted curve: w(90) = 0.1 − 0.1 + (0.05 + 0.2)i, so 0.25.
    EXPECT_NEAR(e.GetValueAt(90.0), 0.25, 1e-15);
    // GetPointY returns reading 1 of a point, and GetPointX returns reading 2.
    EXPECT_EQ(e.GetPointY(e.GetMeasuredPoint(0)), 0.3) << "reading 1";
    EXPECT_EQ(e.GetPointX(e.GetMeasuredPoint(0)), 0.15) << "reading 2";
    EXPECT_NEAR(e.GetDeviation(e.GetMeasuredPoint(2)), 0.0, 1e-15);
}

TEST(CBHEllipse, FitsAgainstTheScript)
{
    // Each case from EllipseFitCases brings readings, an algorithm, the 17 expected Outcome values
    // and a tolerance.
    for (const FitCase& c : FitCases())
    {
        SCOPED_TRACE(c.name);
        CBHEllipse e;
        e.SetAlgorithm(c.algorithm);
        AddReadings(e, c.readings);
        EXPECT_TRUE(e.Calculate(3));
        EXPECT_TRUE(e.IsCalculated());
        const std::array<double, 17> outcome = Outcome(e);
        for (std::size_t i = 0; i < outcome.size(); ++i)
            EXPECT_NEAR(outcome[i], c.expected[i], c.tolerance) << "value " << i;
    }
}

TEST(CBHEllipse, SnappedValuesLoseTheirFractionExactly)
{
    CBHEllipse e;
    e.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    AddReadings(e, OnTrace({}, {2.00000004, -0.99999996}, {}, {0, 90, 180, 270}));
    e.Calculate(3);
    // The centre X lands exactly on 2 while the centre Y stays off -1, and the ARe coefficient
    // keeps its fraction.
    EXPECT_EQ(e.GetCentreX(), 2.0);
    EXPECT_NE(e.GetCentreY(), -1.0);
    EXPECT_EQ(e.GetParameter(CBHEllipse::ParameterARe), 2.00000004) << "coefficients unsnapped";
}

TEST(CBHEllipse, TheConicDeviationIsThatOfItsPoints)
{
    // The standard deviation of the conic fit, over n, is the root mean
    // square of the points' deviations from the centre the fit leaves.
    CBHEllipse e;
    e.SetAlgorithm(CBHEllipse::AlgorithmConic);
    AddReadings(e, conicSet);
    ASSERT_TRUE(e.Calculate(3));
    double squares = 0.0;
    for (int i = 0; i < e.GetPointCount(false); ++i)
    {
        const CBMeasuredPoint* point = e.GetMeasuredPoint(i);
        const double deviation = e.GetDeviation(point);
        // The deviation is reading 2 less the fitted value at the point's angle.
        EXPECT_NEAR(point->GetValue2() - deviation, e.GetValueAt(point->GetAngle()), 1e-5);
        squares += deviation * deviation;
    }
    // The division is by n, not n − 1: the root of the mean of the squared deviations over the
    // points counted with false.
    EXPECT_NEAR(e.GetStandardDeviation(), std::sqrt(squares / e.GetPointCount(false)), 1e-12);
    EXPECT_LT(e.GetStandardDeviation(), 0.002);
    EXPECT_EQ(e.GetDeviation(nullptr), U);
}

TEST(CBHEllipse, TheSynthesisedAlgorithmIgnoresReading1)
{
    // Both ellipses keep the default algorithm. Replacing every reading 1 with 5 plus the angle
    // must leave all 17 values exactly equal.
    std::vector<Reading> scrambled = harmonicSet;
    for (Reading& r : scrambled)
        r.r1 = 5.0 + r.angle;
    CBHEllipse plain;
    CBHEllipse other;
    AddReadings(plain, harmonicSet);
    AddReadings(other, scrambled);
    ASSERT_TRUE(plain.Calculate(3));
    ASSERT_TRUE(other.Calculate(3));
    EXPECT_EQ(Outcome(plain), Outcome(other));
}

TEST(CBHEllipse, TooFewPointsLeaveTheResultUndefinedWithoutAnError)
{
    const struct
    {
        const char* name;
        int algorithm;
        int minPoints;
        int points;
        bool fitted;
    } cases[] = {
        {"conic with four", CBHEllipse::AlgorithmConic, 3, 4, false},
        {"conic with five", CBHEllipse::AlgorithmConic, 3, 5, true},
        {"harmonic with two", CBHEllipse::AlgorithmHarmonic, 3, 2, false},
        {"harmonic with three", CBHEllipse::AlgorithmHarmonic, 3, 3, true},
        {"harmonic asking six of five", CBHEllipse::AlgorithmHarmonic, 6, 5, false},
        {"quality count of level 1 is five: four", CBHEllipse::AlgorithmHarmonic, 0, 4, false},
        {"quality count of level 1 is five: five", CBHEllipse::AlgorithmDirect, 0, 5, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHEllipse e;
        e.SetAlgorithm(c.algorithm);
        for (int i = 0; i < c.points; ++i)
            e.AddMeasuredPoint(0.0, 1.0 + 0.1 * i, 0.0, 0.0, 72.0 * i);
        // A marker is pushed before the fit; if it is still the newest afterwards, no error entry
        // was added.
        PushMarker();
        QSignalSpy modified(&e, &CBObject::signalModified);
        // Without an argument, Calculate applies its own minimum: four points fall short and five
        // are enough.
        if (c.minPoints == 0)
            EXPECT_TRUE(e.Calculate());
        else
            EXPECT_TRUE(e.Calculate(c.minPoints));
        // Too few points is not a failure: Calculate returns true, the fit stays undefined, and
        // the change is still signalled.
        EXPECT_EQ(e.IsCalculated(), c.fitted);
        EXPECT_GE(modified.count(), 1);
        EXPECT_TRUE(MarkerIsNewest()) << "no error";
        EXPECT_EQ(e.GetLastError(false), 0);
        if (!c.fitted)
        {
            EXPECT_EQ(e.GetCentreX(), U);
            EXPECT_EQ(e.GetCentreY(), U);
            EXPECT_EQ(e.GetStandardDeviation(), U);
        }
    }
}

TEST(CBHEllipse, AFitThatFailsRaisesAnErrorAndLeavesNoResult)
{
    ASSERT_TRUE(UseShippedEnglish());
    const std::vector<Reading> fiveQuarters = {
        {0, 1, 0}, {0, 2, 90}, {0, 1, 180}, {0, 2, 270}, {0, 1.5, 45}};
    std::vector<Reading> undefinedReading2 = fiveQuarters;
    // Reading 2 of the point at 90 degrees is undefined.
    undefinedReading2[1].r2 = U;
    const struct
    {
        const char* name;
        int algorithm;
        std::vector<Reading> readings;
        int code;
        QString text;
    } cases[] = {
        {"harmonic on two angles",
         CBHEllipse::AlgorithmHarmonic,
         {{0.1, 0, 0}, {0.2, 0.1, 180}, {0.1, 0.2, 0}, {0.3, 0, 180}},
         ErrorCode::ResultCheck,
         QStringLiteral("The enabled readings do not determine an ellipse, so the fit has no "
                        "result.")},
        {"synthesised on two angles",
         CBHEllipse::AlgorithmSynthesised,
         {{0, 0.1, 90}, {0, 0.2, 270}, {0, 0.3, 90}},
         ErrorCode::ResultCheck,
         QStringLiteral("The enabled readings do not determine an ellipse, so the fit has no "
                        "result.")},
        {"conic on one angle",
         CBHEllipse::AlgorithmConic,
         {{0, 2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}},
         ErrorCode::ResultCheck,
         QStringLiteral("The enabled readings do not determine an ellipse, so the fit has no "
                        "result.")},
        {"unknown algorithm", 7, fiveQuarters, ErrorCode::Domain,
         QStringLiteral("The ellipse fit knows no algorithm 7.")},
        {"undefined reading 2", CBHEllipse::AlgorithmConic, undefinedReading2,
         ErrorCode::ResultCheck,
         QStringLiteral("The ellipse fit needs a reading that is not defined at 90 degrees.")},
        {"reading 1 that is no number",
         CBHEllipse::AlgorithmDirect,
         {{0, 1, 0}, {std::nan(""), 2, 90}, {0, 1, 180}},
         ErrorCode::ResultCheck,
         QStringLiteral("The ellipse fit needs a reading that is not defined at 90 degrees.")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHEllipse e;
        e.SetAlgorithm(c.algorithm);
        AddReadings(e, c.readings);
        // Every case fails the same way: Calculate returns false, there is no fit, the results are
        // U, and a new translator entry is added.
        EXPECT_FALSE(e.Calculate(3));
        EXPECT_FALSE(e.IsCalculated());
        EXPECT_EQ(e.GetCentreX(), U);
        EXPECT_EQ(e.GetStandardDeviation(), U);
        // GetEntry(0) is the newest entry. It carries message id 0, the class and method, and a
        // code and text that depend on the case: Domain for an unknown algorithm and ResultCheck
        // otherwise. The undefined-reading text names 90 degrees, the angle of the bad point in
        // both of its cases.
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), c.code);
        EXPECT_EQ(entry.GetMessageId(), 0);
        EXPECT_EQ(entry.GetClassName(), QStringLiteral("CBHEllipse"));
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBHEllipse::Calculate"));
        EXPECT_EQ(entry.GetText(), c.text);
    }
}

TEST(CBHEllipse, AStoredPointWithoutAnAngleFailsTheFit)
{
    ASSERT_TRUE(UseShippedEnglish());
    constexpr quint64 u = Bits::Undefined;
    // The second stored point has an undefined angle. Reading the frame accepts it, and only
    // Calculate rejects it.
    const QByteArray points = MeasuredPointFrame({0, Bits::One, 0, 0, Bits::Zero}, true) +
                              MeasuredPointFrame({0, Bits::Two, 0, 0, u}, true) +
                              MeasuredPointFrame({0, Bits::One, 0, 0, Bits::TwoSeventy}, true);
    Reader r(BoreEllipseFrame(BaseEllipseFrame(false, u, {0, 0, 0, 0, 0, 0}, 3, points), 1,
                              {u, u, u, u, u, u, u}));
    CBHEllipse e;
    ASSERT_TRUE(e.Serialize(r.ar));
    EXPECT_FALSE(e.Calculate(3));
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(),
              QStringLiteral("The ellipse fit needs the angle of every enabled reading, and one "
                             "has none."));
}

TEST(CBHEllipse, ReadingsAFitDoesNotUseMayBeUndefined)
{
    // Reading 1 of the synthesised fit and of the conic fit takes no part.
    for (const int algorithm : {CBHEllipse::AlgorithmSynthesised, CBHEllipse::AlgorithmConic})
    {
        SCOPED_TRACE(algorithm);
        std::vector<Reading> readings = conicSet;
        for (Reading& r : readings)
            r.r1 = U;
        CBHEllipse e;
        e.SetAlgorithm(algorithm);
        AddReadings(e, readings);
        EXPECT_TRUE(e.Calculate(3));
        EXPECT_TRUE(e.IsCalculated());
    }
}

TEST(CBHEllipse, ACalculatedFitIsNotRecomputed)
{
    CBHEllipse e;
    AddReadings(e, harmonicSet);
    ASSERT_TRUE(e.Calculate(3));
    QSignalSpy modified(&e, &CBObject::signalModified);
    // A second Calculate on a valid fit returns true without computing again, so no signal is
    // raised.
    EXPECT_TRUE(e.Calculate(3));
    EXPECT_EQ(modified.count(), 0);
    e.AddMeasuredPoint(0.0, 0.0, 0.0, 0.0, 5.0);
    EXPECT_FALSE(e.IsCalculated()) << "a new point invalidates the fit";
}

TEST(CBHEllipse, ChangingTheAlgorithmClearsTheFit)
{
    constexpr quint64 u = Bits::Undefined;
    constexpr quint64 oneEighty = 0x4066800000000000ull;
    CBHEllipse e;
    e.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    AddReadings(e, {{0, 0, 0}, {0, 0, 90}, {0, 0, 180}, {0, 0, 270}});
    ASSERT_TRUE(e.Calculate(3));
    // Setting the same algorithm returns false and keeps the fit.
    EXPECT_FALSE(e.SetAlgorithm(CBHEllipse::AlgorithmHarmonic));
    EXPECT_TRUE(e.IsCalculated()) << "the same algorithm changes nothing";

    QSignalSpy modified(&e, &CBObject::signalModified);
    EXPECT_TRUE(e.SetAlgorithm(CBHEllipse::AlgorithmConic));
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(e.GetAlgorithm(), 2);
    EXPECT_FALSE(e.IsCalculated());
    // The points stay while the fit is cleared, so the frame below holds four points, algorithm 2
    // and undefined results.
    EXPECT_EQ(e.GetPointCount(true), 4) << "the points stay";
    QByteArray points;
    for (const quint64 angle : {Bits::Zero, Bits::Ninety, oneEighty, Bits::TwoSeventy})
        points += MeasuredPointFrame({0, 0, 0, 0, angle}, true);
    const QByteArray expected = BoreEllipseFrame(
        BaseEllipseFrame(false, u, {u, 0, u, 0, u, 0}, 4, points), 2, {u, u, u, u, u, u, u});
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { e.Serialize(ar); })), Hex(expected));

    // Clear drops the points and resets the algorithm to 0, which gives the default frame.
    e.Clear();
    EXPECT_EQ(e.GetAlgorithm(), 0);
    EXPECT_EQ(e.GetPointCount(true), 0);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { e.Serialize(ar); })),
              Hex(DefaultBoreEllipseFrame()));
}

TEST(CBHEllipse, CopiesCarryPointsAndFit)
{
    CBHEllipse source;
    source.SetAlgorithm(CBHEllipse::AlgorithmDirect);
    AddReadings(source, harmonicSet);
    ASSERT_TRUE(source.Calculate(3));

    CBHEllipse copy(&source);
    // Construction from a pointer copies points, algorithm and fit without marking the copy
    // modified, unlike assignment below.
    EXPECT_FALSE(copy.IsModified()) << "a copy is not a change";
    EXPECT_EQ(copy.GetAlgorithm(), 3);
    EXPECT_EQ(copy.GetPointCount(true), source.GetPointCount(true));
    EXPECT_EQ(copy.GetPointCount(false), source.GetPointCount(false));
    EXPECT_EQ(Outcome(copy), Outcome(source));

    CBHEllipse assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(Outcome(assigned), Outcome(source));

    // A null source gives an empty ellipse that writes the default frame.
    CBHEllipse none(static_cast<const CBHEllipse*>(nullptr));
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { none.Serialize(ar); })),
              Hex(DefaultBoreEllipseFrame()));
}

TEST(CBHEllipse, DefaultFrame)
{
    CBHEllipse e;
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(e.Serialize(ar)); });
    // 12 head, 73 base frame, 4 algorithm, 7 x 8 values, 1 flag.
    EXPECT_EQ(bytes.size(), 146);
    EXPECT_EQ(Hex(bytes), Hex(DefaultBoreEllipseFrame()));
}

TEST(CBHEllipse, AStoredFrameIsReadAndWrittenBack)
{
    for (const bool flag : {true, false})
    {
        SCOPED_TRACE(flag);
        Reader r(StoredBoreEllipseFrame(flag));
        CBHEllipse e;
        ASSERT_TRUE(e.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(e.GetAlgorithm(), 3);
        // Stored results are taken as they are: two points, one of them counted with false, a
        // deviation of 0.25 and the 13 parameters below.
        EXPECT_TRUE(e.IsCalculated()) << "taken as stored, without a new fit";
        EXPECT_EQ(e.GetStandardDeviation(), 0.25);
        EXPECT_EQ(e.GetPointCount(true), 2);
        EXPECT_EQ(e.GetPointCount(false), 1);
        // The array is indexed by parameter type, 0 to 12.
        const std::array<double, 13> parameters = {0.5, -0.5, 1,   2,   3,    4,   4,
                                                   3,   2,    1.5, 0.5, 0.25, -0.5};
        for (int type = 0; type < 13; ++type)
            EXPECT_EQ(e.GetParameter(type), parameters[type]) << type;
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { e.Serialize(ar); })),
                  Hex(StoredBoreEllipseFrame(true)))
            << "the closing flag is always written true";
    }
}

TEST(CBHEllipse, AFrameEndingEarlyLeavesZerosBehind)
{
    // The frame ends after the algorithm: the seven values read as 0.
    constexpr quint64 u = Bits::Undefined;
    const QByteArray base = BaseEllipseFrame(false, u, {0, 0, 0, 0, 0, 0}, 0, {});
    Reader r(Frame(ClassId::CBHEllipse, HexBytes().raw(base).be32(9)));
    CBHEllipse e;
    EXPECT_TRUE(e.Serialize(r.ar));
    // Algorithm 9 is none of the known ones, yet it is kept.
    EXPECT_EQ(e.GetAlgorithm(), 9) << "taken as read";
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { e.Serialize(ar); })),
              Hex(BoreEllipseFrame(base, 9, {0, 0, 0, 0, 0, 0, 0})));
}

TEST(CBHEllipse, ATruncatedFrameFailsTheRead)
{
    const QByteArray whole = StoredBoreEllipseFrame(true);
    // Each cut, from inside the 12-byte head to one byte short of the end, fails the read and
    // leaves an error on the archive.
    for (const int cut : {6, 12, 40, 100, 200, int(whole.size()) - 9, int(whole.size()) - 1})
    {
        SCOPED_TRACE(cut);
        Reader r(whole.left(cut));
        CBHEllipse e;
        EXPECT_FALSE(e.Serialize(r.ar));
        EXPECT_NE(r.ar.GetLastError(false), 0);
    }
}
} // namespace
