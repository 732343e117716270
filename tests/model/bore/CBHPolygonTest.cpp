/*
 * Checks how CBHPolygon turns a job's measured plane centres into shown results. PolygonJob builds
 * a job with one fixed laser setup, adds elements whose first plane is measured by hand, sets the
 * result type and recalculates, and then reads the polygon's results plane by plane. Parameterised
 * suites cover reference-line optimizing over included planes, neighbour offsets, unmeasured
 * planes governed by group or job presets, and the families of measured, preset and job-line
 * results. Further tests cover angles, maxima and plane info, rebuilding the records, failure when
 * the planes change or the job is gone, and the choice of reference setup, including a rotating
 * reference that fits a fixed setup in again on every recalculation.
 */
#include "CBHPolygon.h"
#include "BoreTestModel.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHSplice.h"
#include "CBHSpliceTableItem.h"
#include "OverhaulFixtures.h"
#include "SpliceJobFixtures.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// U marks an undefined value throughout. AddElement leaves a plane unmeasured when its x is U, and
// the expected tables use U wherever no result is shown.
constexpr double U = UNDEFINED_DOUBLE;
// X and Y pick which component of a plane's result ExpectShown compares.
constexpr int X = CBHPolygonPlane::AxisX;
constexpr int Y = CBHPolygonPlane::AxisY;

// A table row shows by its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// GoogleTest finds this PrintTo by argument-dependent lookup, so a failing parameterised case
// prints its name instead of raw bytes. The requires clause limits it to rows that have a name
// member.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// A job with one fixed laser setup, into whose structure a test puts
// elements whose first plane carries a typed centre (x, y) of that setup.
class PolygonJob
{
public:
    // The setup is the only laser setup unless a test adds more. Every manual measurement made by
    // Measure uses it.
    PolygonJob() : setup(job.AddLaserSetup(CBHLaserSetup::Type1)) {}

    CBHOverhaulStructure& Structure() { return job.GetStructure(); }
    // Dereferenced without a check. TheJobOwnsOnePolygon asserts that a job always hands out a
    // polygon.
    CBHPolygon& Polygon() { return *job.GetPolygon(); }

    // A new element of type at position; its first plane is measured when
    // x is defined.
    CBHElement* AddElement(double position, double x, double y, bool included = true,
                           int type = CBHElement::Type2)
    {
        // A failed add is recorded as a non-fatal failure and gives nullptr, so callers that go on
        // with the element must cope with null.
        CBHElement* element = Structure().AddElement(type, position, QString());
        EXPECT_NE(element, nullptr);
        if (!element)
            return nullptr;
        // Plane 0 is the element's first plane. It is marked included or not even when it stays
        // unmeasured.
        CBHMeasurementPlane* plane = Plane(element, 0);
        plane->SetIncluded(included);
        // x is compared exactly with the undefined marker. y is only used when x is defined.
        if (x != U)
            Measure(plane, x, y);
        return element;
    }
    CBHMeasurementPlane* Plane(const CBHElement* element, int n) { return PlaneOf(job, element, n); }
    void Measure(CBHMeasurementPlane* plane, double x, double y)
    {
        // ASSERT_NE inside a void helper returns from Measure only. The calling test goes on after
        // a failed measurement.
        ASSERT_NE(AddManual(*plane, setup, x, y, At(1)), nullptr);
    }
    // The arguments are raw ints, so tests can pass either named constants or literals such as 0
    // and 1 for optimizing and line preset. A view type of 0 is the plain result view.
    void SetResultType(int type, int optimizing, int linePreset, int viewType = 0)
    {
        CBHResultType& resultType = job.GetResultType();
        resultType.SetType(type);
        resultType.SetOptimizing(optimizing);
        resultType.SetLinePreset(linePreset);
        resultType.SetViewType(viewType);
    }
    // Recalculates without a reference setup, as the converters do.
    void Recalculate() { EXPECT_TRUE(Polygon().Recalculate(nullptr)); }

    // The count is asserted first so that the loop never indexes past the polygon's records. The
    // trace names the failing plane.
    void ExpectShown(int axis, const std::vector<double>& expected)
    {
        ASSERT_EQ(Polygon().GetPlaneCount(), int(expected.size()));
        for (int i = 0; i < int(expected.size()); ++i)
        {
            SCOPED_TRACE(testing::Message() << "plane " << i);
            const CBHResultXy shown = Polygon().GetPlaneResult(i);
            ExpectNear(axis == X ? shown.GetX() : shown.GetY(), expected[std::size_t(i)]);
        }
    }

    // Declared before job, so the settings scope is built before the job and outlives it, since
    // members are destroyed in reverse order.
    BoreSettingsScope settings{1};
    CBHOverhaul job;
    CBHLaserSetup* setup;
};

// Planes at 0, 500 and 1000 with X 0.1, 0.3 and 0.2 and Y 0.
struct SThreePlanes : PolygonJob
{
    // included must hold at least three flags; it is indexed without a check.
    explicit SThreePlanes(const std::vector<bool>& included = {true, true, true})
    {
        const double xs[] = {0.1, 0.3, 0.2};
        for (int i = 0; i < 3; ++i)
            AddElement(500.0 * i, xs[i], 0.0, included[std::size_t(i)]);
    }
};
} // namespace

namespace
{
// One row per reference-line case: the included flag of each of the three planes, the optimizing
// switch and the expected shown X.
struct SReferenceCase
{
    std::string name;
    std::vector<bool> included;
    int optimizing;
    std::vector<double> shownX;
};
} // namespace

using BorePolygonReferenceLine = testing::TestWithParam<SReferenceCase>;

// With optimizing on, the shown X is the measured X less the reference line at that plane. Y is 0
// everywhere, so every line in Y is level at 0 and the shown Y stays 0.
TEST_P(BorePolygonReferenceLine, ShownXLessTheLine)
{
    const SReferenceCase& c = GetParam();
    SThreePlanes three(c.included);
    three.SetResultType(CBHResultType::TypeMeasured, c.optimizing, CBHResultType::LinePresetOff);
    three.Recalculate();
    three.ExpectShown(X, c.shownX);
    three.ExpectShown(Y, {0.0, 0.0, 0.0});
}

// Worked example for AllIncluded: the line gives 0.15, 0.2 and 0.25 at 0, 500 and 1000, so the
// shown X is 0.1 - 0.15, 0.3 - 0.2 and 0.2 - 0.25. NoneIncluded shows the same as AllIncluded, so
// with no plane included all planes enter the fit. OptimizingOff shows the measured X unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorePolygonReferenceLine,
    testing::ValuesIn(std::vector<SReferenceCase>{
        // The least-squares line through all three: 1e-4 z + 0.15.
        {"AllIncluded", {true, true, true}, 1, {-0.05, 0.10, -0.05}},
        {"NoneIncluded", {false, false, false}, 1, {-0.05, 0.10, -0.05}},
        // Forced through the included one: 1e-4 z + 0.25.
        {"OnlyMiddleIncluded", {false, true, false}, 1, {-0.15, 0.0, -0.15}},
        // Two included: the line through them.
        {"EndsIncluded", {true, false, true}, 1, {0.0, 0.15, 0.0}},
        {"OptimizingOff", {true, true, true}, 0, {0.1, 0.3, 0.2}},
    }),
    [](const auto& info) { return info.param.name; });

// Only the middle plane is measured, and it is not included. The line runs level through it, so it
// shows 0 in both axes while the unmeasured planes stay undefined.
TEST(BorePolygonTest, OneMeasuredPlaneGivesAHorizontalLine)
{
    PolygonJob one;
    one.AddElement(0.0, U, U);
    one.AddElement(500.0, 0.3, -0.2, false);
    one.AddElement(1000.0, U, U);
    one.SetResultType(CBHResultType::TypeMeasured, 1, 0);
    one.Recalculate();
    one.ExpectShown(X, {U, 0.0, U});
    one.ExpectShown(Y, {U, 0.0, U});
}

// Mirrored coordinates negate X only. Y keeps its sign, and an undefined plane stays undefined
// rather than becoming -U.
TEST(BorePolygonTest, MirroredCoordinatesNegateDefinedX)
{
    PolygonJob job;
    job.AddElement(0.0, 0.1, 0.2);
    job.AddElement(500.0, U, U);
    job.SetResultType(CBHResultType::TypeMeasured, 0, 0);
    job.job.GetProperties().SetCoordinateSystem(CBHOverhaulProperties::CoordinatesMirrored);
    job.Recalculate();
    job.ExpectShown(X, {-0.1, U});
    job.ExpectShown(Y, {0.2, U});
}

namespace
{
// One row per neighbour case: the element positions, the measured X of each plane (U for
// unmeasured) and the expected shown X.
struct SNeighbourCase
{
    std::string name;
    std::vector<double> positions;
    std::vector<double> xs;
    std::vector<double> shownX;
};
} // namespace

using BorePolygonNeighbourOffsets = testing::TestWithParam<SNeighbourCase>;

// In the neighbour-offset view each plane shows its distance from the line through its two
// neighbours. The end planes, which lack a neighbour on one side, show 0.
TEST_P(BorePolygonNeighbourOffsets, DistanceFromTheNeighboursLine)
{
    const SNeighbourCase& c = GetParam();
    PolygonJob job;
    for (std::size_t i = 0; i < c.positions.size(); ++i)
        job.AddElement(c.positions[i], c.xs[i], c.xs[i] == U ? U : 0.0);
    job.SetResultType(CBHResultType::TypeMeasured, 1, 0, CBHResultType::ViewNeighbourOffsets);
    job.Recalculate();
    job.ExpectShown(X, c.shownX);
}

// In NeighbourUnmeasured, planes 1 and 2 each have the unmeasured plane as their own value or as a
// neighbour, so both show U, while the ends still show 0. A single plane shows 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorePolygonNeighbourOffsets,
    testing::ValuesIn(std::vector<SNeighbourCase>{
        {"AboveTheLine", {0.0, 500.0, 1000.0}, {0.0, 0.1, 0.0}, {0.0, 0.1, 0.0}},
        {"OnTheLine", {0.0, 500.0, 1000.0}, {0.1, 0.2, 0.3}, {0.0, 0.0, 0.0}},
        // Along the normal of the line 4e-4 z: (0.3 - 0.2) / sqrt(1 + 1.6e-7).
        {"SlopedLine", {0.0, 500.0, 1000.0}, {0.0, 0.3, 0.4}, {0.0, 0.1 / std::sqrt(1.0 + 1.6e-7), 0.0}},
        {"NeighbourUnmeasured", {0.0, 500.0, 1000.0, 1500.0}, {0.0, 0.1, U, 0.2}, {0.0, U, U, 0.0}},
        {"OnePlane", {0.0}, {0.4}, {0.0}},
    }),
    [](const auto& info) { return info.param.name; });

// Key -1 asks for the angle between the planes of one element; a group id asks for the angle
// between that group's preset planes. Plane indexes 0 and 1 are the two one-plane elements, 2 and
// 3 are the planes of the Type8 element, and 4 is past the end.
TEST(BorePolygonTest, AnglesBetweenAGroupsPresetPlanesAndWithinAnElement)
{
    // acos(-1) is pi, so this is the tangent of 1.23456 degrees. A Y rise of 1000 times it over
    // 1000 mm gives a Y angle of exactly 1.23456 degrees.
    const double tangent = std::tan(1.23456 * std::acos(-1.0) / 180.0);
    PolygonJob job;
    CBHElement* first = job.AddElement(0.0, 0.0, 0.0);
    // An X rise of 1 over 1000 gives atan(0.001), about 0.0572958 degrees. The pair's 0.01 over 10
    // mm gives the same angle.
    CBHElement* last = job.AddElement(1000.0, 1.0, 1000.0 * tangent);
    // Two measured planes 10 mm apart: 0 and 0.01.
    CBHElement* pair = job.AddElement(2000.0, 0.0, 0.0, true, CBHElement::Type8);
    job.Measure(job.Plane(pair, 1), 0.01, 0.0);
    CBHGroup* group = job.Structure().AddGroup(CBHGroup::TypeUpper, first, last, QString());
    ASSERT_NE(group, nullptr);
    job.SetResultType(CBHResultType::TypeMeasured, 0, 0, CBHResultType::ViewAngles);
    job.Recalculate();

    CBHPolygon& polygon = job.Polygon();
    const int key = group->GetId();
    // Each row: plane index, key, axis, expected angle in degrees and its text. Undefined angles
    // show "---"; defined ones are shown with three decimals.
    const struct
    {
        int plane, key, axis;
        double degrees;
        const char* text;
    } angles[] = {
        {0, key, X, 0.0572958, "0.057"}, {1, key, X, 0.0572958, "0.057"},
        {0, key, Y, 1.23456, "1.235"},   {1, key, Y, 1.23456, "1.235"},
        {2, -1, X, 0.0572958, "0.057"},  {3, -1, X, 0.0572958, "0.057"},
        {3, -1, Y, 0.0, "0.000"},        {2, key, X, U, "---"},
        {0, -1, X, U, "---"},            {4, key, X, U, "---"},
    };
    for (const auto& a : angles)
    {
        SCOPED_TRACE(testing::Message() << a.plane << ", " << a.key << ", " << a.axis);
        // The undefined marker is checked exactly; defined angles within 5e-8 degrees.
        if (a.degrees == U)
            EXPECT_EQ(polygon.GetAngle(a.plane, a.key, a.axis), U);
        else
            EXPECT_NEAR(polygon.GetAngle(a.plane, a.key, a.axis), a.degrees, 5e-8);
        EXPECT_EQ(polygon.GetAngleText(a.plane, a.key, a.axis), QString::fromLatin1(a.text));
    }
}

namespace
{
// One row per governing case: a name, the groups and presets to arrange, and the expected result
// (x, y) of the plane at 500.
struct SGoverningCase
{
    std::string name;
    // Groups and presets over the elements at 0, 500 and 1000.
    std::function<void(PolygonJob&, std::vector<CBHElement*>&)> arrange;
    double x, y;
};
} // namespace

using BorePolygonUnmeasuredPlanes = testing::TestWithParam<SGoverningCase>;

// The auxiliary plane of the element at 500 takes the value at 500 of the
// line through the measured planes of its governing preset.
TEST_P(BorePolygonUnmeasuredPlanes, OnTheGoverningPresetLine)
{
    // The element at 500 is a Type5 with an unmeasured, excluded plane. The elements at 0 and 1000
    // give the line from (0.1, 0.4) to (0.3, 0.0), which is (0.2, 0.2) halfway.
    const SGoverningCase& c = GetParam();
    PolygonJob job;
    std::vector<CBHElement*> elements{
        job.AddElement(0.0, 0.1, 0.4),
        job.AddElement(500.0, U, U, false, CBHElement::Type5),
        job.AddElement(1000.0, 0.3, 0.0),
    };
    // Groups and presets are arranged only after all three elements exist, because they refer to
    // the elements by pointer.
    c.arrange(job, elements);
    job.SetResultType(CBHResultType::TypeMeasured, 0, 0);
    job.Recalculate();
    ExpectResult(job.Polygon().GetPlaneResult(1), c.x, c.y);
}

namespace
{
// An upper group from the first element to the last. The ASSERT returns only from this helper.
void UpperGroup(PolygonJob& job, std::vector<CBHElement*>& e)
{
    ASSERT_NE(job.Structure().AddGroup(CBHGroup::TypeUpper, e[0], e[2], QString()), nullptr);
}

// The job's line preset runs through the first planes of the elements at 0 and 1000; no preset
// values are set.
void JobPresetOn(PolygonJob& job, std::vector<CBHElement*>& e)
{
    job.job.GetLinePreset().SetPlaneId(0, job.Plane(e[0], 0)->GetId());
    job.job.GetLinePreset().SetPlaneId(1, job.Plane(e[2], 0)->GetId());
}
} // namespace

// Without any group or job preset plane, the auxiliary plane has nothing to follow and its result
// is undefined in both axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorePolygonUnmeasuredPlanes,
    testing::ValuesIn(std::vector<SGoverningCase>{
        {"UpperGroup", UpperGroup, 0.2, 0.2},
        // The lower group's preset lies on its one measured plane: level.
        {"LowerGroupBeforeUpper",
         [](PolygonJob& job, std::vector<CBHElement*>& e)
         {
             UpperGroup(job, e);
             ASSERT_NE(job.Structure().AddGroup(CBHGroup::TypeLower, e[0], e[1], QString()),
                       nullptr);
         },
         0.1, 0.4},
        {"JobPreset", JobPresetOn, 0.2, 0.2},
        {"JobPresetWithoutPlanes", [](PolygonJob&, std::vector<CBHElement*>&) {}, U, U},
    }),
    [](const auto& info) { return info.param.name; });

// An element with several planes governs its own auxiliary plane by the line through its measured
// planes, with no group or preset needed.
TEST(BorePolygonTest, ElementOfSeveralPlanesGovernsItsAuxiliaryPlane)
{
    PolygonJob job;
    // Planes at 1000 (measured), 1010 (auxiliary) and 1020 (measured).
    CBHElement* element = job.AddElement(1000.0, 0.1, 0.2, true, CBHElement::Type3);
    // With the third plane measured, the middle plane at 1010 lies halfway between (0.1, 0.2) and
    // (0.3, 0.0), so it shows (0.2, 0.1).
    job.Measure(job.Plane(element, 2), 0.3, 0.0);
    job.SetResultType(CBHResultType::TypeMeasured, 0, 0);
    job.Recalculate();
    job.ExpectShown(X, {0.1, 0.2, 0.3});
    job.ExpectShown(Y, {0.2, 0.1, 0.0});
}

namespace
{
// One row per preset case: result type, optimizing and line preset as raw ints, the expected shown
// X and the expected preset X of both planes.
struct SPresetCase
{
    std::string name;
    int type, optimizing, linePreset;
    std::vector<double> shownX;
    std::vector<double> presetX;
};
} // namespace

using BorePolygonPresets = testing::TestWithParam<SPresetCase>;

// Measured X 0.1 and 0.3 at 0 and 1000; the element at 0 presets X 0.05;
// an upper group's preset line runs from X 0 to 0.1, the job's from 0.1 to
// 0.3.
TEST_P(BorePolygonPresets, FamiliesOfTheResultType)
{
    const SPresetCase& c = GetParam();
    PolygonJob job;
    CBHElement* first = job.AddElement(0.0, 0.1, 0.0);
    CBHElement* last = job.AddElement(1000.0, 0.3, 0.0);
    // An enabled element preset governs plane 0 over the group's line: the Presets case shows 0.05
    // there, not the group's 0.
    first->SetPresetEnabled(true);
    first->GetLinePreset().SetPreset(0, 0, 0.05);
    CBHGroup* group = job.Structure().AddGroup(CBHGroup::TypeUpper, first, last, QString());
    ASSERT_NE(group, nullptr);
    group->SetPresetEnabled(true);
    // Row 0 is the group's line and row 1 the job's, each as X at the first and at the last plane.
    const double lines[][2] = {{0.0, 0.1}, {0.1, 0.3}};
    CBHLinePreset* presets[] = {&group->GetLinePreset(), &job.job.GetLinePreset()};
    for (int p = 0; p < 2; ++p)
    {
        presets[p]->SetPlaneId(0, job.Plane(first, 0)->GetId());
        presets[p]->SetPlaneId(1, job.Plane(last, 0)->GetId());
        for (int side = 0; side < 2; ++side)
        {
            // In SetPreset the first index is the axis and the second the end of the line. Y is
            // set to 0 at both ends.
            presets[p]->SetPreset(0, side, lines[p][side]);
            presets[p]->SetPreset(1, side, 0.0);
        }
    }
    // The job line is applied only when the job's own group has its preset enabled; see
    // JobLineNeedsTheJobsPresetEnabled.
    job.job.GetOverhaulGroup().SetPresetEnabled(true);
    job.SetResultType(c.type, c.optimizing, c.linePreset);
    job.Recalculate();
    job.ExpectShown(X, c.shownX);
    for (int i = 0; i < 2; ++i)
        ExpectNear(job.Polygon().GetPlanePreset(i).GetX(), c.presetX[std::size_t(i)]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BorePolygonPresets,
    testing::ValuesIn(std::vector<SPresetCase>{
        // Measured values build no presets.
        {"Measured", 0, 0, 0, {0.1, 0.3}, {0.0, 0.0}},
        {"Presets", 1, 0, 0, {0.05, 0.1}, {0.05, 0.1}},
        {"MeasuredLessPresets", 2, 0, 0, {0.05, 0.2}, {0.05, 0.1}},
        {"MeasuredLessJobLine", 0, 0, 1, {0.0, 0.0}, {0.0, 0.0}},
        // The presets' family adds the job line back.
        {"PresetsPlusJobLine", 1, 0, 1, {0.15, 0.4}, {0.05, 0.1}},
        {"MeasuredLessPresetsLessJobLine", 2, 0, 1, {-0.05, -0.1}, {0.05, 0.1}},
        {"PresetsLessTheirLine", 1, 1, 0, {0.0, 0.0}, {0.05, 0.1}},
    }),
    [](const auto& info) { return info.param.name; });

// The job's line preset is filled in, but its group's preset is never enabled, so line preset 1
// subtracts nothing and the measured X are shown.
TEST(BorePolygonTest, JobLineNeedsTheJobsPresetEnabled)
{
    PolygonJob job;
    CBHElement* first = job.AddElement(0.0, 0.1, 0.0);
    CBHElement* last = job.AddElement(1000.0, 0.3, 0.0);
    CBHLinePreset& preset = job.job.GetLinePreset();
    preset.SetPlaneId(0, job.Plane(first, 0)->GetId());
    preset.SetPlaneId(1, job.Plane(last, 0)->GetId());
    preset.SetPreset(0, 0, 0.1);
    preset.SetPreset(0, 1, 0.3);
    job.SetResultType(CBHResultType::TypeMeasured, 0, 1);
    job.Recalculate();
    job.ExpectShown(X, {0.1, 0.3});
}

// Before any recalculation all four maxima are undefined. Index 3 is past the named maxima and
// stays undefined afterwards.
TEST(BorePolygonTest, InfoAndMaxima)
{
    SThreePlanes three;
    CBHPolygon& polygon = three.Polygon();
    for (const int index : {0, 1, 2, 3})
        EXPECT_EQ(polygon.GetMaximum(index), U) << index;

    // Only the middle plane gets a diameter of 250, which must then be the largest diameter.
    three.Plane(three.Structure().GetElement(1), 0)->SetDiameter(250.0);
    three.SetResultType(CBHResultType::TypeMeasured, 1, 0);
    three.Recalculate();
    // After optimizing, the shown X are -0.05, 0.1 and -0.05, so the maximum X is the middle
    // plane's 0.1.
    EXPECT_NEAR(polygon.GetMaximum(CBHPolygon::MaximumX), 0.1, 1e-12);
    EXPECT_EQ(polygon.GetMaximum(CBHPolygon::MaximumY), 0.0);
    EXPECT_EQ(polygon.GetMaximum(CBHPolygon::MaximumDiameter), 250.0);
    EXPECT_EQ(polygon.GetMaximumDiameter(), 250.0);
    EXPECT_EQ(polygon.GetMaximum(3), U);

    // The out-parameters start non-undefined, so the failing calls below must overwrite them with
    // U and false.
    double diameter = 0.0;
    double position = 0.0;
    bool included = false;
    EXPECT_TRUE(polygon.GetPlaneInfo(1, diameter, position, included));
    EXPECT_EQ(diameter, 250.0);
    EXPECT_EQ(position, 500.0);
    EXPECT_TRUE(included);
    for (const int index : {-1, 3})
    {
        EXPECT_FALSE(polygon.GetPlaneInfo(index, diameter, position, included)) << index;
        EXPECT_EQ(diameter, U);
        EXPECT_EQ(position, U);
        EXPECT_FALSE(included);
        ExpectNear(polygon.GetPlaneResult(index).GetX(), U);
    }
}

// The records are rebuilt on every recalculation: one more element adds a record, and a cleared
// structure leaves none.
TEST(BorePolygonTest, RecordsFollowThePlanes)
{
    SThreePlanes three;
    three.SetResultType(CBHResultType::TypeMeasured, 0, 0);
    three.Recalculate();
    EXPECT_EQ(three.Polygon().GetPlaneCount(), 3);
    three.AddElement(1500.0, 0.4, 0.0);
    three.Recalculate();
    three.ExpectShown(X, {0.1, 0.3, 0.2, 0.4});
    three.Structure().Clear();
    three.Recalculate();
    EXPECT_EQ(three.Polygon().GetPlaneCount(), 0);
}

// The planes change while the records are built: a rotating item that goes
// with the fixed reference adds an element as it goes.
TEST(BorePolygonTest, PlanesChangingWhileBuildingLeaveNoRecords)
{
    SThreePlanes three;
    CBHSpliceTableItem* item = three.job.GetSplice().GetSpliceTable().AddItem();
    ASSERT_NE(item, nullptr);
    item->SetMethod(CBHSpliceTableItem::MethodRotating);
    // The rotating item is destroyed during the recalculation, and its destroyed signal adds an
    // element in the middle of building.
    QObject::connect(item, &QObject::destroyed,
                     [&three] { three.Structure().AddElement(CBHElement::Type2, 2000.0, {}); });
    // A change of the planes while the records are being built makes Recalculate fail and leaves
    // no records, so even plane 0 reads as undefined.
    EXPECT_FALSE(three.Polygon().Recalculate(nullptr));
    EXPECT_EQ(three.Polygon().GetPlaneCount(), 0);
    ExpectNear(three.Polygon().GetPlaneResult(0).GetX(), U);
}

TEST(BorePolygonTest, WithoutAJob)
{
    CBHResultType resultType;
    // A polygon built without a job has no parent; both Recalculate and Calculate fail and no
    // records are made.
    CBHPolygon unlinked(nullptr);
    EXPECT_STREQ(unlinked.className(), "CBHPolygon");
    EXPECT_EQ(unlinked.parent(), nullptr);
    EXPECT_FALSE(unlinked.Recalculate(nullptr));
    EXPECT_FALSE(unlinked.Calculate(resultType, nullptr));
    EXPECT_EQ(unlinked.GetPlaneCount(), 0);

    auto three = std::make_unique<SThreePlanes>();
    // A second polygon on the same job, separate from the one the job owns.
    CBHPolygon polygon(&three->job);
    EXPECT_TRUE(polygon.Recalculate(nullptr));
    EXPECT_EQ(polygon.GetPlaneCount(), 3);
    // Destroys the job while the polygon lives on. The polygon keeps its three records but shows
    // nothing, and it can no longer recalculate.
    three.reset();
    // The records stay, but nothing is shown without the job.
    EXPECT_EQ(polygon.GetPlaneCount(), 3);
    ExpectNear(polygon.GetPlaneResult(0).GetX(), U);
    ExpectNear(polygon.GetPlanePreset(0).GetX(), U);
    EXPECT_FALSE(polygon.Recalculate(nullptr));
    EXPECT_FALSE(polygon.Calculate(resultType, nullptr));
}

TEST(BorePolygonTest, TheJobOwnsOnePolygon)
{
    PolygonJob job;
    // Repeated calls return the same polygon. It has no QObject parent.
    CBHPolygon* polygon = job.job.GetPolygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(job.job.GetPolygon(), polygon);
    EXPECT_EQ(polygon->parent(), nullptr);
}

// A plane measured with the first of two fixed setups, no splice between
// them: its result is in the first setup's line only. Without a setup the
// job's reference, the last selected fixed setup, is the line.
TEST(BorePolygonTest, ResultsInTheLineOfTheGivenSetup)
{
    PolygonJob job;
    CBHLaserSetup* second = job.job.AddLaserSetup(CBHLaserSetup::Type1);
    job.AddElement(0.0, 0.1, 0.2);
    job.SetResultType(CBHResultType::TypeMeasured, 0, 0);
    const struct
    {
        const char* name;
        CBHLaserSetup* reference;
        double x;
    } cases[] = {{"first", job.setup, 0.1}, {"second", second, U}, {"none", nullptr, U}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(job.Polygon().Recalculate(c.reference));
        ExpectNear(job.Polygon().GetPlaneResult(0).GetX(), c.x);
    }
}

// Rotating setup R measured the planes at 0 and 500, fixed setup F all
// three, its line off the rotating one by x 0.0001 z + 0.05 and y -0.0002 z
// + 0.1. Against the rotating reference F is fitted in again on every
// recalculation; against F the rotating items go.
TEST(BorePolygonTest, RotatingReferenceFitsTheFixedSetupIn)
{
    // R values: plane 0 (0.1, 0.2), plane 1 (0.2, 0.0). F values: (0.05, 0.1), (0.1, 0.0), (-0.15,
    // 0.2). At plane 2, F's -0.15 plus 1e-4 times 1000 plus 0.05 gives 0.0, and 0.2 minus 0.2 plus
    // 0.1 gives 0.1, which the rotating runs expect.
    BoreSettingsScope settings(1);
    CSpliceJob rotating({CBHLaserSetup::Type2, CBHLaserSetup::Type1}, {0.0, 500.0, 1000.0});
    // Each row: setup index, plane index, x, y.
    Measure(rotating, {{0, 0, 0.1, 0.2},
                       {0, 1, 0.2, 0.0},
                       {1, 0, 0.05, 0.1},
                       {1, 1, 0.1, 0.0},
                       {1, 2, -0.15, 0.2}});
    CBHOverhaul& job = rotating.job;
    job.GetResultType().SetType(CBHResultType::TypeMeasured);
    job.GetResultType().SetOptimizing(CBHResultType::OptimizingOff);
    job.GetResultType().SetLinePreset(CBHResultType::LinePresetOff);
    const struct
    {
        int referenceLine;
        int rotatingItems;
        std::vector<double> x, y;
    } runs[] = {
        {CBHResultType::ReferenceRotatingLaser, 1, {0.1, 0.2, 0.0}, {0.2, 0.0, 0.1}},
        {CBHResultType::ReferenceLaser, 0, {0.05, 0.1, -0.15}, {0.1, 0.0, 0.2}},
        {CBHResultType::ReferenceRotatingLaser, 1, {0.1, 0.2, 0.0}, {0.2, 0.0, 0.1}},
    };
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.referenceLine);
        job.GetResultType().SetReferenceLine(run.referenceLine);
        EXPECT_TRUE(job.GetPolygon()->Recalculate(nullptr));
        EXPECT_EQ(rotating.Table().GetItemCount(), run.rotatingItems);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(testing::Message() << "plane " << i);
            ExpectResult(job.GetPolygon()->GetPlaneResult(i), run.x[std::size_t(i)],
                         run.y[std::size_t(i)]);
        }
    }
}
