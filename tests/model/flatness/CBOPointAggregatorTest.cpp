/*
 * Tests point lines (column, row, ray and ring) that hold an ordered list of points and one shared
 * coordinate. Setting the coordinate moves every point, and moving one point moves its whole line.
 * Points sort in by their other coordinate, destroying a point or a line unlinks both sides, and
 * line names are passed down to the points. The points belong to no grid and are owned by SPoints,
 * so each test decides when a point is destroyed.
 */
#include "CBOCircularPoint.h"
#include "CBOColumn.h"
#include "CBORay.h"
#include "CBORectangularPoint.h"
#include "CBORing.h"
#include "CBORow.h"
#include "FlatnessJobTest.h"
#include "TestValues.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using AggregatorTest = FlatnessJobTest;

// Free points for a line of no grid; the test owns them.
struct SPoints
{
    // Creates n rectangular points with no parent.
    explicit SPoints(int n)
    {
        for (int i = 0; i < n; ++i)
            owned.push_back(std::make_unique<CBORectangularPoint>(nullptr));
    }
    CBOPoint* operator[](int i) const { return owned[std::size_t(i)].get(); }
    // Keeps creation order, which is the order SetPoints receives.
    QList<CBOPoint*> List() const
    {
        QList<CBOPoint*> list;
        for (const auto& p : owned)
            list.append(p.get());
        return list;
    }
    // Resetting an entry destroys that point, which is how a test deletes one.
    std::vector<std::unique_ptr<CBORectangularPoint>> owned;
};
} // namespace

TEST_F(AggregatorTest, ANewCoordinateMovesEveryPointOnceAndAnEqualOneNothing)
{
    SPoints points(2);
    CBOColumn column;
    ASSERT_TRUE(column.SetPoints(points.List()));
    QSignalSpy moved(&column, &CBOPointAggregator::signalMoved);
    QSignalSpy pointChanged(points[1], &CBObject::signalModified);

    // A column's coordinate is X. Setting 40 moves both points, emits signalMoved once, and
    // changes point 1 once.
    column.SetCoordinate(LengthOf(40));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(points[0]->GetX()->GetValue(), 40.0);
    EXPECT_EQ(points[1]->GetX()->GetValue(), 40.0);
    EXPECT_EQ(pointChanged.count(), 1);

    // An equal value fires nothing at all.
    column.SetCoordinate(LengthOf(40));
    EXPECT_EQ(moved.count(), 1) << "an equal value emits nothing";
    EXPECT_EQ(pointChanged.count(), 1) << "and calls no point setter";
}

TEST_F(AggregatorTest, ACoordinateThatIsNoNumberGoesRoundOnce)
{
    SPoints points(2);
    CBORow row;
    row.SetPoints(points.List());
    QSignalSpy moved(&row, &CBOPointAggregator::signalMoved);
    // NaN never equals NaN under ==, yet the second NaN also fires nothing, so the line treats two
    // NaNs as the same value.
    row.SetCoordinate(LengthOf(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_TRUE(std::isnan(points[1]->GetY()->GetValue()));
    row.SetCoordinate(LengthOf(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(AggregatorTest, APointsOwnCoordinateMovesItsWholeLine)
{
    SPoints points(3);
    CBORow row;
    row.SetPoints(points.List());
    // Setting one point's Y directly updates the row's coordinate and the other two points.
    static_cast<CBORectangularPoint*>(points[2])->SetY(LengthOf(75));
    EXPECT_EQ(row.GetCoordinate().GetValue(), 75.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points[i]->GetY()->GetValue(), 75.0) << i;
}

TEST_F(AggregatorTest, ARayKeepsItsAngleWithinOneTurn)
{
    struct SCase
    {
        double given;
        double stored;
    };
    // Angles are reduced into one turn, where a full turn stays 360 rather than 0: 725 gives 5,
    // -370 gives 350, and 1080 gives 360.
    const SCase cases[] = {{725, 5}, {-370, 350}, {360, 360}, {-10, 350}, {90, 90}, {1080, 360}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.given);
        CBORay ray;
        ray.SetCoordinate(AngleOf(c.given));
        EXPECT_DOUBLE_EQ(ray.GetCoordinate().GetValue(), c.stored);
    }
}

TEST_F(AggregatorTest, ARayIgnoresAnUndefinedAngleAndAHugeOneDoesNotHang)
{
    CBORay ray;
    ray.SetCoordinate(AngleOf(30));
    QSignalSpy moved(&ray, &CBOPointAggregator::signalMoved);
    // An angle-typed value that was never given a number is undefined; it is ignored, so the angle
    // stays 30 and nothing is emitted.
    CBValue undefined;
    undefined.SetValueType(CBBaseValue::TypeAngle);
    ray.SetCoordinate(undefined);
    EXPECT_EQ(ray.GetCoordinate().GetValue(), 30.0);
    EXPECT_EQ(moved.count(), 0);

    // Even 1e300 must be reduced in finite time, and it emits once.
    ray.SetCoordinate(AngleOf(1e300));
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(AggregatorTest, MovePointTakesAnEntryToItsNewIndex)
{
    struct SCase
    {
        unsigned from;
        unsigned to;
        std::vector<int> order;
    };
    // Moving 0 to 2 gives 1,2,0 and 2 to 0 gives 2,0,1. The same index is a no-op, a source past
    // the end (3) changes nothing, and a target past the end (7) goes to the last place.
    const SCase cases[] = {
        {0, 2, {1, 2, 0}}, {2, 0, {2, 0, 1}}, {1, 1, {0, 1, 2}},
        {3, 0, {0, 1, 2}}, {0, 7, {1, 2, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        SPoints points(3);
        CBOColumn column;
        column.SetPoints(points.List());
        column.MovePoint(c.from, c.to);
        ASSERT_EQ(column.GetPoints().size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(column.GetPoints()[i], points[c.order[std::size_t(i)]]);
    }
}

TEST_F(AggregatorTest, ADeletedPointLeavesItsRowAndItsColumn)
{
    auto points = std::make_unique<SPoints>(2);
    CBORow row;
    CBOColumn column;
    row.SetPoints(points->List());
    column.AddPoint((*points)[0], true);
    // Destroying point 0 removes it from the row and from the column.
    points->owned[0].reset();
    EXPECT_EQ(row.GetPoints().size(), 1);
    EXPECT_EQ(row.GetPoints()[0], (*points)[1]);
    EXPECT_TRUE(column.GetPoints().isEmpty());
}

TEST_F(AggregatorTest, SetPointsMakesTheFormerPointsForgetTheLineAndKeepsTheGivenOrder)
{
    SPoints former(1);
    SPoints points(3);
    static_cast<CBORectangularPoint*>(points[0])->SetY(LengthOf(30));
    static_cast<CBORectangularPoint*>(points[1])->SetY(LengthOf(10));
    // The column is created on the heap so it can be deleted while its points live on.
    auto* column = new CBOColumn;
    column->SetPoints(former.List());
    EXPECT_EQ(static_cast<CBORectangularPoint*>(former[0])->GetColumn(), column);

    // Replacing the list clears the former point's column link. The new list keeps the given
    // order: Y values 30, 10, 0 are not sorted.
    column->SetPoints(points.List());
    EXPECT_EQ(static_cast<CBORectangularPoint*>(former[0])->GetColumn(), nullptr);
    EXPECT_EQ(column->GetPoints(), points.List()) << "unsorted";
    // The column has no defined coordinate, so the points' X stays at 0.
    EXPECT_EQ(points[0]->GetX()->GetValue(), 0.0) << "no coordinate given";
    delete column;
    EXPECT_EQ(static_cast<CBORectangularPoint*>(points[0])->GetColumn(), nullptr)
        << "a line that goes leaves no link behind";
}

TEST_F(AggregatorTest, AddPointSortsInAndGivesOrTakesTheCoordinate)
{
    SPoints points(3);
    const double ys[] = {20, 0, 10};
    for (int i = 0; i < 3; ++i)
        static_cast<CBORectangularPoint*>(points[i])->SetY(LengthOf(ys[i]));
    static_cast<CBORectangularPoint*>(points[0])->SetX(LengthOf(5));
    CBOColumn column;
    EXPECT_FALSE(column.AddPoint(nullptr, true));
    // true takes the coordinate from the point, so the column's coordinate becomes 5.
    EXPECT_TRUE(column.AddPoint(points[0], true));
    EXPECT_EQ(column.GetCoordinate().GetValue(), 5.0) << "taken from the point";
    // false gives the column's coordinate to the point instead.
    EXPECT_TRUE(column.AddPoint(points[1], false));
    EXPECT_TRUE(column.AddPoint(points[2], false));
    EXPECT_EQ(points[1]->GetX()->GetValue(), 5.0) << "given to the point";
    // Points sort in by ascending Y: 0, 10, 20 puts them in the order 1, 2, 0.
    EXPECT_EQ(column.GetPoints(), (QList<CBOPoint*>{points[1], points[2], points[0]}));
    EXPECT_EQ(static_cast<CBORectangularPoint*>(points[2])->GetColumn(), &column);
}

TEST_F(AggregatorTest, RingsSortByAngleAndRaysByDescendingDiameter)
{
    std::vector<std::unique_ptr<CBOCircularPoint>> points;
    CBORing ring;
    for (const double angle : {0.0, 90.0, 180.0})
    {
        points.push_back(std::make_unique<CBOCircularPoint>(nullptr));
        points.back()->SetAngle(AngleOf(angle));
        ring.AddPoint(points.back().get(), false);
    }
    // The ring holds angles 0, 90, 180 in ascending order, and 90 inserts at index 1, before the
    // equal entry.
    EXPECT_EQ(ring.FindInsertIndex(90), 1);

    CBORay ray;
    for (const double diameter : {300.0, 200.0, 100.0})
    {
        points.push_back(std::make_unique<CBOCircularPoint>(nullptr));
        points.back()->SetDiameter(LengthOf(diameter));
        ray.AddPoint(points.back().get(), false);
    }
    // The ray holds diameters 300, 200, 100 in descending order, and 150 inserts at index 2,
    // between 200 and 100.
    EXPECT_EQ(ray.FindInsertIndex(150), 2);
    EXPECT_EQ(ray.GetPoints().first()->GetDiameter()->GetValue(), 300.0);
}

TEST_F(AggregatorTest, NamingALinePassesTheNameToItsPoints)
{
    SPoints points(1);
    CBOColumn column;
    CBORow row;
    column.AddPoint(points[0], true);
    row.AddPoint(points[0], true);
    // A point's name is its column name and row name joined as column:row. With only the column
    // named, the name is just B.
    column.SetName(QStringLiteral("B"));
    EXPECT_EQ(points[0]->GetName(), QStringLiteral("B"));
    row.SetName(QStringLiteral("3"));
    EXPECT_EQ(points[0]->GetName(), QStringLiteral("B:3"));
    // A name set on the point by hand stops later line renames from changing it.
    points[0]->SetName(QStringLiteral("Edge"));
    column.SetName(QStringLiteral("C"));
    EXPECT_EQ(points[0]->GetName(), QStringLiteral("Edge")) << "a hand-set name stays";
}

TEST_F(AggregatorTest, CopiesAreNewEmptyLinesAndAssignmentTakesTheCoordinateOnly)
{
    SPoints points(1);
    CBOColumn source;
    source.AddPoint(points[0], false);
    source.SetCoordinate(LengthOf(12));
    source.SetName(QStringLiteral("Q"));
    // Copy-constructing gives an empty line with an undefined coordinate. Assignment then carries
    // only the coordinate, not the points or the name.
    CBOColumn copy(&source);
    EXPECT_TRUE(copy.GetPoints().isEmpty());
    EXPECT_FALSE(copy.GetCoordinate().IsDefined());
    copy = source;
    EXPECT_EQ(copy.GetCoordinate().GetValue(), 12.0);
    EXPECT_TRUE(copy.GetPoints().isEmpty());
    EXPECT_TRUE(copy.GetName().isNull());
}
