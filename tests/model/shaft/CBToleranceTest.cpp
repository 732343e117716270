/*
 * Checks the coupling tolerance models against a CBCoupling. A sliding-friction tolerance derives
 * an angle limit from the coupling's diameter and rpm plus its own velocity and equation, and a
 * max-value tolerance holds fixed angle and offset limits. Each tolerance is constructed over a
 * coupling and takes that coupling's type, format, diameter and values. Tests read limits per
 * orientation and level, check error records through NewestError or GetLastError, count
 * signalModified, and compare archive bytes with frames built by hand. ToleranceStateTest fixes
 * one coupling and a one-row tolerance table, then walks the stateCases table through the
 * coupling's state, per-value state and near-tolerance queries.
 */
#include "ArchiveBuffers.h"
#include "CBCoupling.h"
#include "CBToleranceMaxValue.h"
#include "CBToleranceSlidingFriction.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "CouplingFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "ShaftFixtures.h"
#include "Undefined.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// Adds nothing to CouplingTest and only gives these tests their own suite name.
class ToleranceTest : public CouplingTest
{
};

// With diameter 200, rpm 3000 and velocity 100, the default equation pins the angle limit at
// 0.005, and EquationWithPi gives that value divided by pi.
TEST_F(ToleranceTest, SlidingFrictionAngleLimits)
{
    CBCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    coupling.GetCouplingDiameter().SetValue(200.0);
    coupling.GetRpm().SetValue(3000.0);
    CBToleranceSlidingFriction tolerance(&coupling, nullptr, "sliding");
    tolerance.SetVelocity(100.0);
    double angle = 0.0;
    // Levels 1 and 2 give the same angle, so the sliding-friction limit here does not depend on
    // the level.
    for (int level : {1, 2})
    {
        EXPECT_TRUE(tolerance.GetAngle(&angle, 1, level));
        EXPECT_DOUBLE_EQ(angle, 0.005);
    }
    tolerance.SetEquation(CBToleranceSlidingFriction::EquationWithPi);
    EXPECT_TRUE(tolerance.GetAngle(&angle, 0, 1));
    EXPECT_DOUBLE_EQ(angle, 0.005 / std::numbers::pi);
    // The offset starts at 1.0 so the test can see that the zero is actually written; sliding
    // friction gives no offset limit, yet the call still succeeds.
    double offset = 1.0;
    EXPECT_TRUE(tolerance.GetOffset(&offset, 0, 2));
    EXPECT_EQ(offset, 0.0);
    // Values cannot be set on this kind of tolerance: the call returns false and records an error
    // naming the class and the method.
    EXPECT_FALSE(tolerance.SetValues(1.0, 1.0, 0));
    EXPECT_EQ(NewestError(), "300003 323003 CBToleranceSlidingFriction SetValues: Values cannot be "
                             "entered for a sliding-friction tolerance.");
}

// Each row leaves one input undefined or zero. GetAngle must then fail, write UNDEFINED_DOUBLE to
// the output and record the row's codes through GetFirstValue.
TEST_F(ToleranceTest, SlidingFrictionFailures)
{
    // A missing diameter and a zero diameter share one code, as do a missing rpm and a zero rpm.
    // Velocity is tested only as undefined, and equation 2 is outside the known equations 0 and 1.
    struct Row
    {
        const char* name;
        double diameter;
        double rpm;
        double velocity;
        int equation;
        std::string error;
    } const rows[] = {
        {"no diameter", UNDEFINED_DOUBLE, 3000.0, 100.0, 0, "300006 323004"},
        {"diameter 0", 0.0, 3000.0, 100.0, 0, "300006 323004"},
        {"no rpm", 200.0, UNDEFINED_DOUBLE, 100.0, 0, "300006 323005"},
        {"rpm 0", 200.0, 0.0, 100.0, 0, "300006 323005"},
        {"no velocity", 200.0, 3000.0, UNDEFINED_DOUBLE, 0, "300006 323006"},
        {"unknown equation", 200.0, 3000.0, 100.0, 2, "300003 323002"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBCoupling coupling;
        coupling.GetCouplingDiameter().SetValue(row.diameter);
        coupling.GetRpm().SetValue(row.rpm);
        CBToleranceSlidingFriction tolerance(&coupling, nullptr, "sliding");
        tolerance.SetVelocity(row.velocity);
        tolerance.SetEquation(row.equation);
        double angle = 0.0;
        EXPECT_FALSE(tolerance.GetAngle(&angle, 0, 2));
        EXPECT_EQ(angle, UNDEFINED_DOUBLE);
        // Only the prefix of the message (codes, class, method) is compared, so the message
        // wording may change without breaking the test.
        const std::string where = row.error + " CBToleranceSlidingFriction GetFirstValue: ";
        EXPECT_EQ(NewestError().substr(0, where.size()), where);
    }
    // A default-built tolerance has no coupling. Giving it its own diameter still leaves rpm
    // undefined, so the rpm error comes first.
    CBToleranceSlidingFriction alone;
    double angle = 0.0;
    alone.GetCouplingDiameter().SetValue(200.0);
    EXPECT_FALSE(alone.GetAngle(&angle, 0, 2));
    EXPECT_EQ(alone.GetLastError(false), MessageId::SlidingFrictionRpmUndefined);
}

TEST_F(ToleranceTest, MaxValueLimitsHoldForBothOrientations)
{
    CBCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    coupling.GetCouplingDiameter().SetValue(100.0);
    CBToleranceMaxValue tolerance(&coupling, nullptr, "max");
    // This is an ASSERT because SetValues below is only meaningful once the tolerance is in
    // angle-and-offset format.
    ASSERT_TRUE(tolerance.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset));
    EXPECT_TRUE(tolerance.SetValues(0.07, 0.05, 1));
    double angle = 0.0;
    double offset = 0.0;
    for (int orientation : {0, 1})
    {
        EXPECT_TRUE(tolerance.GetAngle(&angle, orientation, 1));
        EXPECT_DOUBLE_EQ(angle, 0.00007);
        EXPECT_TRUE(tolerance.GetOffset(&offset, orientation, 2));
        EXPECT_DOUBLE_EQ(offset, 0.05);
    }
    double first = 0.0;
    double second = 0.0;
    EXPECT_TRUE(tolerance.GetLimitValues(&first, &second, 2));
    EXPECT_DOUBLE_EQ(first, 0.07);
    EXPECT_DOUBLE_EQ(second, 0.05);
    QString firstText;
    QString secondText;
    EXPECT_TRUE(tolerance.GetLimitTexts(firstText, secondText, 1));
    EXPECT_EQ(firstText, QStringLiteral("0.07"));
    EXPECT_EQ(secondText, QStringLiteral("0.05"));

    // The tolerance follows a type change made on its coupling after construction. As a universal
    // joint it refuses an offset, writing UNDEFINED_DOUBLE, but still gives the angle.
    coupling.SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    EXPECT_EQ(tolerance.GetCouplingType(), CBBaseCoupling::TypeUniversalJoint);
    EXPECT_FALSE(tolerance.GetOffset(&offset, 0, 1));
    EXPECT_EQ(offset, UNDEFINED_DOUBLE);
    EXPECT_TRUE(tolerance.GetAngle(&angle, 1, 2));
    EXPECT_DOUBLE_EQ(angle, 0.00007);
}

// Construction over a coupling carries over its type, format, diameter, length, angle and offset.
// The CBBaseCoupling:: qualified calls read those base values past the tolerance's own GetAngle
// and GetOffset.
TEST_F(ToleranceTest, AToleranceStartsFromItsCoupling)
{
    CBCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    ASSERT_TRUE(coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleAAngleB));
    coupling.SetCouplingDiameter(150.0, QStringLiteral("150"));
    coupling.SetCouplingLength(250.0, QStringLiteral("250"));
    coupling.SetAngle(0.001, 1);
    coupling.SetOffset(0.2, 0);
    CBToleranceMaxValue tolerance(&coupling, nullptr, "max");
    EXPECT_EQ(tolerance.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(tolerance.GetCouplingFormat(), CBBaseCoupling::FormatAngleAAngleB);
    EXPECT_EQ(tolerance.GetCouplingDiameterValue(), 150.0);
    EXPECT_EQ(tolerance.GetCouplingLength().GetValue(), 250.0);
    EXPECT_EQ(tolerance.CBBaseCoupling::GetCouplingDiameter().GetValue(), 150.0);
    double value = 0.0;
    // The index arguments mirror the setup: the angle was set on side 1 and the offset on side 0.
    EXPECT_TRUE(tolerance.CBBaseCoupling::GetAngle(&value, 1, 0));
    EXPECT_EQ(value, 0.001);
    EXPECT_TRUE(tolerance.CBBaseCoupling::GetOffset(&value, 0, 0));
    EXPECT_EQ(value, 0.2);
    EXPECT_FALSE(tolerance.IsVector());

    // A tolerance copied from another keeps the type. Its rpm matches the coupling's, which is
    // never set here; with no coupling at all, the rpm is UNDEFINED_DOUBLE.
    CBToleranceMaxValue copy(&tolerance, nullptr, "copy");
    EXPECT_EQ(copy.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(copy.GetRpm(), coupling.GetRpm().GetValue());
    CBToleranceMaxValue alone;
    EXPECT_EQ(alone.GetRpm(), UNDEFINED_DOUBLE);
}

// An unknown tolerance type (9) falls back to the text of type 0. An unknown equation (5) gives
// the text of id 323002, the same code recorded for an unknown equation in
// SlidingFrictionFailures.
TEST_F(ToleranceTest, TypeAndEquationTexts)
{
    EXPECT_EQ(CBTolerance::GetToleranceTypes(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(CBTolerance::GetToleranceTypeText(1), CBTranslator::GetMessageText(321001));
    EXPECT_EQ(CBTolerance::GetToleranceTypeText(2), CBTranslator::GetMessageText(321002));
    EXPECT_EQ(CBTolerance::GetToleranceTypeText(0), CBTranslator::GetMessageText(321000));
    EXPECT_EQ(CBTolerance::GetToleranceTypeText(9), CBTranslator::GetMessageText(321000));
    EXPECT_EQ(CBToleranceSlidingFriction::GetEquations(), (QList<int>{0, 1}));
    EXPECT_EQ(CBToleranceSlidingFriction::GetEquationText(0), CBTranslator::GetMessageText(323000));
    EXPECT_EQ(CBToleranceSlidingFriction::GetEquationText(1), CBTranslator::GetMessageText(323001));
    EXPECT_EQ(CBToleranceSlidingFriction::GetEquationText(5), CBTranslator::GetMessageText(323002));
    CBToleranceMaxValue max;
    CBToleranceSlidingFriction sliding;
    EXPECT_EQ(max.GetToleranceType(), 1);
    EXPECT_EQ(sliding.GetToleranceType(), 2);
}

// The first three calls repeat the defaults (no vector, equation 0, undefined velocity) and emit
// nothing. Each real change emits exactly one signal.
TEST_F(ToleranceTest, SettersSignalOnlyChanges)
{
    CBToleranceSlidingFriction tolerance;
    QSignalSpy modified(&tolerance, &CBObject::signalModified);
    tolerance.SetVector(false);
    tolerance.SetEquation(0);
    tolerance.SetVelocity(UNDEFINED_DOUBLE);
    EXPECT_EQ(modified.count(), 0);
    tolerance.SetVector(true);
    tolerance.SetEquation(1);
    tolerance.SetVelocity(2.0);
    EXPECT_EQ(modified.count(), 3);
}

// Bytes are compared as hex so that a mismatch prints readably. A max-value tolerance writes only
// the shared tolerance frame.
TEST_F(ToleranceTest, FramesAgainstHandBuiltBytes)
{
    CBToleranceMaxValue max;
    max.SetVector(true);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(max.Serialize(ar)); })),
              Hex(Frame(ClassId::CBToleranceMaxValue, ToleranceFrame(true))));

    CBToleranceSlidingFriction sliding;
    sliding.SetEquation(1);
    sliding.SetVelocity(2.5);
    // The sliding-friction frame appends the equation as a big-endian 32-bit int, then the
    // velocity's exact IEEE bits as a big-endian 64-bit value.
    const QByteArray slidingBytes =
        Frame(ClassId::CBToleranceSlidingFriction,
              HexBytes().raw(ToleranceFrame(false)).be32(1).be64(std::bit_cast<quint64>(2.5)));
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(sliding.Serialize(ar)); })),
              Hex(slidingBytes));

    CBToleranceSlidingFriction read;
    Reader reader(slidingBytes);
    EXPECT_TRUE(read.Serialize(reader.ar));
    // AtEnd proves that reading consumes every byte that was written.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetEquation(), 1);
    EXPECT_EQ(read.GetVelocity(), 2.5);

    // A frame that ends after the tolerance frame gives 0 and 0.0.
    CBToleranceSlidingFriction shortRead;
    Reader shortReader(Frame(ClassId::CBToleranceSlidingFriction, ToleranceFrame(true)));
    EXPECT_TRUE(shortRead.Serialize(shortReader.ar));
    // The vector flag still comes from the tolerance frame even though the equation and velocity
    // are missing.
    EXPECT_TRUE(shortRead.IsVector());
    EXPECT_EQ(shortRead.GetEquation(), 0);
    EXPECT_EQ(shortRead.GetVelocity(), 0.0);
}

// The shaft settings here give no user: the header's own user is written.
TEST_F(ToleranceTest, TheHeaderKeepsItsUserUnderSettingsWithoutOne)
{
    CBToleranceMaxValue tolerance;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    tolerance.GetFileHeader().SetUser(QStringLiteral("someone"));
    // The second argument follows the buffer's mode: false while it is open for writing, true when
    // reading it back.
    EXPECT_TRUE(tolerance.CheckHeader(&buffer, false));
    EXPECT_EQ(tolerance.GetFileHeader().GetHeader().user, QStringLiteral("someone"));
    buffer.close();

    CBToleranceMaxValue read;
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(read.CheckHeader(&buffer, true));
    EXPECT_EQ(read.GetFileHeader().GetHeader().user, QStringLiteral("someone"));
}

// Coupling type 0: angle limits 0.001 / 0.002, offset limits 0.05 / 0.1.
struct StateCase
{
    // state is the combined grade, and firstState and secondState grade the angle and the offset
    // (0 within level 2, 1 within level 1, 2 outside).
    const char* name;
    double angle;
    double offset;
    int state;
    int firstState;
    int secondState;
    bool near;
};

// In every row the combined state equals the worse of the two value states. near is true only when
// one value is just outside and the other is within, and false for the "both far outside" row.
const StateCase stateCases[] = {
    {"both excellent", 0.0005, 0.02, 0, 0, 0, false},
    {"at the limit plus half the slack", 0.0010005, 0.05, 0, 0, 0, false},
    {"angle acceptable", 0.0015, 0.02, 1, 1, 0, false},
    {"offset acceptable", -0.0005, -0.08, 1, 0, 1, false},
    {"angle outside", 0.0025, 0.02, 2, 2, 0, true},
    {"offset outside", 0.0005, 0.12, 2, 0, 2, true},
    {"both far outside", 0.01, 1.0, 2, 2, 2, false},
};

// A short flexible coupling in angle and offset whose target is the result
// graded (result type 2), against a table of one row at its rpm: level 2
// limits 0.001 / 0.05, level 1 limits 0.002 / 0.1.
class ToleranceStateTest : public CouplingTest
{
protected:
    // Result type 2 selects the target as the value to be graded.
    static constexpr int TARGET_RESULT = 2;

    void SetUp() override
    {
        CouplingTest::SetUp();
        coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
        coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset);
        coupling.GetRpm().SetValue(1000.0);
        coupling.SetTargetsEnabled(true);
        // The row gives rpm 1000, then the level 1 angle and offset, then the level 2 angle and
        // offset.
        coupling.GetToleranceTable().SetRows({{1000.0, 0.002, 0.1, 0.001, 0.05}});
    }

    // The target in angle (rad) and offset (mm). A short flexible coupling
    // combines its two sides: side 0 takes the pair, side 1 stays 0.
    void SetResult(int orientation, double angle, double offset)
    {
        CBTarget& target = coupling.GetTarget();
        // Any type other than a short flexible coupling takes the angle and offset straight onto
        // the given orientation.
        if (coupling.GetCouplingType() != CBBaseCoupling::TypeShortFlexible)
        {
            target.SetAngle(angle, orientation);
            target.SetOffset(offset, orientation);
            return;
        }
        // Either the format switch succeeds or the format is already angle-and-offset; both let
        // the values below be accepted.
        ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset) ||
                    target.GetCouplingFormat() == CBBaseCoupling::FormatAngleOffset);
        // SetTargetValues takes the angle scaled by 1000. For example, 0.0015 rad is passed as
        // 1.5.
        ASSERT_TRUE(target.SetTargetValues(angle * 1000.0, offset, orientation, CBTarget::Side0));
    }

    CBCoupling coupling;
};

TEST_F(ToleranceStateTest, ValuesAgainstTwoLevels)
{
    // Orientation 0 is held at zero so that only orientation 1 varies across the rows.
    SetResult(0, 0.0, 0.0);
    for (const StateCase& row : stateCases)
    {
        SCOPED_TRACE(row.name);
        SetResult(1, row.angle, row.offset);
        EXPECT_EQ(coupling.GetToleranceState(1, TARGET_RESULT), row.state);
        EXPECT_EQ(coupling.GetFirstValueToleranceState(1, TARGET_RESULT), row.firstState);
        EXPECT_EQ(coupling.GetSecondValueToleranceState(1, TARGET_RESULT), row.secondState);
        EXPECT_EQ(coupling.IsNearTolerance(1, TARGET_RESULT), row.near);
    }
    // No result: targets off are zeros, so an unknown result type.
    SetResult(1, 0.0005, 0.02);
    // Under result type 0 the same excellent values grade 2 and are not near.
    EXPECT_EQ(coupling.GetToleranceState(1, 0), 2);
    EXPECT_FALSE(coupling.IsNearTolerance(1, 0));

    double limits[2] = {0.0, 0.0};
    // The level 1 limits come back offset first (0.1), then angle (0.002).
    EXPECT_TRUE(coupling.GetToleranceLimits(limits, 0, 1));
    EXPECT_EQ(limits[0], 0.1);
    EXPECT_EQ(limits[1], 0.002);
}

// The universal-joint table has only angle limits: 2.0 at level 1 and 1.0 at level 2.
TEST_F(ToleranceStateTest, AVectorToleranceJudgesBothOrientations)
{
    coupling.SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    coupling.GetToleranceTable().SetRows({{1000.0, 2.0, 0.0, 1.0, 0.0}});
    coupling.GetToleranceTable().SetVector(true);
    struct Row
    {
        double angle;
        int state;
    } const rows[] = {{0.6, 0}, {0.8, 1}, {1.5, 2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.angle);
        SetResult(0, row.angle, 0.0);
        SetResult(1, row.angle, 0.0);
        EXPECT_EQ(coupling.GetToleranceState(0, TARGET_RESULT), row.state);
        EXPECT_EQ(coupling.GetVectorToleranceState(1, TARGET_RESULT), row.state);
        EXPECT_FALSE(coupling.IsNearTolerance(0, TARGET_RESULT));
    }
    // With a zero level-2 angle limit, the vector state is 2.
    coupling.GetToleranceTable().SetRows({{1000.0, 2.0, 0.0, 0.0, 0.0}});
    EXPECT_EQ(coupling.GetVectorToleranceState(0, TARGET_RESULT), 2);
}

// A cardan shaft judged by a max-value angle of 0.001 grades 0 overall for 0.0008. Its offset
// grades 2, there is no offset limit, and that does not lower the overall state.
TEST_F(ToleranceStateTest, AngleOnlyCouplings)
{
    coupling.SetCouplingType(CBBaseCoupling::TypeCardanShaft);
    coupling.SetToleranceType(CBTolerance::ToleranceMaxValue);
    coupling.GetToleranceMaxValue().SetAngle(0.001, 0);
    SetResult(0, 0.0008, 0.0);
    SetResult(1, 0.0, 0.0);
    EXPECT_EQ(coupling.GetToleranceState(0, TARGET_RESULT), 0);
    EXPECT_EQ(coupling.GetSecondValueToleranceState(0, TARGET_RESULT), 2);
    double limits[2] = {0.0, 0.0};
    EXPECT_TRUE(coupling.GetToleranceLimits(limits, 1, 2));
    EXPECT_EQ(limits[0], UNDEFINED_DOUBLE);
    EXPECT_EQ(limits[1], 0.001);
}
}
