/*
 * Checks the writing pass of the Caldrix shaft converter. Each table case changes a fresh passing
 * host train, runs Convert into an instrument CBTrain, and inspects what was written to machines,
 * flanges, couplings, tolerance tables and measurements. Instrument elements are reached by index,
 * with machines at even and couplings at odd positions, so host element n's coupling sits at 2n-1.
 * Further tests check that a null host writes nothing and reports nothing. A direct
 * CCaldrixShaftCouplingWriter test writes a prepared sensor pair over distances the coupling
 * already held.
 */
#include "CAxoTolElement.h"
#include "CBCoupling.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CBMoveMeasurement.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "CBWexfoldMeasurement.h"
#include "CCaldrixShaftCouplingWriter.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CDeviceValues.h"
#include "CaldrixHostTrains.h"
#include "TolvaneSettingsTest.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace CaldrixHostTrain;

// The instrument train's elements: machines at even, couplings at odd indexes.
CBMachine& DeviceMachine(CBTrain& train, int machine)
{
    // Machine m is instrument element 2m, for example B is element 2. The cast result is
    // dereferenced unchecked, so the element must be a CBMachine.
    return *qobject_cast<CBMachine*>(train.GetElementAt(2 * machine));
}

CBCoupling& DeviceCoupling(CBTrain& train, int hostElement)
{
    // Host element 1's coupling is instrument element 1, and host element 2's is element 3, the
    // one between machines B and C.
    return *qobject_cast<CBCoupling*>(train.GetElementAt(2 * hostElement - 1));
}

CBFlange& DeviceFlange(CBTrain& train)
{
    // The flange is taken as fixation 0 of instrument machine B.
    return *qobject_cast<CBFlange*>(DeviceMachine(train, 1).GetFixation(0));
}

CAxoCoupling& HostCoupling(CAxoTrain& train, int index)
{
    return *ElementAt(train, index).GetCoupling();
}

// check receives the written instrument train. A null change keeps the passing host train as it
// is.
struct SWriteCase
{
    const char* name;
    std::function<void(CAxoTrain&)> change;
    std::function<void(CBTrain&)> check;
};

const SWriteCase writeCases[] = {
    // The instrument flange keeps numbers only (its geometry rules set
    // them): the text the writer gives is not kept.
    {"AFlangeSizeBelowItsLimitIsNotClipped",
     [](CAxoTrain& t)
     {
         // A bolt circle that fits in it, which the instrument would grow it to.
         CAxoFlange& flange = *ElementAt(t, 1).GetMachine().GetFlange();
         // Both orientations get size 0.5 and bolt distance 0.5, so each orientation the
         // instrument reads holds the small value.
         for (const int orientation : {0, 1})
         {
             flange.SetFlangeSize(0.5f, orientation);
             flange.SetBoltDistance(0.5f, orientation);
         }
     },
     [](CBTrain& t)
     {
         // 0.5 arrives unchanged, although the analysis reports flange sizes below 1.
         EXPECT_DOUBLE_EQ(DeviceFlange(t).GetFlangeSize(0).GetValue(), 0.5);
         EXPECT_DOUBLE_EQ(DeviceFlange(t).GetBoltDistance(1).GetValue(), 0.5);
         EXPECT_EQ(DeviceFlange(t).GetDimensionMode(), 1);
     }},
    {"AFlangeKeepsItsOwnShaftCentre",
     nullptr,
     [](CBTrain& t)
     {
         // A default-constructed CBFlange supplies the instrument's own shaft centre to compare
         // against.
         CBFlange fresh;
         EXPECT_EQ(DeviceFlange(t).GetShaftPositionX().GetValue(),
                   fresh.GetShaftPositionX().GetValue());
         EXPECT_EQ(DeviceFlange(t).GetShaftPositionY().GetValue(),
                   fresh.GetShaftPositionY().GetValue());
     }},
    {"AFlangeMachineOnThreeFixationsGetsTwo",
     [](CAxoTrain& t)
     {
         // The count is tested for foot machines only, and the instrument
         // keeps a flange alone: feet show the cut.
         CAxoMachine pump = FootMachine(L"Pump", {0.0f, 100.0f, 200.0f}, false);
         // Three foot positions on a flange-mounted pump. The instrument machine ends up with 2
         // fixations.
         pump.SetMachineMountingType(CAxoMachine::MountingFlange);
         ElementAt(t, 1).GetMachine() = pump;
     },
     [](CBTrain& t) { EXPECT_EQ(DeviceMachine(t, 1).GetFixationCount(), 2); }},
    {"FourMachinesBecomeThree",
     [](CAxoTrain& t)
     {
         // An extra two-foot machine inserted at position 1. Counting only ElementMachine shows
         // the instrument train keeps 3.
         t.AddTrainElement(Element(FootMachine(L"Generator", {0.0f, 300.0f}, false), nullptr,
                                   100.0f, CAxoSettings::UNDEFINED),
                           1);
     },
     [](CBTrain& t) { EXPECT_EQ(t.CountElementsOfType(CBTrainElement::ElementMachine), 3); }},
    {"ASlidingFrictionToleranceLeavesTheCouplingsOwn",
     [](CAxoTrain& t)
     {
         // Sliding friction with RPM 2500 on coupling 2. The instrument coupling keeps its table
         // tolerance and the 1500 RPM the comment explains.
         CAxoTolerance& tolerance = HostCoupling(t, 2).GetTolerance();
         tolerance.SetToleranceType(CAxoTolerance::ToleranceSlidingFriction);
         tolerance.SetRPM(2500.0f, true);
     },
     [](CBTrain& t)
     {
         // A new coupling holds a table at the train's RPM, the coupling
         // before's 1500.
         EXPECT_EQ(DeviceCoupling(t, 2).GetToleranceType(), CBTolerance::ToleranceTable);
         EXPECT_DOUBLE_EQ(DeviceCoupling(t, 2).GetRpm().GetValue(), 1500.0);
     }},
    {"AnUndefinedTableValueIsWrittenUndefined",
     [](CAxoTrain& t)
     {
         CAxoTolerance& tolerance = HostCoupling(t, 1).GetTolerance();
         // One 1500 RPM row in angle-offset mode. Row 0's second value, 0.08, arrives as offset1,
         // and row 1's UNDEFINED second value arrives as UNDEFINED_DOUBLE in offset2.
         tolerance.GetTableCoupling().SetCouplingMode(CAxoBaseCoupling::CplModeAngleOffset);
         CAxoTolElement* row = CAxoTolElement::CreateInstance();
         row->SetRPM(1500.0f);
         row->SetValues(0, 0.6f, 0.08f);
         row->SetValues(1, 0.3f, CAxoSettings::UNDEFINED);
         tolerance.AddTableItem(row);
     },
     [](CBTrain& t)
     {
         const QList<CBToleranceTable::STableRow>& rows =
             DeviceCoupling(t, 1).GetToleranceTable().GetRows();
         // Stops before rows[0] is indexed if the row count differs.
         ASSERT_EQ(rows.size(), 1);
         EXPECT_DOUBLE_EQ(rows[0].rpm, 1500.0);
         EXPECT_NEAR(rows[0].offset1, 0.08, 1e-6);
         EXPECT_EQ(rows[0].offset2, UNDEFINED_DOUBLE);
     }},
    {"OnlyMoveAndWexfoldMeasurementsKeepingTheirSelection",
     [](CAxoTrain& t)
     {
         CAxoCoupling& coupling = HostCoupling(t, 1);
         // The added manual measurement becomes a third entry and is dropped. The first two keep
         // the flags set here, false for the move and true for the Wexfold.
         coupling.AddMeasurement(Manual());
         coupling.GetMeasurement(0)->Select(false);
         coupling.GetMeasurement(1)->Select(true);
     },
     [](CBTrain& t)
     {
         CBCoupling& coupling = DeviceCoupling(t, 1);
         ASSERT_EQ(coupling.GetMeasurementCount(), 2);
         EXPECT_EQ(coupling.GetMeasurementAt(0)->GetMeasurementType(), CBCoupling::MeasurementMove);
         EXPECT_FALSE(coupling.GetMeasurementAt(0)->IsSelected());
         EXPECT_EQ(coupling.GetMeasurementAt(1)->GetMeasurementType(),
                   CBCoupling::MeasurementWexfold);
         EXPECT_TRUE(coupling.GetMeasurementAt(1)->IsSelected());
     }},
    {"AWexfoldMeasurementCarriesDistancesFitAndFurtherValue",
     [](CAxoTrain& t)
     {
         // Measurement 1 of host coupling 1 is a Wexfold in the passing train. KindCast gives it
         // its concrete type.
         auto* wexfold = KindCast<CAxoWexfoldMeasurement>(HostCoupling(t, 1).GetMeasurement(1));
         wexfold->SetDistanceLaserPrism(Length(260.0f), true);
         wexfold->SetDistanceLaserReference(Length(110.0f), true);
         CAxoEllipse ellipse;
         // The three pairs given here arrive as the first six readings, in the same order.
         ellipse.SetABK({0.12f, -0.04f}, {0.3f, 0.25f}, {-1.5f, 2.5f});
         wexfold->SetEllipse(ellipse);
     },
     [](CBTrain& t)
     {
         auto* wexfold =
             qobject_cast<CBWexfoldMeasurement*>(DeviceCoupling(t, 1).GetMeasurementAt(1));
         ASSERT_NE(wexfold, nullptr);
         EXPECT_DOUBLE_EQ(wexfold->GetDistFromSensorToLaser()->GetValue(), 260.0);
         EXPECT_DOUBLE_EQ(wexfold->GetDistFromSensorToCoupling()->GetValue(), 110.0);
         const double expected[] = {0.12, -0.04, 0.3, 0.25, -1.5, 2.5, 0.75};
         for (int i = 0; i < CBWexfoldMeasurement::READING_COUNT; ++i)
         {
             SCOPED_TRACE(i);
             EXPECT_NEAR(wexfold->GetReading(i), expected[i], 1e-6);
         }
         // The serial number "W-1" and averaging 5 come from the passing train's Wexfold, not from
         // this change.
         EXPECT_EQ(wexfold->GetSerialNumber(1), QStringLiteral("W-1"));
         EXPECT_EQ(wexfold->GetAveraging(), 5);
         // The host's mode 5 is the instrument's 4.
         EXPECT_EQ(wexfold->GetMeasurementMode(), 4);
     }},
    {"APreparationBeyondItsLimitIsClipped",
     [](CAxoTrain& t)
     {
         // Coupling 2's preparation is a Wexfold. Its reference distance of 2000000 is clipped to
         // the 1000000 maximum, while the laser distance keeps the passing train's 250.
         auto* preparation =
             KindCast<CAxoWexfoldMeasurement>(HostCoupling(t, 2).GetMeasurementPreparation());
         preparation->SetDistanceLaserReference(Length(2000000.0f), false);
     },
     [](CBTrain& t)
     {
         EXPECT_DOUBLE_EQ(DeviceCoupling(t, 2).GetDistFromSensorToCoupling().GetValue(), 1000000.0);
         EXPECT_DOUBLE_EQ(DeviceCoupling(t, 2).GetDistFromSensorToLaser().GetValue(), 250.0);
     }},
    {"APreparationOfAnotherKindWritesNothing",
     [](CAxoTrain& t) { HostCoupling(t, 2).SetMeasurementPreparation(Move()); },
     [](CBTrain& t)
     {
         // With a Move preparation, neither sensor distance is defined.
         EXPECT_FALSE(DeviceCoupling(t, 2).GetDistFromSensorToCoupling().IsDefined());
         EXPECT_FALSE(DeviceCoupling(t, 2).GetDistFromSensorToLaser().IsDefined());
     }},
    {"WithoutPreparationTheFirstMeasurementGivesTheDistances",
     [](CAxoTrain& t)
     {
         // A new coupling has no preparation. Its first measurement, a Wexfold with 120 and 250,
         // supplies the coupling's distances as well as its own.
         CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
         CAxoWexfoldMeasurement* wexfold = Wexfold();
         wexfold->SetDistanceLaserReference(Length(120.0f), true);
         wexfold->SetDistanceLaserPrism(Length(250.0f), true);
         coupling->AddMeasurement(wexfold);
         coupling->AddMeasurement(Move());
         ElementAt(t, 1).SetCoupling(coupling);
     },
     [](CBTrain& t)
     {
         CBCoupling& coupling = DeviceCoupling(t, 1);
         EXPECT_DOUBLE_EQ(coupling.GetDistFromSensorToCoupling().GetValue(), 120.0);
         EXPECT_DOUBLE_EQ(coupling.GetDistFromSensorToLaser().GetValue(), 250.0);
         // The first written measurement is read through its sensor base class, where the
         // distances live.
         auto* first = qobject_cast<CBSensorBaseMeasurement*>(coupling.GetMeasurementAt(0));
         ASSERT_NE(first, nullptr);
         EXPECT_DOUBLE_EQ(first->GetDistFromSensorToCoupling()->GetValue(), 120.0);
         EXPECT_DOUBLE_EQ(first->GetDistFromSensorToLaser()->GetValue(), 250.0);
     }},
};

class CaldrixWriteTest : public TolvaneSettingsTest,
                         public ::testing::WithParamInterface<SWriteCase>
{
};
} // namespace

TEST_P(CaldrixWriteTest, EdgeCase)
{
    const SWriteCase& c = GetParam();
    std::unique_ptr<CAxoTrain> host = Passing();
    if (c.change)
        c.change(*host);
    CBTrain train;
    CConverterPCToCaldrixShaft engine;
    // ASSERT stops before check runs on a train that was not converted.
    ASSERT_TRUE(engine.Convert(host.get(), train));
    c.check(train);
}

INSTANTIATE_TEST_SUITE_P(HostTrains, CaldrixWriteTest, ::testing::ValuesIn(writeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaldrixWriteNullTest, NoTrainWritesNothing)
{
    CBTrain train;
    CConverterPCToCaldrixShaft engine;
    // Unlike the analysis, a null host here adds no error and leaves the train empty.
    EXPECT_FALSE(engine.Convert(nullptr, train));
    EXPECT_EQ(train.GetElementCount(), 0);
    EXPECT_EQ(engine.GetErrorList().GetCount(), 0);
}

class CaldrixSensorPairTest : public TolvaneSettingsTest
{
};

// The coupling held distances that the new pair crosses one at a time: the
// pair arrives whole, and the instrument's own checks accept it.
TEST_F(CaldrixSensorPairTest, APreparedPairArrivesWholeWhateverTheCouplingHeld)
{
    CBTrain train;
    // Two machines give a coupling at element 1, which then holds distances 100 and 150 with their
    // text.
    ASSERT_TRUE(train.AddMachineAt(0));
    ASSERT_TRUE(train.AddMachineAt(1));
    auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1));
    ASSERT_NE(coupling, nullptr);
    coupling->SetSensorPosition(0);
    coupling->SetDistFromSensorToCoupling(100.0, QStringLiteral("100"));
    coupling->SetDistFromSensorToLaser(150.0, QStringLiteral("150"));

    CAxoCoupling host;
    CAxoWexfoldMeasurement* preparation = CAxoWexfoldMeasurement::CreateInstance();
    // Prepared distances 300 and 400, both above the coupling's old values.
    preparation->SetDistanceLaserReference(Length(300.0f), false);
    preparation->SetDistanceLaserPrism(Length(400.0f), false);
    host.SetMeasurementPreparation(preparation);
    const CConverterPCToCaldrixShaft engine;
    const CUnitFormat format;
    // The writer is built directly from the engine's limits and a default unit format, without
    // running Convert.
    const CDeviceValues values(engine.GetLimits(), format);
    CCaldrixShaftCouplingWriter writer(values);
    writer.Write(host, *coupling);

    EXPECT_DOUBLE_EQ(coupling->GetDistFromSensorToCoupling().GetValue(), 300.0);
    EXPECT_DOUBLE_EQ(coupling->GetDistFromSensorToLaser().GetValue(), 400.0);
    QString message;
    // The instrument's own validation must accept each stored value, and on failure the test
    // prints the message it returns.
    EXPECT_TRUE(coupling->GetDistFromSensorToCoupling().Validate(&message, 300.0))
        << message.toStdString();
    EXPECT_TRUE(coupling->GetDistFromSensorToLaser().Validate(&message, 400.0))
        << message.toStdString();
}
