/*
 * Checks CBEllipseMeasurement through TestEllipseMeasurement, which reports the ellipse's own
 * offsets and angularities as its results and may take a chosen class id. A parameterized suite
 * turns a known alignment into readings with complex coefficients and adds them with the offset
 * point and basement angle applied. It then fits and expects the alignment back. Other tests pin
 * how readings are shifted, which calls signal, and how errors and modified flags pass between the
 * measurement and its ellipse. They also cover the point, angle and quality classes taken from the
 * business-settings singleton and the archive frame byte for byte; some delete that singleton to
 * check behaviour without one.
 */
#include "CBEllipseMeasurement.h"
#include "ArchiveBuffers.h"
#include "CBBusinessSettings.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SensorMeasurementFixtures.h"
#include "TestObjects.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
using namespace SensorMeasurementBytes;
using Complex = std::complex<double>;
// Shorthand for the undefined double in tables and checks.
constexpr double U = UNDEFINED_DOUBLE;
constexpr double pi = 3.141592653589793;

// An empty text, passed where the setters and RaiseError take one.
const QString noText(QLatin1String(""));

// The smallest kind: the ellipse's own figures as its results, and a class
// id the test may choose for the grading.
class TestEllipseMeasurement : public CBEllipseMeasurement
{
public:
    using CBEllipseMeasurement::CBEllipseMeasurement;

    // With classId 0 the real class id is kept; the quality test sets 800011 to take another
    // kind's requirements.
    int GetClassId() override { return classId ? classId : CBEllipseMeasurement::GetClassId(); }
    // Fails as soon as one figure is undefined; each orientation's array holds offset first and
    // angularity second.
    bool GetResults(double orientation0[2], double orientation1[2]) override
    {
        return GetOffset(orientation0[0], 0) && GetAngularity(orientation0[1], 0) &&
               GetOffset(orientation1[0], 1) && GetAngularity(orientation1[1], 1);
    }
    bool GetAngularity(double& value, int orientation) override
    {
        // Read straight from the ellipse, so the result is whatever the last fit left there.
        value = m_ellipse.GetAngularity(orientation);
        return value != U;
    }
    bool GetOffset(double& value, int orientation) override
    {
        value = m_ellipse.GetOffset(orientation);
        return value != U;
    }

    // Gives the tests direct access to the measurement's ellipse, to set its sensor constant,
    // standard deviation or errors.
    CBEllipse& Ellipse() { return m_ellipse; }

    int classId = 0;
};

// Leaves the process without a settings singleton; the next GetInstance
// builds a new one.
void DropSettingsInstance()
{
    // PeekInstance returns the current instance without building one; the ASSERT requires that
    // deleting it clears the singleton pointer.
    delete CBBusinessSettings::PeekInstance();
    ASSERT_EQ(CBBusinessSettings::PeekInstance(), nullptr);
}

QByteArray MeasurementBytes(CBEllipseMeasurement& m)
{
    // Writes the measurement into a fresh archive and returns the bytes.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
}

// Adds count enabled points spread evenly over range degrees from 0.
void AddSpread(CBEllipseMeasurement& m, int count, double range)
{
    // Example: count 4 and range 90 give angles 0, 30, 60 and 90; all readings are zero.
    for (int i = 0; i < count; ++i)
        ASSERT_NE(m.AddMeasuredPoint(0.0, 0.0, 0.0, 0.0, range * i / (count - 1)), nullptr);
}

using CBEllipseMeasurementTest = UnitSettingsTest;

TEST_F(CBEllipseMeasurementTest, ANewEllipseMeasurement)
{
    TestEllipseMeasurement m;
    // The qualified call keeps the subclass's classId from hiding the real id.
    EXPECT_EQ(m.CBEllipseMeasurement::GetClassId(), 342000);
    EXPECT_EQ(m.GetMeasurementType(), 0);
    EXPECT_EQ(m.GetState(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_TRUE(m.IsEllipseMeasurement());
    EXPECT_EQ(m.GetReferenceType(), 2);
    EXPECT_EQ(m.GetTrainBasementAngle(), 0.0);
    EXPECT_FALSE(m.HasTrainBasementAngle());
    EXPECT_FALSE(m.IsOffsetMode());
    const CBMeasuredPoint* offset = m.GetOffsetPoint();
    EXPECT_TRUE(offset->IsEnabled());
    EXPECT_EQ(offset->GetValue1(), 0.0);
    EXPECT_EQ(offset->GetValue4(), 0.0);
    EXPECT_EQ(offset->GetAngle(), 0.0);
    EXPECT_EQ(m.GetMeasuredPointCount(true), 0);
    EXPECT_EQ(m.Ellipse().GetSensorConstant(), 1.0);
    EXPECT_FALSE(m.Ellipse().IsCalculated());
    EXPECT_EQ(m.GetSensorDistanceCorrection(), 0.0);
    // The required angle range is 60; the quality weights are 0.6 for criterion 1, 0.4 for
    // criterion 2 and 0 for the others.
    EXPECT_EQ(m.GetRequiredAngleRange(), 60.0);
    EXPECT_EQ(m.GetQualityWeight(1), 0.6);
    EXPECT_EQ(m.GetQualityWeight(2), 0.4);
    EXPECT_EQ(m.GetQualityWeight(4), 0.0);
    EXPECT_EQ(m.GetQualityWeight(15), 0.0);
    EXPECT_FALSE(m.IsModified());
}

// Angularity and offset of both orientations that the ellipse is expected to
// give back from readings built on them.
struct Alignment
{
    double angularity0;
    double angularity1;
    double offset0;
    double offset1;
};

// The coefficients of the ellipse whose figures are the alignment: the
// angularities are -Re P0 at 90 and at 0 degrees, the offsets half the
// imaginary spans between 90 and 270 and between 0 and 180 degrees, with
// P0(theta) = A e^(i theta) + B e^(-i theta).
void Coefficients(const Alignment& k, Complex& a, Complex& b)
{
    // At 90 degrees z = i, so P0 = i(A - B) and -Re P0 = Im(A - B) = angularity0; at 270 P0 = -i(A
    // - B), and half the imaginary span is Re(A - B) = offset0. At 0 P0 = A + B and at 180 it is
    // -(A + B), giving Re(A + B) = -angularity1 and Im(A + B) = offset1.
    const Complex difference(k.offset0, k.angularity0); // A - B
    const Complex sum(-k.angularity1, k.offset1);       // A + B
    // For the full-turn case A - B = 0.03 + 0.0005i and A + B = 0.0012 - 0.05i, so A = 0.0156 -
    // 0.02475i and B = -0.0144 - 0.02525i.
    a = (sum + difference) * 0.5;
    b = (sum - difference) * 0.5;
}

struct ResultCase
{
    const char* name;
    Alignment alignment;
    // A constant added to every reading; the expected figures do not change with it, so the fit's
    // results must ignore a shift of the whole ellipse.
    Complex centre;
    std::vector<double> angles; // where the points are stored, degrees
    // Taken off the stored angle before it is handed to AddMeasuredPoint, which adds it back.
    double basementAngle;
    bool offsetMode;
    // Used only in offset mode; the four values are taken off each reading before it is added.
    std::array<double, 4> offsetPoint;
};

// Cases span full and partial turns, only three points, readings across 0 with a negative basement
// angle, and offset mode with and without a basement angle.
const ResultCase resultCases[] = {
    {"full turn", {0.0005, -0.0012, 0.03, -0.05}, {0.02, -0.01},
     {0, 45, 90, 135, 180, 225, 270, 315}, 0.0, false, {}},
    {"quarter turn and a bit", {-0.0021, 0.0004, -0.11, 0.07}, {0.0, 0.0},
     {10, 35, 60, 85, 110}, 0.0, false, {}},
    {"three points", {0.001, 0.001, 0.001, 0.001}, {0.5, 0.5}, {0, 120, 240}, 0.0, false, {}},
    {"offset only", {0.0, 0.0, 0.25, -0.4}, {0.1, 0.0}, {30, 90, 150, 210}, 0.0, false, {}},
    {"angularity only", {0.003, -0.002, 0.0, 0.0}, {0.0, 0.3}, {0, 60, 120, 180}, 0.0, false,
     {}},
    {"basement angle 90", {0.0005, -0.0012, 0.03, -0.05}, {0.02, -0.01},
     {20, 80, 140, 200, 260, 320}, 90.0, false, {}},
    {"basement angle -30, readings across 0", {0.0015, 0.0008, -0.02, 0.04}, {-0.3, 0.1},
     {300, 330, 0, 30, 60}, -30.0, false, {}},
    {"offset mode", {0.0005, -0.0012, 0.03, -0.05}, {0.02, -0.01}, {0, 70, 140, 210, 280},
     0.0, true, {0.1, 0.2, 0.3, 0.4}},
    {"offset mode and basement angle", {-0.001, 0.002, 0.06, 0.015}, {0.0, 0.0},
     {45, 100, 190, 250, 340}, 120.0, true, {-0.5, 0.25, 1.0, -0.125}},
};

// An empty test class, which TEST_P needs to bind the ResultCase parameters.
class CBEllipseMeasurementResults : public ::testing::TestWithParam<ResultCase>
{
};

TEST_P(CBEllipseMeasurementResults, ReadingsOfAKnownAlignmentGiveItBack)
{
    const ResultCase& c = GetParam();
    Complex a;
    Complex b;
    Coefficients(c.alignment, a, b);
    TestEllipseMeasurement m;
    m.SetTrainBasementAngle(c.basementAngle);
    if (c.offsetMode)
    {
        const auto& o = c.offsetPoint;
        m.SetOffsetPoint(CBMeasuredPoint(o[0], o[1], o[2], o[3], 0.0));
    }
    for (const double degrees : c.angles)
    {
        const double theta = degrees * pi / 180.0;
        const Complex z(std::cos(theta), std::sin(theta));
        // The reading the alignment predicts at this angle, as a complex number: w = A z + B
        // conj(z) + centre.
        const Complex w = a * z + b * std::conj(z) + c.centre;
        // The point that must be stored: w = (value4 - value2) + i value2.
        const std::array<double, 4> stored{0.7, w.imag(), -0.2, w.real() + w.imag()};
        std::array<double, 4> read = stored;
        if (c.offsetMode)
        {
            // In offset mode AddMeasuredPoint adds the offset point to each reading, so
            // subtracting it here makes the stored point equal stored.
            for (int i = 0; i < 4; ++i)
                read[i] -= c.offsetPoint[i];
        }
        CBMeasuredPoint* point =
            m.AddMeasuredPoint(read[0], read[1], read[2], read[3], degrees - c.basementAngle);
        ASSERT_NE(point, nullptr);
        // The tolerances allow for rounding in the angle shift and the offset subtraction.
        EXPECT_NEAR(point->GetAngle(), degrees, 1e-9);
        EXPECT_NEAR(point->GetValue1(), stored[0], 1e-12);
        EXPECT_NEAR(point->GetValue2(), stored[1], 1e-12);
        EXPECT_NEAR(point->GetValue3(), stored[2], 1e-12);
        EXPECT_NEAR(point->GetValue4(), stored[3], 1e-12);
    }
    // Calculate answers true even when the fit fails, so IsCalculated is the check that counts.
    EXPECT_TRUE(m.Calculate(false));
    ASSERT_TRUE(m.Ellipse().IsCalculated());
    double results[2][2];
    ASSERT_TRUE(m.GetResults(results[0], results[1]));
    EXPECT_NEAR(results[0][1], c.alignment.angularity0, 1e-9);
    EXPECT_NEAR(results[1][1], c.alignment.angularity1, 1e-9);
    EXPECT_NEAR(results[0][0], c.alignment.offset0, 1e-9);
    EXPECT_NEAR(results[1][0], c.alignment.offset1, 1e-9);
    // The readings lie exactly on the ellipse, so the fit leaves no spread.
    EXPECT_NEAR(m.GetStandardDeviation(), 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, CBEllipseMeasurementResults, ::testing::ValuesIn(resultCases),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "basement angle -30, readings across 0" becomes
                             // basement_angle__30__readings_across_0.
                             for (char& ch : name)
                             {
                                 // The cast keeps isalnum defined for chars with the high bit set.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST_F(CBEllipseMeasurementTest, OffsetPointAndBasementAngleShiftNewReadings)
{
    TestEllipseMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Setting an offset point turns on offset mode and signals once.
    m.SetOffsetPoint(CBMeasuredPoint(0.1, 0.2, 0.3, 0.4, 0.0));
    EXPECT_TRUE(m.IsOffsetMode());
    EXPECT_EQ(modified.count(), 1);
    const CBMeasuredPoint* point = m.AddMeasuredPoint(1, 1, 1, 1, 50);
    ASSERT_NE(point, nullptr);
    // Each value of a new reading gets the offset point's value added: 1 + 0.1 gives 1.1, and so
    // on; without a basement angle the angle is untouched.
    EXPECT_DOUBLE_EQ(point->GetValue1(), 1.1);
    EXPECT_DOUBLE_EQ(point->GetValue2(), 1.2);
    EXPECT_DOUBLE_EQ(point->GetValue3(), 1.3);
    EXPECT_DOUBLE_EQ(point->GetValue4(), 1.4);
    EXPECT_EQ(point->GetAngle(), 50.0);

    m.SetTrainBasementAngle(90.0);
    EXPECT_TRUE(m.HasTrainBasementAngle());
    point = m.AddMeasuredPoint(0, 0, 0, 0, 300);
    ASSERT_NE(point, nullptr);
    // 300 + 90 = 390, which wraps to 30 degrees.
    EXPECT_EQ(point->GetAngle(), 30.0);
    // Points are kept sorted by angle, so 30 comes before the earlier point at 50.
    EXPECT_EQ(m.GetMeasuredPoint(0), point) << "kept in angle order";
    EXPECT_EQ(m.GetMeasuredPointCount(true), 2);
    // The measurement and its ellipse hand out the same point objects.
    EXPECT_EQ(m.GetEllipse().GetMeasuredPoint(0), point) << "the ellipse holds the points";

    // ResetOffsetPoint zeroes the point but leaves offset mode on, so the next reading is stored
    // unchanged.
    m.ResetOffsetPoint();
    EXPECT_TRUE(m.IsOffsetMode()) << "resetting the point keeps the mode";
    EXPECT_EQ(m.GetOffsetPoint()->GetValue2(), 0.0);
    point = m.AddMeasuredPoint(1, 1, 1, 1, 0);
    EXPECT_EQ(point->GetValue2(), 1.0);
}

TEST_F(CBEllipseMeasurementTest, SetTrainBasementAngleSignalsOnlyAChange)
{
    TestEllipseMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Setting the same angle twice signals once; 0 counts as having no basement angle.
    m.SetTrainBasementAngle(15.0);
    m.SetTrainBasementAngle(15.0);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(m.GetTrainBasementAngle(), 15.0);
    m.SetTrainBasementAngle(0.0);
    EXPECT_FALSE(m.HasTrainBasementAngle());
}

TEST_F(CBEllipseMeasurementTest, UndefinedReadingsStayUndefined)
{
    ASSERT_TRUE(UseShippedEnglish());
    TestEllipseMeasurement m;
    m.SetTrainBasementAngle(90.0);
    m.SetOffsetPoint(CBMeasuredPoint(0.1, 0.2, 0.3, 0.4, 0.0));

    QSignalSpy modified(&m, &CBObject::signalModified);
    // An undefined angle is refused, even though a basement angle would otherwise be added to it.
    EXPECT_EQ(m.AddMeasuredPoint(1, 1, 1, 1, U), nullptr) << "the turned angle stays undefined";
    EXPECT_EQ(m.GetMeasuredPointCount(true), 0);
    EXPECT_GE(modified.count(), 1) << "a refused reading signals too";
    // The error belongs to the measurement, not the ellipse, and the translator's entry 0 records
    // it with ErrorCode::Domain.
    EXPECT_EQ(m.GetLastError(false), MessageId::EllipseAngleUndefined);
    EXPECT_EQ(m.Ellipse().GetError(false), 0) << "the error moved to the measurement";
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), ErrorCode::Domain);
    EXPECT_EQ(entry.GetMessageId(), MessageId::EllipseAngleUndefined);

    // Undefined values 1 and 3 stay U, while value 2 gets the offset, 1 + 0.2 = 1.2, and the angle
    // becomes 10 + 90 = 100.
    const CBMeasuredPoint* point = m.AddMeasuredPoint(U, 1, U, 1, 10);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetValue1(), U) << "the offset is not added to an undefined reading";
    EXPECT_EQ(point->GetValue3(), U);
    EXPECT_DOUBLE_EQ(point->GetValue2(), 1.2);
    EXPECT_EQ(point->GetAngle(), 100.0);

    TestEllipseMeasurement plain;
    // Without an offset point or basement angle, the undefined angle is refused the same way.
    EXPECT_EQ(plain.AddMeasuredPoint(0, 0, 0, 0, U), nullptr);
    EXPECT_EQ(plain.GetLastError(false), MessageId::EllipseAngleUndefined);
}

TEST_F(CBEllipseMeasurementTest, PointsAreRemovedThroughTheEllipse)
{
    TestEllipseMeasurement m;
    // Points at 0, 30, 60 and 90 degrees; removing the one at 30 and then index 0 leaves 60 and
    // 90.
    AddSpread(m, 4, 90.0);
    CBMeasuredPoint* second = m.GetMeasuredPoint(1);
    EXPECT_TRUE(m.RemoveMeasuredPoint(second));
    // A point already removed is not found again, and index 5 is past the end, so both calls
    // answer false.
    EXPECT_FALSE(m.RemoveMeasuredPoint(second));
    EXPECT_TRUE(m.RemoveMeasuredPointAt(0));
    EXPECT_FALSE(m.RemoveMeasuredPointAt(5));
    EXPECT_EQ(m.GetMeasuredPointCount(true), 2);
    EXPECT_EQ(m.GetMeasuredPoint(0)->GetAngle(), 60.0);
    EXPECT_EQ(m.GetMeasuredPoint(2), nullptr);

    QSignalSpy modified(&m, &CBObject::signalModified);
    // ClearEllipse empties the ellipse, and the ellipse's change reaches the measurement's signal.
    m.ClearEllipse();
    EXPECT_EQ(m.GetMeasuredPointCount(true), 0);
    EXPECT_GE(modified.count(), 1) << "a change of the ellipse is a change of the measurement";
}

TEST_F(CBEllipseMeasurementTest, CalculateFitsOnlyWhenNeededOrForced)
{
    TestEllipseMeasurement m;
    AddSpread(m, 4, 180.0);
    // Angles 0, 60, 120 and 180 with value2 of 0, 0.1, 0.2 and 0.3.
    for (int i = 0; i < 4; ++i)
        m.GetMeasuredPoint(i)->SetValue2(0.1 * i);
    EXPECT_TRUE(m.Calculate(false));
    ASSERT_TRUE(m.Ellipse().IsCalculated());
    const double before = m.Ellipse().GetOffset(0);

    // A point changed behind the ellipse's back: only a forced fit sees it.
    m.GetMeasuredPoint(1)->SetValue2(5.0);
    // Unforced, Calculate keeps the earlier fit, so the offset stays as before.
    EXPECT_TRUE(m.Calculate(false));
    EXPECT_EQ(m.Ellipse().GetOffset(0), before);
    EXPECT_TRUE(m.Calculate(true));
    EXPECT_NE(m.Ellipse().GetOffset(0), before);
}

TEST_F(CBEllipseMeasurementTest, AFitThatFailsStillAnswersTrue)
{
    TestEllipseMeasurement m;
    // Two points over 90 degrees are too few for a fit.
    AddSpread(m, 2, 90.0);
    EXPECT_FALSE(m.Check());
    ASSERT_EQ(m.GetLastError(false), MessageId::EllipseMeasurementNotCalculated);
    // Calculate answers true although the fit fails.
    EXPECT_TRUE(m.Calculate(true));
    EXPECT_FALSE(m.Ellipse().IsCalculated());
    EXPECT_EQ(m.GetLastError(false), 0) << "old errors are cleared, and the fit raises none";
}

TEST_F(CBEllipseMeasurementTest, CheckNeedsAFitThenTheDistance)
{
    ASSERT_TRUE(UseShippedEnglish());
    TestEllipseMeasurement m;
    // Without a fit, Check raises 342000, the same number as the class id, as a ResultCheck error
    // located in Check, with a non-empty English text.
    EXPECT_FALSE(m.Check());
    // GetLastError(true) takes the error off the measurement; the tree test below shows two errors
    // taken in turn.
    EXPECT_EQ(m.GetLastError(true), 342000);
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), ErrorCode::ResultCheck);
    EXPECT_EQ(entry.GetMessageId(), 342000);
    EXPECT_EQ(entry.GetWhere(), QStringLiteral("Check"));
    EXPECT_EQ(entry.GetText(), CBTranslator::GetMessageText(342000));
    EXPECT_FALSE(entry.GetText().isEmpty());

    AddSpread(m, 3, 180.0);
    m.Calculate(false);
    EXPECT_FALSE(m.Check());
    // With a fit, Check next needs the distance from sensor to coupling, and passes once it is
    // set.
    EXPECT_EQ(m.GetLastError(true), MessageId::SensorDistanceUndefined);
    m.SetDistFromSensorToCoupling(100.0, noText);
    EXPECT_TRUE(m.Check());
}

TEST_F(CBEllipseMeasurementTest, PointCountClassAgainstTheSettingsLimits)
{
    // Builds the settings singleton, whose limits decide the classes below.
    CBBusinessSettings::GetInstance();
    const struct
    {
        int mode;
        int enabled;
        int disabled;
        int pointClass;
    } cases[] = {{1, 5, 0, 2}, {1, 4, 0, 1}, {1, 3, 0, 1}, {1, 2, 0, 0}, {1, 4, 3, 1},
                 {2, 4, 0, 2}, {2, 3, 0, 1}, {0, 5, 0, 2}, {0, 0, 0, 0}};
    // Read from the table: in modes 0 and 1, five enabled points give class 2, three or four give
    // class 1, and two or fewer give 0. In mode 2, four points already give 2 and three give 1.
    // Disabled points do not count: four enabled plus three disabled stays class 1.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.enabled << " + "
                                          << c.disabled);
        TestEllipseMeasurement m;
        m.SetMeasurementMode(c.mode);
        for (int i = 0; i < c.enabled + c.disabled; ++i)
            m.AddMeasuredPoint(0, 0, 0, 0, 10.0 * i);
        for (int i = 0; i < c.disabled; ++i)
            m.GetMeasuredPoint(i)->SetEnabled(false);
        EXPECT_EQ(m.GetMeasuredPointCount(false), c.enabled);
        EXPECT_EQ(m.GetMeasuredPointCount(true), c.enabled + c.disabled);
        EXPECT_EQ(m.GetPointCountClass(), c.pointClass);
    }
}

TEST_F(CBEllipseMeasurementTest, AngleClassAgainstTheSettingsLimits)
{
    CBBusinessSettings::GetInstance();
    TestEllipseMeasurement m;
    // Limits from the table: below 60 degrees class 0, from 60 class 1, from 75 class 2.
    const struct
    {
        double range;
        int angleClass;
    } cases[] = {{0.0, 0}, {59.9, 0}, {60.0, 1}, {74.9, 1}, {75.0, 2}, {360.0, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(m.GetAngleClass(c.range), c.angleClass);
    }
    // Points at 0, 35 and 70: the full range is 70, class 1; with the point at 70 disabled, the
    // enabled range drops to 35, class 0.
    AddSpread(m, 3, 70.0);
    EXPECT_EQ(m.GetAngleRange(true), 70.0);
    EXPECT_EQ(m.GetAngleRangeClass(true), 1);
    m.GetMeasuredPoint(2)->SetEnabled(false);
    EXPECT_EQ(m.GetAngleRange(false), 35.0);
    EXPECT_EQ(m.GetAngleRangeClass(false), 0);
}

TEST_F(CBEllipseMeasurementTest, WithoutASettingsInstanceTheClassesAreZero)
{
    TestEllipseMeasurement m;
    AddSpread(m, 6, 200.0);
    // The singleton is deleted after the points are added; with no instance every class is 0, and
    // none of the calls builds a new one.
    DropSettingsInstance();
    EXPECT_EQ(m.GetPointCountClass(), 0);
    EXPECT_EQ(m.GetAngleClass(200.0), 0);
    EXPECT_EQ(m.GetAngleRangeClass(false), 0);
    EXPECT_EQ(CBBusinessSettings::PeekInstance(), nullptr) << "the questions build none";
}

TEST_F(CBEllipseMeasurementTest, QualityOfAShaftEllipseMeasurement)
{
    TestEllipseMeasurement m;
    // With no points the point-count quality is undefined, while the rotation quality is 0.
    EXPECT_EQ(m.GetQuality(2), U) << "no points";
    EXPECT_EQ(m.GetQuality(1), 0.0) << "no angle range";
    EXPECT_EQ(m.GetQuality(15), 0.0);

    AddSpread(m, 10, 270.0);
    // The eleventh point, at 300 degrees, is disabled, so only ten points and 270 degrees count.
    m.AddMeasuredPoint(0, 0, 0, 0, 300.0);
    m.GetMeasuredPoint(10)->SetEnabled(false);
    EXPECT_NEAR(m.GetQuality(2), 10.0 / 20000.0, 1e-15) << "the shaft classes need 10000 points";
    EXPECT_EQ(m.GetQuality(1), U) << "and set no rotation requirement";
    // The combined quality weighs only the defined criterion: 0.4 × 10 / 20000 = 0.0002.
    EXPECT_NEAR(m.GetQuality(15), 0.0002, 1e-15);
    EXPECT_EQ(m.GetQuality(4), 0.0);
    EXPECT_EQ(m.GetQuality(8), 0.0);
    for (const int criterion : {1, 2, 4, 15})
        EXPECT_EQ(m.GetQualityClass(criterion), 0);
}

// The bore oval measurement's class id brings real requirements: 5 and 7
// points, 90 and 160 degrees of rotation.
TEST_F(CBEllipseMeasurementTest, CombinedQualityIsHeldBelowALevelThatACriterionMisses)
{
    // Rotation quality is 0.5 + (range - 90) / 280 from 90 degrees and 0.75 + (range - 160) / 280
    // from 160, held at 1, so 170 gives 0.75 + 10/280 and 240 gives 1.0. Combined is 0.4 × points
    // + 0.6 × rotation, giving 0.35 + 0.45 + 6/280 for the first case. Where the point quality
    // misses a level, the combined value is held at 0.49 or 0.74 instead of 0.6557 or 0.85.
    const struct
    {
        const char* name;
        int points;
        double range;
        double pointCount;
        double rotation;
        double combined;
        int combinedClass;
    } cases[] = {
        {"both good", 8, 170.0, 0.875, 0.75 + 10.0 / 280.0, 0.35 + 0.45 + 6.0 / 280.0, 2},
        {"both acceptable", 8, 100.0, 0.875, 0.5 + 10.0 / 280.0, 0.35 + 0.3 + 6.0 / 280.0, 1},
        {"too few points for level 1", 3, 200.0, 0.3, 0.75 + 40.0 / 280.0, 0.49, 0},
        {"too few points for level 2", 6, 240.0, 0.625, 1.0, 0.74, 1},
        {"everything", 9, 300.0, 1.0, 1.0, 1.0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestEllipseMeasurement m;
        m.classId = 800011;
        AddSpread(m, c.points, c.range);
        // The enabled range must equal the range asked for, or the quality rows would not apply.
        ASSERT_NEAR(m.GetAngleRange(false), c.range, 1e-9);
        EXPECT_NEAR(m.GetQuality(2), c.pointCount, 1e-12);
        EXPECT_NEAR(m.GetQuality(1), c.rotation, 1e-12);
        EXPECT_NEAR(m.GetQuality(15), c.combined, 1e-12);
        EXPECT_EQ(m.GetQualityClass(15), c.combinedClass);
        // Criterion 3 answers 0 here.
        EXPECT_EQ(m.GetQuality(3), 0.0);
    }
}

TEST_F(CBEllipseMeasurementTest, StandardDeviationInTheUnitsOfTheSettings)
{
    const struct
    {
        const char* name;
        int unitSystem; // 0: no settings instance
        double shown;
        const char* text;
    } cases[] = {
        {"metric", 1, 0.0254, "0.025"},
        {"inch with mils", 2, 1.0, "1.00"},
        {"inch with thousandths", 3, 1.0, "1.00"},
        {"no settings instance", 0, 0.0254, "0.025"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestEllipseMeasurement m;
        // 0.0254 mm is one thousandth of an inch, shown as 1.00 in both inch systems; metric shows
        // 0.025, as does a process with no settings instance.
        if (c.unitSystem)
            UseUnits(c.unitSystem);
        else
            DropSettingsInstance();
        // With no fit the deviation is undefined and its text is "---".
        EXPECT_EQ(m.GetStandardDeviation(), U);
        EXPECT_EQ(m.GetStandardDeviationText(), QStringLiteral("---"));
        m.Ellipse().SetStandardDeviation(0.0254);
        EXPECT_NEAR(m.GetStandardDeviation(), c.shown, 1e-12);
        EXPECT_EQ(m.GetStandardDeviationText(), QLatin1String(c.text));
    }
}

// Reset clears the points, the fit, the sensor constant, sensor position, serial number, mode and
// offset mode, but keeps the offset point's values and the basement angle.
TEST_F(CBEllipseMeasurementTest, ResetKeepsTheOffsetPointAndTheBasementAngle)
{
    TestEllipseMeasurement m;
    m.SetOffsetPoint(CBMeasuredPoint(0.1, 0.2, 0.3, 0.4, 0.0));
    m.SetTrainBasementAngle(45.0);
    AddSpread(m, 4, 200.0);
    m.Ellipse().SetSensorConstant(2.0);
    m.Calculate(false);
    m.SetSensorPosition(2);
    m.SetSerialNumber(1, QStringLiteral("S"));
    m.SetMeasurementMode(2);
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.Reset();
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(m.GetMeasuredPointCount(true), 0);
    EXPECT_FALSE(m.Ellipse().IsCalculated());
    EXPECT_EQ(m.Ellipse().GetSensorConstant(), 1.0);
    EXPECT_EQ(m.GetSensorPosition(), 1);
    EXPECT_EQ(m.GetSerialNumber(1), QStringLiteral("undefined"));
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_FALSE(m.IsOffsetMode());
    EXPECT_DOUBLE_EQ(m.GetOffsetPoint()->GetValue4(), 0.4);
    EXPECT_EQ(m.GetTrainBasementAngle(), 45.0);
}

// Gives every field that assignment and the copy constructor copy a non-default value; the fit
// runs so that IsCalculated is copied too.
void Fill(TestEllipseMeasurement& m)
{
    m.SetOffsetPoint(CBMeasuredPoint(0.1, 0.2, 0.3, 0.4, 0.0));
    m.SetTrainBasementAngle(30.0);
    AddSpread(m, 4, 150.0);
    m.Ellipse().SetSensorConstant(1.5);
    m.Calculate(false);
    m.SetLaserPosition(1);
    m.SetDistFromSensorToCoupling(80.0, noText);
}

void ExpectFilled(TestEllipseMeasurement& m)
{
    EXPECT_TRUE(m.IsOffsetMode());
    EXPECT_DOUBLE_EQ(m.GetOffsetPoint()->GetValue3(), 0.3);
    EXPECT_EQ(m.GetTrainBasementAngle(), 30.0);
    EXPECT_EQ(m.GetMeasuredPointCount(true), 4);
    // 50 degrees from AddSpread plus the basement angle of 30.
    EXPECT_EQ(m.GetMeasuredPoint(1)->GetAngle(), 80.0);
    EXPECT_EQ(m.Ellipse().GetSensorConstant(), 1.5);
    EXPECT_TRUE(m.Ellipse().IsCalculated());
    EXPECT_EQ(m.GetLaserPosition(), 1);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 80.0);
}

TEST_F(CBEllipseMeasurementTest, AssignmentCopiesEverythingAndSignals)
{
    TestEllipseMeasurement source;
    Fill(source);
    TestEllipseMeasurement target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    target = source;
    ExpectFilled(target);
    // The measurement id is copied too.
    EXPECT_EQ(target.GetMeasurementId(), source.GetMeasurementId());
    // At least two signals; the count beyond that is not pinned.
    EXPECT_GE(modified.count(), 2);
    EXPECT_NE(target.GetMeasuredPoint(0), source.GetMeasuredPoint(0)) << "points are copied";
}

TEST_F(CBEllipseMeasurementTest, TheCopyConstructorCopiesWithoutSignals)
{
    TestEllipseMeasurement source;
    Fill(source);
    TestNode parent;
    // The arguments are source, parent and object name.
    TestEllipseMeasurement copy(&source, &parent, "copy");
    ExpectFilled(copy);
    EXPECT_FALSE(copy.IsModified());
    // Neither the copy nor its ellipse nor the parent is marked modified.
    EXPECT_FALSE(copy.Ellipse().IsModified());
    EXPECT_FALSE(parent.IsModified());

    QSignalSpy modified(&copy, &CBObject::signalModified);
    // The copy's own ellipse is connected, so clearing it signals the copy.
    copy.ClearEllipse();
    EXPECT_GE(modified.count(), 1) << "the copy's ellipse is connected";

    // A typed null pointer selects the copying constructor rather than the one taking a parent;
    // the result has no points and no offset mode.
    const CBEllipseMeasurement* none = nullptr;
    TestEllipseMeasurement fromNothing(none);
    EXPECT_EQ(fromNothing.GetMeasuredPointCount(true), 0);
    EXPECT_FALSE(fromNothing.IsOffsetMode());
}

TEST_F(CBEllipseMeasurementTest, TheEllipseIsPartOfTheTree)
{
    TestEllipseMeasurement m;
    // The second argument decides whether the ellipse is marked along with the measurement.
    m.SetModified(CBObject::ModifiedSelf, false);
    EXPECT_FALSE(m.Ellipse().IsModified());
    m.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(m.Ellipse().IsModified());
    // ClearModified likewise reaches the ellipse only with true.
    m.ClearModified(false);
    EXPECT_TRUE(m.Ellipse().IsModified());
    m.ClearModified(true);
    EXPECT_FALSE(m.Ellipse().IsModified());
    EXPECT_FALSE(m.IsModified());

    m.Ellipse().RaiseError(ErrorCode::Domain, MessageId::EllipseAngleUndefined,
                           QStringLiteral("test"), noText);
    // GetLastError sees the ellipse's error when the measurement has none of its own; ClearError
    // clears it only with true.
    EXPECT_EQ(m.GetLastError(false), MessageId::EllipseAngleUndefined) << "the ellipse's error";
    m.ClearError(false);
    EXPECT_EQ(m.GetLastError(false), MessageId::EllipseAngleUndefined);
    m.ClearError(true);
    EXPECT_EQ(m.GetLastError(false), 0);

    m.RaiseError(ErrorCode::ResultCheck, 342000, QStringLiteral("test"), noText);
    m.Ellipse().RaiseError(ErrorCode::Domain, MessageId::EllipseAngleUndefined,
                           QStringLiteral("test"), noText);
    // Taking errors with true returns the measurement's own error before the ellipse's, one per
    // call, until none is left.
    EXPECT_EQ(m.GetLastError(true), 342000) << "the measurement's own error first";
    EXPECT_EQ(m.GetLastError(true), MessageId::EllipseAngleUndefined);
    EXPECT_EQ(m.GetLastError(false), 0);
}

// The frame of an ellipse measurement around a sensor-base frame.
QByteArray EllipseMeasurementFrame(const QByteArray& sensorBase, quint64 basementAngle,
                                   bool offsetMode, const QByteArray& offsetPoint,
                                   const QByteArray& ellipse)
{
    // The basement angle is written as a 64-bit pattern and offset mode as one byte, between the
    // sensor base and the offset point.
    return Frame(ClassId::CBEllipseMeasurement, HexBytes()
                                                    .raw(sensorBase)
                                                    .be64(basementAngle)
                                                    .u8(offsetMode ? 1 : 0)
                                                    .raw(offsetPoint)
                                                    .raw(ellipse));
}

TEST_F(CBEllipseMeasurementTest, FrameBytesOfANewEllipseMeasurement)
{
    // A set time zone and time keep the sensor-base bytes the same on every machine.
    TimeZoneGuard zone("EST5");
    TestEllipseMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    // Head, sensor base (185), basement angle, offset mode, offset point (53),
    // ellipse (93: outer frame 347000, base frame 347000, sensor constant).
    const QByteArray expected =
        HexBytes()
            .be32(352).be32(342000).be32(1)
            .raw(SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 0, 2), {}))
            .be64(Bits::Zero)
            .u8(0)
            .be32(53).be32(333000).be32(1)
            .be64(Bits::Zero).be64(Bits::Zero).be64(Bits::Zero).be64(Bits::Zero).be64(Bits::Zero)
            .u8(1)
            .be32(93).be32(347000).be32(1)
            .be32(73).be32(347000).be32(1)
            .u8(0).be64(Bits::Undefined)
            .be64(0).be64(0).be64(0).be64(0).be64(0).be64(0)
            .be32(0)
            .be64(Bits::One);
    // The sizes add up with 12-byte heads: 12 + 185 + 8 + 1 + 53 + 93 = 352. The offset point is
    // 12 + 5 × 8 + 1 = 53, and the ellipse is 12 + 73 + 8 = 93, with its inner frame 12 + 1 + 8 +
    // 6 × 8 + 4 = 73.
    EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(expected));
    // The frame helper must build the same bytes, since later tests rely on it.
    EXPECT_EQ(Hex(expected),
              Hex(EllipseMeasurementFrame(SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 0, 2), {}),
                                          Bits::Zero, false, ZeroPointFrame(),
                                          EmptyEllipseFrame())));
}

QByteArray StoredEllipseMeasurement()
{
    // Laser position 1 and a distance to the coupling of 500, so Check can pass after reading.
    SensorFields f;
    f.laserPosition = 1;
    f.distToCoupling = ValueFrame(u"500", 13, FiveHundred);
    // Two points, the second stored disabled, so the enabled and total counts differ.
    const QByteArray points =
        MeasuredPointFrame({Bits::Zero, Bits::Half, Bits::Zero, Bits::One, Bits::Ninety}, true) +
        MeasuredPointFrame({Bits::Zero, Bits::PointTwo, Bits::Zero, Bits::Two, Bits::TwoSeventy},
                           false);
    // Measurement id 12, basement angle 90, offset mode on, and a calculated ellipse with standard
    // deviation 0.25 and sensor constant 1.5.
    return EllipseMeasurementFrame(
        SensorBaseFrame(BaseFrame(12, 1, 2), f), Bits::Ninety, true,
        MeasuredPointFrame({Bits::PointOne, Bits::PointTwo, Bits::PointThree, Bits::Half, 0},
                           true),
        EllipseFrame(true, Bits::PointTwoFive,
                     {Bits::One, Bits::Two, Bits::Three, Bits::Four, Bits::Half, Bits::Zero}, 2,
                     points, Bits::OnePointFive));
}

TEST_F(CBEllipseMeasurementTest, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    const QByteArray bytes = StoredEllipseMeasurement();
    Reader r(bytes);
    TestNode parent;
    TestEllipseMeasurement m(&parent);
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Reading sends no signal and marks neither the measurement, its ellipse nor the parent.
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(m.IsModified());
    EXPECT_FALSE(m.Ellipse().IsModified());
    EXPECT_FALSE(parent.IsModified());
    EXPECT_EQ(m.GetMeasurementId(), 12);
    EXPECT_EQ(m.GetLaserPosition(), 1);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 500.0);
    EXPECT_EQ(m.GetTrainBasementAngle(), 90.0);
    EXPECT_TRUE(m.IsOffsetMode());
    EXPECT_EQ(m.GetOffsetPoint()->GetValue1(), 0.1);
    EXPECT_EQ(m.GetOffsetPoint()->GetValue4(), 0.5);
    EXPECT_EQ(m.GetMeasuredPointCount(true), 2);
    EXPECT_EQ(m.GetMeasuredPointCount(false), 1);
    EXPECT_TRUE(m.Ellipse().IsCalculated());
    EXPECT_EQ(m.Ellipse().GetStandardDeviation(), 0.25);
    EXPECT_EQ(m.Ellipse().GetSensorConstant(), 1.5);
    // Check passes straight from the stored fit and distance.
    EXPECT_TRUE(m.Check());
    // Writing back reproduces the bytes.
    EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(bytes));
}

TEST_F(CBEllipseMeasurementTest, AShortFrameLeavesTheArchiveDefaults)
{
    // The frame holds only the sensor base; the fields after it are absent from the bytes.
    Reader r(Frame(342000, SensorBaseFrame(BaseFrame(3, 0, 2), {})));
    TestEllipseMeasurement m;
    m.SetTrainBasementAngle(10.0);
    m.SetOffsetPoint(CBMeasuredPoint(1, 1, 1, 1, 0));
    AddSpread(m, 3, 90.0);
    // Reading succeeds, and the values set beforehand go back to their defaults instead of
    // surviving.
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(m.GetTrainBasementAngle(), 0.0);
    EXPECT_FALSE(m.IsOffsetMode());
    EXPECT_EQ(m.GetMeasuredPointCount(true), 0);
    EXPECT_EQ(m.Ellipse().GetSensorConstant(), 1.0);
}

TEST_F(CBEllipseMeasurementTest, ACorruptEllipseIsAReadError)
{
    ASSERT_TRUE(UseShippedEnglish());
    // The bytes that follow cannot hold the point count INT_MAX.
    const QByteArray ellipse =
        EllipseFrame(false, Bits::Undefined, {0, 0, 0, 0, 0, 0}, INT_MAX, {}, Bits::One);
    Reader r(EllipseMeasurementFrame(SensorBaseFrame(BaseFrame(3, 0, 2), {}), Bits::Zero, false,
                                     ZeroPointFrame(), ellipse));
    TestEllipseMeasurement m;
    EXPECT_FALSE(m.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
    // The failure is located in the ellipse point reader.
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(),
              QStringLiteral("CBBaseEllipse::SerializeEllipsePoint()"));
}

TEST_F(CBEllipseMeasurementTest, TheFrameIdIsChecked)
{
    // Class id 331000 heads a frame where 342000 is expected, so the read fails with
    // ArchiveWrongClassId.
    Reader r(Frame(331000, SensorBaseFrame(BaseFrame(3, 0, 2), {})));
    TestEllipseMeasurement m;
    EXPECT_FALSE(m.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}
}
