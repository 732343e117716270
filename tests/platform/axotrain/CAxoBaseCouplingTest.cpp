/*
 * Tests how a coupling turns its stored angle (mrad) and offset for each orientation into the pair
 * of values each coupling mode shows, and back again. The instrument's format formulas in
 * CBBaseCoupling serve as the oracle. Worked builds a coupling with the shared worked diameter and
 * length from CouplingCases.h. The parameterised suite runs once per entry of modeCases and checks
 * that SetValues and the getters give the same pair back and agree with CalcFirstValue and
 * CalcSecondValue, with angles scaled by 1000 into mrad. The plain tests cover a fresh coupling,
 * undefined inputs, refusals that must keep the stored result, and moving an offset from a
 * reference end to the middle.
 */
#include "CAxoBaseCoupling.h"
#include "CAxoBaseMeasurement.h"
#include "CAxoSettings.h"
#include "CouplingCases.h"

#include "CBBaseCoupling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The getters return this sentinel where there is no value, and the tests compare against it
// exactly with EXPECT_EQ, not within a tolerance.
constexpr float UNDEFINED = CAxoSettings::UNDEFINED;

// Each call returns a fresh coupling that has the geometry every listed mode needs, so one test's
// setters never leak into the next case.
CAxoBaseCoupling Worked(int mode)
{
    CAxoBaseCoupling coupling;
    coupling.SetCouplingMode(mode);
    coupling.SetDiameter(static_cast<float>(WORKED_DIAMETER), true);
    coupling.SetDistance(static_cast<float>(WORKED_LENGTH), true);
    return coupling;
}

// Within the float's own precision of the larger of the two.
void ExpectFloatNear(float actual, float expected)
{
    // The tolerance is an absolute 4e-6 below magnitude 1 and relative above it. For 12.0 the
    // allowed error is 4.8e-5, which absorbs float rounding on the way to angle and offset and
    // back.
    EXPECT_NEAR(actual, expected, 4e-6 * std::max(1.0f, std::fabs(expected)));
}

// Each test body runs once per entry of modeCases. The case's format then decides, through
// HasSecondValue, FirstIsAngle and SecondIsAngle, which checks apply.
class CouplingModeTest : public ::testing::TestWithParam<ModeCase>
{
};
} // namespace

// For every mode, a pair set with SetValues is the pair the getters give
// back: the angle and offset behind it are the mode's own.
TEST_P(CouplingModeTest, SetValuesThenTheGettersGiveThePairBack)
{
    const ModeCase& c = GetParam();
    // The pairs mix signs, include an all-zero pair and a large first value, so the conversion is
    // tested away from one convenient point.
    const std::vector<std::pair<float, float>> pairs{
        {0.4f, 0.05f}, {-0.35f, 0.25f}, {0.0f, 0.0f}, {1.5f, -0.8f}, {12.0f, 3.5f}};
    for (const auto& [first, second] : pairs)
    {
        SCOPED_TRACE(std::to_string(first) + " / " + std::to_string(second));
        // Orientations 0 and 1 each hold their own angle and offset, and both are exercised on a
        // fresh coupling.
        for (const int orientation : {0, 1})
        {
            CAxoBaseCoupling coupling = Worked(c.mode);
            // A mode without a second value is given UNDEFINED there, so the round trip is tested
            // only on what the mode shows.
            const float given = HasSecondValue(c.format) ? second : UNDEFINED;
            ASSERT_TRUE(coupling.SetValues(first, given, orientation));
            ExpectFloatNear(coupling.GetFirstValue(orientation), first);
            if (HasSecondValue(c.format))
                ExpectFloatNear(coupling.GetSecondValue(orientation), second);
            else
            {
                EXPECT_EQ(coupling.GetSecondValue(orientation), UNDEFINED);
                EXPECT_EQ(coupling.GetOffset(orientation), UNDEFINED) << "no offset in the mode";
            }
            // Only the given orientation may change. The other one was never set on this fresh
            // coupling, so it must still read UNDEFINED.
            EXPECT_EQ(coupling.GetAngle(1 - orientation), UNDEFINED) << "the other stays";
        }
    }
}

// The angle (mrad) and offset give the pair the instrument's format gives
// for the same coupling, angles in mrad.
TEST_P(CouplingModeTest, ThePairIsTheInstrumentsFormatResult)
{
    const ModeCase& c = GetParam();
    CAxoBaseCoupling coupling = Worked(c.mode);
    // The stored angle is in mrad, while the instrument's formulas take WORKED_ANGLE unscaled.
    // That is why the factor 1000 appears here and on every angle-valued result below.
    coupling.SetAngle(static_cast<float>(WORKED_ANGLE * 1000.0), 0);
    coupling.SetOffset(static_cast<float>(WORKED_OFFSET), 0);
    // The test's format number is cast straight into the instrument's enum, so both must use the
    // same numbering.
    const auto format = static_cast<CBBaseCoupling::ECouplingFormat>(c.format);
    double first = 0.0;
    double second = 0.0;
    // The instrument writes its results through the pointers. A format with no second value is
    // checked against UNDEFINED below rather than against second.
    CBBaseCoupling::CalcFirstValue(&first, format, WORKED_ANGLE, WORKED_DIAMETER, WORKED_OFFSET,
                                   WORKED_LENGTH);
    CBBaseCoupling::CalcSecondValue(&second, format, WORKED_ANGLE, WORKED_DIAMETER, WORKED_OFFSET,
                                    WORKED_LENGTH);
    // Only angle-valued results are scaled into mrad; gaps and offsets are lengths and are
    // compared as they are.
    ExpectFloatNear(coupling.GetFirstValue(0),
                    static_cast<float>(first * (FirstIsAngle(c.format) ? 1000.0 : 1.0)));
    if (HasSecondValue(c.format))
        ExpectFloatNear(coupling.GetSecondValue(0),
                        static_cast<float>(second * (SecondIsAngle(c.format) ? 1000.0 : 1.0)));
    else
        EXPECT_EQ(coupling.GetSecondValue(0), UNDEFINED);

    // And back: the pair sets the same angle and offset.
    CAxoBaseCoupling back = Worked(c.mode);
    // The pair goes into orientation 1 of a second coupling, so the angle and offset must be
    // rebuilt from the shown values alone, across orientations.
    ASSERT_TRUE(back.SetValues(coupling.GetFirstValue(0), coupling.GetSecondValue(0), 1));
    ExpectFloatNear(back.GetAngle(1), static_cast<float>(WORKED_ANGLE * 1000.0));
    if (HasSecondValue(c.format))
        ExpectFloatNear(back.GetOffset(1), static_cast<float>(WORKED_OFFSET));
}

// The test name joins the mode number and the case name, so a failure points at one mode.
INSTANTIATE_TEST_SUITE_P(CAxoBaseCoupling, CouplingModeTest, ::testing::ValuesIn(modeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info)
                         { return "Mode" + std::to_string(info.param.mode) + info.param.name; });

// Mode 0 is one that SetValues refuses in the table below, so a new coupling converts nothing
// until a mode is set.
TEST(CAxoBaseCouplingTest, ANewCouplingHoldsNothing)
{
    const CAxoBaseCoupling coupling;
    EXPECT_EQ(coupling.GetCouplingType(), 0);
    EXPECT_EQ(coupling.GetCouplingMode(), 0);
    EXPECT_FALSE(coupling.GetDiameter().IsDefined());
    EXPECT_FALSE(coupling.GetDistance().IsDefined());
    for (const int o : {0, 1})
    {
        EXPECT_EQ(coupling.GetAngle(o), UNDEFINED);
        EXPECT_EQ(coupling.GetOffset(o), UNDEFINED);
        EXPECT_EQ(coupling.GetFirstValue(o), UNDEFINED);
    }
}

TEST(CAxoBaseCouplingTest, BothValuesUndefinedMakeTheResultUndefined)
{
    // Even where the geometry is missing or the mode is unknown.
    for (const int mode : {1, 5, 0})
    {
        CAxoBaseCoupling coupling;
        coupling.SetCouplingMode(mode);
        // A defined angle and offset are stored first, so the test sees them cleared and not
        // merely left unset.
        coupling.SetAngle(1.0f, 0);
        coupling.SetOffset(1.0f, 0);
        EXPECT_TRUE(coupling.SetValues(UNDEFINED, UNDEFINED, 0)) << mode;
        EXPECT_EQ(coupling.GetAngle(0), UNDEFINED);
        EXPECT_EQ(coupling.GetOffset(0), UNDEFINED);
    }
}

// In the angle-offset mode, a single undefined value is read as 0. SetValues(0.3, UNDEFINED)
// stores angle 0.3 and offset exactly 0, and the reverse stores angle 0 and offset 0.2. Only a
// pair that is undefined on both sides clears the result.
TEST(CAxoBaseCouplingTest, OneUndefinedValueCountsAsZero)
{
    CAxoBaseCoupling coupling = Worked(CAxoBaseCoupling::CplModeAngleOffset);
    ASSERT_TRUE(coupling.SetValues(0.3f, UNDEFINED, 0));
    EXPECT_FLOAT_EQ(coupling.GetAngle(0), 0.3f);
    EXPECT_EQ(coupling.GetOffset(0), 0.0f);
    ASSERT_TRUE(coupling.SetValues(UNDEFINED, 0.2f, 0));
    EXPECT_EQ(coupling.GetAngle(0), 0.0f);
    EXPECT_FLOAT_EQ(coupling.GetOffset(0), 0.2f);
}

// Each row gives one reason to refuse: an unknown mode, a missing or zero diameter or distance
// that the mode needs, a gap of 200.5 on a diameter of 200, or an orientation other than 0 and 1.
// The 0.7/0.07 pair stored in orientation 0 must survive every refusal.
TEST(CAxoBaseCouplingTest, SetValuesRefusesAndKeepsTheResult)
{
    struct Row
    {
        const char* name;
        int mode;
        float diameter;
        float distance;
        float first;
        int orientation;
    };
    const Row rows[] = {
        {"unknown mode 0", 0, 200.0f, 300.0f, 0.1f, 0},
        {"unknown mode 12", 12, 200.0f, 300.0f, 0.1f, 0},
        {"gap without diameter", 2, UNDEFINED, 300.0f, 0.1f, 0},
        {"gap beyond the diameter", 11, 200.0f, 300.0f, 200.5f, 0},
        {"spacer without distance", 3, 200.0f, UNDEFINED, 0.1f, 0},
        {"ratio with a distance of 0", 4, 200.0f, 0.0f, 0.1f, 0},
        {"gaps on a diameter of 0", 5, 0.0f, 300.0f, 0.1f, 0},
        {"orientation 2", 1, 200.0f, 300.0f, 0.1f, 2},
        {"orientation -1", 1, 200.0f, 300.0f, 0.1f, -1},
    };
    for (const Row& row : rows)
    {
        CAxoBaseCoupling coupling;
        coupling.SetCouplingMode(row.mode);
        coupling.SetDiameter(row.diameter, true);
        coupling.SetDistance(row.distance, true);
        coupling.SetAngle(0.7f, 0);
        coupling.SetOffset(0.07f, 0);
        // A refusal shows only as false; nothing stored is cleared or overwritten.
        EXPECT_FALSE(coupling.SetValues(row.first, 0.1f, row.orientation)) << row.name;
        EXPECT_EQ(coupling.GetAngle(0), 0.7f) << row.name;
        EXPECT_EQ(coupling.GetOffset(0), 0.07f) << row.name;
    }
}

// The same stored angle and offset read as UNDEFINED in a gap mode with no diameter. They read as
// they are in the angle-offset mode, which needs no geometry.
TEST(CAxoBaseCouplingTest, GettersWithoutTheGeometryOfTheModeAreUndefined)
{
    CAxoBaseCoupling coupling;
    coupling.SetAngle(2.0f, 0);
    coupling.SetOffset(0.05f, 0);
    coupling.SetCouplingMode(CAxoBaseCoupling::CplModeGapOffset);
    EXPECT_EQ(coupling.GetFirstValue(0), UNDEFINED) << "no diameter";
    EXPECT_EQ(coupling.GetSecondValue(0), UNDEFINED) << "the instrument refuses the whole pair";
    coupling.SetCouplingMode(CAxoBaseCoupling::CplModeAngleOffset);
    EXPECT_EQ(coupling.GetFirstValue(0), 2.0f);
    EXPECT_EQ(coupling.GetSecondValue(0), 0.05f);
    EXPECT_EQ(coupling.GetFirstValue(2), UNDEFINED) << "no such orientation";
}

TEST(CAxoBaseCouplingTest, AnUndefinedAngleOrOffsetLeavesTheValuesThatUseItUndefined)
{
    // With only the offset set, both values of CplModeGapOffsetB stay undefined, because each of
    // them needs the angle.
    CAxoBaseCoupling coupling = Worked(CAxoBaseCoupling::CplModeGapOffsetB);
    coupling.SetOffset(0.05f, 0);
    EXPECT_EQ(coupling.GetFirstValue(0), UNDEFINED);
    EXPECT_EQ(coupling.GetSecondValue(0), UNDEFINED);
    coupling.SetCouplingMode(CAxoBaseCoupling::CplModeGapOffset);
    EXPECT_EQ(coupling.GetSecondValue(0), 0.05f) << "the offset alone needs no angle";
}

TEST(CAxoBaseCouplingTest, OffsetAtTheReferenceMovesToTheMiddle)
{
    // The rows cover both ends, the middle, none and an unknown reference 7, which all leave the
    // offset as given. They also cover each operand undefined: an undefined offset stays
    // undefined, while an undefined angle or distance returns the offset unchanged.
    struct Row
    {
        int referenceType;
        float offset;
        float angle;
        float distance;
        float expected;
    };
    // Half of 300 mm at 2 mrad is 0.3 mm.
    const Row rows[] = {
        {CAxoBaseMeasurement::ReferenceTypeEndA, 0.05f, 2.0f, 300.0f, 0.35f},
        {CAxoBaseMeasurement::ReferenceTypeEndB, 0.05f, 2.0f, 300.0f, -0.25f},
        {CAxoBaseMeasurement::ReferenceTypeMiddle, 0.05f, 2.0f, 300.0f, 0.05f},
        {CAxoBaseMeasurement::ReferenceTypeNone, 0.05f, 2.0f, 300.0f, 0.05f},
        {7, 0.05f, 2.0f, 300.0f, 0.05f},
        {CAxoBaseMeasurement::ReferenceTypeEndA, UNDEFINED, 2.0f, 300.0f, UNDEFINED},
        {CAxoBaseMeasurement::ReferenceTypeEndA, 0.05f, UNDEFINED, 300.0f, 0.05f},
        {CAxoBaseMeasurement::ReferenceTypeEndA, 0.05f, 2.0f, UNDEFINED, 0.05f},
    };
    for (const Row& row : rows)
    {
        // Only the distance is set, because the angle and offset are passed in; no mode or
        // diameter is needed.
        CAxoBaseCoupling coupling;
        coupling.SetDistance(row.distance, true);
        EXPECT_FLOAT_EQ(coupling.OffsetCorrectionRef2Mid(row.offset, row.angle, row.referenceType),
                        row.expected)
            << "reference " << row.referenceType << " offset " << row.offset;
    }

    // The offset at an end is the instrument's offset A or B of the same
    // coupling: moved to the middle it gives the coupling's own offset.
    CAxoBaseCoupling coupling = Worked(CAxoBaseCoupling::CplModeAngleOffsetA);
    // The angle is 2 mrad and the offset 0.05 over the worked geometry, so the middle result is
    // known in advance.
    coupling.SetAngle(2.0f, 0);
    coupling.SetOffset(0.05f, 0);
    EXPECT_FLOAT_EQ(coupling.OffsetCorrectionRef2Mid(coupling.GetSecondValue(0), 2.0f,
                                                     CAxoBaseMeasurement::ReferenceTypeEndA),
                    0.05f);
    // Only the mode changes, so the same stored angle and offset now show as the offset at end B.
    coupling.SetCouplingMode(CAxoBaseCoupling::CplModeAngleOffsetB);
    EXPECT_FLOAT_EQ(coupling.OffsetCorrectionRef2Mid(coupling.GetSecondValue(0), 2.0f,
                                                     CAxoBaseMeasurement::ReferenceTypeEndB),
                    0.05f);
}
