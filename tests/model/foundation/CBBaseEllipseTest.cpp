/*
 * Checks the behaviour shared by every ellipse fit, using GivenEllipse, a minimal fit whose
 * Calculate only marks the result as calculated and leaves the stored coefficients as they are.
 * Each test builds a fresh instance, adds points through AddMeasuredPoint or AddAt, and then
 * checks angle ordering, the coverage figures, how adding, toggling and removing points invalidate
 * the result, coefficient storage and evaluation, and copying. Signal spies are attached after the
 * setup calls, so they count only the call under test.
 */
#include "CBBaseEllipse.h"
#include "CBEllipse.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Complex = CBBaseEllipse::Complex;
// Getters return this marker when there is no result, so the tests compare against it by equality.
constexpr double U = UNDEFINED_DOUBLE;

// A fit that keeps the coefficients it is given, with w = value1 + i value3,
// so that the base operations can be seen on their own.
class GivenEllipse : public CBBaseEllipse
{
public:
    using CBBaseEllipse::CBBaseEllipse;
    // Nothing is fitted here. The coefficients stay as SetCoefficients stored them, or as the
    // zeros a reset leaves, so the base's own storage and invalidation can be checked in
    // isolation.
    bool Calculate() override
    {
        SetCalculated(true);
        return true;
    }
    double GetPointX(const CBMeasuredPoint* point) override { return point->GetValue3(); }
    double GetPointY(const CBMeasuredPoint* point) override { return point->GetValue1(); }
};

// GetPointCount(true) counts disabled points as well (CoverageOfEnabledPointsOnly shows 4 against
// 3 for false), so this lists every point's angle in list order.
std::vector<double> Angles(const CBBaseEllipse& e)
{
    std::vector<double> angles;
    for (int i = 0; i < e.GetPointCount(true); ++i)
        angles.push_back(e.GetMeasuredPoint(i)->GetAngle());
    return angles;
}

// The ASSERT_NE inside a void helper stops only this helper on a refused point, not the calling
// test. The streamed angle names the point that was refused.
void AddAt(CBBaseEllipse& e, std::initializer_list<double> angles)
{
    for (const double angle : angles)
        ASSERT_NE(e.AddMeasuredPoint(0, 0, 0, 0, angle), nullptr) << angle;
}

TEST(CBBaseEllipse, ANewEllipseHasNoResultAndNoPoints)
{
    GivenEllipse e;
    EXPECT_EQ(e.GetClassId(), 347000);
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetStandardDeviation(), U);
    EXPECT_EQ(e.GetPointCount(true), 0);
    EXPECT_EQ(e.GetMeasuredPoint(0), nullptr);
    EXPECT_EQ(e.GetValueAt(1.0), U);
    // Starting from non-zero values proves that GetCoefficients overwrites its outputs with zeros
    // while there is no result.
    Complex a(1, 1), b(1, 1), c(1, 1);
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex());
    EXPECT_EQ(b, Complex());
    EXPECT_EQ(c, Complex());
}

TEST(CBBaseEllipse, PointsAreKeptInAngleOrder)
{
    GivenEllipse e;
    AddAt(e, {90, 0, 270});
    EXPECT_EQ(Angles(e), (std::vector<double>{0, 90, 270}));
    CBMeasuredPoint* old = e.GetMeasuredPoint(1);
    // A point whose angle is already present is placed before the existing one, so the new point
    // takes index 1 and the old one moves to index 2.
    CBMeasuredPoint* added = e.AddMeasuredPoint(1, 2, 3, 4, 90);
    EXPECT_EQ(e.GetMeasuredPoint(1), added) << "before the point of equal angle";
    EXPECT_EQ(e.GetMeasuredPoint(2), old);
    EXPECT_EQ(added->GetValue4(), 4.0);
    EXPECT_TRUE(added->IsEnabled());
    // Angles are wrapped by whole turns: -30 + 360 = 330, and 725 - 2 * 360 = 5.
    EXPECT_EQ(e.AddMeasuredPoint(0, 0, 0, 0, -30)->GetAngle(), 330.0);
    EXPECT_EQ(e.AddMeasuredPoint(0, 0, 0, 0, 725)->GetAngle(), 5.0);
    EXPECT_EQ(Angles(e), (std::vector<double>{0, 5, 90, 90, 270, 330}));
}

TEST(CBBaseEllipse, AddingInvalidatesTheResult)
{
    GivenEllipse e;
    e.Calculate();
    e.SetStandardDeviation(0.5);
    // Both spies are created after Calculate and SetStandardDeviation, so they see only the add.
    QSignalSpy invalidated(&e, &CBBaseEllipse::signalCalculateInvalidated);
    QSignalSpy modified(&e, &CBObject::signalModified);
    e.AddMeasuredPoint(0, 0, 0, 0, 10);
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetStandardDeviation(), U);
    EXPECT_EQ(invalidated.count(), 1);
    // The add may emit signalModified more than once, so only the invalidation signal is counted
    // exactly.
    EXPECT_GE(modified.count(), 1);
}

// For each of the undefined marker, NaN and infinity, the point is refused: nullptr is returned
// and the list keeps its one point. The result is still invalidated once, and the error is kept
// both as the last error and as a translator entry with code Domain and place AddMeasuredPoint.
TEST(CBBaseEllipse, APointWithoutAnAngleIsRefused)
{
    for (const double angle :
         {U, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(angle);
        GivenEllipse e;
        AddAt(e, {10});
        e.Calculate();
        e.SetStandardDeviation(0.5);
        QSignalSpy invalidated(&e, &CBBaseEllipse::signalCalculateInvalidated);
        EXPECT_EQ(e.AddMeasuredPoint(1, 2, 3, 4, angle), nullptr);
        EXPECT_EQ(e.GetPointCount(true), 1);
        EXPECT_FALSE(e.IsCalculated()) << "invalidated all the same";
        EXPECT_EQ(e.GetStandardDeviation(), U);
        EXPECT_EQ(invalidated.count(), 1);
        EXPECT_EQ(e.GetLastError(false), MessageId::EllipseAngleUndefined);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::Domain);
        EXPECT_EQ(entry.GetMessageId(), 332002);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("AddMeasuredPoint"));
    }
}

// The range is 360 minus the largest gap between neighbouring angles, going round the circle. For
// {2, 358} the gaps are 356 and 4, giving 4, and for the quarters it is 360 - 90 = 270. The
// covered angle is the union of 10-degree sectors, 5 degrees either side of each point. For {0, 5}
// this is [-5, 10] = 15, and for {2, 358} it is [-7, 7] = 14.
TEST(CBBaseEllipse, CoverageFigures)
{
    const struct
    {
        const char* name;
        std::vector<double> angles;
        double range;
        double covered;
    } cases[] = {
        {"none", {}, 0, 0},
        {"one", {45}, 0, 10},
        {"quarters", {0, 90, 180, 270}, 270, 40},
        {"overlapping sectors", {0, 5}, 5, 15},
        {"across 360", {2, 358}, 4, 14},
        {"close together", {100, 110}, 10, 20},
        {"all round", {0, 60, 120, 180, 240, 300}, 300, 60},
        {"dense", {0, 4, 8, 12}, 12, 22},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GivenEllipse e;
        for (const double angle : c.angles)
            e.AddMeasuredPoint(0, 0, 0, 0, angle);
        // EXPECT_DOUBLE_EQ allows for rounding in the arc arithmetic.
        EXPECT_DOUBLE_EQ(e.GetAngleRange(true), c.range);
        EXPECT_DOUBLE_EQ(e.GetCoveredAngle(true), c.covered);
    }
}

// Disabling 270 leaves {0, 90, 180}. With false, the largest gap is 180, so the range is 360 - 180
// = 180, and the covered angle is 3 * 10 = 30. With true, the disabled point still counts.
TEST(CBBaseEllipse, CoverageOfEnabledPointsOnly)
{
    GivenEllipse e;
    AddAt(e, {0, 90, 180, 270});
    e.ToggleMeasuredPoint(3);
    EXPECT_DOUBLE_EQ(e.GetAngleRange(false), 180.0);
    EXPECT_DOUBLE_EQ(e.GetCoveredAngle(false), 30.0);
    EXPECT_DOUBLE_EQ(e.GetAngleRange(true), 270.0);
    EXPECT_EQ(e.GetPointCount(false), 3);
    EXPECT_EQ(e.GetPointCount(true), 4);
}

// Each toggle flips the enabled flag and invalidates once. The out-of-range indices -1 and 2 are
// ignored and emit nothing.
TEST(CBBaseEllipse, ToggleMeasuredPoint)
{
    GivenEllipse e;
    AddAt(e, {0, 90});
    e.Calculate();
    QSignalSpy invalidated(&e, &CBBaseEllipse::signalCalculateInvalidated);
    e.ToggleMeasuredPoint(1);
    EXPECT_FALSE(e.GetMeasuredPoint(1)->IsEnabled());
    EXPECT_FALSE(e.IsCalculated());
    e.ToggleMeasuredPoint(1);
    EXPECT_TRUE(e.GetMeasuredPoint(1)->IsEnabled());
    EXPECT_EQ(invalidated.count(), 2);
    for (const int outside : {-1, 2})
        e.ToggleMeasuredPoint(outside);
    EXPECT_EQ(invalidated.count(), 2);
}

TEST(CBBaseEllipse, RemovingPoints)
{
    GivenEllipse e;
    AddAt(e, {0, 90, 180});
    e.Calculate();
    e.SetStandardDeviation(0.5);
    // Indices outside the list are refused and leave the result calculated.
    EXPECT_FALSE(e.RemoveMeasuredPointAt(3));
    EXPECT_FALSE(e.RemoveMeasuredPointAt(-1));
    EXPECT_TRUE(e.IsCalculated());
    EXPECT_TRUE(e.RemoveMeasuredPointAt(1));
    EXPECT_EQ(Angles(e), (std::vector<double>{0, 180}));
    EXPECT_FALSE(e.IsCalculated());
    // Removing by index clears the calculated flag but keeps the deviation. Removing by pointer,
    // further down, also sets the deviation back to the undefined marker.
    EXPECT_EQ(e.GetStandardDeviation(), 0.5) << "kept by the index form";

    e.Calculate();
    EXPECT_FALSE(e.RemoveMeasuredPoint(nullptr));
    CBMeasuredPoint stranger;
    // A point that is not in this ellipse's list is refused, just like nullptr, and the result
    // stays valid.
    EXPECT_FALSE(e.RemoveMeasuredPoint(&stranger));
    EXPECT_TRUE(e.IsCalculated());
    EXPECT_TRUE(e.RemoveMeasuredPoint(e.GetMeasuredPoint(1)));
    EXPECT_EQ(Angles(e), (std::vector<double>{0}));
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetStandardDeviation(), U);
}

TEST(CBBaseEllipse, CoefficientsAndResult)
{
    GivenEllipse e;
    QSignalSpy modified(&e, &CBObject::signalModified);
    // Storing the coefficients emits signalModified exactly once, even though no result exists
    // yet.
    e.SetCoefficients({1, 2}, {3, 4}, {5, 6});
    EXPECT_EQ(modified.count(), 1);
    Complex a, b, c;
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex()) << "not calculated";
    e.Calculate();
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex(1, 2));
    EXPECT_EQ(b, Complex(3, 4));
    EXPECT_EQ(c, Complex(5, 6));
    // GetPointAt(t) gives A e^(it) + B e^(-it) and leaves out the centre C, which is checked to
    // within 1e-15 here.
    const Complex at = e.GetPointAt(0.5);
    const Complex turn(std::cos(0.5), std::sin(0.5));
    EXPECT_NEAR(std::abs(at - (a * turn + b * std::conj(turn))), 0.0, 1e-15) << "without C";

    e.SetStandardDeviation(0.25);
    EXPECT_EQ(e.GetStandardDeviation(), 0.25);
    QSignalSpy invalidated(&e, &CBBaseEllipse::signalCalculateInvalidated);
    // ResetResult invalidates once, clears the deviation and zeroes the coefficients, so a later
    // Calculate yields zeros.
    e.ResetResult();
    EXPECT_EQ(invalidated.count(), 1);
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetStandardDeviation(), U);
    e.Calculate();
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex()) << "reset to zero";
    EXPECT_EQ(c, Complex());
}

TEST(CBBaseEllipse, ClearDropsPointsAndResult)
{
    GivenEllipse e;
    AddAt(e, {0, 90});
    e.SetCoefficients({1, 2}, {3, 4}, {5, 6});
    e.Calculate();
    e.SetStandardDeviation(0.25);
    // Clear drops the points, the result and the stored coefficients together.
    e.Clear();
    EXPECT_EQ(e.GetPointCount(true), 0);
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetStandardDeviation(), U);
    e.Calculate();
    Complex a, b, c;
    e.GetCoefficients(a, b, c);
    EXPECT_EQ(a, Complex());
}

TEST(CBBaseEllipse, TheBaseDeviationIsMeasuredAroundTheCentre)
{
    GivenEllipse e;
    // A = 1 and B = 0 make the model a circle of radius 1, whatever the angle.
    e.SetCoefficients({1, 0}, {0, 0}, {10, 10});
    // A circle of radius 1 around (10, 10): w - C against A e^(i theta).
    CBMeasuredPoint outside(10.0 + 1.5, 0, 10.0, 0, 0);
    CBMeasuredPoint inside(10.0, 0, 10.0 + 0.5, 0, 90);
    EXPECT_EQ(e.GetDeviation(&outside), U) << "not calculated";
    e.Calculate();
    // The deviation is the distance from C minus the model radius. The outside point lies 1.5 from
    // (10, 10), giving 1.5 - 1 = +0.5; the inside point lies 0.5 away, giving 0.5 - 1 = -0.5.
    EXPECT_NEAR(e.GetDeviation(&outside), 0.5, 1e-12);
    EXPECT_NEAR(e.GetDeviation(&inside), -0.5, 1e-12);
    EXPECT_EQ(e.GetDeviation(nullptr), U);
}

TEST(CBBaseEllipse, CopyingPointsAndResults)
{
    GivenEllipse source;
    AddAt(source, {0, 90, 180});
    source.ToggleMeasuredPoint(2);
    source.SetCoefficients({1, 2}, {3, 4}, {5, 6});
    source.Calculate();
    source.SetStandardDeviation(0.25);

    GivenEllipse listOnly;
    AddAt(listOnly, {45});
    QSignalSpy modified(&listOnly, &CBObject::signalModified);
    // The target's own 45-degree point is replaced. The copy holds new point objects with the
    // source's enabled flags, but no result.
    EXPECT_TRUE(listOnly.CopyListOfMeasuredPoints(source));
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(Angles(listOnly), (std::vector<double>{0, 90, 180}));
    EXPECT_FALSE(listOnly.GetMeasuredPoint(2)->IsEnabled());
    EXPECT_NE(listOnly.GetMeasuredPoint(0), source.GetMeasuredPoint(0));
    EXPECT_FALSE(listOnly.IsCalculated());
    // Copying a list onto itself reports success and keeps all three points.
    EXPECT_TRUE(listOnly.CopyListOfMeasuredPoints(listOnly));
    EXPECT_EQ(listOnly.GetPointCount(true), 3) << "copying from itself keeps the list";

    GivenEllipse assigned;
    // Assignment also copies the calculated flag, the standard deviation and the coefficients.
    assigned = source;
    EXPECT_EQ(Angles(assigned), Angles(source));
    EXPECT_TRUE(assigned.IsCalculated());
    EXPECT_EQ(assigned.GetStandardDeviation(), 0.25);
    Complex a, b, c;
    assigned.GetCoefficients(a, b, c);
    EXPECT_EQ(b, Complex(3, 4));

    // The pointer constructor copies the points and the result without marking the copy as
    // modified.
    GivenEllipse copy(&source);
    EXPECT_FALSE(copy.IsModified()) << "a copy is not a change";
    EXPECT_EQ(Angles(copy), Angles(source));
    EXPECT_TRUE(copy.IsCalculated());
    EXPECT_EQ(copy.GetStandardDeviation(), 0.25);
    copy.GetCoefficients(a, b, c);
    EXPECT_EQ(c, Complex(5, 6));
    // The cast selects the copy-from-pointer constructor for a null source, which yields an empty
    // ellipse.
    GivenEllipse none(static_cast<const CBBaseEllipse*>(nullptr));
    EXPECT_EQ(none.GetPointCount(true), 0);
}
}
