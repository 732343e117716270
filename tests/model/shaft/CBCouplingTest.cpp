/*
 * Google Test cases for CBCoupling, run through a fixture that installs a fresh ShaftSettingsModel
 * before each test, so measurement limits and spacer options come from known settings rather than
 * from an earlier test. The cases cover construction defaults, rpm validation, and adding,
 * deleting and selecting measurements. They also cover averaging measured results, result types
 * with and without targets, the checks before results, tolerance resets on a type change, copying,
 * and archive round trips. Several archive cases patch big-endian fields inside the bytes
 * Serialize wrote and read them back, so they depend on the order in which Serialize writes its
 * fields. Shared state passes through the CBBusinessSettings singleton and theTranslator, whose
 * entry 0 the limit case reads.
 */
#include "ArchiveBuffers.h"
#include "CBCoupling.h"
#include "CBManualMeasurement.h"
#include "CBMoveMeasurement.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "CouplingFixtures.h"
#include "ErrorCodes.h"
#include "HexBytes.h"
#include "MessageIds.h"
#include "FixationFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

namespace
{
class CouplingModelTest : public CouplingTest
{
protected:
    // Runs the base fixture first, then replaces the settings model so every case starts from the
    // default shaft limits.
    void SetUp() override
    {
        CouplingTest::SetUp();
        UseShaftLimits();
    }

    // Resets the singleton's model and installs a ShaftSettingsModel built from the given
    // overrides, keyed by CBBusinessSettingsModel enumerators (e.g. ShaftMaxMeasurements to 10). A
    // failing ASSERT_TRUE returns only from this helper, as gtest fatal assertions do in a void
    // function.
    static void UseShaftLimits(QMap<int, int> ints = {}, QMap<int, bool> bools = {})
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(new ShaftSettingsModel(1, ints, bools)));
    }

    // A manual measurement with angle (mrad) and offset (mm) in both
    // orientations, added as the user adds it.
    static CBManualMeasurement* AddManual(CBCoupling& coupling, double angle, double offset)
    {
        // The second argument true leaves the new measurement unselected (see AddingMeasurements).
        // It is selected at the end so that selection-based averaging in GetMeasuredResult
        // includes it.
        auto* manual = static_cast<CBManualMeasurement*>(
            coupling.AddMeasurement(CBCoupling::MeasurementManual, true));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
        // returning a pointer; the null check then avoids dereferencing a refused add.
        EXPECT_NE(manual, nullptr);
        if (!manual)
            return nullptr;
        // The same angle and offset go into both orientations 0 and 1, so later results on out0
        // and out1 agree.
        for (int orientation : {0, 1})
            EXPECT_TRUE(manual->SetFromCoupling(angle, offset, orientation, &coupling));
        manual->SetSelected(true);
        return manual;
    }

    // A short flexible coupling in angle and offset.
    static void AngleAndOffset(CBCoupling& coupling)
    {
        coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
        // Passes either when the setter reports success or when the format already equals
        // FormatAngleOffset, so the helper does not depend on what the setter returns for an
        // unchanged format.
        ASSERT_TRUE(coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset) ||
                    coupling.GetCouplingFormat() == CBBaseCoupling::FormatAngleOffset);
    }
};

TEST_F(CouplingModelTest, ANewCoupling)
{
    CBCoupling first;
    CBCoupling second;
    EXPECT_TRUE(first.GetName().startsWith(u"Coupling"));
    EXPECT_TRUE(first.IsNameSetByUser());
    // mid(8) skips the eight letters of "Coupling"; the next coupling must carry the counter plus
    // one, e.g. Coupling5 followed by Coupling6.
    const int firstNumber = first.GetName().mid(8).toInt();
    EXPECT_EQ(second.GetName(), QStringLiteral("Coupling%1").arg(firstNumber + 1));
    EXPECT_TRUE(first.IsToleranceEnabled());
    EXPECT_FALSE(first.IsTargetsEnabled());
    EXPECT_EQ(first.GetToleranceType(), 0);
    // Same address: with tolerance type 0, GetTolerance hands out the tolerance table object
    // itself.
    EXPECT_EQ(&first.GetTolerance(), &first.GetToleranceTable());
    EXPECT_TRUE(first.GetToleranceTable().IsCouplingTable());
    EXPECT_FALSE(first.GetRpm().IsDefined());
    EXPECT_EQ(first.GetCurrentMeasurementMode(), 1);
    EXPECT_EQ(first.GetElementType(), CBTrainElement::ElementCoupling);
    EXPECT_EQ(first.GetClassId(), ClassId::CBCoupling);
    EXPECT_EQ(first.GetLength(), 0.0);
}

TEST_F(CouplingModelTest, RpmLimits)
{
    CBCoupling coupling;
    struct Case
    {
        double rpm;
        bool accepted;
    };
    // Per these cases, 0, 100000 and -1 are refused while 1500 and 99999 pass, so accepted speeds
    // lie above 0 and below 100000. A message is written exactly when a value is refused.
    for (const Case& c : {Case{0.0, false}, Case{100000.0, false}, Case{1500.0, true},
                          Case{99999.0, true}, Case{-1.0, false}})
    {
        SCOPED_TRACE(c.rpm);
        QString message;
        EXPECT_EQ(CBCoupling::ValidateRpm(&c.rpm, &coupling, &message), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted);
    }
    QString message;
    // A null value pointer is refused and still produces a message.
    EXPECT_FALSE(CBCoupling::ValidateRpm(nullptr, &coupling, &message));
    EXPECT_FALSE(message.isEmpty());

    QSignalSpy modified(&coupling, &CBObject::signalModified);
    coupling.SetRpm(1500.0, QStringLiteral("1500"));
    EXPECT_EQ(coupling.GetRpm().GetValue(), 1500.0);
    // The count is taken after the first change because one set may emit more than once; the
    // repeat with the same value and text must add no emission.
    const int afterChange = modified.count();
    EXPECT_GE(afterChange, 1);
    coupling.SetRpm(1500.0, QStringLiteral("1500"));
    EXPECT_EQ(modified.count(), afterChange);
}

TEST_F(CouplingModelTest, MeasurementLimits)
{
    struct Case
    {
        int settingsLimit;
        int accepted;
        int messageId;
        int errorCode;
    };
    // Limit 10 stops at 10 with the settings-limit message. A limit of 500 is capped by a fixed
    // maximum, so only 100 are accepted with FixedLimit. Limit 0 accepts none.
    const Case cases[] = {
        {10, 10, MessageId::CouplingMeasurementLimit, ErrorCode::SettingsLimit},
        {500, 100, MessageId::CouplingMeasurementMaximum, ErrorCode::FixedLimit},
        {0, 0, MessageId::CouplingMeasurementLimit, ErrorCode::SettingsLimit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settingsLimit);
        UseShaftLimits({{CBBusinessSettingsModel::ShaftMaxMeasurements, c.settingsLimit}});
        CBCoupling coupling;
        for (int i = 0; i < c.accepted; ++i)
            ASSERT_NE(coupling.AddMeasurement(CBCoupling::MeasurementManual, true), nullptr);
        // The add one past the limit must return null and leave the count unchanged.
        EXPECT_EQ(coupling.AddMeasurement(CBCoupling::MeasurementManual, true), nullptr);
        EXPECT_EQ(coupling.GetMeasurementCount(), c.accepted);
        EXPECT_EQ(coupling.GetLastError(false), c.messageId);
        EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), c.errorCode);
        // Only the settings-limit message is required to quote the configured number, e.g. "10".
        if (c.messageId == MessageId::CouplingMeasurementLimit)
        {
            EXPECT_TRUE(theTranslator.GetEntry(0).GetText().contains(
                QString::number(c.settingsLimit)));
        }
    }
}

TEST_F(CouplingModelTest, AddingMeasurements)
{
    CBCoupling coupling;
    // Kinds 1 to 6 are all accepted; each new measurement points back to this coupling and starts
    // unselected because the second argument is true.
    for (int kind = 1; kind <= 6; ++kind)
    {
        SCOPED_TRACE(kind);
        CBBaseMeasurement* measurement = coupling.AddMeasurement(kind, true);
        ASSERT_NE(measurement, nullptr);
        EXPECT_EQ(measurement->GetMeasurementType(), kind);
        EXPECT_EQ(measurement->GetCoupling(), &coupling);
        EXPECT_FALSE(measurement->IsSelected());
    }
    // Kind 7 is outside the known kinds, so the add fails with CouplingUnknownMeasurementKind.
    EXPECT_EQ(coupling.AddMeasurement(7, true), nullptr);
    EXPECT_EQ(coupling.GetLastError(false), MessageId::CouplingUnknownMeasurementKind);
    // Index 2 holds kind 3, read here as a CBMoveMeasurement, whose move coupling must also be
    // this coupling.
    auto* move = static_cast<CBMoveMeasurement*>(coupling.GetMeasurementAt(2));
    EXPECT_EQ(move->GetMoveCoupling(), &coupling);

    coupling.GetMeasurementAt(0)->SetSelected(true);
    coupling.GetMeasurementAt(1)->SetSelected(true);
    // Adding with false selects the new measurement, clears the two earlier selections and makes
    // it current. That is index 6, since six measurements precede it.
    CBBaseMeasurement* added = coupling.AddMeasurement(CBCoupling::MeasurementManual, false);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_FALSE(coupling.GetMeasurementAt(0)->IsSelected());
    EXPECT_FALSE(coupling.GetMeasurementAt(1)->IsSelected());
    EXPECT_EQ(coupling.GetCurrentMeasurement(), 6);
    EXPECT_EQ(coupling.GetCurrentMeasurementMode(), added->GetMeasurementMode());

    // The overload taking an existing measurement adds a copy of the same type, bringing the count
    // to 8 (six kinds, the added one, the copy).
    CBBaseMeasurement* copy = coupling.AddMeasurement(added, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMeasurementType(), CBCoupling::MeasurementManual);
    EXPECT_EQ(coupling.GetMeasurementCount(), 8);
}

TEST_F(CouplingModelTest, DeletingMeasurements)
{
    CBCoupling coupling;
    coupling.AddMeasurement(CBCoupling::MeasurementManual, false);
    coupling.AddMeasurement(CBCoupling::MeasurementDialGauge, false);
    // After two adds with false, the second (index 1) is current.
    EXPECT_EQ(coupling.GetCurrentMeasurement(), 1);
    // Index 2 is one past the end and -1 is negative; both are refused.
    EXPECT_FALSE(coupling.DeleteMeasurementAt(2));
    EXPECT_FALSE(coupling.DeleteMeasurementAt(-1));

    // The current last one goes: the new last one becomes current.
    EXPECT_TRUE(coupling.DeleteMeasurementAt(1));
    EXPECT_EQ(coupling.GetCurrentMeasurement(), 0);
    EXPECT_EQ(coupling.GetCurrentMeasurementMode(), coupling.GetMeasurementAt(0)->GetMeasurementMode());

    // A history link blocks deletion with CouplingMeasurementLinked; the link is removed again so
    // the last delete can succeed.
    coupling.GetMeasurementAt(0)->AddHistoryLink(4);
    EXPECT_FALSE(coupling.DeleteMeasurementAt(0));
    EXPECT_EQ(coupling.GetLastError(false), MessageId::CouplingMeasurementLinked);
    coupling.GetMeasurementAt(0)->RemoveHistoryLink(4);

    // The only one goes: nothing is left to take the mode from.
    EXPECT_TRUE(coupling.DeleteMeasurementAt(0));
    EXPECT_EQ(coupling.GetMeasurementCount(), 0);
    // With the list empty, the current index falls back to 0, and the last measurement, its name
    // and its time are all null.
    EXPECT_EQ(coupling.GetCurrentMeasurement(), 0);
    EXPECT_EQ(coupling.GetLastMeasurement(), nullptr);
    EXPECT_TRUE(coupling.GetLastMeasurementName().isNull());
    EXPECT_TRUE(coupling.GetLastMeasurementTime().isNull());
}

TEST_F(CouplingModelTest, MeasuredResultAveragesTheSelectedBlock)
{
    CBCoupling coupling;
    AngleAndOffset(coupling);
    AddManual(coupling, 0.2, 0.1);
    AddManual(coupling, 0.4, 0.3);
    double out0[2];
    double out1[2];
    // Two selected manual measurements of 0.2 and 0.4 mrad and 0.1 and 0.3 mm average to 0.2 mm
    // and 0.3 mrad, i.e. 0.0003 rad. -1 means no history label, so the selection decides.
    ASSERT_TRUE(coupling.GetMeasuredResult(out0, out1, -1));
    EXPECT_DOUBLE_EQ(out0[0], 0.2);    // offset, mm
    EXPECT_DOUBLE_EQ(out0[1], 0.0003); // angle, rad
    EXPECT_DOUBLE_EQ(out1[1], 0.0003);

    // A selected move in the middle ends the block.
    CBCoupling blocked;
    AngleAndOffset(blocked);
    AddManual(blocked, 0.2, 0.1);
    blocked.AddMeasurement(CBCoupling::MeasurementMove, true)->SetSelected(true);
    AddManual(blocked, 0.4, 0.3);
    // The selected move splits the run, so only the first manual (0.1 mm, 0.2 mrad = 0.0002 rad)
    // is averaged.
    ASSERT_TRUE(blocked.GetMeasuredResult(out0, out1, -1));
    EXPECT_DOUBLE_EQ(out0[0], 0.1);
    EXPECT_DOUBLE_EQ(out0[1], 0.0002);

    // By history label instead of selection.
    coupling.GetMeasurementAt(1)->AddHistoryLink(7);
    // Label 7 picks only measurement 1, whatever is selected, giving its offset of 0.3 mm.
    ASSERT_TRUE(coupling.GetMeasuredResult(out0, out1, 7));
    EXPECT_DOUBLE_EQ(out0[0], 0.3);

    // Formats without an offset keep offset 0.
    coupling.SetCouplingFormat(CBBaseCoupling::FormatGapOffset);
    coupling.SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    // With FormatGapOffset and a universal joint, out0[0] reads 0 instead of the 0.3 returned
    // before.
    ASSERT_TRUE(coupling.GetMeasuredResult(out0, out1, 7));
    EXPECT_EQ(out0[0], 0.0);
}

TEST_F(CouplingModelTest, ResultTypesWithoutMachines)
{
    CBCoupling coupling;
    AngleAndOffset(coupling);
    AddManual(coupling, 0.5, 0.25);
    // The target of side 0 is the coupling's target while side 1 stays 0.
    CBTarget& target = coupling.GetTarget();
    // The target is set to 0.1 mrad and 0.05 mm, which the case table below shows as 0.0001 rad
    // and 0.05 mm for type 2 with targets on.
    ASSERT_TRUE(target.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset) ||
                target.GetCouplingFormat() == CBBaseCoupling::FormatAngleOffset);
    for (int orientation : {0, 1})
        ASSERT_TRUE(target.SetTargetValues(0.1, 0.05, orientation, CBTarget::Side0));
    struct Case
    {
        int resultType;
        bool targets;
        bool answer;
        double offset0;
        double angle0;
    };
    // Without targets, types 1, 3 and 5 give the measured 0.25 mm and 0.0005 rad, while 2, 4 and 6
    // give zeros. With targets, type 2 gives the target, and types 3 and 7 give measured minus
    // target: 0.25 - 0.05 = 0.2 and 0.0005 - 0.0001 = 0.0004. Types 0 and 8 fail.
    const Case cases[] = {
        {1, false, true, 0.25, 0.0005},  {2, false, true, 0.0, 0.0},
        {3, false, true, 0.25, 0.0005},  {4, false, true, 0.0, 0.0},
        {5, false, true, 0.25, 0.0005},  {6, false, true, 0.0, 0.0},
        {2, true, true, 0.05, 0.0001},   {3, true, true, 0.2, 0.0004},
        {7, true, true, 0.2, 0.0004},    {0, false, false, 0.0, 0.0},
        {8, false, false, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.resultType << " targets " << c.targets);
        coupling.SetTargetsEnabled(c.targets);
        // The outputs start at 9, so the expected zeros show that GetResult overwrites them, even
        // for the failing types 0 and 8.
        double out0[2] = {9, 9};
        double out1[2] = {9, 9};
        EXPECT_EQ(coupling.GetResult(c.resultType, out0, out1), c.answer);
        EXPECT_NEAR(out0[0], c.offset0, 1e-12);
        EXPECT_NEAR(out0[1], c.angle0, 1e-12);
        EXPECT_NEAR(out1[0], c.offset0, 1e-12);
    }

    // An undefined target fails the target results.
    coupling.SetTargetsEnabled(true);
    coupling.SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    // With targets on and the target angle made undefined, result type 2 must fail.
    coupling.GetTarget().SetAngle(UNDEFINED_DOUBLE, 0);
    double out0[2];
    double out1[2];
    EXPECT_FALSE(coupling.GetResult(2, out0, out1));
}

TEST_F(CouplingModelTest, ResultTextsInTheCouplingsFormat)
{
    CBCoupling coupling;
    AngleAndOffset(coupling);
    AddManual(coupling, -0.5, 0.25);
    QString first;
    QString second;
    double firstValue = 0;
    double secondValue = 0;
    // -0.5 mrad comes back as -0.0005 rad in the first value and the 0.25 mm offset in the second;
    // the last argument 1 is accepted here, while 9 further down is refused.
    ASSERT_TRUE(coupling.GetResultTextsAndValues(0, first, second, &firstValue, &secondValue, 1));
    EXPECT_DOUBLE_EQ(firstValue, -0.0005);
    EXPECT_DOUBLE_EQ(secondValue, 0.25);
    bool firstSign = true;
    bool secondSign = false;
    // The sign flags start opposite to the expected ones: false for the negative angle, true for
    // the positive offset.
    ASSERT_TRUE(coupling.GetResultTextsAndSigns(0, first, second, &firstSign, &secondSign, 1));
    EXPECT_FALSE(firstSign);
    EXPECT_TRUE(secondSign);
    ASSERT_TRUE(coupling.GetMeasurementResult(0, 1, first, second, &firstValue, &secondValue));
    EXPECT_DOUBLE_EQ(secondValue, 0.25);
    // Measurement index 3 is beyond the single measurement, so the call fails and writes
    // UNDEFINED_TEXT into the first text.
    EXPECT_FALSE(coupling.GetMeasurementResult(3, 1, first, second, &firstValue, &secondValue));
    EXPECT_EQ(first, QString::fromLatin1(UNDEFINED_TEXT));
    EXPECT_FALSE(coupling.GetResultTextsAndValues(0, first, second, &firstValue, &secondValue, 9));
    EXPECT_EQ(second, QString::fromLatin1(UNDEFINED_TEXT));
}

TEST_F(CouplingModelTest, ChecksBeforeResults)
{
    struct Case
    {
        int type;
        int format;
        bool diameter;
        bool length;
        int messageId; // 0: passes
    };
    // Each row gives the type and format as raw numbers, which inputs are set, and the expected
    // message. For example, type 3 with format 5 needs both length and diameter, while format 6 of
    // the same type needs only the length.
    const Case cases[] = {
        {0, 2, false, false, 0},
        {0, 3, false, false, MessageId::CouplingDiameterMissing},
        {0, 3, true, false, 0},
        {1, 0, false, false, 0},
        {1, 1, false, false, MessageId::CouplingDiameterMissing},
        {2, 0, false, false, MessageId::CouplingLengthMissing},
        {2, 0, false, true, 0},
        {2, 1, false, true, MessageId::CouplingDiameterMissing},
        {3, 4, false, false, MessageId::CouplingLengthMissing},
        {3, 4, false, true, 0},
        {3, 6, false, true, 0},
        {3, 5, false, true, MessageId::CouplingDiameterMissing},
        {3, 5, true, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " format " << c.format);
        CBCoupling coupling;
        coupling.SetCouplingType(c.type);
        coupling.SetCouplingFormat(static_cast<CBBaseCoupling::ECouplingFormat>(c.format));
        // Guards each row: if the format could not be set for that type, the row would test
        // another combination.
        ASSERT_EQ(coupling.GetCouplingFormat(), c.format);
        if (c.diameter)
            coupling.SetCouplingDiameter(200.0, QStringLiteral("200"));
        if (c.length)
            coupling.SetCouplingLength(500.0, QStringLiteral("500"));
        // Starts at -1 so the check must write the coupling's element id whether it passes or
        // fails.
        long elementId = -1;
        EXPECT_EQ(coupling.CheckBeforeResults(&elementId), c.messageId == 0);
        EXPECT_EQ(elementId, coupling.GetElementId());
        EXPECT_EQ(coupling.GetLastError(true), c.messageId);
    }
}

TEST_F(CouplingModelTest, ATypeChangeResetsTheTolerancesUnlessTheTableIsKept)
{
    struct Case
    {
        bool keep;
        int toleranceType;
        bool tableKept;
    };
    // Without keep, the one-row table is cleared. With keep and tolerance type 0, it survives.
    // With keep but tolerance type 1, it is still cleared.
    for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, false}})
    {
        SCOPED_TRACE(testing::Message() << c.keep << " " << c.toleranceType);
        CBCoupling coupling;
        // A single row, so GetRowCount == 1 tells whether the table survived the type change.
        coupling.GetToleranceTable().SetRows({{1000, 0.001, 0.1, 0.0005, 0.05}});
        coupling.SetKeepTableTolerance(c.keep);
        coupling.SetToleranceType(c.toleranceType);
        QSignalSpy changes(&coupling, &CBObject::signalChangeHappen);
        coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
        EXPECT_EQ(coupling.GetToleranceTable().GetRowCount() == 1, c.tableKept);
        // Both branches expect 0: after the type change the tolerance type reads 0 in every case.
        EXPECT_EQ(coupling.GetToleranceType(), c.tableKept ? 0 : 0);
        // The target and the maximum tolerance value take on the new coupling type together with
        // the coupling.
        EXPECT_EQ(coupling.GetTarget().GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
        EXPECT_EQ(coupling.GetToleranceMaxValue().GetCouplingType(),
                  CBBaseCoupling::TypeSpacerShaft);
        ASSERT_GE(changes.count(), 1);
        // The second argument of the newest signalChangeHappen emission must be 0.
        EXPECT_EQ(changes.last().at(1).toLongLong(), 0);
    }
}

TEST_F(CouplingModelTest, CopiesKeepMeasurementsTolerancesAndName)
{
    CBCoupling source;
    AngleAndOffset(source);
    source.SetName(QStringLiteral("Pump coupling"), true);
    source.SetRpm(1500.0, QStringLiteral("1500"));
    source.SetTargetsEnabled(true);
    source.SetToleranceType(1);
    AddManual(source, 0.2, 0.1);
    source.AddMeasurement(CBCoupling::MeasurementDialGauge, true);

    // Copy-constructs from the source pointer; the name, rpm, targets flag, tolerance type, format
    // and both measurements carry over, and each copied measurement points to the new coupling
    // rather than to the source.
    CBCoupling copy(&source, nullptr, "copy");
    EXPECT_EQ(copy.GetName(), QStringLiteral("Pump coupling"));
    EXPECT_EQ(copy.GetRpm().GetValue(), 1500.0);
    EXPECT_TRUE(copy.IsTargetsEnabled());
    EXPECT_EQ(copy.GetToleranceType(), 1);
    EXPECT_EQ(copy.GetCouplingFormat(), CBBaseCoupling::FormatAngleOffset);
    ASSERT_EQ(copy.GetMeasurementCount(), 2);
    EXPECT_EQ(copy.GetMeasurementAt(1)->GetMeasurementType(), CBCoupling::MeasurementDialGauge);
    EXPECT_EQ(copy.GetMeasurementAt(0)->GetCoupling(), &copy);

    CBCoupling assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetMeasurementCount(), 2);
    EXPECT_EQ(assigned.GetToleranceType(), 1);
}

TEST_F(CouplingModelTest, MeasurementsReadBackInTheirKindsAndOrder)
{
    CBCoupling coupling;
    // Adding with false leaves only the last one (kind 4, index 2) selected and current, which the
    // read-back checks.
    for (int kind : {1, 3, 4})
        coupling.AddMeasurement(kind, false);
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(coupling.Serialize(ar)); });

    CBCoupling read;
    Reader reader(bytes);
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(read.GetMeasurementCount(), 3);
    const int kinds[] = {1, 3, 4};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(read.GetMeasurementAt(i)->GetMeasurementType(), kinds[i]);
        EXPECT_EQ(read.GetMeasurementAt(i)->IsSelected(), i == 2);
    }
    EXPECT_EQ(read.GetCurrentMeasurement(), 2);
    // Writing the read coupling again must give the same bytes, so every field survives the round
    // trip.
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(read.Serialize(ar)); })), Hex(bytes));
}

TEST_F(CouplingModelTest, AMeasurementRefusedWhileReadingFailsTheRead)
{
    CBCoupling coupling;
    // Three kind-2 measurements are written under the default limit.
    for (int kind : {2, 2, 2})
        coupling.AddMeasurement(kind, true);
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(coupling.Serialize(ar)); });

    // Lowering ShaftMaxMeasurements to 2 before reading makes the third measurement refused, which
    // fails the whole read with the limit message on the archive.
    UseShaftLimits({{CBBusinessSettingsModel::ShaftMaxMeasurements, 2}});
    CBCoupling read;
    Reader reader(bytes);
    EXPECT_FALSE(read.Serialize(reader.ar));
    EXPECT_EQ(reader.ar.GetLastError(false), MessageId::CouplingMeasurementLimit);
}

TEST_F(CouplingModelTest, ACountOfKindsTheFrameCannotHoldIsAReadError)
{
    CBCoupling coupling;
    QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(coupling.Serialize(ar)); });
    // The measurement count stands right before the last field, the spacer
    // distance: a value frame of 26 bytes (head, null text, unit, number).
    const qsizetype countAt = bytes.size() - 26 - 4;
    ASSERT_EQ(Hex(bytes.mid(countAt, 4)), Hex(HexBytes().be32(0)));
    // 0x7FFFFFFF is far more than the remaining bytes can hold, so the read must fail with
    // ArchiveReadFailed and leave no measurements.
    bytes.replace(countAt, 4, QByteArray(HexBytes().be32(0x7FFFFFFF)));
    CBCoupling read;
    Reader reader(bytes);
    EXPECT_FALSE(read.Serialize(reader.ar));
    EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
    EXPECT_EQ(read.GetMeasurementCount(), 0);
}

TEST_F(CouplingModelTest, ACurrentMeasurementBeyondTheListIsKeptWithinIt)
{
    CBCoupling coupling;
    coupling.AddMeasurement(CBCoupling::MeasurementManual, false);
    coupling.AddMeasurement(CBCoupling::MeasurementManual, false);
    QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(coupling.Serialize(ar)); });
    // Behind the coupling geometry frame: the rpm value frame, the flags
    // (4 bytes), the reserved flag (1), then the current index.
    const auto be32 = [&](qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); };
    // The geometry frame starts 4 bytes before the CBBaseCoupling class id, and each frame's first
    // big-endian word is its length, so adding that length jumps to the next frame.
    const qsizetype geometry = bytes.indexOf(QByteArray(HexBytes().be32(ClassId::CBBaseCoupling))) - 4;
    const qsizetype rpm = geometry + be32(geometry);
    const qsizetype current = rpm + be32(rpm) + 5;
    // Two measurements added with false leave index 1 current, which confirms the offset is right
    // before patching.
    ASSERT_EQ(be32(current), 1U);
    // Values just past the end, very large, and all bits set must each read successfully, with the
    // current index brought back into 0..1.
    for (quint32 stored : {2U, 0x7FFFFFFFU, 0xFFFFFFFFU})
    {
        SCOPED_TRACE(stored);
        bytes.replace(current, 4, QByteArray(HexBytes().be32(stored)));
        CBCoupling read;
        Reader reader(bytes);
        ASSERT_TRUE(read.Serialize(reader.ar));
        EXPECT_GE(read.GetCurrentMeasurement(), 0);
        EXPECT_LT(read.GetCurrentMeasurement(), 2);
    }
}

TEST_F(CouplingModelTest, SelectingWithinMoveBlocks)
{
    CBCoupling coupling;
    // Kind 3 is the move here, so indices 1 and 3 are moves that split the list into three runs;
    // measurement 0 is the selected one.
    for (int kind : {2, 3, 2, 3, 2})
        coupling.AddMeasurement(kind, true);
    coupling.GetMeasurementAt(0)->SetSelected(true);
    struct Case
    {
        int index;
        bool neighbours;
        bool expected;
    };
    const Case cases[] = {
        {0, true, true},   // its own block holds the selection
        {2, true, false},  // a selected measurement before the move in front of it
        {4, true, false},
        {1, true, false},  // a move only when nothing is selected
        {2, false, true},  // without the neighbour rule
        {5, false, false}, // beyond the list
        {-1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.neighbours);
        EXPECT_EQ(coupling.CanSelectMeasurement(c.index, c.neighbours), c.expected);
    }
    // With nothing selected, move 1 becomes selectable. With index 4 selected, 4 stays selectable
    // but 0 does not, since moves lie between them.
    coupling.DeselectAllMeasurements();
    EXPECT_FALSE(coupling.HasSelectedMeasurement());
    EXPECT_TRUE(coupling.CanSelectMeasurement(1, true));
    coupling.GetMeasurementAt(4)->SetSelected(true);
    EXPECT_TRUE(coupling.CanSelectMeasurement(4, true));
    EXPECT_FALSE(coupling.CanSelectMeasurement(0, true));
}

TEST_F(CouplingModelTest, TheSpacerDistanceFollowsLengthAndSensorDistance)
{
    // Turns on the ShaftSensorSpacerDistance option, which the spacer behaviour in this case
    // relies on.
    UseShaftLimits({}, {{CBBusinessSettingsModel::ShaftSensorSpacerDistance, true}});
    CBCoupling coupling;
    coupling.SetDistFromSensorToCoupling(300.0, QStringLiteral("300"));
    // Entering type 3 takes the sensor distance as the spacer distance.
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(coupling.GetDistFromSensorToSpacer().GetValue(), 300.0);
    // The sensor distance is then measured from the spacer's middle.
    coupling.SetCouplingLength(400.0, QStringLiteral("400"));
    // Sensor-to-coupling distance = spacer distance - length / 2: 300 - 400 / 2 = 100. After the
    // spacer distance is set to 500, it becomes 500 - 200 = 300.
    EXPECT_EQ(coupling.GetDistFromSensorToCoupling().GetValue(), 100.0);
    coupling.SetDistFromSensorToSpacer(500.0, QStringLiteral("500"));
    EXPECT_EQ(coupling.GetDistFromSensorToCoupling().GetValue(), 300.0);
    // Leaving type 3 gives the spacer distance back.
    coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    EXPECT_EQ(coupling.GetDistFromSensorToCoupling().GetValue(), 500.0);

    // Read without a spacer distance, as an older file holds it: derived
    // from d + L / 2.
    CBCoupling older;
    older.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    older.SetCouplingLength(400.0, QStringLiteral("400"));
    older.SetDistFromSensorToCoupling(300.0, QStringLiteral("300"));
    ASSERT_FALSE(older.GetDistFromSensorToSpacer().IsDefined());
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(older.Serialize(ar)); });
    CBCoupling read;
    Reader reader(bytes);
    ASSERT_TRUE(read.Serialize(reader.ar));
    // The spacer distance is derived on reading as 300 + 400 / 2 = 500.
    EXPECT_EQ(read.GetDistFromSensorToSpacer().GetValue(), 500.0);
}

TEST_F(CouplingModelTest, SetupDistancesFillMeasurementsWithoutThem)
{
    CBCoupling coupling;
    auto* wexfold = dynamic_cast<CBSensorBaseMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementWexfold, true));
    auto* tessary = dynamic_cast<CBSensorBaseMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementTessary, true));
    auto* moved = dynamic_cast<CBSensorBaseMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementWexfold, true));
    ASSERT_TRUE(wexfold && tessary && moved);
    // The third measurement's sensor position differs from the coupling's, which keeps it out of
    // the distance fill below.
    moved->SetSensorPosition(coupling.GetSensorPosition() + 1);

    coupling.SetDistFromSensorToCoupling(200.0, QStringLiteral("200"));
    // Setting the coupling's distance fills the two measurements at the coupling's sensor
    // position; the moved one stays undefined.
    EXPECT_EQ(wexfold->GetDistFromSensorToCoupling()->GetValue(), 200.0);
    EXPECT_EQ(tessary->GetDistFromSensorToCoupling()->GetValue(), 200.0);
    EXPECT_FALSE(moved->GetDistFromSensorToCoupling()->IsDefined());

    // The laser distance goes to Tessary measurements only; a distance a
    // measurement has stays.
    coupling.SetDistFromSensorToLaser(800.0, QStringLiteral("800"));
    EXPECT_FALSE(wexfold->GetDistFromSensorToLaser()->IsDefined());
    EXPECT_EQ(tessary->GetDistFromSensorToLaser()->GetValue(), 800.0);
    coupling.SetDistFromSensorToCoupling(300.0, QStringLiteral("300"));
    EXPECT_EQ(wexfold->GetDistFromSensorToCoupling()->GetValue(), 200.0);
}
}
