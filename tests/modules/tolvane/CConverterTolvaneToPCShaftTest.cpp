#include "CAxoBearing.h"
#include "CAxoDump.h"
#include "CAxoFoot.h"
#include "CAxoHistoryEntry.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CBArchive.h"
#include "CBBoltPoint.h"
#include "CBHistoryLabelItem.h"
#include "CConverterTolvaneToPCShaft.h"
#include "ConvertedTrain.h"
#include "CShaftKinds.h"
#include "InstrumentTrainFixture.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace InstrumentTrain;

class CConverterTolvaneToPCShaftTest : public ConvertedTrainTest
{
};

// The bytes of every element of the train as the instrument writes them.
std::vector<QByteArray> ElementBytes(CBTrain& train)
{
    std::vector<QByteArray> elements;
    for (int i = 0; i < train.GetElementCount(); ++i)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CBArchive ar(&buffer, CBArchive::Writing);
        EXPECT_TRUE(train.GetElementAt(i)->Serialize(ar));
        elements.push_back(buffer.data());
    }
    return elements;
}
} // namespace

TEST_F(CConverterTolvaneToPCShaftTest, ANullTargetAnswersFalse)
{
    EXPECT_FALSE(engine.Convert(train, nullptr));
    EXPECT_EQ(engine.GetErrorList().GetCount(), 0);
}

// The train's own values, and the host train's elements are replaced.
TEST_F(CConverterTolvaneToPCShaftTest, TheTrainReplacesTheHostsElements)
{
    train.AddMachineAt(0);
    train.SetOrientation(3);
    train.SetShimMode(3);
    for (int i = 0; i < 3; ++i)
        host.AddTrainElement(CAxoShaftTrainElement::CreateInstance(), CAxoSettings::SideRight);
    host.SetOrientation(1);
    ASSERT_TRUE(engine.Convert(train, &host));
    EXPECT_EQ(host.GetCount(), 1);
    EXPECT_EQ(host.GetOrientation(), 0);
    EXPECT_EQ(host.GetShimMode(), CAxoTrain::ShimModeUnknown);
    EXPECT_EQ(engine.GetErrorList().GetCount(), 0) << "this direction reports nothing";
}

namespace
{
// What a host element shows of the walk.
struct SElement
{
    int position;
    bool coupling;
    bool distanceLeft;
    bool distanceRight;

    bool operator==(const SElement&) const = default;
};

void PrintTo(const SElement& e, std::ostream* os)
{
    *os << "{position " << e.position << ", coupling " << e.coupling << ", left "
        << e.distanceLeft << ", right " << e.distanceRight << "}";
}

struct SWalkCase
{
    const char* shape; // M machine, C coupling, left to right
    std::vector<SElement> elements;
};

constexpr int FIRST = CAxoShaftTrainElement::PositionFirst;
constexpr int LAST = CAxoShaftTrainElement::PositionLast;
constexpr int MIDDLE = CAxoShaftTrainElement::PositionMiddle;

// Each element carries the coupling on its machine's left; a coupling that
// does not join two machines has none to go with. A single machine is last.
const SWalkCase walkCases[] = {
    {"M", {{LAST, false, true, false}}},
    {"MCM", {{FIRST, false, false, true}, {LAST, true, true, false}}},
    {"CMCM", {{FIRST, false, false, true}, {LAST, true, true, false}}},
    {"MCMCM",
     {{FIRST, false, false, true}, {MIDDLE, true, true, true}, {LAST, true, true, false}}},
    {"MCMC", {{FIRST, false, false, true}, {LAST, true, true, false}}},
    {"CMCMCM",
     {{FIRST, false, false, true}, {MIDDLE, true, true, true}, {LAST, true, true, false}}},
};
} // namespace

TEST_F(CConverterTolvaneToPCShaftTest, TheElementWalkByTrainShape)
{
    for (const SWalkCase& c : walkCases)
    {
        SCOPED_TRACE(c.shape);
        CBTrain train;
        for (const char* kind = c.shape; *kind; ++kind)
        {
            const bool machine = *kind == 'M';
            CBTrainElement* element = train.AddElementAt(
                machine ? CBTrainElement::ElementMachine : CBTrainElement::ElementCoupling,
                train.GetElementCount());
            ASSERT_NE(element, nullptr);
            if (auto* m = qobject_cast<CBMachine*>(element))
            {
                m->SetDistanceLeft(10.0, QStringLiteral("10"));
                m->SetDistanceRight(20.0, QStringLiteral("20"));
            }
        }
        CAxoTrain host;
        CConverterTolvaneToPCShaft engine;
        ASSERT_TRUE(engine.Convert(train, &host));
        std::vector<SElement> elements;
        for (int i = 0; i < host.GetCount(); ++i)
        {
            const auto* element = KindCast<CAxoShaftTrainElement>(host.GetTrainElement(i));
            ASSERT_NE(element, nullptr);
            elements.push_back({element->GetPosition(), element->GetCoupling() != nullptr,
                                element->GetDistanceLeft().IsDefined(),
                                element->GetDistanceRight().IsDefined()});
        }
        EXPECT_EQ(elements, c.elements);
    }
}

// A train C M C M C M C M keeps every coupling that joins two machines.
TEST_F(CConverterTolvaneToPCShaftTest, ALeadingCouplingLosesNoOtherCoupling)
{
    ASSERT_TRUE(BuildAndConvert({.leadingCoupling = true}));
    ASSERT_EQ(host.GetCount(), MACHINES);
    EXPECT_EQ(Element(host, 0).GetCoupling(), nullptr);
    const int modes[] = {1, 9, 10}; // C0, C1, C2 by their formats
    for (int i = 1; i < MACHINES; ++i)
    {
        const CAxoCoupling* coupling = Element(host, i).GetCoupling();
        ASSERT_NE(coupling, nullptr) << "element " << i;
        EXPECT_EQ(coupling->GetCouplingMode(), modes[i - 1]);
    }
}

// The flange machine as a listing: the shaft centre off the flange centre,
// bolts around the shaft centre as the instrument keeps them (the one kept
// cartesian too), sizes and bolt distances, and the picture of type 7 with
// variant 1.
TEST_F(CConverterTolvaneToPCShaftTest, TheFlangeMachine)
{
    ASSERT_TRUE(BuildAndConvert());
    EXPECT_EQ(CAxoDump::Of(Element(host, 1).GetMachine()), LR"(CAxoMachine
  name: "Pump, north"
  pictureType: 4
  pictureSubType: 2
  placement: 1
  angleToBasement: 0 "0" type 2 size 1 string 0
  flags: 0
  vShapeAngle[0]: 45 "45" type 7 size 1 string 0
  vShapeAngle[1]: 45 "45" type 7 size 1 string 0
  reference: false
  thermalGrowthLF[0]: undefined "" type 1 size 2 string 0
  thermalGrowthRF[0]: undefined "" type 1 size 2 string 0
  thermalGrowthLF[1]: undefined "" type 1 size 2 string 0
  thermalGrowthRF[1]: undefined "" type 1 size 2 string 0
  mountingType: 3
  CAxoFlange
    position: undefined "" type 1 size 1 string 0
    fixed: false
    flangeShape: 1
    boltPattern: 1
    boltArrangement: false
    viewDirection: true
    shaftPosition[0]: 5 "5" type 1 size 1 string 0
    shaftPosition[1]: -2 "-2" type 1 size 1 string 0
    flangeSize[0]: 300 "300" type 1 size 1 string 0
    boltDistance[0]: 250 "250" type 1 size 1 string 0
    trueShape[0]: true
    flangeSize[1]: 320 "320" type 1 size 1 string 0
    boltDistance[1]: 270 "270" type 1 size 1 string 0
    trueShape[1]: true
    CAxoBolt
      angle: 45
      radius: 125
      number: 1
    CAxoBolt
      angle: 225
      radius: 125
      number: 2
    CAxoBolt
      angle: 0
      radius: 100
      number: 3
)");
}

// The foot machine up to its soft foot: V-shape, thermal growth of the first
// and last foot, feet positions in the host's format, the static machine as
// the host's reference standing on fixed feet.
TEST_F(CConverterTolvaneToPCShaftTest, TheStaticFootMachine)
{
    ASSERT_TRUE(BuildAndConvert());
    const std::wstring listing = CAxoDump::Of(Element(host, 0).GetMachine());
    EXPECT_EQ(listing.substr(0, listing.find(L"  CAxoSoftFoot")), LR"(CAxoMachine
  name: "Motor"
  pictureType: 10
  pictureSubType: 0
  placement: 3
  angleToBasement: 2.5 "2.5" type 2 size 1 string 0
  flags: 3
  vShapeAngle[0]: 30 "30" type 7 size 1 string 0
  vShapeAngle[1]: 40 "40" type 7 size 1 string 0
  reference: true
  thermalGrowthLF[0]: 0.1 "0.1" type 1 size 2 string 0
  thermalGrowthRF[0]: 0.2 "0.2" type 1 size 2 string 0
  thermalGrowthLF[1]: 0.05 "0.05" type 1 size 2 string 0
  thermalGrowthRF[1]: -0.05 "-0.05" type 1 size 2 string 0
  mountingType: 2
  CAxoFoot
    position: undefined "" type 1 size 1 string 0
    fixed: true
  CAxoFoot
    position: 400 "400.0" type 1 size 1 string 0
    fixed: true
)");
}

// The static machine stays the train's static machine, and the host's
// reference stands on fixed feet while the instrument's feet stay free.
TEST_F(CConverterTolvaneToPCShaftTest, TheStaticMachineIsKept)
{
    ASSERT_TRUE(BuildAndConvert());
    int index = -1;
    EXPECT_EQ(train.GetStaticMachine(&index), train.GetElementAt(MOTOR));
    const CAxoMachine& motor = Element(host, 0).GetMachine();
    EXPECT_TRUE(motor.IsReference());
    EXPECT_EQ(motor.GetCountFixedFeet(), 2);
    for (int i = 1; i < MACHINES; ++i)
        EXPECT_FALSE(Element(host, i).GetMachine().IsReference()) << "machine " << i;
    auto* instrumentMotor = ElementAt<CBMachine>(train, MOTOR);
    EXPECT_FALSE(instrumentMotor->GetFixation(0)->IsFixed());
    EXPECT_FALSE(instrumentMotor->GetFixation(1)->IsFixed());
}

// Without a static machine the fixed flags cross as they are.
TEST_F(CConverterTolvaneToPCShaftTest, FixedFixationsWithoutAStaticMachine)
{
    ASSERT_TRUE(BuildAndConvert({.staticMotor = false}));
    const CAxoMachine& fan = Element(host, 3).GetMachine();
    ASSERT_EQ(fan.GetFixationCount(), 3);
    EXPECT_FALSE(fan.GetFixation(0)->IsFixed());
    EXPECT_FALSE(fan.GetFixation(1)->IsFixed());
    EXPECT_TRUE(fan.GetFixation(2)->IsFixed());
    EXPECT_EQ(Element(host, 0).GetMachine().GetCountFixedFeet(), 0);
}

// Converting for display changes nothing in the device document: flange
// centres stay, bolts keep their form, half bearings stay half bearings.
TEST_F(CConverterTolvaneToPCShaftTest, ConvertingLeavesTheInstrumentTrainUnchanged)
{
    ASSERT_TRUE(Build(train));
    train.ClearModified(true);
    const std::vector<QByteArray> before = ElementBytes(train);
    ASSERT_TRUE(engine.Convert(train, &host));
    EXPECT_FALSE(train.IsModified());
    EXPECT_EQ(ElementBytes(train), before);
    auto* flange = qobject_cast<CBFlange*>(ElementAt<CBMachine>(train, PUMP)->GetFixation(0));
    ASSERT_NE(flange, nullptr);
    EXPECT_EQ(flange->GetShaftPositionX().GetValue(), SHAFT_CENTRE_X);
    EXPECT_EQ(flange->GetShaftPositionY().GetValue(), SHAFT_CENTRE_Y);
    EXPECT_TRUE(flange->GetBolt(2)->IsCartesian());
    auto* bearing = qobject_cast<CBBearing*>(ElementAt<CBMachine>(train, GEARBOX)->GetFixation(0));
    ASSERT_NE(bearing, nullptr);
    EXPECT_EQ(bearing->GetBearingType(), CBBearing::HalfBearing);
}

// The host regenerates a flange's bolts when its bolt circle changes: the
// bolts arrive after the sizes and stay.
TEST_F(CConverterTolvaneToPCShaftTest, TheHostKeepsTheFlangesBolts)
{
    CBMachine* machine = train.AddMachineAt(0);
    auto* flange = static_cast<CBFlange*>(machine->AddFixation(0, CBFixation::TypeFlange));
    ASSERT_NE(flange, nullptr);
    ASSERT_TRUE(flange->SetFlangeSize(400.0, QStringLiteral("400"), 0));
    ASSERT_TRUE(flange->SetBoltDistance(300.0, QStringLiteral("300"), 1));
    ASSERT_TRUE(flange->GenerateBolts(6));
    ASSERT_TRUE(engine.Convert(train, &host));
    const CAxoFlange* hostFlange = Element(host, 0).GetMachine().GetFlange();
    ASSERT_NE(hostFlange, nullptr);
    EXPECT_EQ(hostFlange->GetFlangeSize(0, true), 400.0f);
    EXPECT_EQ(hostFlange->GetBoltDistance(1, true), 300.0f);
    ASSERT_EQ(hostFlange->GetBoltCount(), 6);
    for (int k = 0; k < 6; ++k)
    {
        CBBoltPoint polar(flange->GetBolt(k));
        EXPECT_EQ(hostFlange->GetBolt(k)->GetNumber(), k + 1);
        EXPECT_FLOAT_EQ(hostFlange->GetBolt(k)->GetAngle(), float(polar.GetAngle().GetValue()));
        EXPECT_FLOAT_EQ(hostFlange->GetBolt(k)->GetRadius(true),
                        float(polar.GetRadius().GetValue()));
    }
}

// Every support point reaches the host, also those a half bearing does not
// count.
TEST_F(CConverterTolvaneToPCShaftTest, BearingsCarryEverySupportPoint)
{
    ASSERT_TRUE(BuildAndConvert());
    const CAxoMachine& gearbox = Element(host, 2).GetMachine();
    ASSERT_EQ(gearbox.GetFixationCount(), 2);
    const std::vector<std::vector<float>> angles = {
        {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}, {30.0f, 150.0f}};
    for (int i = 0; i < 2; ++i)
    {
        const auto* bearing = KindCast<CAxoBearing>(gearbox.GetFixation(i));
        ASSERT_NE(bearing, nullptr);
        EXPECT_EQ(bearing->IsFullBearing(), i == 1);
        std::vector<float> hostAngles;
        for (int p = 0; p < bearing->GetBearingPointCount(); ++p)
        {
            const CAxoValue& value = bearing->GetBearingPoint(p)->GetValue();
            EXPECT_EQ(value.GetType(), CAxoUnit::TypePositionAngle);
            hostAngles.push_back(value.GetValue(true));
        }
        EXPECT_EQ(hostAngles, angles[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(gearbox.GetMachineMountingType(), CAxoMachine::MountingBearing);
    EXPECT_EQ(Element(host, 1).GetMachine().GetMachineMountingType(),
              CAxoMachine::MountingFlange);
    EXPECT_EQ(Element(host, 3).GetMachine().GetMachineMountingType(), CAxoMachine::MountingFoot);
}

TEST_F(CConverterTolvaneToPCShaftTest, AMachineWithoutFixations)
{
    ASSERT_EQ(train.AddMachineAt(0)->GetFixationCount(), 0);
    ASSERT_TRUE(engine.Convert(train, &host));
    const CAxoMachine& hostMachine = Element(host, 0).GetMachine();
    EXPECT_EQ(hostMachine.GetMachineMountingType(), CAxoMachine::MountingNone);
    EXPECT_EQ(hostMachine.GetFixationCount(), 0);
    EXPECT_EQ(hostMachine.GetPlacement(), 3);
    EXPECT_FALSE(hostMachine.IsThermalGrowthSet(0));
}

// Thermal growth: the first and the last fixation that have it; a value the
// instrument does not know arrives undefined; two zeros are no thermal
// growth, and then the flag is off.
TEST_F(CConverterTolvaneToPCShaftTest, ThermalGrowth)
{
    CBMachine* machine = train.AddMachineWithFeetAt(0);
    ASSERT_EQ(machine->GetFixationCount(), 2);
    machine->SetThermalGrowth(true);
    machine->GetFixation(0)->SetThermalGrowthVertical(UNDEFINED_DOUBLE, QString());
    machine->GetFixation(1)->SetThermalGrowthVertical(0.25, QStringLiteral("0.25"));
    ASSERT_TRUE(engine.Convert(train, &host));
    CAxoMachine& hostMachine = Element(host, 0).GetMachine();
    EXPECT_FALSE(hostMachine.GetThermalGrowthLF(0).IsDefined()) << "-999.666 is no number";
    EXPECT_EQ(hostMachine.GetThermalGrowthRF(0, true), 0.25f);
    EXPECT_FALSE(hostMachine.GetThermalGrowthLF(1).IsDefined()) << "0 and 0";
    EXPECT_FALSE(hostMachine.GetThermalGrowthRF(1).IsDefined());
    EXPECT_TRUE(hostMachine.IsFlag(CAxoMachine::FlagThermalGrowth));

    machine->GetFixation(1)->SetThermalGrowthVertical(0.0, QStringLiteral("0"));
    machine->GetFixation(0)->SetThermalGrowthVertical(0.0, QStringLiteral("0"));
    ASSERT_TRUE(engine.Convert(train, &host));
    EXPECT_FALSE(Element(host, 0).GetMachine().IsThermalGrowthSet(0));
    EXPECT_FALSE(Element(host, 0).GetMachine().IsFlag(CAxoMachine::FlagThermalGrowth));
}

namespace
{
struct SSoftFootCase
{
    const char* name;
    double feetDistance; // -999.666: undefined
    double height;       // of every foot
    float raw;           // what the host keeps: height per mm of feet distance
};

const SSoftFootCase softFootCases[] = {
    {"Distance400", 400.0, 0.04, 0.0001f},
    {"Distance250", 250.0, 0.05, 0.0002f},
    {"NoHeight", 400.0, UNDEFINED_DOUBLE, CAxoSettings::UNDEFINED},
    {"DistanceZero", 0.0, 0.04, CAxoSettings::UNDEFINED},
    {"DistanceUndefined", UNDEFINED_DOUBLE, 0.04, CAxoSettings::UNDEFINED},
};
} // namespace

// The host keeps the height per mm of feet distance; without a distance
// the heights are undefined but the feeler gauges still cross.
TEST_F(CConverterTolvaneToPCShaftTest, SoftFootHeightsPerFeetDistance)
{
    for (const SSoftFootCase& c : softFootCases)
    {
        SCOPED_TRACE(c.name);
        CBTrain train;
        CBMachine* machine = train.AddMachineWithFeetAt(0);
        ASSERT_TRUE(machine->SetFeetStateCount(1));
        CBSFFeetState* state = machine->GetFeetState(0);
        state->SetFeetDistance(c.feetDistance, c.feetDistance == UNDEFINED_DOUBLE
                                                   ? QString()
                                                   : QString::number(c.feetDistance));
        for (const auto& place : CShaftKinds::SOFT_FOOT_PLACES)
        {
            ASSERT_TRUE(state->SetMeasuredValue(place.side, place.fixationIndex, c.height));
            state->GetFoot(place.side, place.fixationIndex)
                ->SetFeelerGaugeValue(place.side, 0.5, QStringLiteral("0.5"));
        }
        CAxoTrain host;
        CConverterTolvaneToPCShaft engine;
        ASSERT_TRUE(engine.Convert(train, &host));
        const CAxoSoftFoot* softFoot = Element(host, 0).GetMachine().GetSoftFoot(0);
        ASSERT_NE(softFoot, nullptr);
        EXPECT_EQ(softFoot->GetFirstValue().IsDefined(), c.feetDistance != UNDEFINED_DOUBLE);
        EXPECT_EQ(softFoot->GetTime(), state->GetTime().toSecsSinceEpoch());
        for (int n = 0; n < CAxoSoftFoot::FEET; ++n)
        {
            SCOPED_TRACE(n);
            EXPECT_FLOAT_EQ(softFoot->GetMeasuredValue(n, true), c.raw);
            if (CAxoSettings::IsDefined(c.raw))
            {
                EXPECT_FLOAT_EQ(softFoot->GetMeasuredValue(n, false), float(c.height));
            }
            const int side = CShaftKinds::SOFT_FOOT_PLACES[n].side;
            EXPECT_EQ(softFoot->GetFeelerGageValue(n, side), 0.5f);
            EXPECT_FALSE(CAxoSettings::IsDefined(softFoot->GetFeelerGageValue(n, 2)));
        }
    }
}

// The host's feet, in order: right front, right rear, left front, left rear.
TEST_F(CConverterTolvaneToPCShaftTest, SoftFootPlacesAndFlags)
{
    ASSERT_TRUE(BuildAndConvert());
    const CAxoSoftFoot* softFoot = Element(host, 0).GetMachine().GetSoftFoot(0);
    ASSERT_NE(softFoot, nullptr);
    const float heights[] = {0.0f, 0.12f, 0.04f, 0.08f};
    for (int n = 0; n < CAxoSoftFoot::FEET; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(softFoot->GetMeasuredValue(n, true), heights[n] / FEET_DISTANCE);
        EXPECT_EQ(softFoot->IsMeasured(n), n < 2) << "measured on side 1 only";
    }
    EXPECT_FLOAT_EQ(softFoot->GetFeelerGageValue(1, 3), 0.34f) << "side 1, second foot";
    EXPECT_EQ(softFoot->GetFirstValue().GetValue(true), float(FEET_DISTANCE));
    EXPECT_EQ(softFoot->GetSecondValue().GetValue(true), 0.05f);
}

// Only the current state crosses; a state without four feet gives an empty
// host soft foot.
TEST_F(CConverterTolvaneToPCShaftTest, SoftFootStates)
{
    CBMachine* machine = train.AddMachineWithFeetAt(0);
    ASSERT_TRUE(machine->SetFeetStateCount(3));
    ASSERT_TRUE(engine.Convert(train, &host));
    EXPECT_EQ(Element(host, 0).GetMachine().GetSoftFootCount(), 1);

    CBSFFeetState twoFeet(machine, nullptr, nullptr);
    twoFeet.SetFootLayout(1);
    ASSERT_EQ(twoFeet.GetFootCount(), 2);
    twoFeet.SetFeetDistance(400.0, QStringLiteral("400"));
    ASSERT_TRUE(machine->AddSoftFoot(twoFeet));
    ASSERT_TRUE(engine.Convert(train, &host));
    const CAxoMachine& hostMachine = Element(host, 0).GetMachine();
    ASSERT_EQ(hostMachine.GetSoftFootCount(), 1);
    EXPECT_FALSE(hostMachine.GetSoftFoot(0)->GetFirstValue().IsDefined()) << "left empty";
    EXPECT_EQ(hostMachine.GetSoftFoot(0)->GetTime(), 0);

    machine->DeleteAllFeetStates();
    ASSERT_TRUE(engine.Convert(train, &host));
    EXPECT_EQ(Element(host, 0).GetMachine().GetSoftFootCount(), 0);
}

// Every history label but the fixed first one becomes a host entry.
TEST_F(CConverterTolvaneToPCShaftTest, HistoryLabels)
{
    ASSERT_TRUE(BuildAndConvert());
    ASSERT_EQ(train.GetHistoryLabelCount(), 3);
    ASSERT_EQ(train.GetHistoryLabel(0)->GetLinkId(), CBHistoryLabelItem::FIXED_LINK_ID);
    ASSERT_EQ(host.GetHistoryEntryCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        const CBHistoryLabelItem* label = train.GetHistoryLabel(i + 1);
        const CAxoHistoryEntry* entry = host.GetHistoryEntry(i);
        EXPECT_EQ(entry->GetName(), label->GetName().toStdWString());
        EXPECT_EQ(entry->GetTime(), label->GetTime().toSecsSinceEpoch());
        EXPECT_EQ(entry->GetLinkID(), label->GetLinkId());
    }
    EXPECT_EQ(host.GetHistoryEntry(0)->GetName(), L"Aligned, first");
}
