/*
 * Converts host trains into instrument trains with the engine and checks what arrives, from a
 * whole train compared line by line with a listing down to single edge cases. fullTrain is the
 * expected DeviceTrainListing of FullTrain(). The helpers build small host trains (Train,
 * PlainCoupling) or convert one without an analysis (Converted). The tests cover missing trains
 * and element ranges for AnalyseMachineTrain, where couplings land, the unit of angles, undefined
 * values, cut and refused fixations, static machines, history labels, soft foot, tolerance kinds
 * and the lone tolerance-table conversion. Findings are read through FindingLines or the engine's
 * error list.
 */
#include "CConverterPCToTolvaneShaft.h"
#include "../../platform/axotrain/SeparatorGuard.h"
#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBFlange.h"
#include "CBHistoryLabelItem.h"
#include "CBMachine.h"
#include "CBManualMeasurement.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBSupportPoint.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "ConversionTestSupport.h"
#include "DeviceTrainListing.h"
#include "HostTrainFixture.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace HostTrainFixture;
using Engine = CConverterPCToTolvaneShaft;
using CConverterPCToTolvaneShaftTest = ConversionTest;
using Lines = std::vector<std::string>;

// Shorthand for the instrument's undefined value, which every undefined host value checked below
// must become.
constexpr double U = UNDEFINED_DOUBLE;

// The full host train as the instrument holds it, its history entries as
// labels that the measurements link. Of the host's data the instrument does
// not take: the shim mode, the measurement ids, the soft foot's measured
// flags, the Wexfold measurement, and the table's interpolation and vector
// flag; the static machine's feet are not fixed on the instrument.
// The listing begins after the first line break.
const char fullTrain[] = R"(
orientation: 1
shim mode: 0
measuring unit
  sensor type: 1
  address: 100
  averaging: 3
  port: 1
  bluetooth address: 0
  bluetooth name: (null)
history labels: 3
label[0]: id -2 fixed
label[1]: id 101 "As found" at 2024-03-05T07:06:40Z
label[2]: id 102 "As left" at 2024-03-05T08:06:40Z
current label: 0
machine[0]
  name: "Motor, north"
  name set by user: true
  machine type: 8
  picture variant: 0
  fixation placement: -1
  v-shape: true
  thermal growth: true
  static: false
  angle to basement: 2.5
  v-shape angle left: 30 "30.0"
  v-shape angle right: 45.5 "45.5"
  distance left: undefined ""
  distance right: 150 "150.0"
  fixation[0]
    type: 0
    distance: undefined ""
    fixed: false
    thermal growth vertical: 0.1 "0.10"
    thermal growth horizontal: 0.2 "0.20"
  fixation[1]
    type: 0
    distance: 400 "400.0"
    fixed: false
    thermal growth vertical: 0.3 "0.30"
    thermal growth horizontal: -0.4 "-0.40"
  feet state[0]
    feet distance: 400 "400.0"
    tolerance: 0.05 "0.05"
    time: 2024-03-05T07:08:09Z
    foot[0][0]
      measured value: 0.12
      measured: false
      feeler gauge[0]: 0.03 "0.03"
      feeler gauge[1]: 0.031 "0.031"
      feeler gauge[2]: 0.032 "0.032"
      feeler gauge[3]: 0.033 "0.033"
    foot[1][0]
      measured value: 0.04
      measured: false
      feeler gauge[0]: 0.01 "0.01"
      feeler gauge[1]: 0.011 "0.011"
      feeler gauge[2]: 0.012 "0.012"
      feeler gauge[3]: 0.013 "0.013"
    foot[0][1]
      measured value: 0.16
      measured: false
      feeler gauge[0]: 0.04 "0.04"
      feeler gauge[1]: 0.041 "0.041"
      feeler gauge[2]: 0.042 "0.042"
      feeler gauge[3]: 0.043 "0.043"
    foot[1][1]
      measured value: 0.08
      measured: false
      feeler gauge[0]: 0.02 "0.02"
      feeler gauge[1]: 0.021 "0.021"
      feeler gauge[2]: 0.022 "0.022"
      feeler gauge[3]: 0.023 "0.023"
coupling[1]
  coupling type: 0
  coupling format: 2
  diameter: 200 "200.0"
  length: undefined ""
  result[0][0]: 0 rad, 0 mm
  result[0][1]: 0 rad, 0 mm
  rpm: 1500 "1500"
  targets enabled: true
  tolerance enabled: true
  target
    coupling type: 0
    coupling format: 2
    diameter: 200 "200.0"
    length: undefined ""
    side[0][0]: -5e-05 rad, -0.01 mm
    side[0][1]: 7e-05 rad, 0.03 mm
    side[1][0]: 5e-05 rad, 0.01 mm
    side[1][1]: 6e-05 rad, 0.02 mm
  tolerance
    type: 0
    name: "Short flexible, 50 Hz"
    comment: "shop standard, 2024"
    rows: 3
    row[0]: 750 rpm, level 1 0.00013 rad 0.1 mm, level 2 9e-05 rad 0.06 mm
    row[1]: 1500 rpm, level 1 7e-05 rad 0.05 mm, level 2 5e-05 rad 0.03 mm
    row[2]: 3000 rpm, level 1 4e-05 rad 0.03 mm, level 2 3e-05 rad 0.02 mm
  measurements: 2
  measurement[0]
    kind: 1
    mode: 5
    reference type: 4
    selected: true
    time: 2024-03-05T07:06:41Z
    operator: "Smith, J."
    links: 102
    gauge 1[0]: 0 "0.00"
    gauge 2[0]: 0 "-0.00"
    gauge 1[1]: 0.01 "0.01"
    gauge 2[1]: -0.02 "-0.02"
    gauge 1[2]: 0.02 "0.02"
    gauge 2[2]: -0.04 "-0.04"
    gauge 1[3]: 0.03 "0.03"
    gauge 2[3]: -0.06 "-0.06"
    method: 3
    setup distance[0]: 100 "100.0"
    setup distance[1]: 150 "150.0"
    setup distance[2]: 200 "200.0"
    sag[0]: 0.02 "0.02"
    sag[1]: 0.03 "0.03"
  measurement[1]
    kind: 2
    mode: 5
    reference type: 2
    selected: false
    time: 2024-03-05T07:06:42Z
    operator: "Smith, J."
    links: 101
    angularity[0]: 0.0005
    offset[0]: 0.02
    angularity[1]: -0.00025
    offset[1]: -0.03
machine[2]
  name: "Gearbox"
  name set by user: true
  machine type: 6
  picture variant: 0
  fixation placement: 1
  v-shape: false
  thermal growth: false
  static: false
  angle to basement: undefined
  v-shape angle left: undefined ""
  v-shape angle right: undefined ""
  distance left: 175.5 "175.5"
  distance right: 200 "200.0"
  fixation[0]
    type: 1
    distance: undefined ""
    fixed: false
    thermal growth vertical: undefined ""
    thermal growth horizontal: undefined ""
    shape: 1
    mount type: 1
    view direction: 1
    dimension mode: 1
    shaft x: 5 "5.0"
    shaft y: -2 "-2.0"
    flange size[0]: 300 "300"
    bolt distance[0]: 250 "250"
    flange size[1]: 320 "320"
    bolt distance[1]: 270 "270"
    bolts: 4
    bolt[0]: 45 deg, 125 mm
    bolt[1]: 135 deg, 125 mm
    bolt[2]: 225 deg, 125 mm
    bolt[3]: 315 deg, 125 mm
coupling[3]
  coupling type: 3
  coupling format: 9
  diameter: 180 "180.0"
  length: 500 "500.0"
  result[0][0]: 0 rad, 0 mm
  result[0][1]: 0 rad, 0 mm
  rpm: 3000 "3000"
  targets enabled: true
  tolerance enabled: false
  target
    coupling type: 3
    coupling format: 9
    diameter: 180 "180.0"
    length: 500 "500.0"
    side[0][0]: 0.0002 rad, 0.05 mm
    side[0][1]: -0.0001 rad, 0.075 mm
    side[1][0]: 0.0002 rad, 0.05 mm
    side[1][1]: -0.0001 rad, 0.075 mm
  tolerance
    type: 1
    coupling type: 3
    coupling format: 9
    diameter: 180 "180.0"
    length: 500 "500.0"
    limit[1][0]: 7e-05 rad, 0.0225 mm
    limit[1][1]: 7e-05 rad, 0.0225 mm
  measurements: 2
  measurement[0]
    kind: 3
    mode: 0
    reference type: 1
    selected: true
    time: 2024-03-05T07:06:43Z
    operator: "Smith, J."
    links: 102
    serial number: "SN 12,5"
    averaging: 5
    sensor position: 1
    laser position: 0
    sensor to coupling: 180 "180"
    angularity[0]: 0.0003
    offset[0]: 0.05
    angularity[1]: -0.0004
    offset[1]: 0.06
  measurement[1]
    kind: 4
    mode: 3
    reference type: 2
    selected: false
    time: 2024-03-05T07:06:44Z
    operator: "Smith, J."
    links: 101
    serial number: "O-0815"
    averaging: 5
    sensor position: 1
    laser position: 1
    sensor to coupling: 210 "210.0"
    basement angle: 1.5
    point[0]: 0 0 0 0.3 at 0 deg
    point[1]: 0.1 -0.05 0.02 0.29 at 45 deg
    point[2]: 0.2 -0.1 0.04 0.28 at 90 deg
    point[3]: 0.3 -0.15 0.06 0.27 at 135 deg
    point[4]: 0.4 -0.2 0.08 0.26 at 180 deg
    point[5]: 0.5 -0.25 0.09999999 0.25 at 225 deg
    point[6]: 0.6 -0.3 0.12 0.24 at 270 deg
    point[7]: 0.7 -0.35 0.14 0.23 at 315 deg, disabled
    state: 3
machine[4]
  name: "Turbine"
  name set by user: true
  machine type: 1
  picture variant: 1
  fixation placement: -1
  v-shape: false
  thermal growth: false
  static: false
  angle to basement: undefined
  v-shape angle left: undefined ""
  v-shape angle right: undefined ""
  distance left: 120 "120.0"
  distance right: 130 "130.0"
  fixation[0]
    type: 2
    distance: undefined ""
    fixed: false
    thermal growth vertical: undefined ""
    thermal growth horizontal: undefined ""
    bearing type: 1
    support points: 3
    support point[0]: 90
    support point[1]: 180
    support point[2]: 270
  fixation[1]
    type: 2
    distance: 600 "600.0"
    fixed: false
    thermal growth vertical: undefined ""
    thermal growth horizontal: undefined ""
    bearing type: 0
    support points: 2
    support point[0]: 100
    support point[1]: 200
coupling[5]
  coupling type: 2
  coupling format: 0
  diameter: 150 "150.0"
  length: 800 "800.0"
  result[0][0]: 0 rad, 0 mm
  result[0][1]: 0 rad, 0 mm
  rpm: 1800 "1800"
  targets enabled: false
  tolerance enabled: false
  target
    coupling type: 0
    coupling format: 3
    diameter: undefined ""
    length: undefined ""
    side[0][0]: 0 rad, 0 mm
    side[0][1]: 0 rad, 0 mm
    side[1][0]: 0 rad, 0 mm
    side[1][1]: 0 rad, 0 mm
  tolerance
    type: 2
    velocity: 12.5
    equation: 1
  measurements: 0
machine[6]
  name: "Generator"
  name set by user: true
  machine type: 4
  picture variant: 0
  fixation placement: -1
  v-shape: false
  thermal growth: false
  static: true
  angle to basement: undefined
  v-shape angle left: undefined ""
  v-shape angle right: undefined ""
  distance left: 90 "90.0"
  distance right: undefined ""
  fixation[0]
    type: 0
    distance: undefined ""
    fixed: false
    thermal growth vertical: undefined ""
    thermal growth horizontal: undefined ""
  fixation[1]
    type: 0
    distance: 300 "300.0"
    fixed: false
    thermal growth vertical: 0 "0"
    thermal growth horizontal: 0 "0"
  fixation[2]
    type: 0
    distance: 650 "650.0"
    fixed: false
    thermal growth vertical: undefined ""
    thermal growth horizontal: undefined ""
)";

CAxoShaftTrainElement& HostElement(CAxoTrain& train, int index)
{
    return *KindCast<CAxoShaftTrainElement>(train.GetTrainElement(index));
}

// Instrument elements alternate machine and coupling, so machines are read at even and couplings
// at odd indexes, as in fullTrain's machine[0], coupling[1], machine[2].
CBMachine& DeviceMachine(CBTrain& train, int index)
{
    return *qobject_cast<CBMachine*>(train.GetElementAt(index));
}

CBCoupling& DeviceCoupling(CBTrain& train, int index)
{
    return *qobject_cast<CBCoupling*>(train.GetElementAt(index));
}

// The instrument train of a host train, converted without an analysis.
std::unique_ptr<CBTrain> Converted(CAxoTrain& host)
{
    auto device = std::make_unique<CBTrain>();
    Engine engine;
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot sit in a function that returns a
    // value; a failed Convert still returns the train as far as it was filled.
    EXPECT_TRUE(engine.Convert(&host, *device));
    return device;
}

// A host train of the machines given, each element carrying the coupling on
// its left where one is given.
std::unique_ptr<CAxoTrain> Train(std::initializer_list<std::pair<CAxoMachine, CAxoCoupling*>> parts)
{
    // Each part becomes one element, appended at SideRight so the train keeps the given order,
    // with Element's two distances at 100.
    auto train = std::make_unique<CAxoTrain>();
    for (const auto& [machine, coupling] : parts)
        train->AddTrainElement(Element(machine, coupling, 100.0f, 100.0f), CAxoSettings::SideRight);
    return train;
}

CAxoCoupling* PlainCoupling(float diameter)
{
    // A short-flexible angle/offset coupling with no length; tests vary only the diameter, e.g. 0
    // to fall below its lower limit of 1.
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    FillCouplingPart(*coupling, CAxoBaseCoupling::CplTypeShortFlexible,
                     CAxoBaseCoupling::CplModeAngleOffset, diameter, CAxoSettings::UNDEFINED);
    return coupling;
}
} // namespace

TEST_F(CConverterPCToTolvaneShaftTest, TheFullTrainArrivesWhole)
{
    auto host = FullTrain();
    Engine engine;
    // The Wexfold measurement of the third element's coupling stays behind.
    EXPECT_FALSE(engine.AnalyseMachineTrain(host.get(), 0, host->GetCount()));
    // The finding names coupling 3, the instrument index of the coupling between the second and
    // third machines; this one finding is enough to make the analysis return false.
    EXPECT_EQ(FindingLines(engine),
              Lines{"2 714 16520 0 3: Coupling 3: This measurement file contains measurement "
                    "data, which are not compatible with TOLVANE. These measurement data will not "
                    "be transferred."});
    CBTrain device;
    // Convert still succeeds; the incompatible measurement is simply not written, so the listing
    // below has none.
    ASSERT_TRUE(engine.Convert(host.get(), device));
    EXPECT_EQ(DeviceTrainListing(device).toStdString(), fullTrain + 1);
    EXPECT_EQ(engine.GetErrorList().GetCount(), 1) << "writing records nothing";
}

TEST_F(CConverterPCToTolvaneShaftTest, AMissingTrainIsAFinding)
{
    std::wstring trace;
    // Trace level 1 for the engine's switch and a writer that collects the text make the trace
    // line checkable; both are reset right after the call, before the assertions on the text.
    Diagnostics::CSwitchRegistry::SetLevel(L"CConverterPCToTolvaneShaft", 1);
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    Engine analysing;
    EXPECT_FALSE(analysing.AnalyseMachineTrain(nullptr, 0, 3));
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    Diagnostics::CSwitchRegistry::Clear();
    // Analysis and conversion must report the missing train with this same line.
    const Lines missing{"3 1 0 0 0: There is no machine train to transfer."};
    EXPECT_EQ(FindingLines(analysing), missing);
    EXPECT_NE(trace.find(L": Error: CConverterPCToTolvaneShaft: Source Train Ptr is NULL; "
                         L"CConverterPCToTolvaneShaft::AnalyseMachineTrain\n"),
              std::wstring::npos)
        << std::string(trace.begin(), trace.end());

    Engine converting;
    CBTrain device;
    // Convert fails and leaves the device train without elements.
    EXPECT_FALSE(converting.Convert(nullptr, device)) << "nothing was converted";
    EXPECT_EQ(FindingLines(converting), missing);
    EXPECT_EQ(device.GetElementCount(), 0);
}

TEST_F(CConverterPCToTolvaneShaftTest, AnEmptyRangeAnalysesNothing)
{
    // Every element of this train breaks a limit.
    auto train = Train({{FootMachine(L"A", {0.0f, 200000.0f}, false), nullptr},
                        {FootMachine(L"B", {0.0f, 200000.0f}, false), PlainCoupling(0.0f)}});
    // Findings per range: A's foot at 200000 gives one, B adds its foot and its coupling diameter
    // of 0, so 0 with count 2 gives 3, -1 with count 2 reaches only index 0 and gives 1, -3 with
    // count 3 ends before index 0, and a count of 0xFFFFFFFF stops at the train's end.
    const struct
    {
        int first;
        unsigned count;
        int findings;
    } ranges[] = {{0, 0, 0},  {2, 0, 0},  {1, 0, 0}, {2, 5, 0},
                  {-3, 3, 0}, {-1, 2, 1}, {0, 2, 3}, {0, 0xFFFFFFFFu, 3}};
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(testing::Message() << range.first << ", " << range.count);
        Engine engine;
        // The result is true exactly when no finding was recorded.
        EXPECT_EQ(engine.AnalyseMachineTrain(train.get(), range.first, range.count),
                  range.findings == 0);
        EXPECT_EQ(engine.GetErrorList().GetCount(), range.findings);
    }
    // An empty train with a range of its zero elements passes.
    CAxoTrain empty;
    Engine engine;
    EXPECT_TRUE(engine.AnalyseMachineTrain(&empty, 0, static_cast<unsigned>(empty.GetCount())));
}

TEST_F(CConverterPCToTolvaneShaftTest, OnlyShaftElementsAreAnalysedAndWritten)
{
    auto train = std::make_unique<CAxoTrain>();
    // A plain train element, not a shaft element, at index 0.
    train->AddTrainElement(CAxoTrainElement::CreateInstance(), CAxoSettings::SideRight);
    // The left distance 2000000 lies over the machine distance limit of 1000000.
    train->AddTrainElement(
        Element(FootMachine(L"Pump", {0.0f, 500.0f}, false), nullptr, 2000000.0f, 100.0f),
        CAxoSettings::SideRight);
    Engine engine;
    EXPECT_FALSE(engine.AnalyseMachineTrain(train.get(), 0, 2));
    // Only the shaft element is analysed; its finding carries host index 1.
    EXPECT_EQ(FindingLines(engine),
              Lines{"2 13 3 1 0: ( Machine: B ). Distance to the coupling on the left Value is out "
                    "of the allowed range ( MIN: -1000000,MAX: 1000000)"});
    CBTrain device;
    ASSERT_TRUE(engine.Convert(train.get(), device));
    // The plain element writes nothing, leaving the one machine.
    ASSERT_EQ(device.GetElementCount(), 1);
    EXPECT_EQ(DeviceMachine(device, 0).GetName(), QStringLiteral("Pump"));
    // The left distance is written clamped to the limit's maximum.
    EXPECT_EQ(DeviceMachine(device, 0).GetDistanceLeft().GetValue(), 1000000.0);
}

TEST_F(CConverterPCToTolvaneShaftTest, EachCouplingLandsLeftOfItsMachine)
{
    // C M C M: the coupling in front of the first machine has no place on
    // the instrument; the one between the machines has.
    auto train = Train({{FootMachine(L"A", {0.0f, 300.0f}, false), PlainCoupling(111.0f)},
                        {FootMachine(L"B", {0.0f, 300.0f}, false), PlainCoupling(222.0f)}});
    std::unique_ptr<CBTrain> device = Converted(*train);
    // Three elements: A, coupling 222, B; coupling 111 in front of A is dropped.
    ASSERT_EQ(device->GetElementCount(), 3);
    EXPECT_EQ(DeviceMachine(*device, 0).GetName(), QStringLiteral("A"));
    EXPECT_EQ(DeviceCoupling(*device, 1).GetCouplingDiameter().GetValue(), 222.0);
    EXPECT_EQ(DeviceMachine(*device, 2).GetName(), QStringLiteral("B"));
}

TEST_F(CConverterPCToTolvaneShaftTest, AnglesCrossOnceFromMilliradiansToRadians)
{
    auto host = FullTrain();
    CAxoCoupling& ab = *HostElement(*host, 1).GetCoupling();
    // 0.5 mrad on the host must arrive divided by 1000 once, as 0.0005 rad.
    ab.GetTarget().SetTargets(1, 0, 0.5f, 0.0f);
    std::unique_ptr<CBTrain> device = Converted(*host);
    CBCoupling& coupling = DeviceCoupling(*device, 1);
    double angle = U;
    // Host side 1 is instrument side 0.
    ASSERT_TRUE(coupling.GetTarget().GetAngle(angle, 0, 0));
    EXPECT_DOUBLE_EQ(angle, 0.0005);
    // The remaining checks follow angles along the other paths, max-value tolerance, move and
    // manual measurements and table rows, each expected at a thousandth of the host value.
    ASSERT_TRUE(
        DeviceCoupling(*device, 3).GetToleranceMaxValue().CBBaseCoupling::GetAngle(angle, 0, 1));
    EXPECT_NEAR(angle, 0.00007, 1e-10) << "the max value 0.07 mrad";
    auto& move = *qobject_cast<CBMoveMeasurement*>(DeviceCoupling(*device, 3).GetMeasurementAt(0));
    EXPECT_NEAR(move.GetCurrentAngularity(0), 0.0003, 1e-10) << "0.3 mrad";
    EXPECT_NEAR(move.GetStartAngularity(1), -0.0004, 1e-10) << "-0.4 mrad";
    auto& manual =
        *qobject_cast<CBManualMeasurement*>(DeviceCoupling(*device, 1).GetMeasurementAt(1));
    ASSERT_TRUE(manual.GetAngularity(angle, 0));
    EXPECT_NEAR(angle, 0.0005, 1e-10) << "0.5 mrad";
    EXPECT_NEAR(coupling.GetToleranceTable().GetRows().at(0).angle1, 0.00013, 1e-10) << "0.13 mrad";
}

TEST_F(CConverterPCToTolvaneShaftTest, UndefinedHostValuesArriveUndefined)
{
    constexpr float none = CAxoSettings::UNDEFINED;
    CAxoMachine machine = FootMachine(L"A", {0.0f, 300.0f}, false);
    // Each undefined host value set here must arrive as U, while the values set beside them keep
    // theirs.
    machine.SetAngleToBasement(none, true);
    machine.GetFixation(1)->SetPosition(none, true);
    // Growth is set only on the right foot, so the left foot's vertical growth and the right
    // foot's horizontal growth stay undefined.
    machine.SetThermalGrowthRF(0.5f, 0, true);
    CAxoCoupling* coupling = PlainCoupling(none);
    auto* dial = DialIndicator();
    // Only the fourth reading of the second gauge and the second sag are undefined; the gauge's
    // other values stay as the helper set them.
    dial->SetReading(3, 1, none, true);
    dial->SetSag(1, none, true);
    coupling->AddMeasurement(dial);
    CAxoTolElement* row = CAxoTolElement::CreateInstance();
    row->SetRPM(none);
    // Level 1 gets 0.05 with its pair partner undefined; level 2 gets no values at all.
    row->SetValues(0, 0.05f, none);
    coupling->GetTolerance().GetTableCoupling().SetCouplingMode(
        CAxoBaseCoupling::CplModeAngleOffset);
    coupling->GetTolerance().AddTableItem(row);
    auto train = Train({{machine, nullptr}, {FootMachine(L"B", {0.0f}, false), coupling}});
    std::unique_ptr<CBTrain> device = Converted(*train);

    CBMachine& a = DeviceMachine(*device, 0);
    EXPECT_EQ(a.GetAngleToBasement(), U);
    EXPECT_EQ(a.GetFixation(1)->GetDistance().GetValue(), U);
    EXPECT_EQ(a.GetFixation(0)->GetThermalGrowthVertical().GetValue(), U);
    EXPECT_EQ(a.GetFixation(1)->GetThermalGrowthVertical().GetValue(), 0.5);
    EXPECT_EQ(a.GetFixation(1)->GetThermalGrowthHorizontal().GetValue(), U);
    CBCoupling& written = DeviceCoupling(*device, 1);
    EXPECT_EQ(written.GetCouplingDiameter().GetValue(), U);
    auto& gauge = *qobject_cast<CBDialGaugeMeasurement*>(written.GetMeasurementAt(0));
    EXPECT_EQ(gauge.GetSecondGaugeReading(3)->GetValue(), U);
    EXPECT_EQ(gauge.GetSag(1)->GetValue(), U);
    const CBToleranceTable::STableRow& table = written.GetToleranceTable().GetRows().at(0);
    EXPECT_EQ(table.rpm, U);
    // 0.05 mrad arrives as 0.00005 rad.
    EXPECT_NEAR(table.angle1, 0.00005, 1e-10);
    EXPECT_EQ(table.offset1, 0.0) << "one value of a pair counts as 0";
    EXPECT_EQ(table.angle2, U) << "a level without values";
    EXPECT_EQ(table.offset2, U);
}

TEST_F(CConverterPCToTolvaneShaftTest, ABearingHoldsExactlyTheHostsPoints)
{
    CAxoMachine machine = Machine(L"A", 0, 0, CAxoMachine::MountingBearing);
    // A full bearing with points at 10 and 350, and a half bearing at 500 mm with none.
    machine.AddFixation(Bearing(CAxoSettings::UNDEFINED, true, {10.0f, 350.0f}));
    machine.AddFixation(Bearing(500.0f, false, {}));
    auto train = Train({{machine, nullptr}});
    std::unique_ptr<CBTrain> device = Converted(*train);
    auto& full = *qobject_cast<CBBearing*>(DeviceMachine(*device, 0).GetFixation(0));
    EXPECT_EQ(full.GetBearingType(), CBBearing::FullBearing);
    ASSERT_EQ(full.GetSupportPointCount(), 2);
    EXPECT_EQ(full.GetSupportPoint(0)->GetAngleValue(), 10.0);
    EXPECT_EQ(full.GetSupportPoint(1)->GetAngleValue(), 350.0);
    auto& empty = *qobject_cast<CBBearing*>(DeviceMachine(*device, 0).GetFixation(1));
    EXPECT_EQ(empty.GetBearingType(), CBBearing::HalfBearing);
    // Switching the empty bearing to full on the instrument shows no default points were added
    // during conversion.
    empty.SetBearingType(CBBearing::FullBearing);
    EXPECT_EQ(empty.GetSupportPointCount(), 0) << "no default points beside the host's";
}

TEST_F(CConverterPCToTolvaneShaftTest, ValueTextsTakeThePointWhileNamesKeepTheirCommas)
{
    // A comma serves as decimal separator while the guard lives, so a point in the value texts
    // below comes from the conversion.
    const SeparatorGuard comma(L',');
    auto host = FullTrain();
    std::unique_ptr<CBTrain> device = Converted(*host);
    CBMachine& motor = DeviceMachine(*device, 0);
    EXPECT_EQ(motor.GetDistanceRight().GetText(), QStringLiteral("150.0"));
    EXPECT_EQ(motor.GetVShapeAngleRight().GetText(), QStringLiteral("45.5"));
    EXPECT_EQ(motor.GetFixation(1)->GetThermalGrowthHorizontal().GetText(),
              QStringLiteral("-0.40"));
    EXPECT_EQ(motor.GetName(), QStringLiteral("Motor, north"));
    CBCoupling& ab = DeviceCoupling(*device, 1);
    EXPECT_EQ(ab.GetToleranceTable().GetName(), QStringLiteral("Short flexible, 50 Hz"));
    EXPECT_EQ(ab.GetToleranceTable().GetComment(), QStringLiteral("shop standard, 2024"));
    EXPECT_EQ(ab.GetMeasurementAt(0)->GetOperatorName(), QStringLiteral("Smith, J."));
    auto& move = *qobject_cast<CBMoveMeasurement*>(DeviceCoupling(*device, 3).GetMeasurementAt(0));
    EXPECT_EQ(move.GetSerialNumber(1), QStringLiteral("SN 12,5"));

    QString text;
    // ToDeviceText turns the comma into a point.
    EXPECT_TRUE(CBaseConverter::ToDeviceText(text, L"12,5"));
    EXPECT_EQ(text, QStringLiteral("12.5"));
    // An empty source leaves the target as it was; the result is true here with "12.5" in place,
    // and false below where the target stays null.
    EXPECT_TRUE(CBaseConverter::ToDeviceText(text, L""));
    EXPECT_EQ(text, QStringLiteral("12.5")) << "an empty text leaves the text as it was";
    QString none;
    EXPECT_FALSE(CBaseConverter::ToDeviceText(none, L""));
    EXPECT_TRUE(none.isNull());
}

TEST_F(CConverterPCToTolvaneShaftTest, CutFixationsKeepTheRightThermalGrowth)
{
    // Twelve feet, 10 mm apart, two more than the instrument's ten fixations.
    CAxoMachine machine =
        FootMachine(L"A", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, false);
    machine.SetThermalGrowthLF(0.1f, 0, true);
    machine.SetThermalGrowthLF(0.2f, 1, true);
    machine.SetThermalGrowthRF(0.3f, 0, true);
    machine.SetThermalGrowthRF(-0.4f, 1, true);
    auto train = Train({{machine, nullptr}});
    std::unique_ptr<CBTrain> device = Converted(*train);
    CBMachine& written = DeviceMachine(*device, 0);
    // The left foot's growth stays on fixation 0; the right foot's moves to fixation 9, the last
    // one kept at 90 mm, not the host's last at 110.
    ASSERT_EQ(written.GetFixationCount(), 10);
    EXPECT_EQ(written.GetFixation(0)->GetThermalGrowthVertical().GetText(), QStringLiteral("0.10"));
    EXPECT_EQ(written.GetFixation(0)->GetThermalGrowthHorizontal().GetText(),
              QStringLiteral("0.20"));
    EXPECT_EQ(written.GetFixation(9)->GetThermalGrowthVertical().GetText(), QStringLiteral("0.30"));
    EXPECT_EQ(written.GetFixation(9)->GetThermalGrowthHorizontal().GetText(),
              QStringLiteral("-0.40"));
    EXPECT_EQ(written.GetFixation(9)->GetDistance().GetValue(), 90.0);
    EXPECT_EQ(written.GetFixation(5)->GetThermalGrowthVertical().GetValue(), 0.0)
        << "the fixations between keep the instrument's";
}

TEST_F(CConverterPCToTolvaneShaftTest, TheStaticMachineStays)
{
    // The reference machine first, a machine on fixed feet after it: the
    // instrument keeps one of the two, the static machine.
    CAxoMachine reference = FootMachine(L"A", {0.0f, 300.0f}, true);
    reference.SetReference(true, true);
    // B stands on fixed feet; while a reference machine exists, fixed flags are cleared on every
    // written machine.
    auto train = Train({{reference, nullptr},
                        {FootMachine(L"B", {0.0f, 300.0f}, true), PlainCoupling(100.0f)},
                        {FootMachine(L"C", {0.0f, 300.0f}, false), PlainCoupling(100.0f)}});
    std::unique_ptr<CBTrain> device = Converted(*train);
    EXPECT_TRUE(DeviceMachine(*device, 0).IsStatic());
    EXPECT_FALSE(DeviceMachine(*device, 2).IsStatic());
    EXPECT_EQ(device->GetStaticMachine(), &DeviceMachine(*device, 0));
    // Machines sit at instrument indexes 0, 2 and 4; none keeps a fixed foot.
    for (const int index : {0, 2, 4})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(DeviceMachine(*device, index).GetFixation(0)->IsFixed());
    }

    // Without a reference machine the fixed feet stay fixed.
    HostElement(*train, 0).GetMachine().SetReference(false, false);
    device = Converted(*train);
    // Without a reference the instrument has no static machine and B's feet stay fixed.
    EXPECT_EQ(device->GetStaticMachine(), nullptr);
    EXPECT_TRUE(DeviceMachine(*device, 2).GetFixation(1)->IsFixed());
}

TEST_F(CConverterPCToTolvaneShaftTest, TheHostsBoltsSurviveTheFlangeSizes)
{
    // Flange(0) carries no bolts, so the two added below are the only ones.
    CAxoFlange* flange = Flange(0);
    for (const auto& [angle, radius] : {std::pair{10.0f, 90.0f}, std::pair{200.0f, 100.5f}})
    {
        CAxoBolt* bolt = CAxoBolt::CreateInstance();
        bolt->SetAngle(angle);
        bolt->SetRadius(radius, true);
        flange->AddBolt(bolt);
    }
    CAxoMachine machine = Machine(L"A", 0, 0, CAxoMachine::MountingFlange);
    machine.AddFixation(flange);
    auto train = Train({{machine, nullptr}});
    std::unique_ptr<CBTrain> device = Converted(*train);
    auto& written = *qobject_cast<CBFlange*>(DeviceMachine(*device, 0).GetFixation(0));
    // The sizes come from the helper's flange, yet the bolts must come out as the host's two,
    // angle and radius unchanged.
    EXPECT_EQ(written.GetFlangeSize(1).GetValue(), 320.0);
    EXPECT_EQ(written.GetBoltDistance(0).GetValue(), 250.0);
    ASSERT_EQ(written.GetBoltCount(), 2);
    EXPECT_EQ(written.GetBolt(0)->GetAngle().GetValue(), 10.0);
    EXPECT_EQ(written.GetBolt(0)->GetRadius().GetValue(), 90.0);
    EXPECT_EQ(written.GetBolt(1)->GetAngle().GetValue(), 200.0);
    EXPECT_EQ(written.GetBolt(1)->GetRadius().GetValue(), 100.5);
}

TEST_F(CConverterPCToTolvaneShaftTest, OstrelPointsKeepTheirAnglesAndTheLaserItsPosition)
{
    auto host = FullTrain();
    std::unique_ptr<CBTrain> device = Converted(*host);
    auto& ostrel =
        *qobject_cast<CBOstrelMeasurement*>(DeviceCoupling(*device, 3).GetMeasurementAt(1));
    // The basement angle 1.5 of fullTrain arrives unchanged.
    EXPECT_EQ(ostrel.GetTrainBasementAngle(), 1.5);
    // The count passed true includes the disabled eighth point.
    ASSERT_EQ(ostrel.GetMeasuredPointCount(true), 8);
    // Not turned by the basement angle again: the host's angle is the one
    // the instrument stored.
    EXPECT_NEAR(ostrel.GetMeasuredPoint(2)->GetAngle(), 90.0, 1e-4);
    EXPECT_FALSE(ostrel.GetMeasuredPoint(7)->IsEnabled());
    EXPECT_EQ(ostrel.GetLaserPosition(), 1) << "the reversed laser stays reversed";
}

TEST_F(CConverterPCToTolvaneShaftTest, SelectionSurvivesADroppedMeasurementBetween)
{
    CAxoCoupling* coupling = PlainCoupling(100.0f);
    const struct
    {
        CAxoBaseMeasurement* measurement;
        bool selected;
    } measurements[] = {
        {DialIndicator(), false}, {Wexfold(), true}, {Manual(), true}, {Move(), false}};
    // Each selection flag is set before its measurement goes onto the coupling.
    for (const auto& entry : measurements)
    {
        entry.measurement->Select(entry.selected);
        coupling->AddMeasurement(entry.measurement);
    }
    auto train = Train({{FootMachine(L"A", {0.0f}, false), nullptr},
                        {FootMachine(L"B", {0.0f}, false), coupling}});
    std::unique_ptr<CBTrain> device = Converted(*train);
    CBCoupling& written = DeviceCoupling(*device, 1);
    // The Wexfold is dropped, leaving three; each kept measurement keeps its own flag, so no flag
    // shifts onto a neighbour across the gap.
    ASSERT_EQ(written.GetMeasurementCount(), 3);
    const int kinds[] = {1, 2, 3};
    const bool selected[] = {false, true, false};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(written.GetMeasurementAt(i)->GetMeasurementType(), kinds[i]);
        EXPECT_EQ(written.GetMeasurementAt(i)->IsSelected(), selected[i]);
    }
    // Manual and move measurements come back with the one mode of their kind.
    EXPECT_EQ(written.GetMeasurementAt(1)->GetMeasurementMode(), 5);
    EXPECT_EQ(written.GetMeasurementAt(2)->GetMeasurementMode(), 0);
}

// Entries return as labels with their ids, which the measurements link; one
// made on the PC (no id) and one whose id repeats take new ids past the
// host's, which no measurement links.
TEST_F(CConverterPCToTolvaneShaftTest, HistoryEntriesReturnAsLabels)
{
    CAxoCoupling* coupling = PlainCoupling(100.0f);
    CAxoBaseMeasurement* manual = Manual();
    // The manual measurement links id 7, the id the second entry below holds.
    manual->SetHistoryLinkID(7);
    coupling->AddMeasurement(manual);
    CAxoBaseMeasurement* move = Move();
    move->SetHistoryLinkID(9); // names no entry
    coupling->AddMeasurement(move);
    auto train = Train({{FootMachine(L"A", {0.0f}, false), nullptr},
                        {FootMachine(L"B", {0.0f}, false), coupling}});
    // Entries in host order: no id, id 7, and 7 again.
    for (const auto& [name, link] :
         {std::pair{L"Made on the PC", -1}, std::pair{L"As found", 7}, std::pair{L"Again", 7}})
    {
        CAxoHistoryEntry* entry = CAxoHistoryEntry::CreateInstance();
        entry->SetName(name);
        entry->SetTime(TIME);
        entry->SetLinkID(link);
        train->AddHistoryEntry(entry);
    }
    std::unique_ptr<CBTrain> device = Converted(*train);
    // Every entry was given TIME, so every label must carry it as UTC.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(TIME, Qt::UTC);
    // The entry keeping its id 7 comes first; the other two follow with 8 and 9, counting on from
    // the highest host id 7.
    const struct
    {
        const char* name;
        int id;
    } expected[] = {{"As found", 7}, {"Made on the PC", 8}, {"Again", 9}};
    // Four labels: the instrument's fixed label at 0, then the three entries.
    ASSERT_EQ(device->GetHistoryLabelCount(), 4);
    EXPECT_EQ(device->GetHistoryLabel(0)->GetLinkId(), CBHistoryLabelItem::FIXED_LINK_ID);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const CBHistoryLabelItem& label = *device->GetHistoryLabel(i + 1);
        EXPECT_EQ(label.GetName(), QLatin1String(expected[i].name));
        EXPECT_EQ(label.GetLinkId(), expected[i].id);
        EXPECT_EQ(label.GetTime(), time);
    }
    CBCoupling& written = DeviceCoupling(*device, 1);
    ASSERT_EQ(written.GetMeasurementCount(), 2);
    // The manual's link 7 survives; the move's link 9 is emptied although a new label now carries
    // id 9.
    EXPECT_EQ(written.GetMeasurementAt(0)->GetHistoryLink().GetIds(), QList<int>{7});
    EXPECT_EQ(written.GetMeasurementAt(1)->GetHistoryLink().GetIds(), QList<int>{})
        << "a link that names no entry would keep the measurement from being deleted";
    EXPECT_EQ(device->GetHistoryLabel(3)->GetLinkId(), 9) << "a new id, not the host's link";
}

TEST_F(CConverterPCToTolvaneShaftTest, SoftFoot)
{
    CAxoMachine machine = MotorA();
    std::unique_ptr<CBTrain> device = Converted(*Train({{machine, nullptr}}));
    CBSFFeetState& state = *DeviceMachine(*device, 0).GetCurrentFeetState();
    EXPECT_EQ(state.GetTime(), QDateTime::fromSecsSinceEpoch(TIME + 89, Qt::UTC))
        << "the time of the host's measurement";
    // The height is the host value times the feet distance: 0.0002 × 400 mm = 0.08, the value of
    // fullTrain's foot[1][1].
    EXPECT_NEAR(state.GetFoot(1, 1)->GetMeasuredValue(), 0.0002 * 400.0, 1e-7);

    // Without a feet distance no height can be told; the feeler gauges stay.
    machine.GetSoftFoot(0)->SetFirstValue(CAxoSettings::UNDEFINED, true);
    device = Converted(*Train({{machine, nullptr}}));
    CBSFFeetState& undefined = *DeviceMachine(*device, 0).GetCurrentFeetState();
    // All four feet remain, each with an undefined height.
    ASSERT_EQ(undefined.GetFootCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(undefined.GetFootAt(i)->GetMeasuredValue(), U);
    }
    // A feeler gauge reading comes through unchanged, 0.042 as in fullTrain's foot[0][1].
    EXPECT_NEAR(undefined.GetFoot(0, 1)->GetFeelerGaugeValue(2).GetValue(), 0.042, 1e-7);
}

TEST_F(CConverterPCToTolvaneShaftTest, ToleranceKinds)
{
    auto host = FullTrain();
    // A max value without its second value, and a sliding friction.
    CAxoCoupling& bc = *HostElement(*host, 2).GetCoupling();
    bc.GetTolerance().SetValues(bc, 0.07f, CAxoSettings::UNDEFINED, true);
    std::unique_ptr<CBTrain> device = Converted(*host);
    double offset = U;
    ASSERT_TRUE(
        DeviceCoupling(*device, 3).GetToleranceMaxValue().CBBaseCoupling::GetOffset(offset, 0, 1));
    EXPECT_NEAR(offset, -0.0175, 1e-9) << "a second value of 0 at the coupling's end B";
    // Coupling 5 carries fullTrain's sliding-friction tolerance, velocity 12.5 and equation 1.
    CBCoupling& cd = DeviceCoupling(*device, 5);
    EXPECT_EQ(cd.GetToleranceType(), CBTolerance::ToleranceSlidingFriction);
    EXPECT_EQ(cd.GetToleranceSlidingFriction().GetVelocity(), 12.5);
    EXPECT_EQ(cd.GetToleranceSlidingFriction().GetEquation(),
              CBToleranceSlidingFriction::EquationWithPi);
    // The RPM 1800 is written although this tolerance holds no table.
    EXPECT_EQ(cd.GetRpm().GetValue(), 1800.0);
}

TEST_F(CConverterPCToTolvaneShaftTest, APictureTheInstrumentLacksIsAWarning)
{
    CAxoMachine machine = FootMachine(L"A", {0.0f}, false);
    // Picture 2/1 maps to machine type 5 with a warning, and Convert still succeeds.
    machine.SetMachinePictureType(2, 1);
    auto train = Train({{machine, nullptr}});
    Engine engine;
    CBTrain device;
    ASSERT_TRUE(engine.Convert(train.get(), device));
    EXPECT_EQ(DeviceMachine(device, 0).GetMachineType(), 5);
    ASSERT_EQ(engine.GetErrorList().GetCount(), 1);
    EXPECT_EQ(engine.GetErrorList().GetAt(0)->ExGetResultCode(), 701);
    EXPECT_TRUE(engine.GetErrorList().GetAt(0)->ExIsWarning());
}

TEST_F(CConverterPCToTolvaneShaftTest, ALoneToleranceTable)
{
    Engine engine;
    CAxoTolerance host;
    CBToleranceTable table(nullptr, nullptr);
    // Either pointer null makes the call return false.
    EXPECT_FALSE(engine.ConvertToleranceTable(nullptr, &table));
    EXPECT_FALSE(engine.ConvertToleranceTable(&host, nullptr));

    // A gap table: a gap of 0.2 mm at a diameter of 200 mm is 1 mrad (the
    // others likewise, 0.09 mm 0.45 mrad).
    CAxoBaseCoupling gaps;
    FillCouplingPart(gaps, CAxoBaseCoupling::CplTypeShortFlexible,
                     CAxoBaseCoupling::CplModeGapOffset, 200.0f, CAxoSettings::UNDEFINED);
    FillTable(host, gaps);
    // Row 0's level 1 becomes gap 0.2 mm and offset 0.1 mm, listed as 0.2 / 200 = 0.001 rad and
    // 0.1 mm: offsets pass unchanged.
    host.GetTableItem(0)->SetValues(0, 0.2f, 0.1f);
    // A stale row and steps interpolation on the instrument table: the listing shows the three
    // host rows only, while the interpolation type stays as set here.
    table.AddRow({100.0, 1.0, 1.0, 1.0, 1.0});
    table.SetInterpolationType(CBToleranceTable::InterpolationSteps);
    ASSERT_TRUE(engine.ConvertToleranceTable(&host, &table));
    EXPECT_EQ(DeviceToleranceTableListing(table).toStdString(),
              R"(coupling type: 0
coupling format: 3
diameter: undefined ""
length: undefined ""
name: "Short flexible, 50 Hz"
comment: "shop standard, 2024"
rows: 3
row[0]: 750 rpm, level 1 0.001 rad 0.1 mm, level 2 0.0004500001 rad 0.06 mm
row[1]: 1500 rpm, level 1 0.00035 rad 0.05 mm, level 2 0.00025 rad 0.03 mm
row[2]: 3000 rpm, level 1 0.0002 rad 0.03 mm, level 2 0.00015 rad 0.02 mm
)");
    EXPECT_EQ(table.GetInterpolationType(), CBToleranceTable::InterpolationSteps)
        << "not carried to the instrument";
    EXPECT_FALSE(table.IsVector());

    // A max-value host holds no table: the call fails, the instrument table keeps its three rows
    // and no finding is recorded.
    host.SetToleranceType(CAxoTolerance::ToleranceMaxValue);
    EXPECT_FALSE(engine.ConvertToleranceTable(&host, &table)) << "no table";
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(engine.GetErrorList().GetCount(), 0);
}

TEST_F(CConverterPCToTolvaneShaftTest, ARefusedFixationLeavesNoGap)
{
    // The instrument holds fixations of one kind: the flange between the
    // feet stays behind, the second foot takes its place and the right
    // thermal growth.
    CAxoMachine machine = FootMachine(L"", {0.0f, 300.0f}, false);
    // Fixations: feet at 0 and 300, this flange, then a foot at 600; the right-foot growth of 0.25
    // must follow the last foot to written index 2.
    machine.AddFixation(Flange(2));
    machine.AddFixation(CAxoFoot::CreateInstance());
    // Index 3 is the foot added after the flange.
    machine.GetFixation(3)->SetPosition(600.0f, true);
    machine.SetThermalGrowthRF(0.25f, 0, true);
    std::unique_ptr<CBTrain> device = Converted(*Train({{machine, nullptr}}));
    CBMachine& written = DeviceMachine(*device, 0);
    ASSERT_EQ(written.GetFixationCount(), 3);
    EXPECT_EQ(written.GetFixation(1)->GetDistance().GetValue(), 300.0);
    EXPECT_EQ(written.GetFixation(2)->GetDistance().GetValue(), 600.0);
    EXPECT_EQ(written.GetFixation(2)->GetThermalGrowthVertical().GetValue(), 0.25);
    EXPECT_FALSE(written.IsNameSetByUser()) << "a nameless host machine keeps the type's name";
}
