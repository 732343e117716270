/*
 * Exercises CBMachine through its public interface: defaults, element ids and names, fixation
 * limits and ordering rules, the static and V-shape flags, length and position arithmetic inside a
 * train, pre-result checks, coupling correction formulas, soft-foot state lists and binary round
 * trips through CBArchive. Most tests build a machine alone or inside a CBTrain or the StubTrain
 * fixture and add feet with AddFeet. They then check return values, the newest error-ring entry
 * and the signals caught by QSignalSpy. CorrectionTest fixes one coupling–machine–coupling layout
 * with known corrections so the formulas can be worked by hand. Serialization tests build expected
 * frames with the fixture builders and compare hex dumps in both directions, so any change to the
 * stream layout must be matched in those builders.
 */
#include "CBMachine.h"
#include "ArchiveBuffers.h"
#include "CBBearing.h"
#include "CBFixation.h"
#include "CBFlange.h"
#include "CBFoot.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBTrain.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MachineFixtures.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

namespace
{
// Serializes the machine into a fresh buffer and returns its bytes. expectOk is both the asserted
// Serialize result and the flag handed to Written, so failing writes can use the same helper.
QByteArray MachineBytes(CBMachine& machine, bool expectOk = true)
{
    return Written([&](CBArchive& ar) { EXPECT_EQ(machine.Serialize(ar), expectOk); }, expectOk);
}

QString Text(int messageId, const QString& argument = QString())
{
    // Only a null argument selects the overload without arguments. An empty but non-null QString
    // still goes to the argument-list form, so a caller wanting no argument must leave the
    // default.
    return argument.isNull() ? CBTranslator::GetMessageText(messageId)
                             : CBTranslator::GetMessageText(messageId, {argument});
}

// The ring entry of an error raised with the message's own text.
std::string Entry(int code, int messageId, const char* where, const QString& argument = QString())
{
    // For example, Entry(300003, 312027, "DeleteFixation", "2") yields "300003 312027
    // DeleteFixation: " followed by the text of message 312027 built with argument "2". This is
    // the shape NewestErrorEntry is compared against.
    return std::to_string(code) + " " + std::to_string(messageId) + " " + where + ": " +
           Text(messageId, argument).toStdString();
}

TEST_F(MachineTest, ANewMachine)
{
    CBMachine machine;
    // A lone machine starts with these values. Its name is the text of message 312000 plus " 1",
    // and it is not flagged as user-set. It has no fixations, no feet states and a null current
    // state. The V-shape angles default to 45 and are typed as angles, while the side distances
    // are undefined lengths.
    EXPECT_EQ(machine.GetClassId(), 312000);
    EXPECT_EQ(machine.GetElementType(), CBTrainElement::ElementMachine);
    EXPECT_EQ(machine.GetMachineType(), 0);
    EXPECT_EQ(machine.GetName(), Text(312000) + QStringLiteral(" 1"));
    EXPECT_FALSE(machine.IsNameSetByUser());
    EXPECT_EQ(machine.GetFixationPlacement(), CBMachine::PlacementNone);
    EXPECT_EQ(machine.GetAngleToBasement(), 0.0);
    EXPECT_EQ(machine.GetVShapeAngleLeft().GetValue(), 45.0);
    EXPECT_EQ(machine.GetVShapeAngleRight().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_FALSE(machine.GetDistanceLeft().IsDefined());
    EXPECT_EQ(machine.GetDistanceRight().GetValueType(), CBBaseValue::TypeLength);
    EXPECT_FALSE(machine.IsStatic());
    EXPECT_EQ(machine.GetFixationCount(), 0);
    // Asking for a fixation on an empty list yields nullptr rather than failing, so callers may
    // probe any index.
    EXPECT_EQ(machine.GetFixation(0), nullptr);
    EXPECT_EQ(machine.GetFeetStateCount(), 0);
    EXPECT_EQ(machine.GetCurrentFeetState(), nullptr);
}

TEST_F(MachineTest, ElementIdsGrowAndCopiesKeepTheirSource)
{
    CBMachine first;
    CBMachine second;
    // Each constructed machine draws the next element id.
    EXPECT_EQ(second.GetElementId(), first.GetElementId() + 1);
    CBMachine copy(&first, nullptr, nullptr);
    // A copy built from a source keeps the source's id, yet the counter still advances. That is
    // why the next machine is second + 2.
    EXPECT_EQ(copy.GetElementId(), first.GetElementId());
    CBMachine next;
    EXPECT_EQ(next.GetElementId(), second.GetElementId() + 2) << "a copy takes a number too";
}

TEST_F(MachineTest, MachinesAreNamedByTypeAndCountInTheirTrain)
{
    CBTrain train;
    auto* first = qobject_cast<CBMachine*>(train.AddElementAt(0, 0));
    auto* second = qobject_cast<CBMachine*>(train.AddElementAt(0, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const QString machine = Text(312000);
    // Names count the machines of the same type within the train, so the second machine ends in "
    // 2".
    EXPECT_EQ(first->GetName(), machine + QStringLiteral(" 1"));
    EXPECT_EQ(second->GetName(), machine + QStringLiteral(" 2"));

    QSignalSpy changes(second, &CBObject::signalChangeHappen);
    // Switching to type 4 renames the machine to that type's text with " 1", because it is the
    // first of its type in the train. The switch raises exactly one change whose second argument
    // is 9.
    second->SetMachineType(static_cast<CBMachine::EMachineType>(4));
    EXPECT_EQ(second->GetName(), Text(312003) + QStringLiteral(" 1"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(1).toLongLong(), 9);

    // A user-set name survives a type change. Setting the same name again without the user flag
    // returns false and keeps the flag.
    EXPECT_TRUE(first->SetName(QStringLiteral("Pump"), true));
    first->SetMachineType(static_cast<CBMachine::EMachineType>(4));
    EXPECT_EQ(first->GetName(), QStringLiteral("Pump")) << "a user name stays";
    EXPECT_FALSE(first->SetName(QStringLiteral("Pump"), false));
    EXPECT_TRUE(first->IsNameSetByUser());
}

TEST_F(MachineTest, TypeAndPlacementTexts)
{
    const struct
    {
        int type;
        int textId;
    } types[] = {{0, 312000},  {1, 312009},  {2, 312010},  {3, 312008}, {4, 312003},  {5, 312002},
                 {6, 312001},  {7, 312004},  {8, 312011},  {9, 312005}, {10, 312006}, {11, 312007},
                 {12, 312012}, {13, 312013}, {14, 312014}, {-1, 312014}};
    // Each listed type maps to its own message text. A value outside the range, such as -1, falls
    // back to the text of type 14.
    for (const auto& row : types)
    {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(CBMachine::GetMachineTypeText(row.type), Text(row.textId));
    }
    // The offered list stops at 12, so types 13 and 14 have texts but are never offered for
    // selection.
    EXPECT_EQ(CBMachine::GetMachineTypeList(),
              QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    const struct
    {
        int placement;
        int textId;
    } placements[] = {{0, 312015}, {1, 312016}, {2, 312017}, {3, 312018}, {-1, 312018}};
    for (const auto& row : placements)
    {
        SCOPED_TRACE(row.placement);
        // Placement -1 falls back to the text of placement 3, while only placements 0 to 2 are
        // offered.
        EXPECT_EQ(CBMachine::GetFixationPlacementText(row.placement), Text(row.textId));
    }
    EXPECT_EQ(CBMachine::GetFixationPlacementList(), QList<int>({0, 1, 2}));
}

TEST_F(MachineTest, TheSettingsLimitAllowsOneFixationMore)
{
    // Configures the fixture's shaft settings so the fixation limit read by the machine is 2.
    UseShaftSettings(1, {{7, 2}});
    CBMachine machine;
    // With a limit of 2, AddFixation accepts three fixations. The fourth is refused with the limit
    // "2" in its message, and the count stays at 3.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(machine.AddFixation(i, CBFixation::TypeFoot), nullptr) << i;
    EXPECT_EQ(machine.AddFixation(3, CBFixation::TypeFoot), nullptr);
    EXPECT_EQ(machine.GetLastError(false), 312021);
    EXPECT_EQ(NewestErrorEntry(), Entry(300004, 312021, "AddFixation", QStringLiteral("2")));
    EXPECT_EQ(machine.GetFixationCount(), 3);

    CBMachine other;
    // SetFixations is stricter than AddFixation. A count of 3 is refused with the same message,
    // while 2 is accepted.
    EXPECT_FALSE(other.SetFixations(CBFixation::TypeFoot, 3));
    EXPECT_EQ(other.GetLastError(false), 312021);
    EXPECT_TRUE(other.SetFixations(CBFixation::TypeFoot, 2));
    EXPECT_EQ(other.GetFixationCount(), 2);
}

TEST_F(MachineTest, TwentyFixationsAtMostWhateverTheSettings)
{
    // Even with the configured limit raised to 50, AddFixation stops at 20. The 21st is refused
    // with a message that takes no argument.
    UseShaftSettings(1, {{7, 50}});
    CBMachine machine;
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(machine.AddFixation(0, CBFixation::TypeFoot), nullptr) << i;
    EXPECT_EQ(machine.AddFixation(0, CBFixation::TypeFoot), nullptr);
    EXPECT_EQ(NewestErrorEntry(), Entry(300005, 312022, "AddFixation"));
    // On a machine already holding 20, SetFixations refuses a count of 20 with the same message.
    EXPECT_FALSE(machine.SetFixations(CBFixation::TypeFoot, 20));
    EXPECT_EQ(machine.GetLastError(false), 312022);
}

TEST_F(MachineTest, RefusedFixations)
{
    const struct
    {
        const char* name;
        int index;
        int type;
        std::string entry;
    } rows[] = {
        {"flange beside a foot", 1, CBFixation::TypeFlange, Entry(300004, 312019, "AddFixation")},
        {"index past the end", 2, CBFixation::TypeFoot,
         Entry(300003, 312023, "AddFixation", QStringLiteral("2"))},
        {"negative index", -1, CBFixation::TypeFoot,
         Entry(300003, 312023, "AddFixation", QStringLiteral("-1"))},
    };
    // Each row starts from one foot. A refusal must leave the count at 1 and emit no
    // signalModified, so the checks run before anything is inserted or announced.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBMachine machine;
        ASSERT_NE(machine.AddFixation(0, CBFixation::TypeFoot), nullptr);
        QSignalSpy modified(&machine, &CBObject::signalModified);
        EXPECT_EQ(machine.AddFixation(row.index, row.type), nullptr);
        EXPECT_EQ(NewestErrorEntry(), row.entry);
        EXPECT_EQ(machine.GetFixationCount(), 1);
        EXPECT_EQ(modified.count(), 0);
    }
    CBMachine machine;
    // An unknown fixation type, 7, is refused with its own message and no argument.
    EXPECT_EQ(machine.AddFixation(0, 7, false), nullptr);
    EXPECT_EQ(NewestErrorEntry(), Entry(300003, 312024, "AddFixation"));
}

TEST_F(MachineTest, AddedFixationsBelongToTheMachine)
{
    CBMachine machine;
    QSignalSpy changes(&machine, &CBObject::signalChangeHappen);
    QSignalSpy fixed(&machine, &CBMachine::signalFixationFixed);
    CBFixation* foot = machine.AddFixation(0, CBFixation::TypeFoot);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->GetMachine(), &machine);
    EXPECT_EQ(foot->parent(), &machine);
    // A successful add raises one change carrying 0 and 5 as its first two arguments.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toLongLong(), 0);
    EXPECT_EQ(changes.at(0).at(1).toLongLong(), 5);
    // Fixing the foot is seen on the machine's signalFixationFixed, not only on the foot itself.
    foot->SetFixed(true);
    EXPECT_EQ(fixed.count(), 1);
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeFoot), 1);
    // After a foot is added the placement reads Placement2, although a fresh machine starts with
    // PlacementNone.
    EXPECT_EQ(machine.GetFixationPlacement(), CBMachine::Placement2);
}

TEST_F(MachineTest, DeletingTheFirstFixationUndefinesTheNewFirstDistance)
{
    CBMachine machine;
    AddFeet(machine, {0, 400, 1000});
    // The feet sit at 0, 400 and 1000. Removing the first makes the foot that was at 400 the new
    // first, and its distance becomes undefined, while the last foot keeps 1000.
    ASSERT_TRUE(machine.DeleteFixation(0));
    ASSERT_EQ(machine.GetFixationCount(), 2);
    EXPECT_FALSE(machine.GetFixation(0)->GetDistance().IsDefined());
    EXPECT_EQ(machine.GetFixation(1)->GetDistance().GetValue(), 1000.0);

    // With two fixations left, index 2 is out of range, and the message carries that index.
    EXPECT_FALSE(machine.DeleteFixation(2));
    EXPECT_EQ(NewestErrorEntry(), Entry(300003, 312027, "DeleteFixation", QStringLiteral("2")));

    // A count of -1 from index 0 removes every fixation.
    machine.DeleteFixations(0, -1);
    EXPECT_EQ(machine.GetFixationCount(), 0);
}

TEST_F(MachineTest, FixationDistancesMustIncrease)
{
    CBMachine machine;
    AddFeet(machine, {0, 400, 1000});
    // The fourth foot is added without a distance, so it is not a bound for its neighbour.
    machine.AddFixation(3, CBFixation::TypeFoot);
    // The fourth foot has no distance yet: the third one is checked against
    // the second only.
    const struct
    {
        int index;
        double value;
        bool ok;
        int textId;
    } rows[] = {{1, 200, true, 0},        {1, 0, true, 0},         {1, 1000, false, 312031},
                {1, 999.9, true, 0},      {2, 400, false, 312030}, {2, 5000, true, 0},
                {3, 1000, false, 312030}, {3, 1000.5, true, 0},    {2, -1, false, 340003}};
    // The rows trace the neighbour rule. At index 1 the value must stay below the next foot's
    // 1000: 999.9 and 0 pass, while 1000 fails with 312031. At index 2 it must exceed the previous
    // 400: 400 fails with 312030, and 5000 passes because the following foot has no distance. A
    // negative value is refused with 340003.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.index << " at " << row.value);
        QString message;
        EXPECT_EQ(
            machine.CheckFixationDistance(&row.value, machine.GetFixation(row.index), &message),
            row.ok);
        // Only the two neighbour messages are compared by text. Accepted rows must leave the
        // message empty, and the negative-value message is not compared.
        if (row.textId == 312030 || row.textId == 312031)
        {
            EXPECT_EQ(message, Text(row.textId));
        }
        else if (row.ok)
        {
            EXPECT_TRUE(message.isEmpty());
        }
    }
    QString message;
    // A null value pointer is refused with message 340000 instead of being dereferenced.
    EXPECT_FALSE(machine.CheckFixationDistance(nullptr, machine.GetFixation(1), &message));
    EXPECT_EQ(message, Text(340000));
    // The foot's own validator asks the machine.
    EXPECT_FALSE(machine.GetFixation(1)->GetDistance().Validate(&message, 1000.0));
}

TEST_F(MachineTest, VShapeNeedsFeet)
{
    CBMachine machine;
    QSignalSpy changes(&machine, &CBObject::signalChangeHappen);
    // Asking for V-shape without feet leaves IsVShape false yet still raises change 7. The request
    // takes effect once feet are added, as the next lines show.
    machine.SetVShape(true);
    EXPECT_FALSE(machine.IsVShape()) << "no feet";
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(1).toLongLong(), 7);
    AddFeet(machine, {0, 500});
    EXPECT_TRUE(machine.IsVShape());
    // Each fixation then reports the machine's V-shape as its own.
    EXPECT_TRUE(machine.GetFixation(0)->IsMachineVShape());
    changes.clear();
    // Turning V-shape off raises change 8.
    machine.SetVShape(false);
    EXPECT_FALSE(machine.IsVShape());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(1).toLongLong(), 8);
}

TEST_F(MachineTest, ThermalGrowthNeedsAFixation)
{
    CBMachine machine;
    // Thermal growth follows the same pattern as V-shape. Requested without fixations it reads
    // false, and it reads true once a foot exists.
    machine.SetThermalGrowth(true);
    EXPECT_FALSE(machine.IsThermalGrowth());
    AddFeet(machine, {0});
    EXPECT_TRUE(machine.IsThermalGrowth());
    QSignalSpy modified(&machine, &CBObject::signalModified);
    // Setting the value it already has emits no signalModified.
    machine.SetThermalGrowth(true);
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(MachineTest, StaticMachinesAndFixedFixations)
{
    CBTrain train;
    auto* first = qobject_cast<CBMachine*>(train.AddElementAt(0, 0));
    auto* second = qobject_cast<CBMachine*>(train.AddElementAt(0, 1));
    AddFeet(*first, {0, 500});
    AddFeet(*second, {0, 500});
    // Each machine holds one fixed fixation before the second one becomes static.
    first->GetFixation(0)->SetFixed(true);
    second->GetFixation(1)->SetFixed(true);

    QSignalSpy changed(second, &CBMachine::signalStaticMachineChanged);
    QSignalSpy modified(second, &CBObject::signalModified);
    // Going static emits signalStaticMachineChanged with true and the element id, but no
    // signalModified. It also unfixes the fixations on every machine of the train, not just its
    // own.
    second->SetStatic(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(changed.at(0).at(1).toLongLong(), second->GetElementId());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(first->GetFixation(0)->IsFixed()) << "the train unfixes every fixation";
    EXPECT_FALSE(second->GetFixation(1)->IsFixed());

    // A train holds at most one static machine, so making the first static clears the second.
    first->SetStatic(true);
    EXPECT_FALSE(second->IsStatic()) << "one static machine";
    // Fixing any fixation in the train, even on another machine, ends the first machine's static
    // state.
    second->GetFixation(0)->SetFixed(true);
    EXPECT_FALSE(first->IsStatic()) << "a fixed fixation ends it";
}

TEST_F(MachineTest, ClearStaticGivesAMachineWithoutFixationsTwoFeet)
{
    CBMachine machine;
    // A machine without fixations can still be made static.
    machine.SetStatic(true);
    // ClearStatic on such a machine returns true, leaves it non-static and adds two feet.
    EXPECT_TRUE(machine.ClearStatic());
    EXPECT_FALSE(machine.IsStatic());
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeFoot), 2);
}

TEST_F(MachineTest, Length)
{
    // c: coupling, m: machine; the machine under test is the one named.
    const struct
    {
        const char* name;
        std::initializer_list<int> layout;
        int index;
        double left;
        double right;
        double couplingLength;
        double expected;
    } rows[] = {
        {"first with a coupling after", {0, 1, 0}, 0, UNDEFINED_DOUBLE, 200, 100, 1100},
        {"last", {0, 1, 0}, 2, 300, UNDEFINED_DOUBLE, 100, 1300},
        {"middle", {0, 1, 0, 1, 0}, 2, 300, 200, 100, 1400},
        {"middle without left", {0, 1, 0, 1, 0}, 2, UNDEFINED_DOUBLE, 200, 100, UNDEFINED_DOUBLE},
        {"first without right", {0, 1, 0}, 0, 300, UNDEFINED_DOUBLE, 100, UNDEFINED_DOUBLE},
        {"undefined coupling", {0, 1, 0}, 0, 0, 200, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE},
        {"alone", {0}, 0, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 0, 1000},
    };
    // The expected lengths follow from feet at 0, 500 and 1000. The last foot gives 1000, a left
    // distance is added when a coupling lies to the left, and a right distance is added less the
    // coupling length. For example, middle gives 300 + 1000 + 200 − 100 = 1400, and last gives 300
    // + 1000 = 1300. A missing distance toward a neighbouring coupling, or an undefined coupling
    // length, leaves the length undefined.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        StubTrain train;
        int index = 0;
        for (int type : row.layout)
        {
            CBTrainElement* element = train.AddElementAt(type, index++);
            ASSERT_NE(element, nullptr);
            // Only couplings take the row's coupling length; machines get their length from feet
            // and distances.
            if (auto* coupling = dynamic_cast<StubCoupling*>(element))
                coupling->length = row.couplingLength;
        }
        auto* machine = qobject_cast<CBMachine*>(train.GetElementAt(row.index));
        ASSERT_NE(machine, nullptr);
        AddFeet(*machine, {0, 500, 1000});
        machine->SetDistanceLeft(row.left, QString());
        machine->SetDistanceRight(row.right, QString());
        EXPECT_DOUBLE_EQ(machine->GetLength(), row.expected);
    }

    CBMachine machine;
    // Outside a train, a machine without fixations reports its left distance as its length.
    machine.SetDistanceLeft(250, QString());
    EXPECT_EQ(machine.GetLength(), 250.0) << "no fixations: distance left";
    AddFeet(machine, {0, 700});
    // Once fixations exist, the last fixation's distance is reported alone: 700, not 250 + 700.
    EXPECT_EQ(machine.GetLength(), 700.0) << "no train: last fixation";
}

TEST_F(MachineTest, FixationPositions)
{
    StubTrain train;
    train.AddElementAt(0, 0);
    train.AddElementAt(1, 1);
    // The layout is machine, coupling, machine, and the tested machine is the third element.
    auto* machine = qobject_cast<CBMachine*>(train.AddElementAt(0, 2));
    AddFeet(*machine, {0, 600});
    machine->SetDistanceLeft(150, QString());
    // With true, positions are measured from the first fixation. With false, the left distance is
    // added, so foot 1 lies at 150 + 600 = 750. A missing index gives undefined, as does any
    // position on a machine outside a train.
    EXPECT_EQ(machine->GetFixationPosition(0, true), 0.0);
    EXPECT_EQ(machine->GetFixationPosition(1, true), 600.0);
    EXPECT_EQ(machine->GetFixationPosition(1, false), 750.0);
    EXPECT_EQ(machine->GetFixationPosition(2, false), UNDEFINED_DOUBLE);
    CBMachine alone;
    AddFeet(alone, {0, 600});
    EXPECT_EQ(alone.GetFixationPosition(1, true), UNDEFINED_DOUBLE);
}

TEST_F(MachineTest, CheckBeforeResults)
{
    const struct
    {
        const char* name;
        int index;
        double left;
        double right;
        bool vShapeWithoutAngle;
        bool secondDistance;
        int messageId;
        bool namesMachine;
    } rows[] = {
        {"middle without distance left", 2, UNDEFINED_DOUBLE, 100, false, true, 312032, true},
        {"first without distance right", 0, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, false, true, 312033,
         true},
        {"V-shape without an angle", 2, 100, 100, true, true, 312034, false},
        {"a foot without distance", 2, 100, 100, false, false, 308004, true},
        {"everything there", 2, 100, 100, false, true, 0, true},
        {"last needs no distance right", 4, 100, UNDEFINED_DOUBLE, false, true, 0, true},
    };
    // The layout alternates machine and coupling over five elements. Machines sit at 0, 2 and 4,
    // and the middle one has couplings on both sides.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        StubTrain train;
        for (int i = 0; i < 5; ++i)
            train.AddElementAt(i % 2, i);
        auto* machine = qobject_cast<CBMachine*>(train.GetElementAt(row.index));
        AddFeet(*machine, {0, 800});
        // Clearing the second foot's distance makes the foot check fail with 308004.
        if (!row.secondDistance)
            machine->GetFixation(1)->SetDistance(UNDEFINED_DOUBLE, QString());
        machine->SetDistanceLeft(row.left, QString());
        machine->SetDistanceRight(row.right, QString());
        // A V-shape with an undefined right angle fails without naming the machine, so elementId
        // stays -1.
        if (row.vShapeWithoutAngle)
        {
            machine->SetVShape(true);
            machine->SetVShapeAngleRight(UNDEFINED_DOUBLE, QString());
        }
        long elementId = -1;
        // Each row breaks at most one condition. The call returns true exactly when no message is
        // left, and the last machine passes without a right distance because no coupling follows
        // it.
        EXPECT_EQ(machine->CheckBeforeResults(&elementId), row.messageId == 0);
        EXPECT_EQ(machine->GetLastError(true), row.messageId);
        EXPECT_EQ(elementId, row.namesMachine ? machine->GetElementId() : -1);
    }
}

TEST_F(MachineTest, TheTrainTakesOverTheFirstFailingCheck)
{
    StubTrain train;
    for (int i = 0; i < 3; ++i)
        train.AddElementAt(i % 2, i);
    auto* last = qobject_cast<CBMachine*>(train.GetElementAt(2));
    AddFeet(*last, {0, 800});
    long elementId = -1;
    // The train's check fails on that machine and names it. The message then sits on the train,
    // and the machine's own error reads 0.
    EXPECT_FALSE(train.CheckBeforeResults(&elementId));
    EXPECT_EQ(elementId, last->GetElementId());
    EXPECT_EQ(train.GetLastError(false), 312032);
    EXPECT_EQ(last->GetLastError(false), 0) << "taken over";
}

// Machine with feet at 0 and 1000 mm between two couplings, 200 mm from the
// left one and 300 mm from the right one; corrections 0.2 / -0.1 at the
// first foot and 0.8 / 0.3 at the last, thermal growth 0.05 / 0.01 at both.
class CorrectionTest : public MachineTest
{
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // The layout is coupling, machine, coupling, with the machine at index 1 between them.
        for (int i = 0; i < 3; ++i)
            train.AddElementAt(i == 1 ? 0 : 1, i);
        machine = qobject_cast<CBMachine*>(train.GetElementAt(1));
        AddFeet(*machine, {0, 1000});
        machine->SetDistanceLeft(200, QString());
        machine->SetDistanceRight(300, QString());
        CBFixation* first = machine->GetFixation(0);
        CBFixation* last = machine->GetFixation(1);
        first->SetCorrection(0.2, CBFixation::Vertical);
        first->SetCorrection(-0.1, CBFixation::Horizontal);
        last->SetCorrection(0.8, CBFixation::Vertical);
        last->SetCorrection(0.3, CBFixation::Horizontal);
        for (CBFixation* foot : {first, last})
        {
            foot->SetThermalGrowthVertical(0.05, QString());
            foot->SetThermalGrowthHorizontal(0.01, QString());
        }
        // Thermal growth is enabled after the feet exist, because a request on a machine without
        // fixations reads false.
        machine->SetThermalGrowth(true);
    }

    StubTrain train;
    CBMachine* machine = nullptr;
};

TEST_F(CorrectionTest, FixationCorrectionsByResultType)
{
    const struct
    {
        int resultType;
        double firstVertical, firstHorizontal, lastVertical, lastHorizontal;
    } rows[] = {
        {3, 0.05, 0.01, 0.05, 0.01},  {4, 0.2, -0.1, 0.8, 0.3},     {5, 0.2, -0.1, 0.8, 0.3},
        {6, 0.25, -0.09, 0.85, 0.31}, {7, 0.25, -0.09, 0.85, 0.31}, {8, 0.05, 0.01, 0.05, 0.01},
    };
    // Result types 3 and 8 return thermal growth only, 4 and 5 the plain corrections, and 6 and 7
    // their sums. For example, the first foot gives 0.2 + 0.05 = 0.25 vertically and −0.1 + 0.01 =
    // −0.09 horizontally. The call returns 2 for every row.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.resultType);
        double values[4] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
        EXPECT_EQ(machine->GetFixationCorrections(row.resultType, &values[0], &values[1],
                                                  &values[2], &values[3]),
                  2);
        EXPECT_DOUBLE_EQ(values[0], row.firstVertical);
        EXPECT_DOUBLE_EQ(values[1], row.firstHorizontal);
        EXPECT_DOUBLE_EQ(values[2], row.lastVertical);
        EXPECT_DOUBLE_EQ(values[3], row.lastHorizontal);
    }
}

TEST_F(CorrectionTest, CorrectionAtTheCouplings)
{
    const struct
    {
        bool leftSide;
        double verticalOffset, verticalSlope, horizontalOffset, horizontalSlope;
    } rows[] = {
        // g = 0.6 / 1000 and 0.4 / 1000; left: b - g (c + D); right: -(g (D + e) + a).
        {true, 0.08, -0.0006, -0.18, -0.0004},
        {false, -0.98, 0.0006, -0.42, 0.0004},
    };
    // With the fixture's numbers, g = (0.8 − 0.2) / 1000 vertically. The left side gives 0.2 −
    // 0.0006 × 200 = 0.08 with slope −0.0006. The right side gives −(0.0006 × (1000 + 300) + 0.2)
    // = −0.98 with slope +0.0006. Horizontally, −0.1 and 0.3 give −0.18 and −0.42 the same way.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.leftSide);
        double vertical[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
        double horizontal[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
        // The last argument 4 selects corrections without thermal growth, matching result type 4
        // in the previous table.
        machine->GetCorrectionAtCoupling(row.leftSide, vertical, horizontal, 4);
        EXPECT_NEAR(vertical[0], row.verticalOffset, 1e-12);
        EXPECT_NEAR(vertical[1], row.verticalSlope, 1e-12);
        EXPECT_NEAR(horizontal[0], row.horizontalOffset, 1e-12);
        EXPECT_NEAR(horizontal[1], row.horizontalSlope, 1e-12);
    }
}

TEST_F(CorrectionTest, NoCorrectionWhereItCannotBeTold)
{
    const struct
    {
        const char* name;
        double left;
        double last;
    } rows[] = {{"no distance left", UNDEFINED_DOUBLE, 1000},
                {"no last distance", 200, UNDEFINED_DOUBLE},
                {"last distance 0", 200, 0}};
    // Rows edit the shared fixture in place, because SetUp runs once per test and not once per
    // row. Each row therefore inherits what the row before it left, such as the left distance
    // restored to 200.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        machine->SetDistanceLeft(row.left, QString());
        machine->GetFixation(1)->SetDistance(row.last, QString());
        double vertical[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
        double horizontal[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
        machine->GetCorrectionAtCoupling(true, vertical, horizontal, 4);
        // Undefined inputs, or a last distance of 0 that the slope would divide by, give zeros
        // rather than undefined values.
        EXPECT_EQ(vertical[0], 0.0);
        EXPECT_EQ(vertical[1], 0.0);
        EXPECT_EQ(horizontal[0], 0.0);
        EXPECT_EQ(horizontal[1], 0.0);
    }
}

TEST_F(CorrectionTest, OneFixationGivesOffsetsOnly)
{
    // With only the first foot left, the right coupling gets the negated first corrections, −0.2
    // and 0.1, and no slope.
    machine->DeleteFixation(1);
    double vertical[2];
    double horizontal[2];
    machine->GetCorrectionAtCoupling(false, vertical, horizontal, 4);
    EXPECT_EQ(vertical[0], -0.2);
    EXPECT_EQ(horizontal[0], 0.1);
    EXPECT_EQ(vertical[1], 0.0);
    bool defined = true;
    bool verticalOk = false;
    bool horizontalOk = false;
    // With one fixation the check returns true and reports the pair as not defined, while both
    // directions pass.
    EXPECT_TRUE(machine->CheckFootCorrections(&defined, &verticalOk, &horizontalOk, 4));
    EXPECT_FALSE(defined);
    EXPECT_TRUE(verticalOk);
    EXPECT_TRUE(horizontalOk);
}

TEST_F(CorrectionTest, FootCorrections)
{
    bool defined = false;
    bool verticalOk = false;
    bool horizontalOk = false;
    // With feet 1000 apart the call returns false, even though both direction flags come back
    // true.
    EXPECT_FALSE(machine->CheckFootCorrections(&defined, &verticalOk, &horizontalOk, 4));
    EXPECT_TRUE(defined);
    EXPECT_TRUE(verticalOk);
    EXPECT_TRUE(horizontalOk);

    // Moving the last foot to 0.5 mm makes the vertical difference of 0.6 fail there, while the
    // horizontal difference of 0.4 still passes.
    machine->GetFixation(1)->SetDistance(0.5, QString());
    EXPECT_FALSE(machine->CheckFootCorrections(&defined, &verticalOk, &horizontalOk, 4));
    EXPECT_TRUE(defined);
    EXPECT_FALSE(verticalOk) << "0.6 apart over 0.5 mm";
    EXPECT_TRUE(horizontalOk) << "0.4 apart";

    // An undefined last distance reports the pair as not defined, and the vertical flag fails.
    machine->GetFixation(1)->SetDistance(UNDEFINED_DOUBLE, QString());
    EXPECT_FALSE(machine->CheckFootCorrections(&defined, &verticalOk, &horizontalOk, 4));
    EXPECT_FALSE(defined);
    EXPECT_FALSE(verticalOk);
}

TEST_F(MachineTest, SoftFootStateLimits)
{
    const struct
    {
        int limit;
        int added;
        std::string entry;
    } rows[] = {
        {300, 100, Entry(300005, 312037, "CheckLimits")},
        {2, 2, Entry(300004, 312036, "CheckLimits", QStringLiteral("2"))},
    };
    // A limit of 300 is capped, so only 100 states fit and the refusal carries no argument. A
    // limit of 2 is honoured and named in the message.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.limit);
        UseShaftSettings(1, {{9, row.limit}});
        CBMachine machine;
        // One source state, owned by the loop, is passed by reference to every AddSoftFoot call.
        const CBSFFeetState source(&machine, nullptr, nullptr);
        for (int i = 0; i < row.added; ++i)
            ASSERT_TRUE(machine.AddSoftFoot(source)) << i;
        EXPECT_TRUE(machine.IsFeetStateListFull());
        EXPECT_FALSE(machine.AddSoftFoot(source));
        EXPECT_EQ(NewestErrorEntry(), row.entry);
        EXPECT_EQ(machine.GetFeetStateCount(), row.added);
        // After the adds, the current state is the newest one.
        EXPECT_EQ(machine.GetCurrentFeetState(), machine.GetFeetState(row.added - 1));
    }
}

TEST_F(MachineTest, FeetStateCountDropsFromTheFront)
{
    CBMachine machine;
    AddFeet(machine, {0, 500});
    // Shrinking from 3 states to 1 drops from the front. The survivor is the former last state,
    // still holding its 0.05 tolerance.
    ASSERT_TRUE(machine.SetFeetStateCount(3));
    CBSFFeetState* last = machine.GetFeetState(2);
    last->SetTolerance(0.05);
    ASSERT_TRUE(machine.SetFeetStateCount(1));
    EXPECT_EQ(machine.GetFeetState(0)->GetToleranceValue(), 0.05);
    // A state for two feet holds four soft-foot entries.
    EXPECT_EQ(machine.GetFeetState(0)->GetFootCount(), 4);
    // With one state, index 1 does not exist and deletion is refused.
    EXPECT_FALSE(machine.DeleteFeetStateAt(1));
    // DeleteAllMeasurements empties the state list entirely.
    machine.DeleteAllMeasurements();
    EXPECT_EQ(machine.GetFeetStateCount(), 0);
}

TEST_F(MachineTest, CopiesTakeFixationsStatesAndValues)
{
    CBMachine machine;
    AddFeet(machine, {0, 500});
    // The entered text "120" is stored beside the value, and the copy must keep it.
    machine.SetDistanceLeft(120, QStringLiteral("120"));
    machine.SetVShape(true);
    machine.SetMachineType(static_cast<CBMachine::EMachineType>(3));
    machine.SetFeetStateCount(2);
    machine.GetFeetState(1)->SetTolerance(0.07);

    // Copying from a source takes fixations, feet states, values, type and name. Every copied
    // fixation and state points back to the copy, not to the source.
    CBMachine copy(&machine, nullptr, nullptr);
    EXPECT_EQ(copy.GetFixationCount(), 2);
    EXPECT_EQ(copy.GetFixation(1)->GetDistance().GetValue(), 500.0);
    EXPECT_EQ(copy.GetFixation(1)->GetMachine(), &copy);
    EXPECT_EQ(copy.GetFeetStateCount(), 2);
    EXPECT_EQ(copy.GetFeetState(1)->GetToleranceValue(), 0.07);
    EXPECT_EQ(copy.GetFeetState(1)->GetMachine(), &copy);
    EXPECT_EQ(copy.GetDistanceLeft().GetText(), QStringLiteral("120"));
    EXPECT_TRUE(copy.IsVShape());
    EXPECT_EQ(copy.GetMachineType(), 3);
    EXPECT_EQ(copy.GetName(), machine.GetName());

    CBMachine assigned;
    QSignalSpy changes(&assigned, &CBObject::signalChangeHappen);
    // Assignment also takes the source's element id, and its last change carries 4.
    assigned = machine;
    EXPECT_EQ(assigned.GetFixationCount(), 2);
    EXPECT_EQ(assigned.GetElementId(), machine.GetElementId());
    EXPECT_EQ(changes.last().at(1).toLongLong(), 4);
}

TEST_F(MachineTest, ChangingTheFixationTypeKeepsTheCommonValues)
{
    CBMachine machine;
    AddFeet(machine, {0, 400, 900});
    machine.GetFixation(2)->SetFixed(true);
    // Raising the count of the same type from 3 to 4 inserts the new foot at the front, so the
    // fixed foot moves from index 2 to 3.
    ASSERT_TRUE(machine.SetFixations(CBFixation::TypeFoot, 4));
    EXPECT_EQ(machine.GetFixationCount(), 4);
    EXPECT_TRUE(machine.GetFixation(3)->IsFixed()) << "new feet come in at the front";
    QSignalSpy modified(&machine, &CBObject::signalModified);
    // A smaller count of the same type keeps all four fixations, yet still emits exactly one
    // signalModified.
    ASSERT_TRUE(machine.SetFixations(CBFixation::TypeFoot, 2));
    EXPECT_EQ(machine.GetFixationCount(), 4) << "a smaller count of the same type";
    EXPECT_EQ(modified.count(), 1) << "one notification after the change";
    // TypeNone removes every fixation whatever count is given.
    ASSERT_TRUE(machine.SetFixations(CBFixation::TypeNone, 2));
    EXPECT_EQ(machine.GetFixationCount(), 0);
}

TEST_F(MachineTest, DefaultMachineFrame)
{
    CBMachine machine;
    // A default machine must serialize byte for byte to a frame with default fields, no fixations
    // and no states. Comparing hex strings shows the differing bytes on failure.
    const QByteArray expected = MachineFrame(TrainElementFrame(u"Machine 1", 0, false),
                                             DefaultMachineFields(), {}, {}, 0, {});
    EXPECT_EQ(Hex(MachineBytes(machine)), Hex(expected));
}

TEST_F(MachineTest, MachineFrameWithFeetAndAState)
{
    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    const QByteArray undefinedFine = ValueFrame(nullptr, 13, Bits::Undefined);
    const QByteArray height = ValueFrame(u"", 13, 0.04);
    const QByteArray state = FeetStateFrame(
        ValueFrame(u"0.05", 13, 0.05),
        {SoftFootFrame(0, 0, height, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, true,
                       {undefinedFine, undefinedFine, undefinedFine, undefinedFine}),
         DefaultSoftFootFrame(1, 0), DefaultSoftFootFrame(0, 1), DefaultSoftFootFrame(1, 1)},
        time);
    // These are the field words and value frames in stream order. The assertions below read back
    // type 5, a left angle of 30 and a left distance of 150 from them.
    const QByteArray fields = HexBytes()
                                  .be32(5)
                                  .be32(2)
                                  .be32(3)
                                  .be32(0)
                                  .raw(ValueFrame(u"2", 6, 2.0))
                                  .raw(ValueFrame(u"30", 6, 30.0))
                                  .raw(ValueFrame(u"", 6, 45.0))
                                  .raw(ValueFrame(u"150", 13, 150.0))
                                  .raw(ValueFrame(nullptr, 13, Bits::Undefined))
                                  .u8(1);
    // The frame holds two feet, the first with an undefined distance, and one state whose four
    // soft feet have only the first measured, at 0.04.
    const QByteArray bytes = MachineFrame(
        TrainElementFrame(u"Drive", 2, true), fields, {0, 0},
        HexBytes().raw(FootAt(nullptr, UNDEFINED_DOUBLE)).raw(FootAt(u"750", 750.0)), 1, state);

    Reader reader(bytes);
    CBMachine machine;
    ASSERT_TRUE(machine.Serialize(reader.ar)) << NewestErrorEntry();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(machine.GetName(), QStringLiteral("Drive"));
    EXPECT_TRUE(machine.IsNameSetByUser());
    EXPECT_EQ(machine.GetPictureVariant(), 2);
    EXPECT_EQ(machine.GetMachineType(), 5);
    EXPECT_TRUE(machine.IsVShape());
    EXPECT_TRUE(machine.IsThermalGrowth());
    EXPECT_TRUE(machine.IsStatic());
    EXPECT_EQ(machine.GetVShapeAngleLeft().GetValue(), 30.0);
    EXPECT_EQ(machine.GetDistanceLeft().GetValue(), 150.0);
    ASSERT_EQ(machine.GetFixationCount(), 2);
    EXPECT_EQ(machine.GetFixation(1)->GetDistance().GetValue(), 750.0);
    ASSERT_EQ(machine.GetFeetStateCount(), 1);
    CBSFFeetState* read = machine.GetCurrentFeetState();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFootCount(), 4);
    EXPECT_EQ(read->GetTime(), time);
    // The state's feet distance comes from the last fixation, 750, not from the state's own frame.
    EXPECT_EQ(read->GetFeetDistance().GetValue(), 750.0) << "from the last fixation";
    EXPECT_TRUE(read->GetFootAt(0)->IsMeasured());
    EXPECT_EQ(read->GetFootAt(0)->GetMeasuredValue(), 0.04);
    // Writing the machine back must reproduce the input exactly, so every field read must also be
    // written.
    EXPECT_EQ(Hex(MachineBytes(machine)), Hex(bytes)) << "written back as read";
}

TEST_F(MachineTest, AFlangeAfterAFootFailsTheRead)
{
    // Fixation types 0 then 1 place a flange after a foot, which breaks the ordering rule.
    const QByteArray bytes = MachineFrame(TrainElementFrame(u"M", 0, false), DefaultMachineFields(),
                                          {0, 1}, FootAt(nullptr, UNDEFINED_DOUBLE), 0, {});
    Reader reader(bytes);
    CBMachine machine;
    // The read fails with the same message on both the machine and the archive, and the foot read
    // before the flange is kept.
    EXPECT_FALSE(machine.Serialize(reader.ar));
    EXPECT_EQ(machine.GetLastError(false), 312019);
    EXPECT_EQ(reader.ar.GetLastError(false), 312019) << "the load fails with the refusal";
    EXPECT_EQ(machine.GetFixationCount(), 1) << "the foot read before stays";
}

TEST_F(MachineTest, ABadCountOrATruncatedFrameFailsTheRead)
{
    CBMachine source;
    AddFeet(source, {0, 500});
    source.SetFeetStateCount(1);
    const QByteArray bytes = MachineBytes(source);
    // Every prefix cut at a multiple of 7 bytes, starting with the empty one, must fail, so no
    // partial frame is taken as complete.
    for (int cut = 0; cut < bytes.size(); cut += 7)
    {
        SCOPED_TRACE(cut);
        Reader reader(bytes.left(cut));
        CBMachine machine;
        EXPECT_FALSE(machine.Serialize(reader.ar));
    }
    // A fixation count far beyond what the frame holds.
    const QByteArray hugeCount = Frame(312000, HexBytes()
                                                   .raw(TrainElementFrame(u"M", 0, false))
                                                   .raw(DefaultMachineFields())
                                                   .be32(0x7FFFFFFF));
    // A count of 0x7FFFFFFF with no fixation data behind it fails with archive error 341000 and
    // adds no fixations.
    Reader reader(hugeCount);
    CBMachine machine;
    EXPECT_FALSE(machine.Serialize(reader.ar));
    EXPECT_EQ(reader.ar.GetLastError(false), 341000);
    EXPECT_EQ(machine.GetFixationCount(), 0);
}

TEST_F(MachineTest, AFlangeStandsAlone)
{
    CBMachine machine;
    // Placement 0 is set before the flange, so the next lines can show the add moving it.
    machine.SetFixationPlacement(CBMachine::Placement0);
    ASSERT_NE(machine.AddFixation(0, CBFixation::TypeFlange), nullptr);
    // Adding a flange moves placement 0 to Placement1.
    EXPECT_EQ(machine.GetFixationPlacement(), CBMachine::Placement1);
    // Nothing may follow a flange: a foot is refused with 312020, and a second flange is refused
    // with 312019.
    EXPECT_EQ(machine.AddFixation(1, CBFixation::TypeFoot), nullptr);
    EXPECT_EQ(NewestErrorEntry(), Entry(300004, 312020, "AddFixation"));
    EXPECT_EQ(machine.AddFixation(0, CBFixation::TypeFlange), nullptr);
    EXPECT_EQ(machine.GetLastError(false), 312019);

    // Thermal growth stays off while a flange is fitted.
    machine.SetThermalGrowth(true);
    EXPECT_FALSE(machine.IsThermalGrowth()) << "not with a flange";
    const struct
    {
        CBMachine::EFixationPlacement set;
        CBMachine::EFixationPlacement stored;
    } rows[] = {{CBMachine::Placement2, CBMachine::Placement1},
                {CBMachine::Placement0, CBMachine::Placement0},
                {CBMachine::PlacementNone, CBMachine::Placement1}};
    // With a flange, setting Placement2 or PlacementNone stores Placement1, while Placement0 is
    // kept.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.set);
        machine.SetFixationPlacement(row.set);
        EXPECT_EQ(machine.GetFixationPlacement(), row.stored);
    }
}

TEST_F(MachineTest, ChangingTheTypeCarriesTheCommonValuesOver)
{
    CBMachine machine;
    AddFeet(machine, {0, 400, 900});
    machine.GetFixation(1)->SetThermalGrowthVertical(0.07, QString());
    machine.GetFixation(2)->SetFixed(true);
    // Turning three feet into two bearings keeps the values of the last two. The new first takes
    // foot 1's 0.07 growth, and the new second takes foot 2's distance of 900 and its fixed flag,
    // with the machine as owner.
    ASSERT_TRUE(machine.SetFixations(CBFixation::TypeBearing, 2));
    ASSERT_EQ(machine.GetFixationCount(), 2);
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeBearing), 2);
    EXPECT_EQ(machine.GetFixation(0)->GetThermalGrowthVertical().GetValue(), 0.07);
    EXPECT_EQ(machine.GetFixation(1)->GetDistance().GetValue(), 900.0);
    EXPECT_TRUE(machine.GetFixation(1)->IsFixed());
    EXPECT_EQ(machine.GetFixation(1)->GetMachine(), &machine);

    // Switching to a single flange leaves exactly one fixation.
    ASSERT_TRUE(machine.SetFixations(CBFixation::TypeFlange, 1));
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeFlange), 1);
    EXPECT_EQ(machine.GetFixationCount(), 1);

    // A copy keeps the flange's Placement1.
    CBMachine copy(&machine, nullptr, nullptr);
    EXPECT_EQ(copy.CountFixationsOfType(CBFixation::TypeFlange), 1);
    EXPECT_EQ(copy.GetFixationPlacement(), CBMachine::Placement1);
}

TEST_F(MachineTest, ThePlacementReadSurvivesTheFlange)
{
    CBFlange flange;
    const QByteArray flangeFrame =
        Written([&](CBArchive& ar) { EXPECT_TRUE(flange.Serialize(ar)); });
    QByteArray fields = DefaultMachineFields();
    // Placement 0 in place of the default 2.
    fields.replace(4, 4, HexBytes().be32(0).data());
    // A flange frame follows fixation type 1 in place of feet.
    const QByteArray bytes =
        MachineFrame(TrainElementFrame(u"M", 0, false), fields, {1}, flangeFrame, 0, {});
    Reader reader(bytes);
    CBMachine machine;
    // Read with a flange, placement 0 is kept as stored. Writing returns the same bytes.
    ASSERT_TRUE(machine.Serialize(reader.ar)) << NewestErrorEntry();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeFlange), 1);
    EXPECT_EQ(machine.GetFixationPlacement(), CBMachine::Placement0);
    EXPECT_EQ(Hex(MachineBytes(machine)), Hex(bytes));
}

TEST_F(MachineTest, TheTrainLinkEndsWithTheTrain)
{
    auto train = std::make_unique<CBTrain>();
    // Passing the train as the first constructor argument links the machine to it.
    CBMachine machine(train.get(), nullptr, nullptr);
    EXPECT_EQ(machine.GetTrain(), train.get());
    CBMachine other;
    QSignalSpy changes(&other, &CBObject::signalChangeHappen);
    // Base-class assignment takes the train link because other has none. It also copies the
    // element id and raises change 4 once.
    other.CBTrainElement::operator=(machine);
    EXPECT_EQ(other.GetTrain(), train.get()) << "taken over while none is linked";
    EXPECT_EQ(other.GetElementId(), machine.GetElementId());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(1).toLongLong(), 4);
    // Destroying the train clears the link in both machines, after which fixation positions read
    // undefined.
    train.reset();
    EXPECT_EQ(machine.GetTrain(), nullptr);
    EXPECT_EQ(other.GetTrain(), nullptr);
    EXPECT_EQ(machine.GetFixationPosition(0, true), UNDEFINED_DOUBLE);
}
TEST_F(MachineTest, TheCurrentStateReadHolds)
{
    const QDateTime time(QDate(2022, 3, 4), QTime(5, 6, 7), Qt::UTC);
    // Each state in this frame has an undefined tolerance and no soft feet.
    const QByteArray state = FeetStateFrame(ValueFrame(nullptr, 13, Bits::Undefined), {}, time);
    const QByteArray bytes =
        MachineFrame(TrainElementFrame(u"M", 0, false), DefaultMachineFields(), {0, 0},
                     HexBytes().raw(FootAt(nullptr, UNDEFINED_DOUBLE)).raw(FootAt(u"500", 500.0)), 2,
                     HexBytes().raw(state).raw(state));
    Reader reader(bytes);
    CBMachine machine;
    ASSERT_TRUE(machine.Serialize(reader.ar)) << NewestErrorEntry();
    ASSERT_EQ(machine.GetFeetStateCount(), 2);
    // After reading two states, the current one is the first. AddSoftFoot, by contrast, makes the
    // newest state current. The write still reproduces the bytes.
    EXPECT_EQ(machine.GetCurrentFeetState(), machine.GetFeetState(0)) << "not the last added";
    EXPECT_EQ(Hex(MachineBytes(machine)), Hex(bytes));
}

TEST_F(MachineTest, ANegativeFixationCountChangesNothing)
{
    CBMachine machine;
    AddFeet(machine, {0, 500});
    // Counts below -1 are refused, and the feet stay as they were.
    EXPECT_FALSE(machine.SetFixations(CBFixation::TypeBearing, -5));
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeFoot), 2);
    // A count of -1 keeps the current two fixations and only changes their type.
    EXPECT_TRUE(machine.SetFixations(CBFixation::TypeBearing, -1));
    EXPECT_EQ(machine.CountFixationsOfType(CBFixation::TypeBearing), 2) << "-1: as many as now";
}
TEST_F(MachineTest, ShimListModeReachesBothShimPointsOfEveryFoot)
{
    CBMachine machine;
    AddFeet(machine, {0, 500});
    // Turning the shim list on reaches both shim points of every foot, and turning it off clears
    // them again.
    machine.SetUseShimList(true);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // The static_cast relies on every fixation here being a CBFoot, as AddFeet adds only feet.
        auto* foot = static_cast<CBFoot*>(machine.GetFixation(i));
        EXPECT_TRUE(foot->UsesShimList(CBFoot::ShimPoint0));
        EXPECT_TRUE(foot->UsesShimList(CBFoot::ShimPoint1));
    }
    machine.SetUseShimList(false);
    EXPECT_FALSE(static_cast<CBFoot*>(machine.GetFixation(1))->UsesShimList(CBFoot::ShimPoint1));
}
} // namespace
