/*
 * GoogleTest cases for the object and kind system shared by every model class. Each factory-made
 * class is checked against a table: its kind id must name the class, and IsKind must hold for its
 * own kind and its bases and fail for every other listed kind. Further tests check that kind names
 * are unique, that the measurement kind ids stay fixed, that KindCast returns the object or null,
 * and how ownership works. A parent takes only free factory objects, and only once;
 * ReleaseInstance leaves owned and stack objects in place; copies clone their children.
 */
#include "CAxoBearing.h"
#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoFoot.h"
#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CAxoManualMeasurement.h"
#include "CAxoMeasurementJob.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSensorMoveMeasurement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoWexfoldMeasurement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Every kind id the model defines; each class is checked against all of them, so a new kind has to
// be added here and to every kindRows set that should include it.
const std::vector<int> allKinds{
    CAxoKind::Object,
    CAxoKind::Train,
    CAxoKind::TrainElement,
    CAxoKind::ShaftTrainElement,
    CAxoKind::Machine,
    CAxoKind::Fixation,
    CAxoKind::Foot,
    CAxoKind::Flange,
    CAxoKind::Bearing,
    CAxoKind::Bolt,
    CAxoKind::BearingPoint,
    CAxoKind::SoftFoot,
    CAxoKind::BaseCoupling,
    CAxoKind::Coupling,
    CAxoKind::Target,
    CAxoKind::Tolerance,
    CAxoKind::TolElement,
    CAxoKind::HistoryEntry,
    CAxoKind::BaseMeasurement,
    CAxoKind::SensorBaseMeasurement,
    CAxoKind::ManualMeasurement,
    CAxoKind::DialIndicatorMeasurement,
    CAxoKind::SensorMoveMeasurement,
    CAxoKind::OstrelMeasurement,
    CAxoKind::SensorPrismBaseMeasurement,
    CAxoKind::WexfoldMeasurement,
    CAxoKind::BaseEllipse,
    CAxoKind::Ellipse,
    CAxoKind::MeasPoint,
    CAxoKind::HollinElement,
    CAxoKind::HollinPresetElement,
    CAxoKind::HollinTrainElement,
    CAxoKind::HollinLaserSetup,
    CAxoKind::HollinBore,
    CAxoKind::HollinGroup,
    CAxoKind::HollinPlane,
    CAxoKind::HollinTrendPoint,
    CAxoKind::HollinSpliceTable,
    CAxoKind::HollinSpliceTableItem,
    CAxoKind::HollinDeviceCompatibility,
    CAxoKind::MeasuringUnit,
    CAxoKind::LaserInfo,
    CAxoKind::SensorInfo,
    CAxoKind::MeasurementJob,
    CAxoKind::HollinMeasurement,
    CAxoKind::HollinSensorMeasurement,
    CAxoKind::HollinEllipseMeasurement,
    CAxoKind::HollinDialIndicatorMeasurement,
    CAxoKind::HollinManualMeasurement,
    CAxoKind::HollinMoveMeasurement,
    CAxoKind::HollinAbsoluteMeasurement,
    CAxoKind::HollinTwoPointMeasurement,
    CAxoKind::HollinTurbineMeasurement,
    CAxoKind::FlatTrainElement,
    CAxoKind::FlatDeviceCompatibility,
    CAxoKind::FlatPlane,
    CAxoKind::FlatPositionPlane,
    CAxoKind::FlatPoint,
    CAxoKind::FlatMeasurement,
};

// One class under test: its expected kind name, a factory for it, and the kinds it must report.
struct KindRow
{
    // Compared with the name of the created object's kind, so it must match that name character
    // for character.
    const char* name;
    std::function<CAxoObject*()> create;
    std::set<int> kinds; // the class's own and its bases', CAxoObject's left out
};

// Wraps CreateInstance in a callable so each test run builds a fresh object from the table.
template <class T>
std::function<CAxoObject*()> Factory()
{
    return [] { return T::CreateInstance(); };
}

using K = CAxoKind;

// Each set lists the class's own kind and its base kinds; any listed kind left out of a set is
// expected to be false for that class.
const std::vector<KindRow> kindRows{
    {"CAxoTrain", Factory<CAxoTrain>(), {K::Train}},
    {"CAxoShaftTrainElement",
     Factory<CAxoShaftTrainElement>(),
     {K::TrainElement, K::ShaftTrainElement}},
    {"CAxoMachine", Factory<CAxoMachine>(), {K::Machine}},
    {"CAxoFoot", Factory<CAxoFoot>(), {K::Fixation, K::Foot}},
    {"CAxoFlange", Factory<CAxoFlange>(), {K::Fixation, K::Flange}},
    {"CAxoBearing", Factory<CAxoBearing>(), {K::Fixation, K::Bearing}},
    {"CAxoBolt", Factory<CAxoBolt>(), {K::Bolt}},
    {"CAxoBearingPoint", Factory<CAxoBearingPoint>(), {K::BearingPoint}},
    {"CAxoSoftFoot", Factory<CAxoSoftFoot>(), {K::SoftFoot}},
    {"CAxoBaseCoupling", Factory<CAxoBaseCoupling>(), {K::BaseCoupling}},
    {"CAxoCoupling", Factory<CAxoCoupling>(), {K::BaseCoupling, K::Coupling}},
    {"CAxoTarget", Factory<CAxoTarget>(), {K::BaseCoupling, K::Target}},
    {"CAxoTolerance", Factory<CAxoTolerance>(), {K::Tolerance}},
    {"CAxoTolElement", Factory<CAxoTolElement>(), {K::TolElement}},
    {"CAxoHistoryEntry", Factory<CAxoHistoryEntry>(), {K::HistoryEntry}},
    {"CAxoManualMeasurement",
     Factory<CAxoManualMeasurement>(),
     {K::BaseMeasurement, K::ManualMeasurement}},
    {"CAxoDialIndicatorMeasurement",
     Factory<CAxoDialIndicatorMeasurement>(),
     {K::BaseMeasurement, K::DialIndicatorMeasurement}},
    {"CAxoSensorMoveMeasurement",
     Factory<CAxoSensorMoveMeasurement>(),
     {K::BaseMeasurement, K::SensorBaseMeasurement, K::SensorMoveMeasurement}},
    {"CAxoOstrelMeasurement",
     Factory<CAxoOstrelMeasurement>(),
     {K::BaseMeasurement, K::SensorBaseMeasurement, K::OstrelMeasurement}},
    {"CAxoWexfoldMeasurement",
     Factory<CAxoWexfoldMeasurement>(),
     {K::BaseMeasurement, K::SensorBaseMeasurement, K::SensorPrismBaseMeasurement,
      K::WexfoldMeasurement}},
    {"CAxoEllipse", Factory<CAxoEllipse>(), {K::BaseEllipse, K::Ellipse}},
    {"CAxoMeasPoint", Factory<CAxoMeasPoint>(), {K::MeasPoint}},
    {"CAxoHollinTrainElement",
     Factory<CAxoHollinTrainElement>(),
     {K::TrainElement, K::HollinTrainElement}},
    {"CAxoHollinLaserSetup",
     Factory<CAxoHollinLaserSetup>(),
     {K::HollinElement, K::HollinLaserSetup}},
    {"CAxoHollinBore",
     Factory<CAxoHollinBore>(),
     {K::HollinElement, K::HollinPresetElement, K::HollinBore}},
    {"CAxoHollinGroup",
     Factory<CAxoHollinGroup>(),
     {K::HollinElement, K::HollinPresetElement, K::HollinGroup}},
    {"CAxoHollinPlane", Factory<CAxoHollinPlane>(), {K::HollinElement, K::HollinPlane}},
    {"CAxoHollinTrendPoint", Factory<CAxoHollinTrendPoint>(), {K::MeasPoint, K::HollinTrendPoint}},
    {"CAxoHollinSpliceTable", Factory<CAxoHollinSpliceTable>(), {K::HollinSpliceTable}},
    {"CAxoHollinSpliceTableItem", Factory<CAxoHollinSpliceTableItem>(), {K::HollinSpliceTableItem}},
    {"CAxoHollinDeviceCompatibility",
     Factory<CAxoHollinDeviceCompatibility>(),
     {K::HollinDeviceCompatibility}},
    {"CAxoMeasuringUnit", Factory<CAxoMeasuringUnit>(), {K::MeasuringUnit}},
    {"CAxoLaserInfo", Factory<CAxoLaserInfo>(), {K::LaserInfo}},
    {"CAxoSensorInfo", Factory<CAxoSensorInfo>(), {K::SensorInfo}},
    {"CAxoMeasurementJob", Factory<CAxoMeasurementJob>(), {K::MeasurementJob}},
    {"CAxoHollinManualMeasurement",
     Factory<CAxoHollinManualMeasurement>(),
     {K::HollinMeasurement, K::HollinManualMeasurement}},
    {"CAxoHollinDialIndicatorMeasurement",
     Factory<CAxoHollinDialIndicatorMeasurement>(),
     {K::HollinMeasurement, K::HollinDialIndicatorMeasurement}},
    {"CAxoHollinEllipseMeasurement",
     Factory<CAxoHollinEllipseMeasurement>(),
     {K::HollinMeasurement, K::HollinSensorMeasurement, K::HollinEllipseMeasurement}},
    {"CAxoHollinMoveMeasurement",
     Factory<CAxoHollinMoveMeasurement>(),
     {K::HollinMeasurement, K::HollinSensorMeasurement, K::HollinMoveMeasurement}},
    {"CAxoHollinAbsoluteMeasurement",
     Factory<CAxoHollinAbsoluteMeasurement>(),
     {K::HollinMeasurement, K::HollinSensorMeasurement, K::HollinAbsoluteMeasurement}},
    {"CAxoHollinTwoPointMeasurement",
     Factory<CAxoHollinTwoPointMeasurement>(),
     {K::HollinMeasurement, K::HollinSensorMeasurement, K::HollinTwoPointMeasurement}},
    {"CAxoHollinTurbineMeasurement",
     Factory<CAxoHollinTurbineMeasurement>(),
     {K::HollinMeasurement, K::HollinSensorMeasurement, K::HollinTurbineMeasurement}},
    {"CAxoFlatTrainElement",
     Factory<CAxoFlatTrainElement>(),
     {K::TrainElement, K::FlatTrainElement}},
    {"CAxoFlatDeviceCompatibility",
     Factory<CAxoFlatDeviceCompatibility>(),
     {K::FlatDeviceCompatibility}},
    {"CAxoFlatPlane", Factory<CAxoFlatPlane>(), {K::FlatPlane}},
    {"CAxoFlatPositionPlane",
     Factory<CAxoFlatPositionPlane>(),
     {K::FlatPlane, K::FlatPositionPlane}},
    {"CAxoFlatPoint", Factory<CAxoFlatPoint>(), {K::FlatPoint}},
    {"CAxoFlatMeasurement", Factory<CAxoFlatMeasurement>(), {K::FlatMeasurement}},
};

// Objects are handed back through ReleaseInstance instead of delete, so Held frees table objects
// the way the model does.
struct Releaser
{
    void operator()(CAxoObject* object) const { object->ReleaseInstance(); }
};
using Held = std::unique_ptr<CAxoObject, Releaser>;
} // namespace

TEST(CAxoObjectTest, EachClassIsOfItsOwnKindAndItsBases)
{
    for (const KindRow& row : kindRows)
    {
        // Held releases the object at the end of each iteration, even when an assertion returns
        // early.
        const Held object(row.create());
        ASSERT_NE(object, nullptr) << row.name;
        // GetName gives a wide string; the ASCII class name is widened byte by byte so the two can
        // be compared.
        EXPECT_STREQ(std::wstring(CAxoKind::GetName(object->GetKindId())).c_str(),
                     std::wstring(row.name, row.name + std::strlen(row.name)).c_str());
        // Every class is of the root kind.
        EXPECT_TRUE(object->IsKind(CAxoObject::GetKind())) << row.name;
        for (const int kind : allKinds)
        {
            // The root kind is skipped because the kinds sets leave it out.
            if (kind == CAxoKind::Object)
                continue;
            // IsKind must be true exactly for the kinds in the row's set, so sibling and unrelated
            // kinds must be false.
            EXPECT_EQ(object->IsKind(kind), row.kinds.count(kind) == 1)
                << row.name << " and kind " << CAxoKind::GetName(kind);
            // IsKindOf must agree with IsKind for every kind.
            EXPECT_EQ(object->IsKindOf(kind), object->IsKind(kind));
        }
    }
}

TEST(CAxoObjectTest, EveryKindHasItsOwnName)
{
    std::set<std::wstring> names;
    for (const int kind : allKinds)
    {
        const wchar_t* name = CAxoKind::GetName(kind);
        ASSERT_NE(name, nullptr) << kind;
        // insert fails on a repeated name, so two kinds sharing a name would fail here.
        EXPECT_TRUE(names.insert(name).second) << kind;
    }
    // Ids that are not kinds, here 0 and 16519, have no name.
    EXPECT_EQ(CAxoKind::GetName(0), nullptr);
    EXPECT_EQ(CAxoKind::GetName(16519), nullptr);
}

// These measurement kind ids are pinned to fixed numbers, so renumbering the kinds breaks this
// test.
TEST(CAxoObjectTest, TheHostsMeasurementKindIds)
{
    EXPECT_EQ(CAxoManualMeasurement::GetKind(), 16514);
    EXPECT_EQ(CAxoDialIndicatorMeasurement::GetKind(), 16515);
    EXPECT_EQ(CAxoSensorMoveMeasurement::GetKind(), 16516);
    EXPECT_EQ(CAxoOstrelMeasurement::GetKind(), 16517);
    EXPECT_EQ(CAxoWexfoldMeasurement::GetKind(), 16520);
}

TEST(CAxoObjectTest, KindCastGivesTheClassOrNull)
{
    const Held flange(CAxoFlange::CreateInstance());
    const Held move(CAxoSensorMoveMeasurement::CreateInstance());
    CAxoObject* none = nullptr;

    // KindCast returns the same pointer for the class itself and a non-null one for a base such as
    // CAxoFixation, and null for sibling fixations, unrelated classes or a null input.
    EXPECT_EQ(KindCast<CAxoFlange>(flange.get()), flange.get());
    EXPECT_NE(KindCast<CAxoFixation>(flange.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoFoot>(flange.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoBearing>(flange.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoCoupling>(flange.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoFlange>(none), nullptr);

    // A sensor move measurement is a sensor base measurement but not a prism base, and so is
    // neither a Wexfold nor a manual measurement.
    EXPECT_NE(KindCast<CAxoSensorBaseMeasurement>(move.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoWexfoldMeasurement>(move.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoSensorPrismBaseMeasurement>(move.get()), nullptr);
    EXPECT_EQ(KindCast<CAxoManualMeasurement>(move.get()), nullptr);

    // The const overload follows the same rules and also accepts a null const pointer.
    const CAxoObject* constMove = move.get();
    EXPECT_NE(KindCast<CAxoBaseMeasurement>(constMove), nullptr);
    EXPECT_EQ(KindCast<CAxoTrain>(constMove), nullptr);
    EXPECT_EQ(KindCast<CAxoTrain>(static_cast<const CAxoObject*>(nullptr)), nullptr);
}

TEST(CAxoObjectTest, AParentTakesOnlyFreeObjects)
{
    CAxoMachine machine;
    CAxoFoot onStack;
    // Both a stack object and nullptr are refused.
    EXPECT_EQ(machine.AddFixation(&onStack), CAxoError::ErrorInvalidObject);
    EXPECT_EQ(machine.AddFixation(nullptr), CAxoError::ErrorInvalidObject);

    // A factory object is free until a parent accepts it, and then it reports itself as owned.
    CAxoFoot* foot = CAxoFoot::CreateInstance();
    EXPECT_FALSE(foot->IsOwned());
    EXPECT_EQ(machine.AddFixation(foot), CAxoError::ErrorOK);
    EXPECT_TRUE(foot->IsOwned());
    // Once owned, the foot is refused by its own parent and by any other one.
    EXPECT_EQ(machine.AddFixation(foot), CAxoError::ErrorInvalidObject) << "taken once only";

    CAxoMachine other;
    EXPECT_EQ(other.AddFixation(foot), CAxoError::ErrorInvalidObject);
    foot->ReleaseInstance(); // owned: stays with its parent
    onStack.ReleaseInstance(); // not from a factory: stays
    // The calls to ReleaseInstance above left the owned foot in its machine, at the same address.
    ASSERT_EQ(machine.GetFixationCount(), 1);
    EXPECT_EQ(machine.GetFixation(0), foot);
    EXPECT_EQ(other.GetFixationCount(), 0);
}

TEST(CAxoObjectTest, AReleasedFreeObjectIsGone)
{
    // Under the sanitizers a leak or a second delete shows here.
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    // The coupling owns the added measurement, so releasing the free coupling must free both.
    coupling->AddMeasurement(CAxoManualMeasurement::CreateInstance());
    coupling->ReleaseInstance();

    // Clone of a temporary gives a new free object, which the caller must release.
    CAxoObject* copy = CAxoFoot().Clone();
    EXPECT_FALSE(copy->IsOwned());
    copy->ReleaseInstance();
}

TEST(CAxoObjectTest, ACopyHoldsCopiesOfTheChildren)
{
    CAxoMachine machine;
    CAxoFlange* flange = CAxoFlange::CreateInstance();
    flange->AddBolt(CAxoBolt::CreateInstance());
    machine.AddFixation(flange);

    CAxoShaftTrainElement element;
    // SetMachine copies the machine, so the element's fixation is a new owned flange carrying its
    // own copy of the bolt.
    element.SetMachine(machine);
    ASSERT_EQ(element.GetMachine().GetFixationCount(), 1);
    CAxoFixation* copied = element.GetMachine().GetFixation(0);
    EXPECT_NE(copied, flange);
    EXPECT_TRUE(copied->IsOwned());
    ASSERT_NE(KindCast<CAxoFlange>(copied), nullptr);
    EXPECT_EQ(KindCast<CAxoFlange>(copied)->GetBoltCount(), 1);

    // Removing the original's bolts leaves the copy's bolt, and GetFlange on the copied machine
    // returns the cloned flange.
    flange->RemoveAllBolts();
    EXPECT_EQ(KindCast<CAxoFlange>(copied)->GetBoltCount(), 1) << "the copy is its own";
    EXPECT_EQ(element.GetMachine().GetFlange(), copied);
}
