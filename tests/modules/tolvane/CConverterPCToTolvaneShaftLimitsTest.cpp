/*
 * Checks the converter's limit table against the instrument's ranges, then drives every limit
 * through a train that otherwise passes the analysis. Each SLimitCase row ties a table id and its
 * range to three things: a setter on the host train, a reader on the converted instrument train,
 * and the finding the analysis must report. For each probe the main test builds a fresh LimitTrain
 * and places one value below, at or above an end. It then runs AnalyseMachineTrain and Convert on
 * the same engine and compares the findings and the written value, which must land inside the
 * range. Two further tests cover cutting fixations and bolts to the instrument's counts, and which
 * fixation positions the analysis still tests.
 */
#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBFixation.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CBOstrelMeasurement.h"
#include "CBTrain.h"
#include "CConverterPCToTolvaneShaft.h"
#include "ConversionTestSupport.h"
#include "HostTrainFixture.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace HostTrainFixture;
using Engine = CConverterPCToTolvaneShaft;

// A train that passes the analysis: A on two V-shaped feet with thermal
// growth, B on a flange carrying the coupling A-B (diameter 200, length 100,
// a table tolerance at 1500 RPM, a dial-indicator and an Ostrel
// measurement), C in a bearing.
std::unique_ptr<CAxoTrain> LimitTrain()
{
    auto train = std::make_unique<CAxoTrain>();
    // A starts with feet at 0 and 400 mm, both inside the fixation position limit of 0..100000, so
    // the baseline run has no finding for them.
    CAxoMachine a = FootMachine(L"A", {0.0f, 400.0f}, false);
    a.SetFlags(CAxoMachine::FlagVShape);
    // Both angles of 45 lie inside the 1..89 limit; the v-shape row overwrites side 0 and reads
    // back the instrument's left angle.
    a.SetVShapeAngle(PositionAngle(45.0f), CAxoSettings::SideLeft);
    a.SetVShapeAngle(PositionAngle(45.0f), CAxoSettings::SideRight);
    // The thermal growth row overwrites this value with the same call and reads it back as
    // fixation 0's vertical growth on the instrument.
    a.SetThermalGrowthLF(0.1f, 0, true);
    // A has no coupling on its left; the train's only coupling, A-B, rides on element 1 below.
    train->AddTrainElement(Element(a, nullptr, CAxoSettings::UNDEFINED, 100.0f), 1);

    CAxoMachine b = Machine(L"B", 0, 0, CAxoMachine::MountingFlange);
    b.AddFixation(Flange(4));
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    FillCouplingPart(*coupling, CAxoBaseCoupling::CplTypeShortFlexible,
                     CAxoBaseCoupling::CplModeAngleOffset, 200.0f, 100.0f);
    // 1500 RPM lies inside the rpm limit of 2..99999, so the baseline analysis reports nothing for
    // it.
    coupling->GetTolerance().SetRPM(1500.0f, true);
    // The order of the two measurements matters: the dial-indicator rows read measurement 0 and
    // the Ostrel row reads measurement 1, on host and instrument alike.
    coupling->AddMeasurement(DialIndicator());
    coupling->AddMeasurement(Ostrel());
    train->AddTrainElement(Element(b, coupling, 100.0f, 100.0f), 1);

    CAxoMachine c = Machine(L"C", 0, 0, CAxoMachine::MountingBearing);
    // One support point at 90; the support-point row replaces this whole machine C with one of its
    // own.
    c.AddFixation(Bearing(CAxoSettings::UNDEFINED, true, {90.0f}));
    train->AddTrainElement(Element(c, nullptr, 100.0f, CAxoSettings::UNDEFINED), 1);
    return train;
}

CAxoShaftTrainElement& HostElement(CAxoTrain& train, int index)
{
    return *KindCast<CAxoShaftTrainElement>(train.GetTrainElement(index));
}

CAxoCoupling& HostCoupling(CAxoTrain& train)
{
    // Coupling A-B is held by host element 1, machine B.
    return *HostElement(train, 1).GetCoupling();
}

CBMachine& DeviceMachine(CBTrain& train, int index)
{
    // Instrument elements alternate machine and coupling, so host elements 0, 1 and 2 are read
    // here at indexes 0, 2 and 4.
    return *qobject_cast<CBMachine*>(train.GetElementAt(index));
}

CBCoupling& DeviceCoupling(CBTrain& train)
{
    // Coupling A-B sits at instrument index 1, between A at 0 and B at 2.
    return *qobject_cast<CBCoupling*>(train.GetElementAt(1));
}

// What the instrument holds of a quantity: its value and text.
struct SWritten
{
    double value;
    QString text;
};

SWritten Of(const CBValue& value)
{
    return {value.GetValue(), value.GetText()};
}

SWritten Count(int count)
{
    // Counts carry no text, so the count rows give -1 decimals and their text is never compared.
    return {static_cast<double>(count), QString()};
}

// Machine A on count feet, 10 mm apart.
void SetFeet(CAxoTrain& train, float count)
{
    // A fresh foot machine replaces A wholesale, so the V-shape and thermal growth of LimitTrain's
    // A are gone for these probes.
    CAxoMachine feet = FootMachine(L"A", {}, false);
    // The float count is cut to an int; the probe above the limit of 10 passes 11 and gets feet at
    // 0, 10, ..., 100 mm, all inside the position limit.
    for (int i = 0; i < static_cast<int>(count); ++i)
    {
        CAxoFoot* foot = CAxoFoot::CreateInstance();
        foot->SetPosition(10.0f * static_cast<float>(i), true);
        feet.AddFixation(foot);
    }
    HostElement(train, 0).SetMachine(feet);
}

struct SLimitCase
{
    const char* name;
    // Id under which engine.GetLimits() holds this row's limit.
    int limitId;
    // The probes use minimum - 1, minimum, maximum and maximum + 1, and the range message of a
    // finding prints both ends.
    float minimum;
    float maximum;
    // A count cannot go below its minimum of 0.
    bool isCount;
    // Puts the value into LimitTrain; null for a limit no host quantity has.
    std::function<void(CAxoTrain&, float)> place;
    // Reads the converted value back from the instrument train; null where nothing is written for
    // the limit.
    std::function<SWritten(CBTrain&)> written;
    // The decimals the host writes the value's text with; -1 for no text.
    int decimals;
    // The finding beyond the limit; none when the analysis does not test it.
    std::optional<CAxoError::EErrorSeverity> severity;
    // subCode, machineIndex and couplingIndex fill the third to fifth fields of the finding line
    // built in BelowAtAndAboveEveryLimit.
    int subCode;
    int machineIndex;
    int couplingIndex;
    // Finding text in which %1 takes the range message.
    const char* text;
};

// The engine's table must hold exactly these rows: the first test compares its count with this
// array's size and looks up each id.
const SLimitCase limitCases[] = {
    {"coupling diameter", 1, 1, 100000, false,
     [](CAxoTrain& train, float v) { HostCoupling(train).SetDiameter(v, true); },
     [](CBTrain& train) { return Of(DeviceCoupling(train).GetCouplingDiameter()); }, 1,
     CAxoError::SeverityWarning, 5, 0, 2, "Coupling 2: Coupling diameter %1"},
    {"coupling distance", 2, 1, 100000, false,
     [](CAxoTrain& train, float v) { HostCoupling(train).SetDistance(v, true); },
     [](CBTrain& train) { return Of(DeviceCoupling(train).GetCouplingLength()); }, 1,
     CAxoError::SeverityWarning, 4, 0, 2, "Coupling 2: Coupling distance %1"},
    {"machine distance", 9, -1000000, 1000000, false,
     [](CAxoTrain& train, float v) { HostElement(train, 0).SetDistance(v, 1); },
     [](CBTrain& train) { return Of(DeviceMachine(train, 0).GetDistanceRight()); }, 1,
     CAxoError::SeverityWarning, 2, 0, -1,
     "( Machine: A ). Distance to the coupling on the right %1"},
    {"v-shape angle", 8, 1, 89, false,
     [](CAxoTrain& train, float v)
     { HostElement(train, 0).GetMachine().SetVShapeAngle(PositionAngle(v), 0); },
     [](CBTrain& train) { return Of(DeviceMachine(train, 0).GetVShapeAngleLeft()); }, 1,
     CAxoError::SeverityWarning, 12, 0, 0, "( Machine: A ). V-Form angle left %1"},
    {"rpm", 3, 2, 99999, false,
     [](CAxoTrain& train, float v) { HostCoupling(train).GetTolerance().SetRPM(v, true); },
     [](CBTrain& train) { return Of(DeviceCoupling(train).GetRpm()); }, 0,
     CAxoError::SeverityWarning, 8, 0, 2, "Coupling 2: RPM %1"},
    {"max value", 4, -1000, 1000, false,
     [](CAxoTrain& train, float v)
     {
         // The tolerance becomes a max value with 0.05 in the first place and the probe in the
         // second; the reader compares the offset at (0, 1) with the probe's kept value.
         CAxoCoupling& coupling = HostCoupling(train);
         coupling.GetTolerance().SetToleranceType(CAxoTolerance::ToleranceMaxValue);
         coupling.GetTolerance().SetValues(coupling, 0.05f, v, true);
     },
     [](CBTrain& train)
     {
         double offset = UNDEFINED_DOUBLE;
         DeviceCoupling(train).GetToleranceMaxValue().CBBaseCoupling::GetOffset(offset, 0, 1);
         return SWritten{offset, QString()};
     },
     -1, std::nullopt, 0, 0, 0, ""},
    {"ostrel distance", 5, -100000, 100000, false,
     [](CAxoTrain& train, float v)
     {
         // Measurement 1 is the Ostrel added second in LimitTrain.
         KindCast<CAxoOstrelMeasurement>(HostCoupling(train).GetMeasurement(1))
             ->SetDistanceSensorReference(v, true);
     },
     [](CBTrain& train)
     {
         // The instrument keeps the host's order, so its measurement 1 is the Ostrel too.
         return Of(*static_cast<CBOstrelMeasurement*>(DeviceCoupling(train).GetMeasurementAt(1))
                        ->GetDistFromSensorToCoupling());
     },
     1, std::nullopt, 0, 0, 0, ""},
    {"dial-indicator distance", 6, -1000000, 1000000, false,
     [](CAxoTrain& train, float v)
     {
         // Measurement 0 is the dial indicator, added first in LimitTrain; the setter writes its
         // first setup distance.
         KindCast<CAxoDialIndicatorMeasurement>(HostCoupling(train).GetMeasurement(0))
             ->SetDistance(0, v, true);
     },
     [](CBTrain& train)
     {
         return Of(*static_cast<CBDialGaugeMeasurement*>(DeviceCoupling(train).GetMeasurementAt(0))
                        ->GetSetupDistance(0));
     },
     1, std::nullopt, 0, 0, 0, ""},
    {"dial-indicator sag", 7, -1000, 1000, false,
     [](CAxoTrain& train, float v)
     {
         // The sag row writes the dial indicator's first sag and compares with two decimals, e.g.
         // a kept -1000 as "-1000.00".
         KindCast<CAxoDialIndicatorMeasurement>(HostCoupling(train).GetMeasurement(0))
             ->SetSag(0, v, true);
     },
     [](CBTrain& train)
     {
         return Of(*static_cast<CBDialGaugeMeasurement*>(DeviceCoupling(train).GetMeasurementAt(0))
                        ->GetSag(0));
     },
     2, std::nullopt, 0, 0, 0, ""},
    {"thermal growth", 14, -1000000, 1000000, false,
     [](CAxoTrain& train, float v)
     { HostElement(train, 0).GetMachine().SetThermalGrowthLF(v, 0, true); },
     [](CBTrain& train)
     { return Of(DeviceMachine(train, 0).GetFixation(0)->GetThermalGrowthVertical()); },
     2, std::nullopt, 0, 0, 0, ""},
    {"fixation position", 10, 0, 100000, false,
     [](CAxoTrain& train, float v)
     { HostElement(train, 0).GetMachine().GetFixation(1)->SetPosition(v, true); },
     [](CBTrain& train) { return Of(DeviceMachine(train, 0).GetFixation(1)->GetDistance()); }, 1,
     CAxoError::SeverityWarning, 1, 0, 0, "( Machine: A ). Fixation position %1"},
    {"fixation count", 17, 0, 10, true, SetFeet,
     [](CBTrain& train) { return Count(DeviceMachine(train, 0).GetFixationCount()); }, -1,
     CAxoError::SeverityError, 20, 0, 0, "( Machine: A ). No. of fixations %1"},
    {"bolt count", 13, 0, 50, true,
     [](CAxoTrain& train, float v)
     {
         // B is rebuilt on a flange with the probe's bolt count; at 51 the analysis stays silent,
         // as this row has no severity, yet the instrument holds 50.
         CAxoMachine machine = Machine(L"B", 0, 0, CAxoMachine::MountingFlange);
         machine.AddFixation(Flange(static_cast<int>(v)));
         HostElement(train, 1).SetMachine(machine);
     },
     [](CBTrain& train) {
         // B is host element 1 and instrument element 2.
         return Count(
             static_cast<CBFlange*>(DeviceMachine(train, 2).GetFixation(0))->GetBoltCount());
     },
     -1, std::nullopt, 0, 0, 0, ""},
    // The engine enters support points and shims in its table but tests
    // neither: the instrument's own limit keeps 40 support points.
    {"support point count", 18, 0, 40, true,
     [](CAxoTrain& train, float v)
     {
         // C is rebuilt with no points of its own and then the probe's count, 5 degrees apart: the
         // probe of 41 adds points at 0, 5, ..., 200 degrees.
         CAxoMachine machine = Machine(L"C", 0, 0, CAxoMachine::MountingBearing);
         CAxoBearing* bearing = Bearing(CAxoSettings::UNDEFINED, true, {});
         for (int i = 0; i < static_cast<int>(v); ++i)
         {
             CAxoBearingPoint* point = CAxoBearingPoint::CreateInstance();
             point->SetValue(PositionAngle(5.0f * static_cast<float>(i)));
             bearing->AddBearingPoint(point, true, false);
         }
         machine.AddFixation(bearing);
         HostElement(train, 2).SetMachine(machine);
     },
     [](CBTrain& train)
     {
         // C is host element 2 and instrument element 4.
         return Count(static_cast<CBBearing*>(DeviceMachine(train, 4).GetFixation(0))
                          ->GetSupportPointCount());
     },
     -1, std::nullopt, 0, 0, 0, ""},
    {"shim count", 21, 0, 50, true, nullptr, nullptr, -1, std::nullopt, 0, 0, 0, ""},
};

using CConverterPCToTolvaneShaftLimitsTest = ConversionTest;

QString Bound(float bound)
{
    // Bounds print with no decimals, so the range message reads e.g. "MIN: -1000000,MAX: 1000000".
    return QString::number(static_cast<double>(bound), 'f', 0);
}
} // namespace

TEST_F(CConverterPCToTolvaneShaftLimitsTest, TheTableHoldsTheInstrumentsLimits)
{
    Engine engine;
    const CAxoTrainLimits& limits = engine.GetLimits();
    // Every limit the engine holds needs a row here; an id the table lacks stops the row at the
    // ASSERT below.
    EXPECT_EQ(limits.GetCount(), static_cast<int>(std::size(limitCases)));
    for (const SLimitCase& row : limitCases)
    {
        SCOPED_TRACE(row.name);
        const CAxoDimLimit* limit = limits.GetLimit(row.limitId);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->GetMin(), row.minimum);
        EXPECT_EQ(limit->GetMax(), row.maximum);
        // Every limit is expected with threshold 1 and both of its ends checked.
        EXPECT_EQ(limit->GetThreshold(), 1.0f);
        EXPECT_TRUE(limit->IsMinChecked());
        EXPECT_TRUE(limit->IsMaxChecked());
    }
}

TEST_F(CConverterPCToTolvaneShaftLimitsTest, BelowAtAndAboveEveryLimit)
{
    {
        // Baseline: the unchanged train has no findings, so any finding in the probes below comes
        // from the one value placed.
        auto train = LimitTrain();
        Engine engine;
        ASSERT_TRUE(engine.AnalyseMachineTrain(train.get(), 0, train->GetCount()));
        EXPECT_EQ(FindingLines(engine), std::vector<std::string>());
    }
    for (const SLimitCase& row : limitCases)
    {
        // kept is what the instrument must hold: the value itself inside the range, the nearer end
        // outside it.
        const struct
        {
            const char* where;
            float value;
            float kept;
            int code;
        } probes[] = {
            {"below", row.minimum - 1, row.minimum, CAxoError::ErrorBelowLimit},
            {"at the minimum", row.minimum, row.minimum, 0},
            {"at the maximum", row.maximum, row.maximum, 0},
            {"above", row.maximum + 1, row.maximum, CAxoError::ErrorAboveLimit},
        };
        for (const auto& probe : probes)
        {
            // Counts get no negative probe: with a minimum of 0 the probe below would be -1.
            if (row.isCount && probe.value < 0)
                continue;
            SCOPED_TRACE(testing::Message() << row.name << " " << probe.where);
            // A new train and engine for each probe keep findings and written values from leaking
            // between probes.
            auto train = LimitTrain();
            // Rows without a setter, such as shim count, leave the train as built, so they expect
            // no finding and read nothing.
            if (row.place)
                row.place(*train, probe.value);
            Engine engine;
            const bool passed = engine.AnalyseMachineTrain(train.get(), 0, train->GetCount());
            std::vector<std::string> expected;
            // Only an out-of-range probe of a row with a severity expects a line, e.g. coupling
            // diameter below: value 0 gives severity, the below code, 5, 0, 2 and "Coupling 2:
            // Coupling diameter Value is out of the allowed range ( MIN: 1,MAX: 100000)".
            if (probe.code != 0 && row.severity)
                expected.push_back(
                    QStringLiteral("%1 %2 %3 %4 %5: %6")
                        .arg(*row.severity)
                        .arg(probe.code)
                        .arg(row.subCode)
                        .arg(row.machineIndex)
                        .arg(row.couplingIndex)
                        .arg(QString::fromLatin1(row.text).arg(
                            QStringLiteral("Value is out of the allowed range ( MIN: %1,MAX: %2)")
                                .arg(Bound(row.minimum), Bound(row.maximum))))
                        .toStdString());
            EXPECT_EQ(FindingLines(engine), expected);
            // A finding of any severity, warnings included, makes the analysis return false.
            EXPECT_EQ(passed, expected.empty());
            if (!row.written)
                continue;
            CBTrain device;
            // Convert must succeed on the engine that analysed, even after findings, since
            // out-of-range values are written clamped.
            ASSERT_TRUE(engine.Convert(train.get(), device));
            const SWritten written = row.written(device);
            // E.g. rpm above: the probe 100000 must be written as 99999.
            EXPECT_EQ(written.value, static_cast<double>(probe.kept));
            if (row.decimals >= 0)
            {
                // The text uses the row's decimals on the kept value: coupling diameter below,
                // value 0, must read "1.0".
                EXPECT_EQ(written.text.toStdString(),
                          QString::number(probe.kept, 'f', row.decimals).toStdString());
            }
        }
    }
}

TEST_F(CConverterPCToTolvaneShaftLimitsTest, TwelveFixationsBecomeTenAndSixtyBoltsFifty)
{
    auto train = LimitTrain();
    // Twelve feet and a flange of 60 bolts, each past the instrument's counts of 10 and 50.
    SetFeet(*train, 12);
    CAxoMachine flange = Machine(L"B", 0, 0, CAxoMachine::MountingFlange);
    flange.AddFixation(Flange(60));
    HostElement(*train, 1).SetMachine(flange);
    Engine engine;
    CBTrain device;
    // Convert cuts both counts without an analysis run first.
    ASSERT_TRUE(engine.Convert(train.get(), device));
    EXPECT_EQ(DeviceMachine(device, 0).GetFixationCount(), 10);
    const auto& written = static_cast<CBFlange&>(*DeviceMachine(device, 2).GetFixation(0));
    // ASSERT keeps GetBolt(49) below from reading past a shorter list.
    ASSERT_EQ(written.GetBoltCount(), 50);
    // The first fifty host bolts, in their order: bolt 49 is the 13th round's second.
    EXPECT_EQ(written.GetBolt(49)->GetAngle().GetValue(), 135.0 + 12.0);
    EXPECT_EQ(written.GetBolt(49)->GetRadius().GetValue(), 125.0 + 12.0);
}

TEST_F(CConverterPCToTolvaneShaftLimitsTest, PositionsAreTestedUpToTheFixationAfterTheTenth)
{
    auto train = LimitTrain();
    // Twelve feet give the count finding; the two positions set next show which fixations past the
    // tenth the analysis still checks.
    SetFeet(*train, 12);
    // Positions past the limit at the 11th and 12th fixation (indexes 10, 11).
    for (const int index : {10, 11})
        HostElement(*train, 0).GetMachine().GetFixation(index)->SetPosition(200000.0f, true);
    Engine engine;
    EXPECT_FALSE(engine.AnalyseMachineTrain(train.get(), 0, train->GetCount()));
    const std::vector<std::string> findings = FindingLines(engine);
    // Only one position finding joins the count finding, though indexes 10 and 11 both hold
    // 200000: the fixation at index 11 is not tested.
    ASSERT_EQ(findings.size(), 2u);
    // The count finding comes first, then the position finding; both share the code after the
    // severity, as both values lie above their maxima (12 over 10, 200000 over 100000).
    EXPECT_EQ(findings[0].rfind("3 13 20 0 0: ", 0), 0u) << findings[0];
    EXPECT_EQ(findings[1].rfind("2 13 1 0 0: ", 0), 0u) << findings[1];
}
