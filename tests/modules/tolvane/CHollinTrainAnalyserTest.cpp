/*
 * Checks CHollinTrainAnalyser and the CConverterPCToOstrelBrevikQuillet engine on bore /
 * centerline trains. Each SCase changes an SBase train, and the analyser records findings without
 * text. The test matches those findings field by field against the case's list, plus the base's
 * own bore-count finding unless the case replaces it. The same train then goes through the engine
 * with the instrument's limits and function list, which drops findings whose function the list
 * covers, and the texts it shows must equal the expected non-empty texts in order. Two further
 * tests show the engine stopping at its first kept error and keeping function findings when no
 * list is given.
 */
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoTrain.h"
#include "CAxoTrainLimits.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CHollinTrainAnalyser.h"
#include "CMVFeatureList.h"
#include "CTolvaneHollinFeatures.h"
#include "HollinHostTrain.h"
#include "HostResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Analyser = CHollinTrainAnalyser;

// One finding: what the analyser records, and the text the engine's list
// shows for it (empty: the instrument's functions cover it, it is dropped).
struct SFinding
{
    int code;
    int detail;
    int functionId;
    int limitId;
    int severity;
    std::wstring shown;
};

// The base train, numbered from the front; its one finding, the bore count
// within 60, is covered by the instrument's 61 to 120 bores.
struct SBase : SHollinHostTrain
{
    SBase()
    {
        // Ascending naming and the name "Job" are what the messages show: bores appear as "1:" and
        // "2:", and the preset line as "Job:".
        element->SetNamingSchema(CAxoHollinTrainElement::NamingAscending);
        element->GetName().SetName(L"Job");
    }
};

// An empty shown text marks a finding the engine is expected to drop.
const std::wstring dropped;

// Part of every case whose replacesBoreCount is false. Its function 5014 is in the list, so
// nothing is shown for it.
const SFinding boresWithin60 = {812, Analyser::DetailBoreCount, 5014, 0,
                                CAxoError::SeverityError, {}};

// Gives both planes and both orientations the same value, so Point(0) is the null vector.
CAxoMeasPoint Point(float value)
{
    CAxoMeasPoint point;
    for (int plane = 0; plane < 2; ++plane)
        for (int orientation = 0; orientation < 2; ++orientation)
            point.SetValue(plane, orientation, value);
    return point;
}

// One trend point on a measurement raises nothing. Two on one measurement, or one on a setup,
// raise the finding with detail 23.
CAxoHollinTrendPoint* TrendPoint()
{
    auto* point = CAxoHollinTrendPoint::CreateInstance();
    point->SetValue(0, 0, 0.1f);
    return point;
}

struct SCase
{
    const char* name;
    // Changes the base train; may give another train (null for none).
    std::function<void(SBase&)> build;
    // The findings beside the base's own bore count, unless replaces is set.
    std::vector<SFinding> findings;
    // Set when the case's findings stand instead of the base's bore count: for a missing train or
    // element, for other bore counts, or for no bores at all.
    bool replacesBoreCount = false;
};

constexpr int W = CAxoError::SeverityWarning;
constexpr int E = CAxoError::SeverityError;

// Start of every limit message, which goes on as "MIN,MAX: n)"; the text before the first colon
// names the item, by number or, for the preset line, as "Job".
const std::wstring range = L"Value is out of the allowed range ( MIN: ";

std::vector<SCase> Cases()
{
    return {
        {"NullTrain", [](SBase& b) { b.train.reset(); },
         {{1, 0, 0, 0, E, L"There is no machine train to transfer."}}, true},
        {"NoElement", [](SBase& b) { b.train->RemoveAllTrainElements(); },
         {{401, 0, 0, 0, E, L"The bore / centerline train holds no element to transfer."}}, true},
        {"TwoElementsAndNothingElse",
         [](SBase& b) {
             // On its own this raises a coordinate-system warning, but a second element ends the
             // analysis at train level, so only finding 400 is recorded.
             b.element->SetCoordinateSystem(1);
             b.train->AddTrainElement(CAxoHollinTrainElement::CreateInstance(), 1);
         },
         {{400, 0, 0, 0, E,
           L"The bore / centerline train holds more than one element; the instrument takes "
           L"one."}},
         true},
        {"ShaftElementFirst",
         [](SBase& b) {
             // With only a shaft element the train counts as no train at all, giving the same
             // finding as a null one.
             b.train->RemoveAllTrainElements();
             b.train->AddTrainElement(CAxoShaftTrainElement::CreateInstance(), 1);
         },
         {{1, 0, 0, 0, E, L"There is no machine train to transfer."}}, true},
        {"UserAxisNames", [](SBase& b) { b.element->SetAxisNameMode(4); },
         {{812, 1, 5009, 0, W, dropped}}},
        {"CoordinateSystem1", [](SBase& b) { b.element->SetCoordinateSystem(1); },
         {{812, 2, 5024, 0, W, dropped}}},
        {"UnknownPlaneType", [](SBase& b) { b.plane->SetType(4); },
         {{812, 3, 0, 0, E, L"Unknown measurement plane type: 1"}}},
        {"CorrectionMethod1", [](SBase& b) { b.plane->SetCorrectionMethod(1); },
         {{812, 4, 5003, 0, W, dropped}}},
        {"CorrectionMethod3", [](SBase& b) { b.plane->SetCorrectionMethod(3); },
         {{812, 4, 5003, 0, W, dropped}}},
        {"TooManyShims",
         [](SBase& b) {
             auto* point = CAxoBearingPoint::CreateInstance();
             // One shim more than the MAX of 30 in the message. Adding the bearing point also
             // brings the detail-4 warning.
             point->SetShimCount(31);
             b.plane->AddBearingPoint(point);
         },
         {{812, 4, 5003, 0, W, dropped},
          {13, 0, 0, 23, E,
           L"1: No. of Shims is out of the allowed range. Value is out of the allowed range ( MIN: "
           L"0,MAX: 30)"}}},
        {"UnknownMeasurementMode",
         [](SBase& b) { b.AddMeasurement<CAxoHollinEllipseMeasurement>(3); },
         {{812, 6, 0, 0, E, L"Unknown measurement mode"}}},
        {"DialIndicatorShown",
         [](SBase& b) { b.AddMeasurement<CAxoHollinDialIndicatorMeasurement>(6); },
         {{812, 7, 0, 0, W, L"Measurement with Dial indicator: kept as a manual measurement of its readings at 0, 90, 180 and 270 degrees"}}},
        {"PelloxMode", [](SBase& b) { b.AddMeasurement<CAxoHollinEllipseMeasurement>(12); },
         {{812, 8, 5012, 0, W, dropped}}},
        {"TwoPointsShown", [](SBase& b) { b.AddMeasurement<CAxoHollinTwoPointMeasurement>(13); },
         {{812, 9, 5018, 0, W, L"Function not supported: 2 point measurement"}}},
        {"Turbine", [](SBase& b) { b.AddMeasurement<CAxoHollinTurbineMeasurement>(14); },
         {{812, 10, 5017, 0, W, dropped}}},
        {"ManualValueAboveLimit",
         [](SBase& b) { b.AddMeasurement<CAxoHollinManualMeasurement>(7)->SetValue(1, 1000.5f); },
         {{13, 0, 0, 25, E,
           L"1: Values of manual measurement are out of the allowed range. " + range +
               L"-1000,MAX: 1000)"}}},
        {"LaserDrift",
         [](SBase& b) {
             auto* oval = b.AddMeasurement<CAxoHollinEllipseMeasurement>(1);
             // Two trend points make the drift finding; one alone, as in the next case, makes
             // none.
             oval->AddTrendPoint(TrendPoint());
             oval->AddTrendPoint(TrendPoint());
         },
         {{812, 23, 5001, 0, W, dropped}}},
        {"OneTrendPointIsNoDrift",
         [](SBase& b) { b.AddMeasurement<CAxoHollinEllipseMeasurement>(1)->AddTrendPoint(TrendPoint()); },
         {}},
        {"ExtendedRange",
         [](SBase& b) {
             auto* oval = b.AddMeasurement<CAxoHollinEllipseMeasurement>(1);
             oval->SetExtend(true);
             // The extend vector must be non-null to count; the case after next extends by
             // Point(0) and finds nothing.
             oval->SetExtendVector(Point(0.5f));
         },
         {{812, 11, 5000, 0, W, dropped}}},
        {"ExtendedByNullVector",
         [](SBase& b) {
             auto* oval = b.AddMeasurement<CAxoHollinEllipseMeasurement>(1);
             oval->SetExtend(true);
             oval->SetExtendVector(Point(0));
         },
         {}},
        {"EllipseApproximation",
         [](SBase& b) { b.AddMeasurement<CAxoHollinEllipseMeasurement>(2)->SetCurveApproximation(2); },
         {{812, 12, 5020, 0, W, dropped}}},
        {"OvalOfMode0Passes", [](SBase& b) { b.AddMeasurement<CAxoHollinEllipseMeasurement>(0); },
         {}},
        {"MoveModesPass",
         [](SBase& b) {
             // Modes 8 to 10 are move measurements and raise nothing.
             for (int mode : {8, 9, 10})
                 b.AddMeasurement<CAxoHollinMoveMeasurement>(mode);
         },
         {}},
        {"SeventyBoresCovered",
         [](SBase& b) {
             // Sixty-nine more bores beside the base's one make 70, which gives function 5015 in
             // place of 5014. The list covers it, so nothing is shown.
             for (int n = 1; n < 70; ++n)
                 b.AddBore();
         },
         {{812, 13, 5015, 0, E, dropped}}, true},
        {"HundredThirtyBoresShown",
         [](SBase& b) {
             // 130 bores give function 5016, which the list lacks, so its text is shown.
             for (int n = 1; n < 130; ++n)
                 b.AddBore();
         },
         {{812, 13, 5016, 0, E, L"Number of bores is too large"}}, true},
        {"NoBoreNoCount", [](SBase& b) { b.element->RemoveAllBores(); }, {}, true},
        {"UnknownBoreType", [](SBase& b) { b.bore->SetType(10); },
         {{812, 14, 0, 0, E, L"Unknown bore type: 1"}}},
        {"LongBoreShown", [](SBase& b) { b.bore->SetType(5); },
         {{812, 15, 5008, 0, E, L"Function not supported: Long bores 1"}}},
        {"LongBoreNamedByItsDisplayName",
         [](SBase& b) {
             b.bore->SetType(4);
             // A user-given name takes the place of the number in the message.
             b.bore->SetName(L"Stern tube");
         },
         {{812, 15, 5008, 0, E, L"Function not supported: Long bores Stern tube"}}},
        {"BoreType9", [](SBase& b) { b.bore->SetType(9); }, {{812, 16, 5007, 0, E, dropped}}},
        {"BoreDiameter", [](SBase& b) { b.bore->SetDiameter(100, true); },
         {{812, 5, 5002, 0, W, dropped}}},
        {"BoreDiameterBelowLimitNamesTheBoreByNumber",
         [](SBase& b) {
             // A second bore with diameter 10, below the MIN of 50. Any set diameter raises the
             // detail-5 warning, and the limit message names the bore "2".
             b.AddBore()->SetDiameter(10, true);
         },
         {{812, 5, 5002, 0, W, dropped},
          {12, 0, 0, 27, E,
           L"2: Diameter of bore is out of the allowed range. " + range + L"50,MAX: 5000)"}}},
        {"BorePosition", [](SBase& b) { b.bore->SetPosition(1000001, true); },
         {{13, 0, 0, 26, E,
           L"1: Distance between bore elements is out of the allowed range. " + range +
               L"-1000000,MAX: 1000000)"}}},
        {"BoreLength", [](SBase& b) { b.bore->SetLength(-1, true); },
         {{12, 0, 0, 28, E,
           L"1: Length of bore is out of the allowed range. " + range + L"0,MAX: 1000000)"}}},
        {"BorePreset", [](SBase& b) { b.bore->SetPreset(b.plane, 1, 15.5f); },
         {{13, 0, 0, 30, E,
           L"1: Value of preset is out of the allowed range. " + range + L"-15,MAX: 15)"}}},
        {"LongNameNeverFires",
         [](SBase& b) { b.bore->SetName(std::wstring(300, L'x')); }, {}},
        {"OneUpperGroupCovered", [](SBase& b) { b.AddGroup(2); }, {{812, 18, 5005, 0, W, dropped}}},
        {"TwoUpperGroups",
         [](SBase& b) {
             // A second upper group turns function 5005 into 5006; lower groups do the same with
             // 5013 and 5004.
             b.AddGroup(2);
             b.AddGroup(2);
         },
         {{812, 18, 5006, 0, W, dropped}}},
        {"OneLowerGroupCovered", [](SBase& b) { b.AddGroup(3); }, {{812, 19, 5013, 0, W, dropped}}},
        {"TwoLowerGroups",
         [](SBase& b) {
             b.AddGroup(3);
             b.AddGroup(3);
         },
         {{812, 19, 5004, 0, W, dropped}}},
        {"GroupOfType1", [](SBase& b) { b.AddGroup(1); },
         {{812, 20, 0, 0, E, L"Unknown group type: 1"}}},
        {"GroupPreset",
         [](SBase& b) { b.AddGroup(2)->SetPreset(b.plane, 0, -16); },
         {{812, 18, 5005, 0, W, dropped},
          {12, 0, 0, 30, E,
           L"1: Value of preset is out of the allowed range. " + range + L"-15,MAX: 15)"}}},
        {"UnknownSetupType", [](SBase& b) { b.setup->SetType(3); },
         {{812, 21, 0, 0, E, L"Unknown Setup type: 1"}}},
        {"RotatingLaserShown", [](SBase& b) { b.setup->SetType(1); },
         {{812, 22, 5010, 0, E, L"Function is not supported: rotating laser setup: 1"}}},
        {"ControlSensor",
         [](SBase& b) { b.setup->SetControlSensor(CAxoMeasuringUnit::CreateInstance()); },
         {{812, 23, 5001, 0, W, dropped}}},
        {"DriftErrorLimit", [](SBase& b) { b.setup->SetDriftErrorLimit(5.5f, true); },
         {{13, 0, 0, 29, E,
           L"1: Laser drift tolerance is out of the allowed range. " + range +
               L"-5,MAX: 5)"}}},
        {"SetupTrendPoint", [](SBase& b) { b.setup->AddTrendPoint(TrendPoint()); },
         {{812, 23, 5001, 0, W, dropped}}},
        {"PresetLine",
         [](SBase& b) { b.element->GetPresetLine()->SetPreset(b.plane, 0, 20); },
         {{812, 24, 5011, 0, W, dropped},
          {13, 0, 0, 30, E,
           L"Job: Value of preset is out of the allowed range. " + range + L"-15,MAX: 15)"}}},
    };
}

// The base finding goes first, but the matching in the test ignores order.
std::vector<SFinding> Expected(const SCase& c)
{
    std::vector<SFinding> findings = c.findings;
    if (!c.replacesBoreCount)
        findings.insert(findings.begin(), boresWithin60);
    return findings;
}

// The instrument's limit table and function list, as the converter class
// hands them in.
class CHollinTrainAnalyserTest : public ::testing::Test
{
protected:
    // Kept for the fixture's life. limits and functions refer into features, which the test hands
    // to both analyses.
    HostResources resources;
    CTolvaneHollinFeatures features;
    CAxoTrainLimits& limits = features.limits;
    CMVFeatureList& functions = features.functions;
};

class CHollinTrainAnalyserCases : public CHollinTrainAnalyserTest,
                                  public ::testing::WithParamInterface<SCase>
{
};
} // namespace

// Each train yields its findings with code, detail, function, limit and
// severity; the engine keeps those the instrument's functions do not cover
// and shows them with their text.
TEST_P(CHollinTrainAnalyserCases, FindsAndFilters)
{
    const SCase& c = GetParam();
    SBase base;
    c.build(base);

    // Collects the analyser's findings; Analyse gives its answer separately.
    CAxoListT<CAxoError, 1> recorded;
    const bool answer = Analyser().Analyse(base.train.get(), &limits, recorded);
    const std::vector<SFinding> expected = Expected(c);
    // Analyse is expected to return false only for one train-level finding, which has a code other
    // than 812 and no limit. NullTrain gives false, while TooManyShims, with three findings, and
    // NoBoreNoCount, with none, give true.
    const bool trainLevel = expected.size() == 1 && expected[0].code != 812 &&
                            expected[0].limitId == 0;
    EXPECT_EQ(answer, !trainLevel);
    // Findings are compared regardless of order: the bore count of the base
    // comes after a plane's findings and before a bore's.
    ASSERT_EQ(recorded.GetCount(), static_cast<int>(expected.size()));
    std::vector<bool> matched(expected.size(), false);
    for (const CAxoError* error : recorded)
    {
        // Each finding carries its detail and ids in an analyser CErrorImpl, read through this
        // cast.
        const auto* impl =
            static_cast<const Analyser::CErrorImpl*>(error->GetErrorImplementation());
        // The analyser leaves the text to the engine.
        EXPECT_EQ(error->GetText(), L"");
        bool found = false;
        // Each recorded finding claims the first unclaimed expected entry with equal code, detail,
        // function, limit and severity, so a finding recorded twice must be expected twice.
        for (std::size_t i = 0; i < expected.size() && !found; ++i)
        {
            const SFinding& f = expected[i];
            if (matched[i] || f.code != error->ExGetResultCode() || f.detail != impl->detail ||
                f.functionId != impl->functionId || f.limitId != impl->limitId ||
                f.severity != error->ExGetSeverity())
                continue;
            matched[i] = found = true;
        }
        EXPECT_TRUE(found) << "unexpected finding " << error->ExGetResultCode() << "/"
                           << impl->detail << " function " << impl->functionId << " limit "
                           << impl->limitId;
    }

    CConverterPCToOstrelBrevikQuillet engine;
    // The engine runs its own analysis of the same train and filters it by the function list.
    const bool clean = engine.Analyse(base.train.get(), &limits, &functions);
    std::vector<std::wstring> shown;
    for (const SFinding& f : expected)
    {
        // A dropped finding has no text to expect.
        if (!f.shown.empty())
            shown.push_back(f.shown);
    }
    std::vector<std::wstring> texts;
    for (const CAxoError* error : engine.GetErrorList())
        texts.push_back(error->GetText());
    EXPECT_EQ(texts, shown);
    // The engine reports a clean train exactly when it shows nothing.
    EXPECT_EQ(clean, shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Trains, CHollinTrainAnalyserCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine stops at the first error it keeps: the warnings before it are
// shown, nothing after it.
TEST_F(CHollinTrainAnalyserTest, ShowsOneErrorAfterItsWarnings)
{
    SBase base;
    base.AddMeasurement<CAxoHollinDialIndicatorMeasurement>(6);
    base.bore->SetType(10);
    // Three problems, of which only the first two lead to texts; the setup's problem comes after
    // the kept bore error.
    base.setup->SetType(3);

    CConverterPCToOstrelBrevikQuillet engine;
    EXPECT_FALSE(engine.Analyse(base.train.get(), &limits, &functions));
    std::vector<std::wstring> texts;
    for (const CAxoError* error : engine.GetErrorList())
        texts.push_back(error->GetText());
    EXPECT_EQ(texts, (std::vector<std::wstring>{
                         L"Measurement with Dial indicator: kept as a manual measurement of its readings at 0, 90, 180 and 270 degrees",
                         L"Unknown bore type: 1"}));
    // Both kinds are reported: the dial indicator warning and the bore type error.
    EXPECT_TRUE(engine.HasWarnings());
    EXPECT_TRUE(engine.HasErrors());
}

// Without a list of supported functions every function finding is kept.
TEST_F(CHollinTrainAnalyserTest, NoFunctionListKeepsFunctionFindings)
{
    SBase base;
    base.element->SetCoordinateSystem(1);

    CConverterPCToOstrelBrevikQuillet engine;
    // A null function list.
    EXPECT_FALSE(engine.Analyse(base.train.get(), &limits, nullptr));
    // Both the coordinate-system finding and the base's bore-count finding are shown, the latter
    // with the same text as a train of 130 bores.
    ASSERT_EQ(engine.GetErrorList().GetCount(), 2);
    EXPECT_EQ(engine.GetErrorList().GetAt(0)->GetText(),
              L"Function not supported: Enhanced sign settings.");
    EXPECT_EQ(engine.GetErrorList().GetAt(1)->GetText(), L"Number of bores is too large");
}
