/*
 * Checks CBTarget, which holds an angle and an offset per orientation for side 0 and side 1, while
 * CBBaseCoupling's own getters report the combined coupling target built from them. The helpers
 * read either through the side-aware getters or through the base-class ones, and each expects its
 * read to succeed. The tests cover how side values combine, the refusal of unknown sides and of
 * unconvertible pairs, and display values and texts. They also cover following a linked coupling's
 * geometry, default sizes per unit system, measurement results, the serialized frame and copying.
 */
#include "ArchiveBuffers.h"
#include "CBBaseCoupling.h"
#include "CBTarget.h"
#include "CBTranslator.h"
#include "CQVError.h"
#include "ClassIds.h"
#include "CouplingFixtures.h"
#include "MessageIds.h"
#include "ShaftFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using Side = CBTarget::ECouplingSide;

// Reads one side's angle for an orientation; a failed read is reported through EXPECT_TRUE, and
// the returned value is whatever GetAngle left in out.
double Angle(CBTarget& target, int orientation, int side)
{
    double out = 0.0;
    EXPECT_TRUE(target.GetAngle(&out, orientation, side));
    return out;
}

// Reads one side's offset for an orientation, in the same way as Angle.
double Offset(CBTarget& target, int orientation, int side)
{
    double out = 0.0;
    EXPECT_TRUE(target.GetOffset(&out, orientation, side));
    return out;
}

// The qualified calls bypass CBTarget's own GetAngle and GetOffset and ask the CBBaseCoupling
// implementation, which reports the combined target; its side argument is always passed as 0.
double Combined(CBTarget& target, bool angle, int orientation)
{
    double out = 0.0;
    if (angle)
        EXPECT_TRUE(target.CBBaseCoupling::GetAngle(&out, orientation, 0));
    else
        EXPECT_TRUE(target.CBBaseCoupling::GetOffset(&out, orientation, 0));
    return out;
}

class TargetTest : public CouplingTest
{
};

// For a universal joint the side reads back as 0 even after SetSide(1), and side 0 carries the
// whole target: 0.2 entered in the angle format comes back as 0.0002, both combined and for side
// 0.
TEST_F(TargetTest, OtherCouplingTypesIgnoreTheSide)
{
    CBTarget target;
    target.SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatAngle));
    target.SetSide(1);
    EXPECT_EQ(target.GetSide(), 0);
    EXPECT_TRUE(target.SetTargetValues(0.2, 0.0, 0, CBTarget::Side0));
    EXPECT_DOUBLE_EQ(Combined(target, true, 0), 0.0002);
    EXPECT_DOUBLE_EQ(Angle(target, 0, CBTarget::Side0), 0.0002);
    // Once the type is short flexible, the stored side 1 is reported again and side 0's angle
    // reads 0.
    target.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    EXPECT_EQ(Angle(target, 0, CBTarget::Side0), 0.0);
    EXPECT_EQ(target.GetSide(), 1);
}

// Angles add: 0.0001 on side 0 plus 0.0002 on side 1 give 0.0003 through SideCoupling and through
// the base-class getter, while orientation 1 stays 0.
TEST_F(TargetTest, SideTargetsAddUpToTheCouplingTarget)
{
    CBTarget target;
    ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset));
    QSignalSpy modified(&target, &CBObject::signalModified);
    EXPECT_TRUE(target.SetTargetValues(0.1, 0.0, 0, CBTarget::Side0));
    EXPECT_TRUE(target.SetTargetValues(0.2, 0.0, 0, CBTarget::Side1));
    // Each accepted set emits signalModified; only a lower bound is checked.
    EXPECT_GE(modified.count(), 2);
    EXPECT_DOUBLE_EQ(Angle(target, 0, CBTarget::Side0), 0.0001);
    EXPECT_DOUBLE_EQ(Angle(target, 0, CBTarget::Side1), 0.0002);
    EXPECT_DOUBLE_EQ(Angle(target, 0, CBTarget::SideCoupling), 0.0003);
    EXPECT_DOUBLE_EQ(Combined(target, true, 0), 0.0003);
    EXPECT_EQ(Combined(target, true, 1), 0.0);

    // Offsets combine through the cosine of side 1's angle.
    EXPECT_TRUE(target.SetTargetValues(0.0, 0.3, 1, CBTarget::Side0));
    EXPECT_TRUE(target.SetTargetValues(0.0, 0.1, 1, CBTarget::Side1));
    // Side 1's angle at orientation 1 is 0, so its cosine is 1, and 0.3 on side 0 with 0.1 on side
    // 1 give 0.2.
    EXPECT_DOUBLE_EQ(Combined(target, false, 1), 0.2);

    // The whole coupling clears the sides of that orientation.
    EXPECT_TRUE(target.SetTargetValues(0.5, 0.0, 0, CBTarget::SideCoupling));
    // Setting SideCoupling at orientation 0 zeroes side 0's angle there, and the combined angle
    // becomes the 0.5 entered, read as 0.0005; side 0's offset at orientation 1 keeps its 0.3.
    EXPECT_EQ(Angle(target, 0, CBTarget::Side0), 0.0);
    EXPECT_DOUBLE_EQ(Combined(target, true, 0), 0.0005);
    EXPECT_DOUBLE_EQ(Offset(target, 1, CBTarget::Side0), 0.3);
}

// Sides 3 and -1 are refused by SetTargetValues and by every getter, and a refused GetAngle writes
// UNDEFINED_DOUBLE into out.
TEST_F(TargetTest, AnUnknownSideIsRefused)
{
    CBTarget target;
    double out = 1.0;
    EXPECT_FALSE(target.SetTargetValues(0.1, 0.1, 0, static_cast<Side>(3)));
    EXPECT_FALSE(target.GetAngle(&out, 0, 3));
    EXPECT_EQ(out, UNDEFINED_DOUBLE);
    EXPECT_FALSE(target.GetOffset(&out, 0, -1));
    EXPECT_FALSE(target.GetFirstValue(&out, 0, 3));
    EXPECT_FALSE(target.GetSecondValue(&out, 0, 3));
}

// One undefined side is enough to make the SideCoupling offset and both combined values undefined,
// even though side 0 holds a defined offset of 0.2.
TEST_F(TargetTest, AnUndefinedSideOffsetLeavesTheCombinedOffsetUndefined)
{
    CBTarget target;
    ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset));
    EXPECT_TRUE(target.SetTargetValues(0.0, 0.2, 0, CBTarget::Side0));
    EXPECT_TRUE(target.SetTargetValues(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 0, CBTarget::Side1));
    EXPECT_EQ(Offset(target, 0, CBTarget::SideCoupling), UNDEFINED_DOUBLE);
    EXPECT_EQ(Combined(target, false, 0), UNDEFINED_DOUBLE);
    EXPECT_EQ(Combined(target, true, 0), UNDEFINED_DOUBLE);
}

// A gap larger than the diameter does not convert: the side keeps what it
// had and the combined target too.
TEST_F(TargetTest, APairThatDoesNotConvertChangesNothing)
{
    // Every side, SideCoupling included, must refuse the pair; each pass builds a fresh target, so
    // an earlier pass leaves nothing behind.
    for (const Side side : {CBTarget::Side0, CBTarget::Side1, CBTarget::SideCoupling})
    {
        SCOPED_TRACE(side);
        CBTarget target;
        ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatGapOffset));
        ASSERT_EQ(target.GetCouplingDiameterValue(), 100.0);
        ASSERT_TRUE(target.SetTargetValues(0.1, 0.05, 0, CBTarget::Side0));
        ASSERT_TRUE(target.SetTargetValues(0.2, 0.02, 0, CBTarget::Side1));
        const double angle0 = Angle(target, 0, CBTarget::Side0);
        const double combinedAngle = Combined(target, true, 0);
        const double combinedOffset = Combined(target, false, 0);

        // A gap of 250 against the default diameter of 100 fails and leaves CouplingValueTooLarge
        // as the last error.
        EXPECT_FALSE(target.SetTargetValues(250.0, 0.4, 0, side));
        EXPECT_EQ(target.GetLastError(false), MessageId::CouplingValueTooLarge);
        // Angles and combined values are compared exactly with the ones read before, so any
        // rewrite, even to an equal-looking value, would show.
        EXPECT_EQ(Angle(target, 0, CBTarget::Side0), angle0);
        EXPECT_DOUBLE_EQ(Offset(target, 0, CBTarget::Side0), 0.05);
        EXPECT_DOUBLE_EQ(Offset(target, 0, CBTarget::Side1), 0.02);
        EXPECT_EQ(Combined(target, true, 0), combinedAngle);
        EXPECT_EQ(Combined(target, false, 0), combinedOffset);
    }
}

// GetTargetValues returns the pair as entered, 0.25 and -0.04, not in the units the getters
// report.
TEST_F(TargetTest, TargetValuesComeBackInDisplayUnits)
{
    CBTarget target;
    ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset));
    ASSERT_TRUE(target.SetTargetValues(0.25, -0.04, 1, CBTarget::Side1));
    double first = 0.0;
    double second = 0.0;
    EXPECT_TRUE(target.GetTargetValues(1, &first, &second, CBTarget::Side1));
    EXPECT_DOUBLE_EQ(first, 0.25);
    EXPECT_DOUBLE_EQ(second, -0.04);

    QString firstText;
    QString secondText;
    // The sign flags start opposite to the expected results, which proves both get written: true
    // for the positive 0.25, false for -0.04.
    bool firstSign = false;
    bool secondSign = true;
    EXPECT_TRUE(target.GetTargetTextsAndSigns(1, firstText, secondText, &firstSign, &secondSign,
                                              CBTarget::Side1));
    EXPECT_EQ(firstText, QStringLiteral("0.25"));
    EXPECT_EQ(secondText, QStringLiteral("-0.04"));
    EXPECT_TRUE(firstSign);
    EXPECT_FALSE(secondSign);
}

// A spacer shaft in the gap-offset format with an undefined length cannot produce coupling
// targets.
TEST_F(TargetTest, AFailedTargetQueryLeavesNoError)
{
    CBTarget target;
    ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatGapOffset));
    target.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    target.SetCouplingLengthByUser(UNDEFINED_DOUBLE, QString());
    CQVError entry;
    // Setting the undefined length queues CouplingLengthUndefined entries in the translator; the
    // loop runs until none is returned, so the final check sees only what the queries add.
    while (theTranslator.GetError(MessageId::CouplingLengthUndefined, true, entry))
        ;
    double first = 0.0;
    double second = 0.0;
    QString firstText;
    QString secondText;
    bool firstSign = true;
    bool secondSign = true;
    EXPECT_FALSE(target.GetTargetTextsAndSigns(0, firstText, secondText, &firstSign, &secondSign,
                                               CBTarget::SideCoupling));
    // On failure both texts become "---", both sign flags false, and GetTargetValues writes
    // UNDEFINED_DOUBLE.
    EXPECT_EQ(firstText, QStringLiteral("---"));
    EXPECT_EQ(secondText, QStringLiteral("---"));
    EXPECT_FALSE(firstSign);
    EXPECT_FALSE(secondSign);
    EXPECT_FALSE(target.GetTargetValues(0, &first, &second, CBTarget::SideCoupling));
    EXPECT_EQ(first, UNDEFINED_DOUBLE);
    // The failed queries add neither a last error on the target nor an entry in the translator.
    EXPECT_EQ(target.GetLastError(false), 0);
    EXPECT_FALSE(theTranslator.GetError(MessageId::CouplingLengthUndefined, false, entry));
}

TEST_F(TargetTest, TheTargetFollowsTheCouplingGeometryUntilTheUserSetsIt)
{
    // Linking a coupling copies its type, and with the spacer shaft type the target switches to
    // the offset A / offset B format.
    CBBaseCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    CBTarget target(&coupling, nullptr, "target");
    EXPECT_EQ(target.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(target.GetCouplingFormat(), CBBaseCoupling::FormatOffsetAOffsetB);

    coupling.SetCouplingDiameter(250.0, QStringLiteral("250"));
    EXPECT_EQ(target.GetCouplingDiameterValue(), 250.0);
    // A diameter of 0 and an undefined length are not followed; both fall back to the default size
    // of 100.
    coupling.SetCouplingDiameter(0.0, QStringLiteral("0"));
    EXPECT_EQ(target.GetCouplingDiameterValue(), 100.0);
    coupling.SetCouplingLength(300.0, QStringLiteral("300"));
    EXPECT_EQ(target.GetCouplingLength().GetValue(), 300.0);
    coupling.SetCouplingLength(UNDEFINED_DOUBLE, QString());
    EXPECT_EQ(target.GetCouplingLength().GetValue(), 100.0);

    // A user-set diameter stops following the coupling's diameter, while the length, not set by
    // the user, still follows, so the two flags are separate.
    target.SetCouplingDiameterByUser(80.0, QStringLiteral("80"));
    coupling.SetCouplingDiameter(400.0, QStringLiteral("400"));
    EXPECT_EQ(target.GetCouplingDiameterValue(), 80.0);
    coupling.SetCouplingLength(500.0, QStringLiteral("500"));
    EXPECT_EQ(target.GetCouplingLength().GetValue(), 500.0);

    // Clearing the flags resumes following, so the coupling's 410 arrives.
    target.ClearUserGeometryFlags();
    coupling.SetCouplingDiameter(410.0, QStringLiteral("410"));
    EXPECT_EQ(target.GetCouplingDiameterValue(), 410.0);

    // Linking again does not connect twice.
    target.SetCoupling(&coupling);
    // One change to the coupling yields exactly one signal, so the repeated SetCoupling did not
    // add a second connection.
    QSignalSpy modified(&target, &CBObject::signalModified);
    coupling.SetCouplingDiameter(420.0, QStringLiteral("420"));
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(TargetTest, DefaultSizeByUnitSystem)
{
    // The model is reset first so that UseUnits starts from the default. Unit systems 1 and 7 give
    // a default size of 100, 2 and 3 give 10, and a new target's diameter and length show that
    // size as display values.
    CBBusinessSettings::GetInstance()->ResetModel();
    struct Row
    {
        int unitSystem;
        double size;
    } const rows[] = {{1, 100.0}, {2, 10.0}, {3, 10.0}, {7, 100.0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.unitSystem);
        UseUnits(row.unitSystem);
        EXPECT_EQ(CBTarget::GetDefaultTargetSize(), row.size);
        CBTarget target;
        EXPECT_EQ(target.GetCouplingDiameter().GetDisplayValue(), row.size);
        EXPECT_EQ(target.GetCouplingLength().GetDisplayValue(), row.size);
    }
}

TEST_F(TargetTest, SideTextsAndSides)
{
    // Only 0 and 1 are listed as sides; any other value, 2 or -4, gets the text of message 320002,
    // which must not be empty.
    EXPECT_EQ(CBTarget::GetCouplingSides(), (QList<int>{0, 1}));
    EXPECT_EQ(CBTarget::GetSideText(0), CBTranslator::GetMessageText(320000));
    EXPECT_EQ(CBTarget::GetSideText(1), CBTranslator::GetMessageText(320001));
    EXPECT_EQ(CBTarget::GetSideText(2), CBTranslator::GetMessageText(320002));
    EXPECT_EQ(CBTarget::GetSideText(-4), CBTranslator::GetMessageText(320002));
    EXPECT_FALSE(CBTarget::GetSideText(2).isEmpty());
}

TEST_F(TargetTest, MeasuredResultsBecomeTheSideTargets)
{
    // SetResults writes only to the side chosen by SetSide; the side-0 checks show that the first
    // angle/offset pair goes to orientation 0 and the second to orientation 1.
    FixedMeasurement measurement(0.001, 0.2, 0.002, -0.1);
    CBTarget target;
    target.SetTargetValues(0.0, 0.0, 0, CBTarget::Side0);

    target.SetSide(CBTarget::Side0);
    target.SetResults(&measurement);
    EXPECT_DOUBLE_EQ(Angle(target, 0, CBTarget::Side0), 0.001);
    EXPECT_DOUBLE_EQ(Offset(target, 1, CBTarget::Side0), -0.1);
    EXPECT_DOUBLE_EQ(Combined(target, true, 1), 0.002);
    EXPECT_DOUBLE_EQ(Combined(target, false, 0), 0.2);

    // Side 1 receives the offset with the opposite sign, -0.2, so the combined offset becomes 0.4,
    // and the combined angle adds the two 0.001 angles to 0.002.
    target.SetSide(CBTarget::Side1);
    target.SetResults(&measurement);
    EXPECT_DOUBLE_EQ(Offset(target, 0, CBTarget::Side1), -0.2);
    EXPECT_DOUBLE_EQ(Combined(target, true, 0), 0.002);
    EXPECT_DOUBLE_EQ(Combined(target, false, 0), 0.4);

    // Results for SideCoupling replace both sides: side 1's angle is zeroed, and the combined
    // values equal the measurement's own 0.001 and -0.1.
    target.SetSide(CBTarget::SideCoupling);
    target.SetResults(&measurement);
    EXPECT_EQ(Angle(target, 0, CBTarget::Side1), 0.0);
    EXPECT_DOUBLE_EQ(Combined(target, true, 0), 0.001);
    EXPECT_DOUBLE_EQ(Combined(target, false, 1), -0.1);

    // An invalid measurement leaves the side untouched, so side 1's angle keeps the 0 left by the
    // SideCoupling pass.
    measurement.valid = false;
    target.SetSide(CBTarget::Side1);
    target.SetResults(&measurement);
    EXPECT_EQ(Angle(target, 0, CBTarget::Side1), 0.0);
}

// A default target writes side 0, four zero pairs and both trailing flags false.
TEST_F(TargetTest, ANewTargetWritesItsFrame)
{
    CBTarget target;
    const QByteArray bytes =
        Written([&](CBArchive& ar) { EXPECT_TRUE(target.Serialize(ar)); });
    EXPECT_EQ(Hex(bytes),
              Hex(TargetFrame(0, ZeroPair(), ZeroPair(), ZeroPair(), ZeroPair(), false, false)));
}

TEST_F(TargetTest, ATargetReadsItsFrameAndForgetsItsCoupling)
{
    // The third and fourth pairs carry side 1's angle and offset, one value per orientation, as
    // the reads after Serialize show.
    const QByteArray angle = ValueList({ValueFrame(u"", NO_UNIT, 0.0005), ValueFrame(u"", NO_UNIT, 0.0)});
    const QByteArray offset = ValueList({ValueFrame(u"", NO_UNIT, 0.0), ValueFrame(u"", NO_UNIT, -0.3)});
    const QByteArray bytes = TargetFrame(1, ZeroPair(), ZeroPair(), angle, offset, true, false);

    CBBaseCoupling coupling;
    CBTarget target(&coupling, nullptr, "target");
    Reader reader(bytes);
    EXPECT_TRUE(target.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(target.GetSide(), 1);
    EXPECT_DOUBLE_EQ(Angle(target, 0, CBTarget::Side1), 0.0005);
    EXPECT_DOUBLE_EQ(Offset(target, 1, CBTarget::Side1), -0.3);
    // After reading, the target no longer follows the coupling it was built with: the new length
    // of 300 is ignored and the default 100 stays.
    coupling.SetCouplingLength(300.0, QStringLiteral("300"));
    EXPECT_EQ(target.GetCouplingLength().GetValue(), 100.0);

    // Writing again must reproduce the input byte for byte.
    const QByteArray again = Written([&](CBArchive& ar) { EXPECT_TRUE(target.Serialize(ar)); });
    EXPECT_EQ(Hex(again), Hex(bytes));
}

// Both the constructor taking another target and assignment carry the side, the format, the side
// targets, the user diameter and the combined result.
TEST_F(TargetTest, CopiesTakeSidesFlagsAndTheCombinedTarget)
{
    CBTarget source;
    ASSERT_TRUE(source.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset));
    source.SetSide(1);
    source.SetTargetValues(0.3, 0.1, 0, CBTarget::Side1);
    source.SetCouplingDiameterByUser(90.0, QStringLiteral("90"));

    CBTarget copy(&source, nullptr, "copy");
    CBTarget assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    // Assignment signals a modification at least once.
    EXPECT_GE(modified.count(), 1);
    for (CBTarget* target : {&copy, &assigned})
    {
        EXPECT_EQ(target->GetSide(), 1);
        EXPECT_EQ(target->GetCouplingFormat(), CBBaseCoupling::FormatAngleOffset);
        EXPECT_DOUBLE_EQ(Angle(*target, 0, CBTarget::Side1), 0.0003);
        // Side 1's offset of 0.1 passes through the cosine of side 1's angle of 0.0003, which is
        // slightly below one, so the combined offset is only near -0.1.
        EXPECT_NEAR(Combined(*target, false, 0), -0.1, 1e-7);
        EXPECT_EQ(target->GetCouplingDiameterValue(), 90.0);
    }
    const auto bytes = [](CBTarget& t)
    { return Written([&](CBArchive& ar) { EXPECT_TRUE(t.Serialize(ar)); }); };
    // The serialized frames of both copies must match the source's exactly.
    EXPECT_EQ(Hex(bytes(copy)), Hex(bytes(source)));
    EXPECT_EQ(Hex(bytes(assigned)), Hex(bytes(source)));
}
}
