/*
 * Checks the oval measurement, a sensor measurement whose readings live in an owned ellipse. That
 * ellipse is fitted by a chosen algorithm to give the XY centre, the deviation and a set of
 * ellipse values. Readings enter through AddPoint via AddReadings and AtAngles. GetResult and
 * CalculateEllipse run the fit, and changing the algorithm or calling Reset clears it. GradedOval
 * overrides chosen quality criteria to show how the four criteria combine into the overall quality
 * and its level. The last tests pin the serialized frame byte for byte, read it back, and make cut
 * or wrong-class frames fail.
 */
#include "CBHMeasurementXyOval.h"

#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "BoreTestModel.h"
#include "CBHLaserSetup.h"
#include "EllipseFitCases.h"
#include "EllipseFixtures.h"
#include "MessageIds.h"
#include "TestMeasurementKinds.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

class CBHMeasurementXyOvalTest : public ::testing::Test
{
protected:
    // The business settings model is reset before and after each test, so unit systems set by one
    // test do not reach the next.
    void SetUp() override { CBBusinessSettings::GetInstance()->ResetModel(); }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    // Kept as a fixture member so it spans each test; the extend capture is shared between
    // measurements.
    ExtendCaptureGuard capture;
};

void AddReadings(CBHMeasurementXyOval& oval, const std::vector<Reading>& readings)
{
    // Each reading passes r1 and r2 as readings one and two at its own angle, with readings three
    // and four zero.
    AddReadingsThrough(readings, [&](const Reading& r)
                       { return oval.AddPoint(r.r1, r.r2, 0.0, 0.0, r.angle); });
}

// Readings of one value each at the angles.
std::vector<Reading> AtAngles(std::initializer_list<double> angles, double reading2 = 1.0)
{
    // Reading one is 0.0 and reading two the given value at every angle, so only the angles vary.
    std::vector<Reading> readings;
    for (const double angle : angles)
        readings.push_back({0.0, reading2, angle});
    return readings;
}

// w(t) = (0.1 + 0.05i) + (0.2 + 0.1i) e^(i t) at the four quarters.
const std::vector<Reading> quarterCircle = {
    {0.3, 0.15, 0}, {0.0, 0.25, 90}, {-0.1, -0.05, 180}, {0.2, -0.15, 270}};

// One tolerance serves X, Y and the deviation alike.
void ExpectResult(CBHResultXy& result, double x, double y, double deviation, double tolerance)
{
    EXPECT_NEAR(result.GetX(), x, tolerance);
    EXPECT_NEAR(result.GetY(), y, tolerance);
    EXPECT_NEAR(result.GetDeviation(), deviation, tolerance);
}

void ExpectUndefined(const CBHResultXy& result)
{
    EXPECT_EQ(result.GetX(), U);
    EXPECT_EQ(result.GetY(), U);
    EXPECT_EQ(result.GetDeviation(), U);
}

QByteArray Bytes(CBHMeasurementXyOval& oval)
{
    // Written runs the lambda against an archive, and the lambda also expects the write to
    // succeed.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(oval.Serialize(ar)); });
}

// Qualities a test chooses for the four criteria, to see them combined.
class GradedOval : public CBHMeasurementXyOval
{
public:
    // A criterion present in qualities returns the chosen value, and any other falls through to
    // the real computation, so a test sets only the criteria it wants.
    double GetQuality(int criterion) override
    {
        const auto given = qualities.find(criterion);
        return given == qualities.end() ? CBHMeasurementXyOval::GetQuality(criterion)
                                        : given->second;
    }

    std::map<int, double> qualities;
};
} // namespace

TEST_F(CBHMeasurementXyOvalTest, ANewOvalMeasurement)
{
    CBHMeasurementXyOval oval;
    EXPECT_EQ(oval.GetClassId(), 800011);
    EXPECT_STREQ(oval.metaObject()->className(), "CBHMeasurementXyOval");
    EXPECT_TRUE(oval.inherits("CBHMeasurementXySensor"));
    EXPECT_EQ(oval.GetKind(), CBHMeasurementXy::KindOval);
    EXPECT_EQ(oval.GetMeasurementMode(), 0);
    EXPECT_EQ(oval.GetAlgorithm(), 0);
    // Unlike the plain sensor measurement, an oval can extend.
    EXPECT_TRUE(oval.CanExtend());
    EXPECT_TRUE(oval.IsSensorMeasurement());
    EXPECT_EQ(oval.GetPointCount(true), 0);
    EXPECT_EQ(oval.GetPoint(0), nullptr);
    // The ellipse is created as a Qt child of the oval.
    EXPECT_EQ(oval.GetEllipse().parent(), &oval);
    EXPECT_FALSE(oval.IsModified());
    ExpectUndefined(oval.GetResult());
}

TEST_F(CBHMeasurementXyOvalTest, FourPointsOnACircleGiveItsCentre)
{
    CBHMeasurementXyOval oval;
    oval.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    AddReadings(oval, quarterCircle);
    // The expected centre (0.2, 0.1) is twice the constant term 0.1 + 0.05i of the circle the
    // readings lie on. Points exactly on a circle leave the deviation at exactly 0.
    ExpectResult(oval.GetResult(), 0.2, 0.1, 0.0, 1e-15);
    EXPECT_EQ(oval.GetResult().GetDeviation(), 0.0);
    EXPECT_EQ(oval.GetStandardDeviation(), 0.0);
}

TEST_F(CBHMeasurementXyOvalTest, ResultsOfEveryAlgorithmAgainstTheScript)
{
    // FitCases supplies the readings, the algorithm, the expected X, Y and deviation, and a
    // tolerance for each case.
    for (const FitCase& c : FitCases())
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyOval oval;
        oval.SetAlgorithm(c.algorithm);
        AddReadings(oval, c.readings);
        ExpectResult(oval.GetResult(), c.expected[0], c.expected[1], c.expected[2], c.tolerance);
    }
}

TEST_F(CBHMeasurementXyOvalTest, TheLaserDirectionSignsTheCentre)
{
    CBHLaserSetup setup(1);
    // With the control sensor behind, the same readings give X negated as -0.2, while Y keeps 0.1.
    setup.SetDirection(CBHLaserSetup::ControlSensorBehind);
    CBHMeasurementXyOval oval;
    oval.SetLaserSetup(&setup);
    oval.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    AddReadings(oval, quarterCircle);
    ExpectResult(oval.GetResult(), -0.2, 0.1, 0.0, 1e-15);
}

TEST_F(CBHMeasurementXyOvalTest, WhatLeavesTheResultUndefinedWithoutAnError)
{
    // Each case gives too little for its algorithm or mode: four points for conic, two for
    // harmonic, and, in mode 4, two distinct angles or a third angle that is disabled. The fifth
    // case has three enabled angles and does fit. A Reading's fourth field of false disables it.
    const struct
    {
        const char* name;
        int algorithm;
        int mode;
        std::vector<Reading> readings;
        bool fitted;
    } cases[] = {
        {"conic with four points", CBHEllipse::AlgorithmConic, 0, AtAngles({0, 90, 180, 270}),
         false},
        {"harmonic with two points", CBHEllipse::AlgorithmHarmonic, 0, AtAngles({0, 90}), false},
        {"no points", CBHEllipse::AlgorithmHarmonic, 0, {}, false},
        {"mode 4 on two angles", CBHEllipse::AlgorithmHarmonic, 4, AtAngles({0, 90, 0, 90, 90}),
         false},
        {"mode 4 on three angles", CBHEllipse::AlgorithmHarmonic, 4, AtAngles({0, 90, 0, 180}),
         true},
        {"mode 4, a disabled third angle",
         CBHEllipse::AlgorithmHarmonic,
         4,
         {{0, 1, 0}, {0, 1, 90}, {0, 1, 0}, {0, 1, 180, false}},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyOval oval;
        oval.SetAlgorithm(c.algorithm);
        oval.SetMeasurementMode(c.mode);
        AddReadings(oval, c.readings);
        PushMarker();
        // CalculateEllipse answers true even when nothing gets fitted.
        EXPECT_TRUE(oval.CalculateEllipse(true));
        EXPECT_TRUE(MarkerIsNewest()) << "no error raised";
        EXPECT_EQ(oval.GetLastError(false), 0);
        EXPECT_EQ(oval.GetEllipse().IsCalculated(), c.fitted);
        if (!c.fitted)
            ExpectUndefined(oval.GetResult());
    }
}

TEST_F(CBHMeasurementXyOvalTest, AFitThatFailsAnswersFalseAndLeavesTheEllipsesError)
{
    ASSERT_TRUE(UseShippedEnglish());
    CBHMeasurementXyOval oval;
    oval.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    // Readings at two angles only: no ellipse goes through them.
    AddReadings(oval, {{0.1, 0, 0}, {0.2, 0.1, 180}, {0.1, 0.2, 0}, {0.3, 0, 180}});
    // A failed fit returns false, leaves the result undefined, and puts the ellipse's error text
    // at translator entry 0.
    EXPECT_FALSE(oval.CalculateEllipse(true));
    ExpectUndefined(oval.GetResult());
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetClassName(), QStringLiteral("CBHEllipse"));
    EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBHEllipse::Calculate"));
    EXPECT_EQ(entry.GetMessageId(), MessageId::Bore);
    EXPECT_EQ(entry.GetText(),
              QStringLiteral("The enabled readings do not determine an ellipse, so the fit has "
                             "no result."));
    EXPECT_EQ(oval.GetEllipse().GetError(false), 0) << "taken from the ellipse";

    // A result computed before does not survive a fit that fails.
    oval.SetAlgorithm(CBHEllipse::AlgorithmSynthesised);
    // Index 3 is a 180-degree reading. With it removed and a 90-degree reading added, three
    // distinct angles remain, so the synthesised fit succeeds and defines a result.
    oval.RemovePoint(3);
    oval.AddPoint(0.0, 0.3, 0.0, 0.0, 90.0);
    ASSERT_TRUE(oval.CalculateEllipse(false));
    EXPECT_TRUE(oval.GetResult().IsDefined());
    // Setting algorithm 7 clears the fit, so even the unforced call fits again, fails, and clears
    // the result computed just before.
    oval.SetAlgorithm(7);
    EXPECT_FALSE(oval.CalculateEllipse(false));
    ExpectUndefined(oval.GetResult());
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(),
              QStringLiteral("The ellipse fit knows no algorithm 7."));
}

TEST_F(CBHMeasurementXyOvalTest, CalculateEllipseFitsOnlyWhatIsNotCalculated)
{
    CBHMeasurementXyOval oval;
    oval.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    AddReadings(oval, quarterCircle);
    CBHResultXy& result = oval.GetResult();
    // A result changed by hand stays while the fit is current, unless forced.
    result.SetX(1.0);
    // Without force a current fit is not redone, so the hand-set X of 1.0 survives; forcing the
    // call refits X to 0.2.
    EXPECT_TRUE(oval.CalculateEllipse(false));
    EXPECT_EQ(result.GetX(), 1.0);
    EXPECT_TRUE(oval.CalculateEllipse(true));
    EXPECT_NEAR(result.GetX(), 0.2, 1e-15);
}

TEST_F(CBHMeasurementXyOvalTest, ChangingTheAlgorithmClearsTheFit)
{
    CBHMeasurementXyOval oval;
    AddReadings(oval, harmonicSet);
    ASSERT_TRUE(oval.CalculateEllipse(false));
    ASSERT_TRUE(oval.GetEllipse().IsCalculated());
    // SetAlgorithm answers true on a change and clears the fit, so ellipse values and the standard
    // deviation read U until the next fit.
    EXPECT_TRUE(oval.SetAlgorithm(CBHEllipse::AlgorithmDirect));
    EXPECT_EQ(oval.GetAlgorithm(), 3);
    EXPECT_FALSE(oval.GetEllipse().IsCalculated());
    EXPECT_EQ(oval.GetEllipseValue(0, false), U);
    EXPECT_EQ(oval.GetStandardDeviation(), U);
    EXPECT_TRUE(oval.CalculateEllipse(false)) << "fits again";
    EXPECT_TRUE(oval.GetEllipse().IsCalculated());
    oval.ResetEllipseFit();
    EXPECT_FALSE(oval.GetEllipse().IsCalculated());
    EXPECT_EQ(oval.GetAlgorithm(), 3) << "the algorithm stays";
}

TEST_F(CBHMeasurementXyOvalTest, OneReadingAllRoundIsACircleAboutTheAxis)
{
    CBHMeasurementXyOval oval;
    oval.SetAlgorithm(CBHEllipse::AlgorithmConic);
    // Five readings 72 degrees apart, all with reading two 2.0 and reading one 0.0, lie on a
    // circle centred on the axis.
    AddReadings(oval, AtAngles({0, 72, 144, 216, 288}, 2.0));
    ExpectResult(oval.GetResult(), 0.0, 0.0, 0.0, singleTolerance);
    EXPECT_NEAR(oval.GetEllipseValue(0, false), 48.0, singleTolerance);
    EXPECT_NEAR(oval.GetEllipseValue(1, false), 48.0, singleTolerance);
    // The angle starts at 1.0 so the check proves that GetAxes wrote 0.0; null pointers skip the
    // outputs that are not wanted.
    double angle = 1.0;
    oval.GetEllipse().GetAxes(nullptr, nullptr, nullptr, nullptr, &angle);
    EXPECT_EQ(angle, 0.0);
}

TEST_F(CBHMeasurementXyOvalTest, ExtendedReadingsContinueTheOldLine)
{
    CBHMeasurementXyOval oval;
    // Two captures, 1 and then 0.5 in every value, leave an extend vector of 0.5 once applied.
    // Each later AddPoint adds it to every defined reading, so 10 becomes 10.5, while the angle
    // stays 45.
    ASSERT_TRUE(oval.StartExtend());
    ASSERT_TRUE(oval.CaptureExtendPoint(CBMeasuredPoint(1, 1, 1, 1, 0)));
    ASSERT_TRUE(oval.CaptureExtendPoint(CBMeasuredPoint(0.5, 0.5, 0.5, 0.5, 0)));
    oval.ApplyExtend();
    const CBMeasuredPoint* point = oval.AddPoint(10, 10, 10, 10, 45);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetValue1(), 10.5);
    EXPECT_EQ(point->GetValue2(), 10.5);
    EXPECT_EQ(point->GetValue3(), 10.5);
    EXPECT_EQ(point->GetValue4(), 10.5);
    EXPECT_EQ(point->GetAngle(), 45.0);
    // A reading that is not there stays undefined.
    EXPECT_EQ(oval.AddPoint(U, 10, 10, 10, 90)->GetValue1(), U);
}

TEST_F(CBHMeasurementXyOvalTest, AReadingWithoutAnAngleIsRefused)
{
    CBHMeasurementXyOval oval;
    // A reading without an angle is refused, and the oval records EllipseAngleUndefined as its own
    // error.
    EXPECT_EQ(oval.AddPoint(0.1, 0.2, 0.3, 0.4, U), nullptr);
    EXPECT_EQ(oval.GetPointCount(true), 0);
    EXPECT_EQ(oval.GetError(false), MessageId::EllipseAngleUndefined);
    EXPECT_EQ(oval.GetEllipse().GetError(false), 0) << "taken from the ellipse";
    oval.ClearError(false);
    EXPECT_EQ(oval.GetLastError(false), 0);
}

TEST_F(CBHMeasurementXyOvalTest, PointsAreTheEllipses)
{
    CBHMeasurementXyOval oval;
    // Points added at 270, 0 and 90 come back ordered by angle, and they are the same objects the
    // ellipse holds.
    AddReadings(oval, AtAngles({270, 0, 90}));
    EXPECT_EQ(oval.GetPoint(0)->GetAngle(), 0.0);
    EXPECT_EQ(oval.GetPoint(2), oval.GetEllipse().GetMeasuredPoint(2));
    // Index 1 is the 90 reading. GetPointCount(false) counts enabled points only, and
    // GetPointCount(true) counts all of them.
    oval.TogglePoint(1);
    EXPECT_EQ(oval.GetPointCount(false), 2);
    EXPECT_EQ(oval.GetPointCount(true), 3);
    // Removal by pointer drops 270 and removal by index 0 drops 0. With one point left, index 1 is
    // out of range and refused, so 90 is first.
    EXPECT_TRUE(oval.RemovePoint(oval.GetPoint(2)));
    EXPECT_FALSE(oval.RemovePoint(static_cast<const CBMeasuredPoint*>(nullptr)));
    EXPECT_TRUE(oval.RemovePoint(0));
    EXPECT_FALSE(oval.RemovePoint(1));
    EXPECT_EQ(oval.GetPoint(0)->GetAngle(), 90.0);
}

TEST_F(CBHMeasurementXyOvalTest, QualityOfRealReadings)
{
    // The overall quality is the weighted sum of criteria 2, 1, 8 and 4 with weights 0.2, 0.25,
    // 0.25 and 0.3, an undefined criterion adding 0. Eight points give 0.2 * 0.875 + 0.25 + 0.25 *
    // 0.875 + 0.3 = 0.94375. An undefined deviation, or mode 3's count quality of 0.2, holds the
    // sum at 0.49. Six points' 0.625 holds 0.83125 at 0.74, and one point gives 0.02 + 0.025 =
    // 0.045.
    const struct
    {
        const char* name;
        int mode;
        std::vector<Reading> readings;
        bool calculated;
        double pointCount, rotation, covered, deviation, overall;
    } cases[] = {
        // Eight points: 0.875 by count and cover, full range, no deviation.
        {"eight points", 0, OnTrace({}, {0.2, 0.1}, {}, {0, 45, 90, 135, 180, 225, 270, 315}), true,
         0.875, 1.0, 0.875, 1.0, 0.94375},
        {"eight points before the fit", 0,
         OnTrace({}, {0.2, 0.1}, {}, {0, 45, 90, 135, 180, 225, 270, 315}), false, 0.875, 1.0,
         0.875, U, 0.49},
        {"six points, one criterion below good", 0,
         OnTrace({}, {0.2, 0.1}, {}, {0, 60, 120, 180, 240, 300}), true, 0.625, 1.0, 0.625, 1.0,
         0.74},
        {"mode 3 asks many points", 3,
         OnTrace({}, {0.2, 0.1}, {}, {0, 45, 90, 135, 180, 225, 270, 315}), true, 0.2, 1.0, 0.875,
         1.0, 0.49},
        {"one point", 0, AtAngles({10}), false, 0.1, 0.0, 0.1, U, 0.045},
        {"no point", 0, {}, false, U, 0.0, 0.0, U, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyOval oval;
        oval.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
        oval.SetMeasurementMode(c.mode);
        AddReadings(oval, c.readings);
        // Only the calculated cases fit before the qualities are read; without a fit the deviation
        // criterion is U.
        if (c.calculated)
        {
            ASSERT_TRUE(oval.CalculateEllipse(true));
        }
        EXPECT_NEAR(oval.GetQuality(2), c.pointCount, 1e-12);
        EXPECT_NEAR(oval.GetQuality(1), c.rotation, 1e-12);
        EXPECT_NEAR(oval.GetQuality(8), c.covered, 1e-12);
        EXPECT_NEAR(oval.GetQuality(4), c.deviation, 1e-12);
        EXPECT_NEAR(oval.GetQuality(15), c.overall, 1e-12);
        EXPECT_EQ(oval.GetQuality(3), 0.0) << "not a criterion";
    }
}

TEST_F(CBHMeasurementXyOvalTest, TheOverallQualityStaysBelowALevelOneCriterionMisses)
{
    // For "0.9 with one 0.6", 0.2 + 0.25 + 0.25 + 0.3 * 0.6 = 0.88 is held to 0.74 at level 1. For
    // "0.63", 0.2 * 0.9 + 0.25 * 0.9 * 2 = 0.63 is held to 0.49 at level 0. All 0.8 give 0.8 at
    // level 2, and 0.375 is already below 0.49 and stays.
    const struct
    {
        const char* name;
        std::map<int, double> qualities;
        double overall;
        int level;
    } cases[] = {
        {"0.63 with an undefined deviation", {{2, 0.9}, {1, 0.9}, {8, 0.9}, {4, U}}, 0.49, 0},
        {"0.9 with one 0.6", {{2, 1.0}, {1, 1.0}, {8, 1.0}, {4, 0.6}}, 0.74, 1},
        {"all good", {{2, 0.8}, {1, 0.8}, {8, 0.8}, {4, 0.8}}, 0.8, 2},
        {"low sum, one undefined", {{2, 0.5}, {1, 0.5}, {8, U}, {4, 0.5}}, 0.375, 0},
        {"acceptable", {{2, 0.6}, {1, 0.6}, {8, 0.6}, {4, 0.6}}, 0.6, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GradedOval oval;
        oval.qualities = c.qualities;
        EXPECT_NEAR(oval.GetQuality(15), c.overall, 1e-12);
        EXPECT_EQ(oval.GetQualityLevel(15), c.level);
    }
    GradedOval oval;
    // The four weights sum to 1.0.
    EXPECT_EQ(oval.GetQualityWeight(2), 0.2);
    EXPECT_EQ(oval.GetQualityWeight(4), 0.3);
    EXPECT_EQ(oval.GetQualityWeight(1), 0.25);
    EXPECT_EQ(oval.GetQualityWeight(8), 0.25);
}

TEST_F(CBHMeasurementXyOvalTest, EllipseValuesAndTheirTexts)
{
    // Type 5 is the difference of types 0 and 1, and type 6 the difference of types 2 and 3. Type
    // 7, 290.0, reads the same in every unit system, while types 8, 9 and -1 give U and "---".
    // Metric texts have two decimals, inch mils one (0.2596 / 0.0254 = 10.2), and unit system 0
    // none.
    const struct
    {
        int type;
        double value;
        const char* metric;
        const char* mils;
        const char* system0;
    } cases[] = {
        {0, 0.2596463656230828, "0.26", "10.2", "0"},
        {1, 0.2452119469494089, "0.25", "9.7", "0"},
        {2, 0.5087652712687277, "0.51", "20.0", "1"},
        {3, 0.5013366485534838, "0.50", "19.7", "1"},
        {4, 0.059198755086762235, "0.06", "2.3", "0"},
        {5, 0.2596463656230828 - 0.2452119469494089, "0.01", "0.6", "0"},
        {6, 0.5087652712687277 - 0.5013366485534838, "0.01", "0.3", "0"},
        {7, 290.0, "290.0", "290.0", "290.0"},
        {8, U, "---", "---", "---"},
        {9, U, "---", "---", "---"},
        {-1, U, "---", "---", "---"},
    };
    CBHMeasurementXyOval oval;
    oval.SetAlgorithm(CBHEllipse::AlgorithmDirect);
    AddReadings(oval, harmonicSet);
    ASSERT_TRUE(oval.CalculateEllipse(true));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(oval.GetEllipseValue(c.type, false), c.value, doubleTolerance);
        EXPECT_EQ(oval.GetEllipseValueText(c.type, false), QLatin1String(c.metric));
        {
            BoreSettingsScope inch(CQVUnit::UnitInchMils);
            EXPECT_EQ(oval.GetEllipseValueText(c.type, true), QLatin1String(c.mils));
        }
        BoreSettingsScope none(0);
        EXPECT_EQ(oval.GetEllipseValueText(c.type, false), QLatin1String(c.system0));
    }
    CBHMeasurementXyOval empty;
    EXPECT_EQ(empty.GetEllipseValue(5, false), U) << "no semi-axes yet";
    EXPECT_EQ(empty.GetEllipseValueText(0, false), QLatin1String("---"));
}

TEST_F(CBHMeasurementXyOvalTest, ResetLeavesNoPointsAndNoMode)
{
    CBHMeasurementXyOval oval;
    oval.SetAlgorithm(CBHEllipse::AlgorithmConic);
    oval.SetMeasurementMode(4);
    oval.SetBasementAngle(30.0);
    AddReadings(oval, conicSet);
    // GetResult runs the fit here, so the checks show Reset clearing a computed result along with
    // the points, algorithm, mode and fit.
    oval.GetResult();
    oval.Reset();
    EXPECT_EQ(oval.GetPointCount(true), 0);
    EXPECT_EQ(oval.GetAlgorithm(), 0);
    EXPECT_EQ(oval.GetMeasurementMode(), 0);
    EXPECT_FALSE(oval.GetEllipse().IsCalculated());
    EXPECT_EQ(oval.GetBasementAngle(), 30.0) << "the sensor measurement keeps it";
    ExpectUndefined(oval.GetResult());
}

TEST_F(CBHMeasurementXyOvalTest, CopiesTakeTheEllipseAndTheMode)
{
    CBHMeasurementXyOval source;
    source.SetAlgorithm(CBHEllipse::AlgorithmDirect);
    source.SetMeasurementMode(2);
    source.SetBasementAngle(15.0);
    AddReadings(source, harmonicSet);
    ASSERT_TRUE(source.CalculateEllipse(true));

    // Copying from a pointer to an oval takes the mode, algorithm, points and calculated fit, and
    // the copied ellipse is parented to the copy.
    CBHMeasurementXyOval copy(&source);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.GetMeasurementMode(), 2);
    EXPECT_EQ(copy.GetAlgorithm(), 3);
    EXPECT_EQ(copy.GetBasementAngle(), 15.0);
    EXPECT_EQ(copy.GetPointCount(true), source.GetPointCount(true));
    EXPECT_TRUE(copy.GetEllipse().IsCalculated());
    EXPECT_EQ(copy.GetEllipse().parent(), &copy);
    EXPECT_EQ(copy.GetEllipseValue(0, false), source.GetEllipseValue(0, false));

    CBHMeasurementXyOval assigned;
    assigned.Assign(source);
    EXPECT_EQ(assigned.GetMeasurementMode(), 2);
    EXPECT_EQ(assigned.GetAlgorithm(), 3);
    EXPECT_EQ(assigned.GetBasementAngle(), 15.0);
    EXPECT_EQ(assigned.GetPointCount(false), source.GetPointCount(false));
    EXPECT_EQ(assigned.GetStandardDeviation(), source.GetStandardDeviation());

    // Of another kind only the sensor measurement is taken.
    TestSensorMeasurement other;
    other.SetBasementAngle(5.0);
    // From a sensor measurement of another kind only the sensor part, such as the basement angle,
    // comes across.
    CBHMeasurementXyOval fromOther(&other);
    EXPECT_EQ(fromOther.GetBasementAngle(), 5.0);
    EXPECT_EQ(fromOther.GetPointCount(true), 0);
    EXPECT_EQ(fromOther.GetMeasurementMode(), 0);
}

TEST_F(CBHMeasurementXyOvalTest, ChangesOfTheEllipseAreChangesOfTheMeasurement)
{
    CBHMeasurementXyOval oval;
    oval.ClearModified(true);
    QSignalSpy modified(&oval, &CBObject::signalModified);
    oval.AddPoint(0, 1, 0, 0, 10);
    // Adding a point changes the ellipse, which reaches the oval as at least one signalModified.
    EXPECT_GE(modified.count(), 1);
    EXPECT_TRUE(oval.IsModified());
    oval.ClearModified(true);
    EXPECT_FALSE(oval.GetEllipse().IsModified()) << "cleared deep";
    // SetMeasurementMode answers false when the mode is unchanged and true on a change, which
    // marks the oval modified.
    EXPECT_FALSE(oval.SetMeasurementMode(0));
    EXPECT_TRUE(oval.SetMeasurementMode(1));
    EXPECT_TRUE(oval.IsModified());
    oval.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(oval.GetEllipse().IsModified()) << "set deep";
}

TEST_F(CBHMeasurementXyOvalTest, ANewOvalWritesItsFrame)
{
    // UTC0 is fixed as the time zone so the dates in the frame write the same bytes everywhere.
    TimeZoneGuard zone("UTC0");
    CBHMeasurementXyOval oval;
    StampDrift(oval.GetLaserDrift(), MAY_7_2024);
    const QByteArray expected =
        OvalFrame(NewSensorFrame({2415021, 0}, MAY_7_2024), 0, DefaultBoreEllipseFrame());
    // 12 head, 390 sensor measurement, 4 mode, 146 ellipse.
    EXPECT_EQ(expected.size(), 552);
    EXPECT_EQ(Hex(Bytes(oval)), Hex(expected));
}

TEST_F(CBHMeasurementXyOvalTest, AFilledOvalWritesItsFrame)
{
    TimeZoneGuard zone("UTC0");
    constexpr quint64 u = Bits::Undefined;
    CBHMeasurementXyOval oval;
    StampDrift(oval.GetLaserDrift(), MAY_7_2024);
    oval.SetMeasurementMode(2);
    oval.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    oval.AddPoint(0.5, 1.0, 1.5, 2.0, 270.0);
    oval.AddPoint(0.1, 0.2, 0.3, 0.25, 90.0);
    oval.TogglePoint(1);
    // Points are written in angle order, so the 90 reading comes first, and the toggled index 1,
    // the 270 reading, is written with the enabled flag false.
    const QByteArray points =
        MeasuredPointFrame(
            {Bits::PointOne, Bits::PointTwo, Bits::PointThree, Bits::PointTwoFive, Bits::Ninety},
            true) +
        MeasuredPointFrame({Bits::Half, Bits::One, Bits::OnePointFive, Bits::Two, Bits::TwoSeventy},
                           false);
    // The new algorithm cleared the fit: coefficients with undefined real parts.
    const QByteArray expected =
        OvalFrame(NewSensorFrame({2415021, 0}, MAY_7_2024), 2,
                  BoreEllipseFrame(BaseEllipseFrame(false, u, {u, 0, u, 0, u, 0}, 2, points), 1,
                                   {u, u, u, u, u, u, u}));
    EXPECT_EQ(Hex(Bytes(oval)), Hex(expected));
}

TEST_F(CBHMeasurementXyOvalTest, AStoredOvalIsReadAndWrittenBack)
{
    TimeZoneGuard zone("UTC0");
    const QByteArray sensor = NewSensorFrame({2415021, 0}, MAY_7_2024);
    // The stored frame reads into mode 3, algorithm 3, two points with one enabled, and a current
    // fit. The frame written back is the fixture's true variant, not the bytes read.
    Reader r(OvalFrame(sensor, 3, StoredBoreEllipseFrame(false)));
    CBHMeasurementXyOval oval;
    ASSERT_TRUE(oval.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(oval.GetMeasurementMode(), 3);
    EXPECT_EQ(oval.GetAlgorithm(), 3);
    EXPECT_EQ(oval.GetPointCount(true), 2);
    EXPECT_EQ(oval.GetPointCount(false), 1);
    EXPECT_TRUE(oval.GetEllipse().IsCalculated());
    EXPECT_EQ(oval.GetStandardDeviation(), 0.25);
    EXPECT_EQ(oval.GetEllipseValue(0, false), 4.0);
    EXPECT_EQ(Hex(Bytes(oval)), Hex(OvalFrame(sensor, 3, StoredBoreEllipseFrame(true))));
}

TEST_F(CBHMeasurementXyOvalTest, ABrokenFrameFailsTheRead)
{
    TimeZoneGuard zone("UTC0");
    const QByteArray whole =
        OvalFrame(NewSensorFrame({2415021, 0}, MAY_7_2024), 3, StoredBoreEllipseFrame(true));
    // Every one of these cut lengths must fail the read and leave an error on the archive.
    for (const int cut : {8, 30, 300, 403, 405, 420, int(whole.size()) - 1})
    {
        SCOPED_TRACE(cut);
        Reader r(whole.left(cut));
        CBHMeasurementXyOval oval;
        EXPECT_FALSE(oval.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
    }
    Reader other(OvalFrame(NewSensorFrame({2415021, 0}, MAY_7_2024), 0,
                           Frame(ClassId::CBEllipse, HexBytes())));
    CBHMeasurementXyOval oval;
    EXPECT_FALSE(oval.Serialize(other.ar)) << "an ellipse frame of another class";
    EXPECT_TRUE(other.ar.HasError());
}
