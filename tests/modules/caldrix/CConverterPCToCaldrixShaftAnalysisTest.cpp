/*
 * Checks the analysis pass of the Caldrix shaft converter against host trains. Each table case
 * builds a fresh passing train from the host-train helpers and may apply one change to it. It then
 * runs AnalyseMachineTrain and compares two things: the boolean result, and the finding lines
 * taken from the engine's error list, in order. A separate test feeds a null train and expects one
 * error plus a trace line. Another prints the limits table the engine fills, in fill order, so any
 * change to a limit shows up as a text difference.
 */
#include "CAxoCaldrixErrorImpl.h"
#include "CAxoError.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CaldrixHostTrains.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "ConversionTestSupport.h"
#include "HostResources.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace CaldrixHostTrain;

// Turns the engine's collected errors into strings through FindingLines with CAxoCaldrixErrorImpl,
// so that cases can compare whole lines, code numbers and text included.
std::vector<std::string> Findings(CConverterPCToCaldrixShaft& engine)
{
    return FindingLines<CAxoCaldrixErrorImpl>(engine);
}

// Returns a reference into the train, so assigning to the result replaces that machine in place.
// In the shown findings the fourth number matches the index, with A at 0, B at 1 and C at 2.
CAxoMachine& MachineAt(CAxoTrain& train, int index)
{
    return ElementAt(train, index).GetMachine();
}

CAxoCoupling& CouplingAt(CAxoTrain& train, int index)
{
    // The coupling pointer is dereferenced directly, so callers pass only elements that carry a
    // coupling. The cases use indexes 1 and 2.
    return *ElementAt(train, index).GetCoupling();
}

CAxoFlange& PumpFlange(CAxoTrain& train)
{
    // The flange of machine B, the pump in the passing train. It is dereferenced directly, so B
    // must be flange-mounted when this is called.
    return *MachineAt(train, 1).GetFlange();
}

void SetFixed(CAxoMachine& machine, bool fixed)
{
    // Sets every fixation of the machine to the same state. A machine with no fixations is left as
    // it is.
    for (int i = 0; i < machine.GetFixationCount(); ++i)
        machine.GetFixation(i)->SetFixed(fixed);
}

// B on feet in place of its flange.
void PumpOnFeet(CAxoTrain& train, bool fixed)
{
    // A two-foot machine with feet at 0 and 300. It replaces B's flange mounting entirely.
    CAxoMachine feet = FootMachine(L"Pump", {0.0f, 300.0f}, fixed);
    MachineAt(train, 1) = feet;
}

// One analysis case. The name becomes the test suffix, and an empty findings list means
// AnalyseMachineTrain must return true.
struct SAnalysisCase
{
    const char* name;
    // Changes the passing train; null leaves it as it is.
    std::function<void(CAxoTrain&)> change;
    std::vector<std::string> findings;
};

// Shared suffix of the ±1000000 range message. The listing test shows that same range for ids 9,
// 5, 22, 6 and 14.
const char* const range9 = "Value is out of the allowed range ( MIN: -1000000,MAX: 1000000)";

// Every case starts from the same passing train. The change lambdas are run in isolation, so no
// case depends on another.
const SAnalysisCase analysisCases[] = {
    {"Passes", nullptr, {}},
    {"FourMachinesAreRefusedAndOnlyThreeChecked",
     [](CAxoTrain& t)
     {
         CAxoMachine bearing = Machine(L"Generator", 0, 0, CAxoMachine::MountingBearing);
         // Inserting at position 1 gives four machines. The only line expected is the 715 refusal,
         // with nothing reported for the inserted bearing machine itself.
         t.AddTrainElement(Element(bearing, nullptr, 100.0f, CAxoSettings::UNDEFINED), 1);
     },
     {"3 715 20 0 0: Number of Machineelements > 3.  Caldrix does not support this function."}},
    {"ThreeFootMachinesWithTheMiddleOneFixedPass",
     [](CAxoTrain& t)
     {
         // With A released, B's fixed feet are the only fixed supports, and this passes. The next
         // case leaves A as it was and gets 706.
         SetFixed(MachineAt(t, 0), false);
         PumpOnFeet(t, true);
     },
     {}},
    {"TwoMachinesWithFixedFeet",
     [](CAxoTrain& t) { PumpOnFeet(t, true); },
     {"3 706 0 0 0: The device does not support the configuration of the fixed supports."}},
    {"AFixedFlangeAndNoFixedFeetPass",
     [](CAxoTrain& t)
     {
         // Releasing A and fixing B's flange leaves one fixed machine, so no finding is expected.
         // Keeping A fixed, as the next case does, yields 706.
         SetFixed(MachineAt(t, 0), false);
         SetFixed(MachineAt(t, 1), true);
     },
     {}},
    {"AFixedFlangeBesideFixedFeet",
     [](CAxoTrain& t) { SetFixed(MachineAt(t, 1), true); },
     {"3 706 0 0 0: The device does not support the configuration of the fixed supports."}},
    {"AMachineWithoutMountingStandsOnTwo",
     [](CAxoTrain& t)
     {
         SetFixed(MachineAt(t, 0), false);
         // MountingNone on C passes, with A released so the fixed-support rule stays satisfied.
         MachineAt(t, 2).SetMachineMountingType(CAxoMachine::MountingNone);
     },
     {}},
    {"AFootMachineOnThreeFeet",
     [](CAxoTrain& t)
     {
         // Three foot positions are refused with 13 14, while the two-foot machines used elsewhere
         // pass.
         MachineAt(t, 2) = FootMachine(L"Fan", {0.0f, 250.0f, 500.0f}, false);
     },
     {"3 13 14 2 0:  Machine: C. The device supports solely 4 and 6 Feet machines."}},
    {"AFixationPositionBelowZero",
     [](CAxoTrain& t) { MachineAt(t, 2) = FootMachine(L"Fan", {0.0f, -5.0f}, false); },
     {"2 12 1 2 0:  Machine: C. Fixation position. Value is out of the allowed range ( MIN: "
      "0,MAX: 100000)"}},
    {"AVShapedFootMachine",
     [](CAxoTrain& t) { MachineAt(t, 2).SetFlag(CAxoMachine::FlagVShape, true); },
     {"3 605 0 2 0:  Machine: C. Machine type is not supported."}},
    {"AnUnknownMountingType",
     [](CAxoTrain& t) { MachineAt(t, 2).SetMachineMountingType(5); },
     {"3 605 0 2 0:  Machine: C. Machine type is not supported."}},
    {"ABearingMachine",
     [](CAxoTrain& t)
     {
         // A bearing fixation replaces C's feet, which gives 708 against machine C.
         CAxoMachine bearing = Machine(L"Fan", 0, 0, CAxoMachine::MountingBearing);
         bearing.AddFixation(Bearing(CAxoSettings::UNDEFINED, true, {90.0f}));
         MachineAt(t, 2) = bearing;
     },
     {"3 708 0 2 0:  Machine: C. Machines with Supporttype bearing are not supported."}},
    {"ThermalGrowthBeyondItsLimit",
     [](CAxoTrain& t) { MachineAt(t, 0).SetThermalGrowthRF(2000000.0f, 1, true); },
     {"2 13 7 0 0:  Machine: A. Thermal growth. Value is out of the allowed range ( MIN: "
      "-1000000,MAX: 1000000)"}},
    {"DistancesBeyondTheirLimit",
     [](CAxoTrain& t)
     {
         // Both distances exceed the ±1000000 range by the same amount on opposite sides. Each is
         // reported under its own machine and side, in element order.
         ElementAt(t, 1).SetDistance(2000000.0f, CAxoSettings::SideRight);
         ElementAt(t, 2).SetDistance(-2000000.0f, CAxoSettings::SideLeft);
     },
     {std::string("2 13 2 1 1:  Machine: B. Distance right. ") + range9,
      std::string("2 12 3 2 2:  Machine: C. Distance left. ") + range9}},
    {"AFlangeOnTheFirstMachineFacingAway",
     [](CAxoTrain& t)
     {
         // After the swap the flanged pump sits at index 0 and is reported as Machine A, so the
         // letters follow position, not the machine's name.
         std::swap(MachineAt(t, 0), MachineAt(t, 1));
         MachineAt(t, 0).SetPlacement(0);
         // Fixing the new first machine and releasing the old one keeps one fixed support, so 716
         // is the only line.
         SetFixed(MachineAt(t, 0), true);
         SetFixed(MachineAt(t, 1), false);
     },
     {"3 716 0 0 0:  Machine: A. Position of flange is not supported."}},
    {"AFlangeOnTheMiddleMachineFacingAway",
     [](CAxoTrain& t) { MachineAt(t, 1).SetPlacement(0); }, {}},
    {"AFlangeOfAnotherShapeOrNotTrueToIt",
     [](CAxoTrain& t) { PumpFlange(t).SetTrueShape(0, false); },
     {"3 709 0 1 0:  Machine: B. Selected flange format is not supported."}},
    {"ARectangularFlange",
     [](CAxoTrain& t) { PumpFlange(t).SetFlangeShape(1); },
     {"3 709 0 1 0:  Machine: B. Selected flange format is not supported."}},
    {"TwentyFiveBoltsAndABoltDistanceOfZero",
     [](CAxoTrain& t)
     {
         // A round flange of 25 bolts with bolt distance 0 breaks two limits at once. The bolt
         // distance needs at least 1, and the bolt count must stay within 2..24.
         CAxoFlange* flange = RoundFlange(25);
         flange->SetBoltDistance(0.0f, 0);
         for (int i = 0; i < 25; ++i)
             flange->AddBolt(CAxoBolt::CreateInstance());
         // The new pump carries only this flange as its fixation, so both findings name machine B.
         CAxoMachine pump = Machine(L"Pump", 1, 0, CAxoMachine::MountingFlange);
         pump.AddFixation(flange);
         MachineAt(t, 1) = pump;
     },
     {"2 12 10 1 0:  Machine: B. Bolt distance. Value is out of the allowed range ( MIN: 1,MAX: "
      "100000)",
      "3 13 11 1 0:  Machine: B. No of bolts. Value is out of the allowed range ( MIN: 2,MAX: "
      "24)"}},
    {"AFlangeSizeBelowItsLimit",
     [](CAxoTrain& t) { PumpFlange(t).SetFlangeSize(0.5f, 0); },
     {"2 12 9 1 0:  Machine: B. Flange diameter. Value is out of the allowed range ( MIN: "
      "1,MAX: 100000)",
      // The new size removed the bolts.
      "3 12 11 1 0:  Machine: B. No of bolts. Value is out of the allowed range ( MIN: 2,MAX: "
      "24)"}},
    {"ABoltArrangement",
     [](CAxoTrain& t) { PumpFlange(t).SetBoltArrangement(true); },
     {"3 713 0 1 0:  Machine: B. Bolt arrangement is not supported. The Arrangement has to be "
      "circular."}},
    {"ARhombicBoltPattern",
     [](CAxoTrain& t) { PumpFlange(t).SetBoltPattern(2); },
     {"3 713 0 1 0:  Machine: B. Bolt arrangement is not supported. The Arrangement has to be "
      "circular."}},
    {"CouplingValuesBeyondTheirLimits",
     [](CAxoTrain& t)
     {
         // Three coupling limits are broken at once. The diameter 0 and the RPM 0 fall below a
         // minimum of 1, and the distance 200000 is above 100000. The findings come out in the
         // order diameter, distance, speed.
         CAxoCoupling& c = CouplingAt(t, 2);
         c.SetDiameter(0.0f, true);
         c.SetDistance(200000.0f, true);
         c.GetTolerance().SetRPM(0.0f, true);
     },
     {"2 12 5 0 2: Coupling 2: Coupling diameter. Value is out of the allowed range ( MIN: 1,MAX: "
      "100000)",
      "2 13 4 0 2: Coupling 2: Coupling distance. Value is out of the allowed range ( MIN: 1,MAX: "
      "100000)",
      "2 12 8 0 2: Coupling 2: Speed (RPM). Value is out of the allowed range ( MIN: 1,MAX: "
      "99999)"}},
    {"ASinglePlaneCoupling",
     [](CAxoTrain& t)
     { CouplingAt(t, 1).SetCouplingType(CAxoBaseCoupling::CplTypeUniversalJoint); },
     {"3 32 0 0 1: Coupling 1: Coupling type single plane is not supported."}},
    {"ASinglePlaneCouplingTheWriterLeavesBehind",
     [](CAxoTrain& t)
     {
         // Gives element 0 the universal-joint type and the sliding-friction tolerance, which on
         // couplings 1 and 2 produce findings. Here the expected list is empty, so element 0's
         // coupling is not reported.
         CAxoCoupling* leading = CAxoCoupling::CreateInstance();
         leading->SetCouplingType(CAxoBaseCoupling::CplTypeUniversalJoint);
         leading->GetTolerance().SetToleranceType(CAxoTolerance::ToleranceSlidingFriction);
         leading->AddMeasurement(Manual());
         ElementAt(t, 0).SetCoupling(leading);
     },
     {}},
    {"ASlidingFrictionToleranceNamesItsCoupling",
     [](CAxoTrain& t)
     {
         // The same sliding-friction tolerance on coupling 2 yields 711, naming the coupling by
         // its element index.
         CouplingAt(t, 2).GetTolerance().SetToleranceType(CAxoTolerance::ToleranceSlidingFriction);
     },
     {"2 711 0 0 2: Coupling 2: The selected Tolerance type is not available on the device."}},
    {"AManualAndADialIndicatorMeasurement",
     [](CAxoTrain& t)
     {
         // Each incompatible measurement gives its own 714 line, and the third field differs
         // between the two. These level-2 lines still make the analysis return false, since the
         // test expects true only when the list is empty.
         CouplingAt(t, 2).AddMeasurement(Manual());
         CouplingAt(t, 2).AddMeasurement(DialIndicator());
     },
     {"2 714 16514 0 2: Coupling 2: This measurement file contains measurement data, which are "
      "not compatible with Caldrix. These measurement data will not be transferred.",
      "2 714 16515 0 2: Coupling 2: This measurement file contains measurement data, which are "
      "not compatible with Caldrix. These measurement data will not be transferred."}},
};

// Holds HostResources for the lifetime of each parameterised run.
class CaldrixAnalysisTest : public ::testing::TestWithParam<SAnalysisCase>
{
    HostResources m_resources;
};
} // namespace

TEST_P(CaldrixAnalysisTest, Finds)
{
    const SAnalysisCase& c = GetParam();
    // A new train per case, so changes never carry over between cases.
    std::unique_ptr<CAxoTrain> train = Passing();
    if (c.change)
        c.change(*train);
    CConverterPCToCaldrixShaft engine;
    // True exactly when no finding line is expected, whatever the first number of the lines is.
    EXPECT_EQ(engine.AnalyseMachineTrain(train.get()), c.findings.empty());
    EXPECT_EQ(Findings(engine), c.findings);
}

INSTANTIATE_TEST_SUITE_P(HostTrains, CaldrixAnalysisTest, ::testing::ValuesIn(analysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaldrixAnalysisNullTest, NoTrainIsAnErrorAndATraceLine)
{
    HostResources resources;
    std::wstring trace;
    // Trace level 1 for the converter's switch, with a writer that appends into the local string.
    Diagnostics::CSwitchRegistry::SetLevel(L"CConverterPCToCaldrixShaft", 1);
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    CConverterPCToCaldrixShaft engine;
    EXPECT_FALSE(engine.AnalyseMachineTrain(nullptr));
    // The writer lambda captures trace by reference, so it is removed, and the registry cleared,
    // before the string goes out of scope.
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    Diagnostics::CSwitchRegistry::Clear();
    EXPECT_EQ(Findings(engine),
              std::vector<std::string>{"3 1 0 0 0: There is no shaft train to convert."});
    EXPECT_TRUE(engine.HasErrors());
    // Looks for a substring because the trace adds text before ": Error:". On failure the captured
    // trace is printed, narrowed to char.
    EXPECT_NE(trace.find(L": Error: CConverterPCToCaldrixShaft: Source Train Ptr is NULL; "
                         L"CConverterPCToCaldrixShaft::AnalyseMachineTrain\n"),
              std::wstring::npos)
        << std::string(trace.begin(), trace.end());
}

// The table the analysis and the writer test against, in the order it is
// filled.
TEST(CaldrixLimitsTest, Listing)
{
    const CConverterPCToCaldrixShaft engine;
    const CAxoTrainLimits& limits = engine.GetLimits();
    // Ids in the order the engine fills the table. Ids 18 and 21 have no entry, which is why 18
    // ids give a count of 16.
    const int ids[] = {1, 2, 9, 8, 3, 4, 5, 22, 6, 7, 14, 10, 17, 13, 11, 12, 18, 21};
    QStringList listing;
    for (const int id : ids)
    {
        const CAxoDimLimit* limit = limits.GetLimit(id);
        // With 'f' and 0 decimals, each bound prints as a whole number, for example a minimum of 1
        // prints as "1".
        listing << (limit ? QStringLiteral("%1: %2 .. %3, threshold %4")
                                .arg(id)
                                .arg(limit->GetMin(), 0, 'f', 0)
                                .arg(limit->GetMax(), 0, 'f', 0)
                                .arg(limit->GetThreshold(), 0, 'f', 0)
                          : QStringLiteral("%1: none").arg(id));
    }
    EXPECT_EQ(listing.join(u'\n').toStdString(), "1: 1 .. 100000, threshold 1\n"
                                                 "2: 1 .. 100000, threshold 1\n"
                                                 "9: -1000000 .. 1000000, threshold 1\n"
                                                 "8: 1 .. 89, threshold 1\n"
                                                 "3: 1 .. 99999, threshold 1\n"
                                                 "4: -1000 .. 1000, threshold 1\n"
                                                 "5: -1000000 .. 1000000, threshold 1\n"
                                                 "22: -1000000 .. 1000000, threshold 1\n"
                                                 "6: -1000000 .. 1000000, threshold 1\n"
                                                 "7: -1000 .. 1000, threshold 1\n"
                                                 "14: -1000000 .. 1000000, threshold 1\n"
                                                 "10: 0 .. 100000, threshold 1\n"
                                                 "17: 2 .. 2, threshold 1\n"
                                                 "13: 2 .. 24, threshold 1\n"
                                                 "11: 1 .. 100000, threshold 1\n"
                                                 "12: 1 .. 100000, threshold 1\n"
                                                 "18: none\n"
                                                 "21: none");
    EXPECT_EQ(limits.GetCount(), 16);
}
