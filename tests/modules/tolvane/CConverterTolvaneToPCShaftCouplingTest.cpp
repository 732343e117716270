/*
 * Checks how the converter carries a built instrument train's couplings into the host train: each
 * coupling's result, targets and tolerances (maximum values, sliding friction, tables) and the
 * measurements under it. The fixture builds and converts the full train once per test. Tests that
 * change the instrument train call engine.Convert again into the same host and then fetch
 * couplings again through Coupling rather than reusing earlier references. Radian values cross
 * multiplied by 1000, so 0.0004 rad reads 0.4. The last test subclasses the engine so that its
 * CreateMeasurement, KeepMeasurement and FinishCoupling overrides decide which measurements each
 * coupling keeps.
 */
#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoDump.h"
#include "CAxoManualMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSensorMoveMeasurement.h"
#include "CAxoTrain.h"
#include "CConverterTolvaneToPCShaft.h"
#include "CShaftKinds.h"
#include "ConvertedTrain.h"
#include "InstrumentTrainFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace InstrumentTrain;

// Undefined is an exact marker value, so the tests compare it with EXPECT_EQ rather than a float
// tolerance.
constexpr float UNDEF = CAxoSettings::UNDEFINED;

// The full train converted; measurement ids start at 100 (the couplings'
// sensor set-ups take the first three).
class CConverterTolvaneToPCShaftCouplingTest : public ConvertedTrainTest
{
protected:
    // The order matters: the base set-up runs first, then the id counter is reset, and only then
    // is the train built, so every id handed out is predictable.
    void SetUp() override
    {
        ConvertedTrainTest::SetUp();
        // The listings below expect ids 103, 104 and 105, and MeasurementKinds compares host ids
        // with instrument ids, so both depend on this counter being reset before the build.
        CBBaseMeasurement::SetNextMeasurementId(100);
        // An ASSERT in SetUp ends the test before its body runs, so no test reads a half-converted
        // host.
        ASSERT_TRUE(BuildAndConvert());
        ASSERT_EQ(host.GetCount(), MACHINES);
    }

    // The host coupling on the left of machine index (1 to 3).
    CAxoCoupling& Coupling(int index)
    {
        // When no coupling is found, the failure is recorded without stopping the test, and a
        // function-local static default coupling is returned so callers never dereference null;
        // that one object is shared by every such call, and its values mean nothing.
        CAxoCoupling* coupling = Element(host, index).GetCoupling();
        if (!coupling)
        {
            ADD_FAILURE() << "no coupling at " << index;
            static CAxoCoupling none;
            return none;
        }
        return *coupling;
    }
};

// Text listings are compared with raw string literals, so any change in the dump's field order,
// spacing or float digits breaks those tests.
std::wstring Listing(const CAxoObject& object)
{
    return CAxoDump::Of(object);
}
} // namespace

// The coupling's result crosses in milliradians, once; a result of exactly
// 0 and one the instrument does not know are no result on the host.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, TheCouplingsResultInMilliradians)
{
    const CAxoCoupling& c0 = Coupling(1);
    EXPECT_EQ(c0.GetCouplingType(), CAxoBaseCoupling::CplTypeShortFlexible);
    EXPECT_EQ(c0.GetCouplingMode(), CAxoBaseCoupling::CplModeAngleOffset);
    // "Once" means 0.0004 rad × 1000 = 0.4; a second scaling would give 400.
    EXPECT_FLOAT_EQ(c0.GetAngle(0), 0.4f) << "0.0004 rad";
    // The instrument's exact 0 becomes UNDEF rather than 0, which is why this is an exact
    // comparison.
    EXPECT_EQ(c0.GetAngle(1), UNDEF) << "exactly 0";
    EXPECT_FLOAT_EQ(c0.GetOffset(0), 0.05f);
    EXPECT_FLOAT_EQ(c0.GetOffset(1), -0.03f);
    EXPECT_EQ(c0.GetDiameter().GetText(), L"200.0") << "written in the host's format";
    EXPECT_FALSE(c0.GetDistance().IsDefined());
    EXPECT_TRUE(c0.IsTargetsEnabled());
    EXPECT_TRUE(c0.IsToleranceEnabled());

    // Marking angle 0 and offset 1 undefined on the instrument and converting again into the same
    // host shows that undefined input maps to UNDEF as well.
    auto* instrument = ElementAt<CBCoupling>(train, C0);
    instrument->SetAngle(UNDEFINED_DOUBLE, 0);
    instrument->SetOffset(UNDEFINED_DOUBLE, 1);
    ASSERT_TRUE(engine.Convert(train, &host));
    EXPECT_EQ(Coupling(1).GetAngle(0), UNDEF);
    EXPECT_EQ(Coupling(1).GetOffset(1), UNDEF);

    // The second host coupling comes from a spacer shaft: its 300 mm distance crosses, and its
    // targets stay disabled.
    const CAxoCoupling& c1 = Coupling(2);
    EXPECT_EQ(c1.GetCouplingType(), CAxoBaseCoupling::CplTypeSpacerShaft);
    EXPECT_EQ(c1.GetDistance().GetValue(true), 300.0f);
    EXPECT_FALSE(c1.IsTargetsEnabled());
}

// The instrument's side 0 is the host's side 1 and the other way round; the
// angles arrive in milliradians, converted once; a pair of zeros stays at the
// host's default.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, TargetsCrossTheSidesInMilliradians)
{
    const CAxoTarget& target = Coupling(1).GetTarget();
    EXPECT_EQ(target.GetCouplingMode(), CAxoBaseCoupling::CplModeAngleOffset);
    // Each case names a host side and orientation; the expected values are the instrument's for
    // the opposite side, in milliradians. Host (0,0) and (1,1) expect UNDEF for both values, which
    // is the pair-of-zeros case.
    struct
    {
        int side;
        int orientation;
        float first;
        float second;
    } const cases[] = {{1, 0, 0.05f, 0.02f}, {0, 1, 0.1f, -0.01f}, {0, 0, UNDEF, UNDEF},
                       {1, 1, UNDEF, UNDEF}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " orientation " << c.orientation);
        // Starting at 0 makes the UNDEF cases fail if GetTargets writes nothing.
        float first = 0.0f;
        float second = 0.0f;
        target.GetTargets(c.side, c.orientation, first, second);
        EXPECT_FLOAT_EQ(first, c.first);
        EXPECT_FLOAT_EQ(second, c.second);
    }
    // The combined angle equals the first value at host side 1, orientation 0 (0.05).
    EXPECT_FLOAT_EQ(target.GetAngle(0), 0.05f) << "the combined target";
}

// A maximum-value tolerance keeps its angle in milliradians, converted once.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, MaximumValuesInMilliradians)
{
    // Coupling(2) is the host coupling to the left of machine 2; its tolerance keeps the 1500 RPM
    // as a speed-typed value and the AngleOffsetB mode of the maximum-value coupling.
    const CAxoTolerance& tolerance = Coupling(2).GetTolerance();
    EXPECT_EQ(tolerance.GetToleranceType(), CAxoTolerance::ToleranceMaxValue);
    EXPECT_EQ(tolerance.GetRPM().GetValue(true), 1500.0f);
    EXPECT_EQ(tolerance.GetRPM().GetType(), CAxoUnit::TypeSpeed);
    EXPECT_EQ(tolerance.GetMaxValueCoupling().GetCouplingMode(),
              CAxoBaseCoupling::CplModeAngleOffsetB);
    EXPECT_FLOAT_EQ(tolerance.GetFirstValue(), 0.07f);
    EXPECT_FLOAT_EQ(tolerance.GetSecondValue(), 0.05f);
}

// An angle-only coupling has no second maximum value: the host gets 0.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, AMissingSecondMaximumValueIsZero)
{
    // C2's host coupling is Coupling(3), the one to the left of the third machine.
    auto* cardan = ElementAt<CBCoupling>(train, C2);
    cardan->SetToleranceType(CBTolerance::ToleranceMaxValue);
    ASSERT_TRUE(cardan->GetToleranceMaxValue().SetCouplingFormat(CBBaseCoupling::FormatAngle));
    // The first value crosses as set (0.2); the second, which an angle-only format lacks, must
    // read exactly 0 and not UNDEF.
    ASSERT_TRUE(cardan->GetToleranceMaxValue().SetValues(0.2, 0.0, 0));
    ASSERT_TRUE(engine.Convert(train, &host));
    const CAxoTolerance& tolerance = Coupling(3).GetTolerance();
    EXPECT_EQ(tolerance.GetToleranceType(), CAxoTolerance::ToleranceMaxValue);
    EXPECT_FLOAT_EQ(tolerance.GetFirstValue(), 0.2f);
    EXPECT_EQ(tolerance.GetSecondValue(), 0.0f);
}

TEST_F(CConverterTolvaneToPCShaftCouplingTest, SlidingFriction)
{
    // The sliding coupling copies the cardan shaft type and its 120 mm diameter, and the tolerance
    // keeps 3000 RPM and velocity 6.
    const CAxoTolerance& tolerance = Coupling(3).GetTolerance();
    EXPECT_EQ(tolerance.GetToleranceType(), CAxoTolerance::ToleranceSlidingFriction);
    EXPECT_EQ(tolerance.GetVelocityRPM(), 3000.0f);
    EXPECT_EQ(tolerance.GetVelocity(), 6.0f);
    EXPECT_EQ(tolerance.GetSlidingCoupling().GetCouplingType(),
              CAxoBaseCoupling::CplTypeCardanShaft);
    EXPECT_EQ(tolerance.GetSlidingCoupling().GetDiameter().GetValue(true), 120.0f);
}

// The table of the coupling, its rows in the table's coupling mode (gap and
// offset: the gap is diameter x sin(angle)), and the diameter of the
// coupling.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, TheToleranceTable)
{
    // A copy is changed, so the host's tolerance stays as converted; the listing is then cut just
    // before "  maxValueCoupling", so only the fields above that point are compared.
    CAxoTolerance tolerance = Coupling(1).GetTolerance();
    tolerance.GetMaxValueCoupling() = CAxoBaseCoupling();
    tolerance.GetSlidingCoupling() = CAxoBaseCoupling();
    const std::wstring listing = Listing(tolerance);
    // With the coupling's 200 mm diameter, the 750 RPM row's 0.0008 rad gives 200 × sin(0.0008) ≈
    // 0.16, and the float digits (0.15999997) must match exactly.
    EXPECT_EQ(listing.substr(0, listing.find(L"  maxValueCoupling")), LR"(CAxoTolerance
  toleranceType: 0
  rpm: 750 "750" type 4 size 1 string 0
  vector: true
  name: "Plant table, north"
  comment: "Checked 2023"
  interpolationType: 2
  tableCoupling: CAxoBaseCoupling
    couplingType: 1
    couplingMode: 2
    diameter: 200 "200" type 1 size 1 string 0
    distance: undefined "" type 1 size 1 string 0
    angle[0]: undefined
    offset[0]: undefined
    angle[1]: undefined
    offset[1]: undefined
  CAxoTolElement
    rpm: 750
    first[0]: 0.15999997
    second[0]: 0.1
    first[1]: 0.07999999
    second[1]: 0.05
  CAxoTolElement
    rpm: 1500
    first[0]: 0.12
    second[0]: 0.08
    first[1]: 0.060000002
    second[1]: 0.04
  CAxoTolElement
    rpm: 3000
    first[0]: 0.07999999
    second[0]: 0.05
    first[1]: 0.04
    second[1]: 0.025
)");
}

// Without a coupling diameter the first row's RPM gives the table's: 750
// gives 100 mm, whatever rows follow.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, TheFirstRowGivesTheTablesDiameter)
{
    auto* c0 = ElementAt<CBCoupling>(train, C0);
    c0->SetCouplingDiameter(UNDEFINED_DOUBLE, QString());
    ASSERT_TRUE(engine.Convert(train, &host));
    const CAxoBaseCoupling& table = Coupling(1).GetTolerance().GetTableCoupling();
    // Without a coupling diameter, the first row's 750 RPM gives 100 mm, so the same 0.0008 rad
    // becomes half the 0.16 gap seen with 200 mm.
    EXPECT_EQ(table.GetDiameter().GetValue(true), 100.0f);
    EXPECT_FALSE(table.GetDistance().IsDefined()) << "no spacer";
    const CAxoTolElement* row = Coupling(1).GetTolerance().GetTableItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->GetFirstValue(0), 0.08f) << "100 mm x 0.0008 rad";
}

// A lone table: its own coupling type and format; a cardan shaft's table
// shows angles; the first row decides the size even when a later row is at
// 750 RPM.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, ALoneToleranceTable)
{
    // The rows run 1500 then 750 RPM. The first row decides the size, and 1500 gives none, so
    // diameter and distance stay undefined even though the second row is at 750.
    CBToleranceTable table;
    table.SetCouplingType(CBBaseCoupling::TypeCardanShaft);
    ASSERT_TRUE(table.SetCouplingFormat(CBBaseCoupling::FormatGap));
    table.SetName(QStringLiteral("Cardan"));
    ASSERT_TRUE(table.SetRows({{1500, 0.0006, 0.0, 0.0003, 0.0}, {750, 0.0008, 0.0, 0.0004, 0.0}}));
    CAxoTolerance tolerance;
    ASSERT_TRUE(engine.ConvertToleranceTable(&table, &tolerance));
    EXPECT_EQ(tolerance.GetName(), L"Cardan");
    EXPECT_EQ(tolerance.GetTableCoupling().GetCouplingType(), CAxoBaseCoupling::CplTypeCardanShaft);
    // A cardan table in gap format becomes an angle-only host mode, so the rows appear as angles:
    // 0.0008 rad reads 0.8.
    EXPECT_EQ(tolerance.GetTableCoupling().GetCouplingMode(), CAxoBaseCoupling::CplModeAngle);
    EXPECT_FALSE(tolerance.GetTableCoupling().GetDiameter().IsDefined());
    EXPECT_FALSE(tolerance.GetTableCoupling().GetDistance().IsDefined());
    ASSERT_EQ(tolerance.GetTableItemCount(), 2);
    EXPECT_FLOAT_EQ(tolerance.GetTableItem(1)->GetFirstValue(0), 0.8f) << "mrad";
    EXPECT_FLOAT_EQ(tolerance.GetTableItem(1)->GetFirstValue(1), 0.4f);

    // Either null argument makes the call return false, and the tolerance filled earlier keeps its
    // two rows.
    EXPECT_FALSE(engine.ConvertToleranceTable(nullptr, &tolerance));
    EXPECT_FALSE(engine.ConvertToleranceTable(&table, nullptr));
    EXPECT_EQ(tolerance.GetTableItemCount(), 2);
}

// One host measurement for each kind the module converts, in order; the
// Tessary measurement has none.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, MeasurementKinds)
{
    const CAxoCoupling& c0 = Coupling(1);
    ASSERT_EQ(c0.GetMeasurementCount(), static_cast<int>(CShaftKinds::MEASUREMENTS.size()));
    for (int i = 0; i < c0.GetMeasurementCount(); ++i)
    {
        // Host measurement i has the kind listed at index i of MEASUREMENTS and the id of
        // instrument measurement i, so the instrument's order is kept.
        EXPECT_EQ(c0.GetMeasurement(i)->GetKindId(),
                  CShaftKinds::MEASUREMENTS[static_cast<std::size_t>(i)].hostKind);
        EXPECT_EQ(c0.GetMeasurement(i)->GetMeasurementID(),
                  ElementAt<CBCoupling>(train, C0)->GetMeasurementAt(i)->GetMeasurementId());
    }
    // The second host coupling has no measurements.
    EXPECT_EQ(Coupling(2).GetMeasurementCount(), 0);
}

// The dial gauge, the typed-in and the move measurement as listings: the
// common data (the first history label linked, the operator), the readings
// and set-up, and the results in milliradians.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, MeasurementListings)
{
    const CAxoCoupling& c0 = Coupling(1);
    // The dial gauge reports no angularity or offset of its own: all four are undefined, while its
    // readings, distances and sag cross with their text.
    EXPECT_EQ(Listing(*c0.GetMeasurement(0)), LR"(CAxoDialIndicatorMeasurement
  measurementId: 103
  time: 1683196200
  measurementMode: 6
  referenceType: 1
  selected: true
  historyLinkId: 0
  operatorName: "Operator, 0"
  angularity[0]: undefined
  offset[0]: undefined
  angularity[1]: undefined
  offset[1]: undefined
  reading[0][0]: 0 "0" type 1 size 2 string 0
  reading[0][1]: 0 "0" type 1 size 2 string 0
  reading[1][0]: 0.1 "0.1" type 1 size 2 string 0
  reading[1][1]: -0.05 "-0.05" type 1 size 2 string 0
  reading[2][0]: 0.2 "0.2" type 1 size 2 string 0
  reading[2][1]: -0.1 "-0.1" type 1 size 2 string 0
  reading[3][0]: 0.1 "0.1" type 1 size 2 string 0
  reading[3][1]: -0.05 "-0.05" type 1 size 2 string 0
  method: 5
  distance[0]: 100 "100" type 1 size 1 string 0
  distance[1]: 50 "50" type 1 size 1 string 0
  distance[2]: 200 "200" type 1 size 1 string 0
  sag[0]: 0.01 "0.01" type 1 size 2 string 0
  sag[1]: 0.02 "0.02" type 1 size 2 string 0
)");
    EXPECT_EQ(Listing(*c0.GetMeasurement(1)), LR"(CAxoManualMeasurement
  measurementId: 104
  time: 1683196260
  measurementMode: 7
  referenceType: 2
  selected: true
  historyLinkId: 1
  operatorName: "Operator, 1"
  angularity[0]: 0.3
  offset[0]: 0.04
  angularity[1]: -0.19999999
  offset[1]: 0.01
)");
    const std::wstring move = Listing(*c0.GetMeasurement(2));
    // The move listing is cut before "  ellipse:", so only the common data, the sensor set-up and
    // the results are compared here.
    EXPECT_EQ(move.substr(0, move.find(L"  ellipse:")), LR"(CAxoSensorMoveMeasurement
  measurementId: 105
  time: 1683196320
  measurementMode: 8
  referenceType: 1
  selected: true
  historyLinkId: 0
  operatorName: "Operator, 2"
  angularity[0]: 0.19999999
  offset[0]: 0.03
  angularity[1]: -0.099999994
  offset[1]: -0.02
  serialNumber[0]: ""
  serialNumber[1]: "S-1234"
  averaging: 5
  distanceSensorReference: 120 "120" type 1 size 1 string 0
  laserPosition: 0
)");
}

// The Ostrel measurement: sensor data, the points (angles in radians, the
// basement angle added as the instrument adds it) and the fit.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, TheOstrelMeasurement)
{
    // KindCast gives null when the kind does not match, and the ASSERT stops the test before a
    // dereference.
    const auto* ostrel = KindCast<CAxoOstrelMeasurement>(Coupling(1).GetMeasurement(3));
    ASSERT_NE(ostrel, nullptr);
    auto* instrument =
        qobject_cast<CBOstrelMeasurement*>(ElementAt<CBCoupling>(train, C0)->GetMeasurementAt(3));
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(ostrel->GetMeasurementMode(), 4);
    EXPECT_EQ(ostrel->GetLaserPosition(), CAxoSensorBaseMeasurement::LaserPositionReversed);
    EXPECT_EQ(ostrel->GetSerialNumber(1), L"O-77");
    EXPECT_EQ(ostrel->GetAveraging(), 4);
    EXPECT_EQ(ostrel->GetDistanceSensorReference().GetValue(true), 140.0f);
    EXPECT_EQ(ostrel->GetTrainBasementAngle(), 2.0f);
    EXPECT_EQ(ostrel->GetSensorConstant(), 1.5f);
    const CAxoEllipse& ellipse = ostrel->GetEllipse();
    const CBEllipse& fit = instrument->GetEllipse();
    ASSERT_EQ(ellipse.GetPointCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const CAxoMeasPoint* point = ellipse.GetPoint(i);
        // Point i lies at 30 + 60·i degrees converted to radians: 30° for i = 0 up to 270° for i =
        // 4.
        EXPECT_FLOAT_EQ(point->GetAngle(), CAxoUnit::Degree2Rad(30.0f + 60.0f * i, true));
        EXPECT_FLOAT_EQ(point->GetValue(0, 1), -0.02f * i);
        EXPECT_FLOAT_EQ(point->GetValue(1, 0), 0.03f * i + 0.01f);
        EXPECT_TRUE(point->IsEnabled());
    }
    // The standard deviation and the A, B and K coefficients must equal the instrument fit
    // narrowed to float. IsCalculated is asserted first so the compared coefficients come from a
    // real fit.
    EXPECT_EQ(ellipse.GetSD(), float(fit.GetStandardDeviation()));
    CAxoComplex a;
    CAxoComplex b;
    CAxoComplex k;
    ellipse.GetABK(a, b, k);
    CBBaseEllipse::Complex fitA;
    CBBaseEllipse::Complex fitB;
    CBBaseEllipse::Complex fitK;
    fit.GetCoefficients(fitA, fitB, fitK);
    ASSERT_TRUE(fit.IsCalculated());
    EXPECT_EQ(a, CAxoComplex(float(fitA.real()), float(fitA.imag())));
    EXPECT_EQ(b, CAxoComplex(float(fitB.real()), float(fitB.imag())));
    EXPECT_EQ(k, CAxoComplex(float(fitK.real()), float(fitK.imag())));
}

// A move measurement's angularity arrives in milliradians, converted once,
// and its undefined values arrive undefined, as do the other measurements'.
TEST_F(CConverterTolvaneToPCShaftCouplingTest, UndefinedMeasurementValuesArriveUndefined)
{
    auto* c0 = ElementAt<CBCoupling>(train, C0);
    auto* move = qobject_cast<CBMoveMeasurement*>(c0->GetMeasurementAt(2));
    auto* dial = qobject_cast<CBDialGaugeMeasurement*>(c0->GetMeasurementAt(0));
    ASSERT_TRUE(move && dial);
    // Only the values changed here should turn undefined. Reading (2,1) stays defined while (2,0)
    // does not, which shows that the first gauge reading maps to host column 0.
    move->SetCurrentAngularity(1, UNDEFINED_DOUBLE);
    move->SetCurrentOffset(0, UNDEFINED_DOUBLE);
    move->SetDistFromSensorToCoupling(UNDEFINED_DOUBLE, QString());
    dial->SetFirstGaugeReading(2, UNDEFINED_DOUBLE, QString());
    dial->SetSag(1, UNDEFINED_DOUBLE, QString());
    ASSERT_TRUE(engine.Convert(train, &host));
    const auto* hostMove = KindCast<CAxoSensorMoveMeasurement>(Coupling(1).GetMeasurement(2));
    const auto* hostDial = KindCast<CAxoDialIndicatorMeasurement>(Coupling(1).GetMeasurement(0));
    ASSERT_TRUE(hostMove && hostDial);
    EXPECT_FLOAT_EQ(hostMove->GetAngularity(0), 0.2f) << "0.0002 rad";
    EXPECT_EQ(hostMove->GetAngularity(1), UNDEF);
    EXPECT_EQ(hostMove->GetOffset(0), UNDEF);
    EXPECT_FLOAT_EQ(hostMove->GetOffset(1), -0.02f);
    EXPECT_FALSE(hostMove->GetDistanceSensorReference().IsDefined());
    EXPECT_FALSE(hostDial->GetReading(2, 0).IsDefined());
    EXPECT_TRUE(hostDial->GetReading(2, 1).IsDefined());
    EXPECT_FALSE(hostDial->GetSag(1).IsDefined());
}

namespace
{
// An engine of another instrument: its own kinds (no typed-in measurements,
// an empty host measurement for the Tessary kind), only measurements with a
// mode, and a look at every coupling when its measurements are done.
class OtherInstrumentEngine : public CConverterTolvaneToPCShaft
{
public:
    // One entry per host coupling, pushed in walk order.
    std::vector<int> finished; // measurement counts of the host couplings

protected:
    // Returning nullptr drops the typed-in measurement. The Tessary kind gets an empty manual
    // measurement, and every other kind goes to the base engine.
    CAxoBaseMeasurement* CreateMeasurement(CBBaseMeasurement& source,
                                           CBCoupling& coupling) override
    {
        switch (source.GetMeasurementType())
        {
        case CBCoupling::MeasurementManual:
            return nullptr;
        case CBCoupling::MeasurementTessary:
            return CAxoManualMeasurement::CreateInstance();
        default:
            return CConverterTolvaneToPCShaft::CreateMeasurement(source, coupling);
        }
    }
    // Measurements whose mode is 0 are not kept; the test sets the Ostrel measurement's mode to 0
    // to have it dropped.
    bool KeepMeasurement(const CAxoBaseMeasurement& measurement) const override
    {
        return measurement.GetMeasurementMode() != 0;
    }
    // The count is read when the coupling is finished, so it holds only what survived
    // CreateMeasurement and KeepMeasurement.
    void FinishCoupling(CBCoupling&, CAxoCoupling& target) override
    {
        finished.push_back(target.GetMeasurementCount());
    }
};
} // namespace

TEST_F(CConverterTolvaneToPCShaftCouplingTest, AnotherInstrumentsEngineReusesTheWalk)
{
    auto* ostrel =
        qobject_cast<CBOstrelMeasurement*>(ElementAt<CBCoupling>(train, C0)->GetMeasurementAt(3));
    ASSERT_NE(ostrel, nullptr);
    ostrel->SetMeasurementMode(0);
    OtherInstrumentEngine other;
    CAxoTrain otherHost;
    ASSERT_TRUE(other.Convert(train, &otherHost));
    const CAxoCoupling* c0 = Element(otherHost, 1).GetCoupling();
    ASSERT_NE(c0, nullptr);
    ASSERT_EQ(c0->GetMeasurementCount(), 2) << "the dial gauge and the move measurement";
    EXPECT_EQ(c0->GetMeasurement(0)->GetKindId(), CAxoKind::DialIndicatorMeasurement);
    EXPECT_EQ(c0->GetMeasurement(1)->GetKindId(), CAxoKind::SensorMoveMeasurement);
    // Three couplings are walked, and only the first has measurements left: two.
    EXPECT_EQ(other.finished, (std::vector<int>{2, 0, 0}));
    // The machine at index 2 must list the same as under the base engine, so the overrides change
    // measurements only.
    EXPECT_EQ(Listing(Element(otherHost, 2)), Listing(Element(host, 2))) << "the rest as before";
}
