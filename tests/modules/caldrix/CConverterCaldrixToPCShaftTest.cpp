/*
 * Tests CConverterCaldrixToPCShaft, which turns an instrument shaft train (CBTrain) into a host
 * CAxoTrain, with a focus on the coupling between two machines. Each case fills the instrument's
 * coupling; after conversion, its check inspects the host coupling of train element 1. The cases
 * show which measurement kinds arrive and which are released or skipped, how Wexfold fields and
 * dial modes cross, and when a measurement preparation is built from sensor distances. No
 * conversion may leave an error in the engine's list.
 */
#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoManualMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoWexfoldMeasurement.h"
#include "CBDialGaugeMeasurement.h"
#include "CBManualMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CConverterCaldrixToPCShaft.h"
#include "CaldrixShaftTrains.h"
#include "TolvaneSettingsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// A two-machine instrument train whose coupling a case fills, and the host
// coupling it becomes.
struct SCouplingCase
{
    const char* name;
    // Returns false when the instrument coupling could not be filled, which fails the test before
    // conversion.
    std::function<bool(CBCoupling&)> fill;
    // Runs on the host coupling the conversion produced.
    std::function<void(const CAxoCoupling&)> check;
};

// The host coupling's measurement kinds in order, so a check compares count and order in one step.
std::vector<int> Kinds(const CAxoCoupling& coupling)
{
    std::vector<int> kinds;
    for (int i = 0; i < coupling.GetMeasurementCount(); ++i)
        kinds.push_back(coupling.GetMeasurement(i)->GetKindId());
    return kinds;
}

// Returns the coupling's only Wexfold measurement. On any other content it records a failure and
// returns a static default, so the calling check can go on reading fields without a null.
const CAxoWexfoldMeasurement& OnlyWexfold(const CAxoCoupling& coupling)
{
    static const CAxoWexfoldMeasurement none;
    if (coupling.GetMeasurementCount() != 1)
    {
        ADD_FAILURE() << "the coupling holds " << coupling.GetMeasurementCount()
                      << " measurements";
        return none;
    }
    if (const auto* wexfold = KindCast<CAxoWexfoldMeasurement>(coupling.GetMeasurement(0)))
        return *wexfold;
    ADD_FAILURE() << "no Wexfold measurement";
    return none;
}

const SCouplingCase couplingCases[] = {
    {"DialModeThreeStaysWexfoldModeNineIsReleased",
     [](CBCoupling& c)
     {
         // A dial gauge and a Wexfold with mode 9 on one coupling: only the dial gauge arrives.
         CBBaseMeasurement* dial = c.AddMeasurement(CBCoupling::MeasurementDialGauge, true);
         CBWexfoldMeasurement* wexfold = CaldrixTrain::AddWexfold(c, 1);
         if (!dial || !wexfold)
             return false;
         dial->SetMeasurementMode(3);
         wexfold->SetMeasurementMode(9);
         return true;
     },
     [](const CAxoCoupling& c)
     {
         EXPECT_EQ(Kinds(c), std::vector<int>{CAxoKind::DialIndicatorMeasurement});
         // The instrument's mode 3 is the host's 4.
         EXPECT_EQ(c.GetMeasurement(0)->GetMeasurementMode(), 4);
     }},
    {"OstrelIsReleasedWithoutAMode",
     [](CBCoupling& c)
     {
         // An Ostrel measurement does not arrive, even with a mode set.
         CBBaseMeasurement* ostrel = c.AddMeasurement(CBCoupling::MeasurementOstrel, true);
         if (!ostrel)
             return false;
         ostrel->SetMeasurementMode(3);
         return true;
     },
     [](const CAxoCoupling& c) { EXPECT_EQ(c.GetMeasurementCount(), 0); }},
    {"TessaryIsSkipped",
     [](CBCoupling& c) { return c.AddMeasurement(CBCoupling::MeasurementTessary, true); },
     [](const CAxoCoupling& c) { EXPECT_EQ(c.GetMeasurementCount(), 0); }},
    {"ManualAndMoveAlwaysArrive",
     [](CBCoupling& c)
     {
         // The move measurement is added only if the manual one succeeded, because && stops at the
         // first null.
         return c.AddMeasurement(CBCoupling::MeasurementManual, true) &&
                c.AddMeasurement(CBCoupling::MeasurementMove, true);
     },
     [](const CAxoCoupling& c)
     {
         EXPECT_EQ(Kinds(c), (std::vector<int>{CAxoKind::ManualMeasurement,
                                               CAxoKind::SensorMoveMeasurement}));
     }},
    {"WexfoldCarriesDistancesFitAndAngles",
     [](CBCoupling& c) { return CaldrixTrain::AddWexfold(c, 1) != nullptr; },
     [](const CAxoCoupling& c)
     {
         const CAxoWexfoldMeasurement& w = OnlyWexfold(c);
         // The mode, distances, term, serial number and averaging are those
         // CaldrixTrain::AddWexfold sets on the instrument side.
         EXPECT_EQ(w.GetMeasurementMode(), 1);
         EXPECT_FLOAT_EQ(w.GetDistanceLaserPrism().GetValue(true), 260.0f);
         EXPECT_FLOAT_EQ(w.GetDistanceLaserReference().GetValue(true), 110.0f);
         EXPECT_FLOAT_EQ(w.GetDistanceTerm(), 0.75f);
         EXPECT_EQ(w.GetSerialNumber(1), L"W-42");
         EXPECT_EQ(w.GetAveraging(), 6);
         const CAxoEllipse& ellipse = w.GetEllipse();
         ASSERT_EQ(ellipse.GetPointCount(), 4);
         for (int i = 0; i < 4; ++i)
         {
             SCOPED_TRACE(i);
             const CAxoMeasPoint& point = *ellipse.GetPoint(i);
             // Each instrument angle in degrees crosses as radians, multiplied by pi/180.
             EXPECT_NEAR(point.GetAngle(), CaldrixTrain::ANGLES[i] * M_PI / 180.0, 1e-6);
             // Ellipse points carry undefined values but are enabled.
             EXPECT_TRUE(CAxoSettings::IsUndefined(point.GetValue(0, 0)));
             EXPECT_TRUE(point.IsEnabled());
         }
         CAxoComplex a, b, k;
         ellipse.GetABK(a, b, k);
         EXPECT_FLOAT_EQ(a.Real(), 0.12f);
         EXPECT_FLOAT_EQ(a.Imag(), -0.04f);
         EXPECT_FLOAT_EQ(b.Real(), 0.3f);
         EXPECT_FLOAT_EQ(b.Imag(), 0.25f);
         EXPECT_FLOAT_EQ(k.Real(), -1.5f);
         EXPECT_FLOAT_EQ(k.Imag(), 2.5f);
     }},
    {"WexfoldWithoutFifthValueHasNoEllipse",
     [](CBCoupling& c)
     {
         CBWexfoldMeasurement* wexfold = CaldrixTrain::AddWexfold(c, 1);
         if (!wexfold)
             return false;
         // Making the fifth reading (index 4) undefined leaves the ellipse empty while the
         // distances and serial number still cross.
         wexfold->SetReading(4, UNDEFINED_DOUBLE);
         return true;
     },
     [](const CAxoCoupling& c)
     {
         const CAxoWexfoldMeasurement& w = OnlyWexfold(c);
         EXPECT_EQ(w.GetEllipse().GetPointCount(), 0);
         CAxoComplex a, b, k;
         w.GetEllipse().GetABK(a, b, k);
         // The coefficients a fresh ellipse holds.
         EXPECT_EQ(a.Real(), CAxoComplex().Real());
         EXPECT_EQ(k.Imag(), CAxoComplex().Imag());
         EXPECT_FLOAT_EQ(w.GetDistanceLaserPrism().GetValue(true), 260.0f);
         EXPECT_FLOAT_EQ(w.GetDistanceLaserReference().GetValue(true), 110.0f);
         EXPECT_FLOAT_EQ(w.GetDistanceTerm(), 0.75f);
         EXPECT_EQ(w.GetSerialNumber(1), L"W-42");
     }},
    {"WexfoldOnASpacerShaftTakesTheSpacerDistance",
     [](CBCoupling& c)
     {
         // On a spacer shaft the reference distance becomes the sensor-to-spacer distance, 400,
         // instead of the 110 the plain Wexfold gets.
         c.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
         c.SetCouplingLength(300.0, QStringLiteral("300"));
         c.SetDistFromSensorToSpacer(400.0, QStringLiteral("400"));
         return CaldrixTrain::AddWexfold(c, 1) != nullptr;
     },
     [](const CAxoCoupling& c)
     {
         EXPECT_FLOAT_EQ(OnlyWexfold(c).GetDistanceLaserReference().GetValue(true), 400.0f);
     }},
    {"NoSensorDistanceNoPreparation", [](CBCoupling&) { return true; },
     [](const CAxoCoupling& c) { EXPECT_EQ(c.GetMeasurementPreparation(), nullptr); }},
    {"BothSensorDistancesPrepare",
     [](CBCoupling& c)
     {
         // The sensor-to-coupling distance, 120, becomes the reference distance; the
         // sensor-to-laser distance, 250, becomes the prism distance. The preparation carries no
         // measurement mode.
         c.SetDistFromSensorToCoupling(120.0, QStringLiteral("120"));
         c.SetDistFromSensorToLaser(250.0, QStringLiteral("250"));
         return true;
     },
     [](const CAxoCoupling& c)
     {
         const auto* p = KindCast<CAxoWexfoldMeasurement>(c.GetMeasurementPreparation());
         ASSERT_NE(p, nullptr);
         EXPECT_FLOAT_EQ(p->GetDistanceLaserReference().GetValue(true), 120.0f);
         EXPECT_FLOAT_EQ(p->GetDistanceLaserPrism().GetValue(true), 250.0f);
         EXPECT_EQ(p->GetMeasurementMode(), CAxoBaseMeasurement::MeasurementModeNone);
     }},
    {"OneSensorDistancePreparesOnlyIt",
     [](CBCoupling& c)
     {
         // With only the laser distance, the reference distance stays undefined.
         c.SetDistFromSensorToLaser(250.0, QStringLiteral("250"));
         return true;
     },
     [](const CAxoCoupling& c)
     {
         const auto* p = KindCast<CAxoWexfoldMeasurement>(c.GetMeasurementPreparation());
         ASSERT_NE(p, nullptr);
         EXPECT_FALSE(p->GetDistanceLaserReference().IsDefined());
         EXPECT_FLOAT_EQ(p->GetDistanceLaserPrism().GetValue(true), 250.0f);
     }},
};

class CaldrixToHostCouplingTest : public TolvaneSettingsTest,
                                  public ::testing::WithParamInterface<SCouplingCase>
{
};
} // namespace

TEST_P(CaldrixToHostCouplingTest, EdgeCase)
{
    CBTrain train;
    ASSERT_TRUE(train.AddMachineAt(0));
    ASSERT_TRUE(train.AddMachineAt(1));
    // The test relies on element 1 of the instrument train being the coupling after machines are
    // added at 0 and 1.
    auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1));
    ASSERT_NE(coupling, nullptr);
    ASSERT_TRUE(GetParam().fill(*coupling));
    CAxoTrain host;
    CConverterCaldrixToPCShaft engine;
    ASSERT_TRUE(engine.Convert(train, &host));
    // The host's element 1 must be a shaft train element that carries a coupling.
    const auto* element = KindCast<CAxoShaftTrainElement>(host.GetTrainElement(1));
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->GetCoupling(), nullptr);
    GetParam().check(*element->GetCoupling());
    // Every case, including those whose measurements are dropped, converts without an error.
    EXPECT_EQ(engine.GetErrorList().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Couplings, CaldrixToHostCouplingTest, ::testing::ValuesIn(couplingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaldrixToHostTest, ANullTargetAnswersFalse)
{
    CBTrain train;
    CConverterCaldrixToPCShaft engine;
    // With no target train, Convert answers false.
    EXPECT_FALSE(engine.Convert(train, nullptr));
}
