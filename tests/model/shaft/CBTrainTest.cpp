/*
 * Tests CBTrain, an ordered list of elements of type 0 (machine) and type 1 (coupling), which
 * AddMachineAt builds as machine, coupling, machine. Covered are insertion and deletion rules,
 * limits taken from the shaft settings, archive and file round trips, and copying. Also covered
 * are rpm spreading to couplings, the single static machine, history labels selecting
 * measurements, and coupling results corrected by the neighbouring machines' fixations. The
 * remaining tests cover checks run before results and values pushed to every machine. The helpers
 * address elements by index; trains built through AddMachines keep machines at even indexes.
 */
#include "ArchiveBuffers.h"
#include "CBCoupling.h"
#include "CBFixation.h"
#include "CBFoot.h"
#include "CBHistoryLabelItem.h"
#include "CBManualMeasurement.h"
#include "CBTrain.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MachineFixtures.h"
#include "MessageIds.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class TrainTest : public MachineTest
{
protected:
    // Machine, coupling, machine, ... with n machines.
    static void AddMachines(CBTrain& train, int n)
    {
        // Each machine is appended at the end, so n machines give 2n-1 elements. A failure prints
        // the newest error entry.
        for (int i = 0; i < n; ++i)
            ASSERT_NE(train.AddMachineAt(train.GetElementCount()), nullptr) << NewestErrorEntry();
    }

    static QList<int> Types(CBTrain& train)
    {
        QList<int> types;
        for (int i = 0; i < train.GetElementCount(); ++i)
            types.append(train.GetElementTypeAt(i));
        return types;
    }

    static CBCoupling* CouplingAt(CBTrain& train, int index)
    {
        // qobject_cast yields null when the element at that index is not of the asked class.
        return qobject_cast<CBCoupling*>(train.GetElementAt(index));
    }

    static CBMachine* MachineAt(CBTrain& train, int index)
    {
        return qobject_cast<CBMachine*>(train.GetElementAt(index));
    }
};

// A new train has orientation 2, shim mode 0, an undefined rpm, no elements, an id starting with
// "ID", equal creation and modification dates, and one history label. An empty train passes
// CheckBeforeResults.
TEST_F(TrainTest, ANewTrain)
{
    CBTrain train;
    EXPECT_EQ(train.GetOrientation(), 2);
    EXPECT_EQ(train.GetShimMode(), 0);
    EXPECT_EQ(train.GetAngleToBasement().GetValue(), 0.0);
    EXPECT_EQ(train.GetDefaultRpm(), UNDEFINED_DOUBLE);
    EXPECT_EQ(train.GetElementCount(), 0);
    EXPECT_TRUE(train.GetId().startsWith(u"ID"));
    EXPECT_EQ(train.GetCreationDate(), train.GetModificationDate());
    EXPECT_TRUE(train.GetMeasuringUnit().IsSensorEnabled());
    EXPECT_EQ(train.GetHistoryLabelCount(), 1);
    EXPECT_EQ(train.GetClassId(), ClassId::CBTrain);
    EXPECT_TRUE(train.GetLastMeasurementTime().isNull());
    EXPECT_TRUE(train.GetLastMeasurementName().isNull());
    long elementId = -1;
    EXPECT_TRUE(train.CheckBeforeResults(&elementId));
}

TEST_F(TrainTest, ElementsAreInsertedWhereAsked)
{
    CBTrain train;
    // The arguments are type, then index. Out-of-range indexes such as -5 and 99 are still
    // accepted, type 99 becomes a coupling, and type 2 is refused.
    ASSERT_NE(train.AddElementAt(0, -5), nullptr);
    ASSERT_NE(train.AddElementAt(1, 99), nullptr);
    ASSERT_NE(train.AddElementAt(0, 99), nullptr);
    EXPECT_EQ(Types(train), (QList<int>{0, 1, 0}));
    EXPECT_EQ(train.AddElementAt(2, 0), nullptr);
    EXPECT_EQ(train.GetLastError(true), MessageId::TrainUnknownElementType);
    // An index past the end reports type 2.
    EXPECT_EQ(train.GetElementTypeAt(3), 2);
    EXPECT_EQ(train.CountElementsOfType(0), 2);
    EXPECT_EQ(train.IndexOfElement(train.GetElementAt(1)), 1);
    EXPECT_EQ(train.GetElementIndex(train.GetElementAt(2)->GetElementId()), 2);
    EXPECT_EQ(train.GetElementAt(1)->GetTrain(), &train);

    // Raising the machine limit to 100 makes MAX_ELEMENTS, not the machine count, the bound that
    // stops the next add.
    UseShaftSettings(1, {{CBBusinessSettingsModel::ShaftMaxMachines, 100}});
    CBTrain full;
    for (int i = 0; i < CBTrain::MAX_ELEMENTS; ++i)
        ASSERT_NE(full.AddElementAt(i % 2, i), nullptr);
    EXPECT_EQ(full.AddMachineAt(full.GetElementCount()), nullptr);
    EXPECT_EQ(full.GetLastError(false), MessageId::TrainTooManyElements);
    EXPECT_EQ(full.GetElementCount(), CBTrain::MAX_ELEMENTS);
}

TEST_F(TrainTest, MachinesComeWithTheirCouplings)
{
    struct Case
    {
        const char* what;
        QList<int> before;
        int index;
        QList<int> after;
        int machineAt;
    };
    // Adding to a non-empty train brings a coupling next to the machine. For example, index 1
    // after a single machine gives 0, 1, 0 with the new machine at index 2.
    const Case cases[] = {
        {"into an empty train", {}, 0, {0}, 0},
        {"after a machine", {0}, 1, {0, 1, 0}, 2},
        {"before a machine", {0}, 0, {0, 1, 0}, 0},
        {"between two machines", {0, 1, 0}, 1, {0, 1, 0, 1, 0}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBTrain train;
        for (int type : c.before)
            train.AddElementAt(type, train.GetElementCount());
        CBMachine* machine = train.AddMachineAt(c.index);
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(Types(train), c.after);
        EXPECT_EQ(train.IndexOfElement(machine), c.machineAt);
    }

    CBTrain train;
    // Index 1 is refused in an empty train.
    EXPECT_EQ(train.AddMachineAt(1), nullptr);
    EXPECT_EQ(train.GetLastError(true), MessageId::TrainBadMachineIndex);
    // With the limit at 2, a third machine is refused and the newest translator entry's text
    // contains the limit.
    UseShaftSettings(1, {{CBBusinessSettingsModel::ShaftMaxMachines, 2}});
    AddMachines(train, 2);
    EXPECT_EQ(train.AddMachineAt(0), nullptr);
    EXPECT_EQ(train.GetLastError(true), MessageId::TrainMachineLimit);
    EXPECT_TRUE(theTranslator.GetEntry(0).GetText().contains(u"2"));

    CBTrain withFeet;
    // AddMachineWithFeetAt creates the machine with two fixations.
    CBMachine* machine = withFeet.AddMachineWithFeetAt(0);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetFixationCount(), 2);
}

// Deleting at a coupling's index or past the end is refused. The label added here shows when the
// history labels reset.
TEST_F(TrainTest, DeletingMachinesTakesTheirCouplings)
{
    CBTrain train;
    AddMachines(train, 3);
    ASSERT_TRUE(train.AddHistoryLabel(QStringLiteral("before")));
    EXPECT_FALSE(train.DeleteMachineAt(1));
    EXPECT_EQ(train.GetLastError(true), MessageId::TrainNotAMachine);
    EXPECT_FALSE(train.DeleteMachineAt(5));
    EXPECT_EQ(train.GetLastError(true), MessageId::TrainBadIndex);

    // The last machine takes the coupling before it.
    EXPECT_TRUE(train.DeleteMachineAt(4));
    EXPECT_EQ(Types(train), (QList<int>{0, 1, 0}));
    EXPECT_EQ(train.GetHistoryLabelCount(), 2);
    // The first takes the one after it; no coupling left resets the labels.
    EXPECT_TRUE(train.DeleteMachineAt(0));
    EXPECT_EQ(Types(train), (QList<int>{0}));
    EXPECT_EQ(train.GetHistoryLabelCount(), 1);

    EXPECT_FALSE(train.DeleteElementAt(1));
    EXPECT_EQ(train.GetLastError(true), MessageId::TrainBadIndex);
}

// The list holds the count 3, then the types 0, 1 and 0, each as a big-endian 32-bit value.
TEST_F(TrainTest, TheElementTypeListIsWrittenBeforeTheElements)
{
    CBTrain train;
    AddMachines(train, 2);
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(train.Serialize(ar)); });
    const QByteArray list = HexBytes().be32(3).be32(0).be32(1).be32(0);
    const qsizetype at = bytes.indexOf(list);
    ASSERT_GT(at, 0);
    // Right behind it the first machine's frame: size, then class id 312000.
    EXPECT_EQ(Hex(bytes.mid(at + list.size() + 4, 4)), Hex(HexBytes().be32(ClassId::CBMachine)));

    CBTrain read;
    Reader reader(bytes);
    ASSERT_TRUE(read.Serialize(reader.ar)) << NewestErrorEntry();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(Types(read), (QList<int>{0, 1, 0}));

    // An element type other than a machine or a coupling.
    QByteArray bad = bytes;
    // at + 8 is the coupling's entry in the list. Setting it to 2 makes the read fail, with the
    // error recorded on the archive.
    bad.replace(at + 8, 4, QByteArray(HexBytes().be32(2)));
    CBTrain refused;
    Reader badReader(bad);
    EXPECT_FALSE(refused.Serialize(badReader.ar));
    EXPECT_EQ(badReader.ar.GetLastError(false), MessageId::TrainUnknownElementTypeInFile);
}

// Overwriting the first four bytes of the saved file makes CheckHeader fail. Load returns false,
// the newest entry carries the FileIo code and "CheckHeader", and the train stays empty.
TEST_F(TrainTest, AHeaderThatFailsFailsTheLoadWithARecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pump.shf"));
    CBTrain train;
    AddMachines(train, 2);
    ASSERT_TRUE(train.Save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(HexBytes().le32(0x14101971));
    file.close();

    CBTrain read;
    EXPECT_FALSE(read.Load(path));
    EXPECT_EQ(read.GetLastError(false), MessageId::ArchiveReadFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CheckHeader"));
    EXPECT_EQ(read.GetElementCount(), 0);
}

TEST_F(TrainTest, AFileKeepsTheTrainAndItsHeader)
{
    // A fixed UTC zone keeps the QDateTime comparisons independent of the host.
    TimeZoneGuard zone("UTC");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pump.shf"));
    CBTrain train;
    AddMachines(train, 2);
    train.GetFileHeader().SetName(QStringLiteral("Pump 7"));
    train.SetOrientation(1);
    CBCoupling* coupling = CouplingAt(train, 1);
    CBBaseMeasurement* measurement = coupling->AddMeasurement(CBCoupling::MeasurementManual, false);
    const QDateTime measured(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    measurement->SetTime(measured);
    measurement->SetOperatorName(QStringLiteral("Bo"));
    ASSERT_TRUE(train.Save(path));

    CBTrain read;
    ASSERT_TRUE(read.Load(path)) << NewestErrorEntry();
    EXPECT_EQ(read.GetFileHeader().GetHeader().name, QStringLiteral("Pump 7"));
    // After loading, the header time equals the measurement's time, and the last measurement name
    // is its operator name.
    EXPECT_EQ(read.GetFileHeader().GetHeader().time, measured);
    EXPECT_EQ(read.GetOrientation(), 1);
    EXPECT_EQ(Types(read), (QList<int>{0, 1, 0}));
    EXPECT_EQ(read.GetLastMeasurementName(), QStringLiteral("Bo"));
    EXPECT_EQ(read.GetId(), train.GetId());
    EXPECT_FALSE(read.IsModified());
}

// The first rpm, set on coupling 3, also reaches coupling 1 and becomes the default.
TEST_F(TrainTest, TheFirstRpmSpreadsToEveryCoupling)
{
    CBTrain train;
    AddMachines(train, 3);
    CouplingAt(train, 3)->SetRpm(1800.0, QStringLiteral("1800"));
    EXPECT_EQ(CouplingAt(train, 1)->GetRpm().GetValue(), 1800.0);
    EXPECT_EQ(CouplingAt(train, 3)->GetRpm().GetValue(), 1800.0);
    EXPECT_EQ(train.GetDefaultRpm(), 1800.0);

    // A coupling with its own rpm keeps it; new couplings take the default.
    CouplingAt(train, 1)->SetRpm(3000.0, QStringLiteral("3000"));
    EXPECT_EQ(CouplingAt(train, 3)->GetRpm().GetValue(), 1800.0);
    EXPECT_EQ(train.GetDefaultRpm(), 3000.0);
    train.AddMachineAt(train.GetElementCount());
    EXPECT_EQ(CouplingAt(train, 5)->GetRpm().GetValue(), 3000.0);
}

// Making a machine static unfixes the other machine's fixed fixation, and only one machine stays
// static. A fixed fixation on the non-static machine afterwards leaves none static and an index of
// -1.
TEST_F(TrainTest, OneStaticMachineWithoutFixedFixations)
{
    CBTrain train;
    AddMachines(train, 2);
    CBMachine* a = MachineAt(train, 0);
    CBMachine* b = MachineAt(train, 2);
    AddFeet(*a, {0.0, 500.0});
    AddFeet(*b, {0.0, 500.0});
    b->GetFixation(1)->SetFixed(true);
    a->SetStatic(true);
    EXPECT_FALSE(b->GetFixation(1)->IsFixed());
    b->SetStatic(true);
    EXPECT_FALSE(a->IsStatic());
    EXPECT_TRUE(b->IsStatic());
    int index = -1;
    EXPECT_EQ(train.GetStaticMachine(&index), b);
    EXPECT_EQ(index, 2);

    a->GetFixation(0)->SetFixed(true);
    EXPECT_EQ(train.GetStaticMachine(&index), nullptr);
    EXPECT_EQ(index, -1);
}

// Copying and assignment both create new element objects, each reporting the new train as its own,
// with names and orientation carried over.
TEST_F(TrainTest, CopiesBelongToTheNewTrain)
{
    CBTrain source;
    AddMachines(source, 2);
    source.GetElementAt(1)->SetName(QStringLiteral("Gearbox coupling"), true);
    source.SetOrientation(3);
    CBTrain copy(&source, nullptr, "copy");
    ASSERT_EQ(copy.GetElementCount(), 3);
    EXPECT_EQ(copy.GetOrientation(), 3);
    for (int i = 0; i < copy.GetElementCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.GetElementAt(i)->GetTrain(), &copy);
        EXPECT_NE(copy.GetElementAt(i), source.GetElementAt(i));
    }
    EXPECT_EQ(copy.GetElementAt(1)->GetName(), QStringLiteral("Gearbox coupling"));

    CBTrain assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetElementAt(2)->GetTrain(), &assigned);
}

// A new label links the measurements that already exist. Each new measurement becomes the selected
// one, so SetCurrentHistoryLabel(1) is what selects the first measurement again.
TEST_F(TrainTest, HistoryLabelsSelectMeasurements)
{
    CBTrain train;
    AddMachines(train, 2);
    CBCoupling* coupling = CouplingAt(train, 1);
    CBBaseMeasurement* first = coupling->AddMeasurement(CBCoupling::MeasurementManual, false);
    ASSERT_TRUE(train.AddHistoryLabel(QStringLiteral("as found")));
    const int foundId = train.GetHistoryLabel(1)->GetLinkId();
    EXPECT_TRUE(first->HasHistoryLink(foundId));

    CBBaseMeasurement* second = coupling->AddMeasurement(CBCoupling::MeasurementManual, false);
    EXPECT_FALSE(first->IsSelected());
    train.SetCurrentHistoryLabel(1);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());

    // Measuring anew goes back to the first label.
    coupling->AddMeasurement(CBCoupling::MeasurementManual, false);
    EXPECT_EQ(train.GetCurrentHistoryLabel(), 0);

    EXPECT_TRUE(train.DeleteHistoryLabel(1));
    // Deleting a label removes its link from the measurements. A label index that does not exist
    // gives false and null.
    EXPECT_FALSE(first->HasHistoryLink(foundId));
    EXPECT_FALSE(train.DeleteHistoryLabel(7));
    EXPECT_EQ(train.GetHistoryLabel(7), nullptr);
}

// Labels that return from elsewhere keep their ids and times and leave the
// measurements' links and selection as they are.
TEST_F(TrainTest, LabelsMadeElsewhereLeaveTheLinksAlone)
{
    CBTrain train;
    AddMachines(train, 2);
    CBBaseMeasurement* measurement =
        CouplingAt(train, 1)->AddMeasurement(CBCoupling::MeasurementManual, false);
    ASSERT_NE(measurement, nullptr);
    ASSERT_TRUE(measurement->IsSelected());
    measurement->AddHistoryLink(4);
    QSignalSpy modified(&train, &CBTrain::signalModified);

    const QDateTime made(QDate(2024, 5, 6), QTime(11, 20), Qt::UTC);
    // The given link id 7 and time are kept, and adding the label emits one signal. A second label
    // with id 7 is refused without a signal.
    EXPECT_TRUE(train.AddHistoryLabel(CBHistoryLabelItem(QStringLiteral("As left"), made, 7)));
    EXPECT_EQ(modified.count(), 1);
    ASSERT_EQ(train.GetHistoryLabelCount(), 2);
    EXPECT_EQ(train.GetHistoryLabel(1)->GetLinkId(), 7);
    EXPECT_EQ(train.GetHistoryLabel(1)->GetTime(), made);
    EXPECT_FALSE(measurement->HasHistoryLink(7));
    EXPECT_TRUE(measurement->HasHistoryLink(4));
    EXPECT_TRUE(measurement->IsSelected());
    EXPECT_FALSE(train.AddHistoryLabel(CBHistoryLabelItem(QStringLiteral("again"), made, 7)));
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(TrainTest, CorrectionsOfTheNeighbouringMachines)
{
    CBTrain train;
    AddMachines(train, 2);
    CBCoupling* coupling = CouplingAt(train, 1);
    coupling->SetCouplingFormat(CBBaseCoupling::FormatAngleOffset);
    auto* measurement = static_cast<CBManualMeasurement*>(
        coupling->AddMeasurement(CBCoupling::MeasurementManual, false));
    // Both orientations are measured with angle 0 and offset 0.5.
    ASSERT_TRUE(measurement->SetFromCoupling(0.0, 0.5, 0, coupling));
    ASSERT_TRUE(measurement->SetFromCoupling(0.0, 0.5, 1, coupling));
    CBMachine* before = MachineAt(train, 0);
    CBMachine* after = MachineAt(train, 2);
    AddFeet(*before, {0.0});
    AddFeet(*after, {0.0});
    // One foot each: the machine before gives its corrections negated, the
    // machine after as they are; both are subtracted from the result.
    before->GetFixation(0)->SetCorrection(0.1, 0);
    before->GetFixation(0)->SetCorrection(0.2, 1);
    after->GetFixation(0)->SetCorrection(0.3, 0);
    after->GetFixation(0)->SetCorrection(0.4, 1);
    struct Case
    {
        int resultType;
        double offset0;
        double offset1;
    };
    const Case cases[] = {
        {1, 0.5, 0.5},   // measured
        {2, 0.0, 0.0},   // targets: corrections do not count
        {6, -0.2, -0.2}, // targets with corrections: 0.1 - 0.3, 0.2 - 0.4
        {4, 0.2, 0.2},   // the corrections negated
        {5, 0.7, 0.7},   // measured minus the corrections
        {3, 0.5, 0.5},
        {7, 0.7, 0.7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resultType);
        // out0 and out1 hold orientations 0 and 1, with the offset at index 0. For type 5 on
        // orientation 0: 0.5 - (0.1 - 0.3) = 0.7.
        double out0[2];
        double out1[2];
        ASSERT_TRUE(coupling->GetResult(c.resultType, out0, out1));
        EXPECT_NEAR(out0[0], c.offset0, 1e-12);
        EXPECT_NEAR(out1[0], c.offset1, 1e-12);
        // The angle of orientation 0 stays zero in every result type.
        EXPECT_NEAR(out0[1], 0.0, 1e-12);
    }
}

TEST_F(TrainTest, ChecksBeforeResults)
{
    CBTrain train;
    AddMachines(train, 2);
    long elementId = -1;
    // The coupling in gap and offset needs its diameter.
    EXPECT_FALSE(train.CheckBeforeResults(&elementId));
    EXPECT_EQ(elementId, train.GetElementAt(1)->GetElementId());
    EXPECT_EQ(train.GetLastError(true), MessageId::CouplingDiameterMissing);

    CouplingAt(train, 1)->SetCouplingDiameter(100.0, QStringLiteral("100"));
    EXPECT_TRUE(train.CheckBeforeResults(&elementId));
    EXPECT_TRUE(train.CheckFlangesBeforeResults(&elementId));

    CBCoupling* coupling = CouplingAt(train, 1);
    coupling->SetTargetsEnabled(true);
    EXPECT_TRUE(train.CheckTargetsBeforeResults(&elementId));
    // A universal joint's target angle beyond 90 degrees, then a missing one.
    coupling->SetCouplingType(CBBaseCoupling::TypeUniversalJoint);
    // A target angle of 2.0 rad is refused, as is an undefined one. Each refusal reports the
    // coupling's id.
    for (double angle : {2.0, UNDEFINED_DOUBLE})
    {
        SCOPED_TRACE(angle);
        coupling->GetTarget().SetAngle(angle, 1);
        elementId = -1;
        EXPECT_FALSE(train.CheckTargetsBeforeResults(&elementId));
        EXPECT_EQ(elementId, coupling->GetElementId());
        EXPECT_EQ(train.GetLastError(true), MessageId::TrainTargetsOutOfLimits);
    }

    // A single machine with a flange fixation fails the flange check, and the machine's id is
    // reported.
    CBTrain flanged;
    CBMachine* machine = flanged.AddMachineAt(0);
    machine->AddFixation(0, CBFixation::TypeFlange);
    EXPECT_FALSE(flanged.CheckFlangesBeforeResults(&elementId));
    EXPECT_EQ(elementId, machine->GetElementId());
    EXPECT_EQ(flanged.GetLastError(true), MessageId::MachineFixationUnusable);
}

// The angle to the basement and the shim mode set on the train reach the machines and their feet.
// The clear calls reset every foot correction and coupling sensor distance.
TEST_F(TrainTest, ValuesForEveryMachine)
{
    CBTrain train;
    AddMachines(train, 2);
    AddFeet(*MachineAt(train, 0), {0.0, 400.0});
    train.SetAngleToBasement(30.0, QStringLiteral("30"));
    EXPECT_EQ(MachineAt(train, 0)->GetAngleToBasement(), 30.0);
    EXPECT_EQ(train.GetAngleToBasement().GetValue(), 30.0);
    train.SetShimMode(2);
    EXPECT_TRUE(static_cast<CBFoot*>(MachineAt(train, 0)->GetFixation(0))->UsesShimList(2));

    MachineAt(train, 0)->GetFixation(1)->SetCorrection(0.4, 0);
    train.ClearFixationCorrections();
    EXPECT_EQ(MachineAt(train, 0)->GetFixation(1)->GetCorrection(0), 0.0);

    CouplingAt(train, 1)->SetDistFromSensorToCoupling(100.0, QStringLiteral("100"));
    train.ClearSensorDistances();
    EXPECT_FALSE(CouplingAt(train, 1)->GetDistFromSensorToCoupling().IsDefined());

    int low = -1;
    int high = -1;
    // The allowed range of the angle to the basement is 0 to 90.
    CBTrain::GetAngleToBasementRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 90);
    EXPECT_EQ(train.GetTypeText(), train.GetTypeText(2));
    EXPECT_NE(train.GetTypeText(1), train.GetTypeText(7));
}
}

namespace
{
// The history-label frame is found by its class id. The head is class id, then version at +4 and
// next id at +8, with the current index at +12, which is overwritten with 7.
TEST_F(TrainTest, ACurrentIndexBeyondTheListIsKeptWithinIt)
{
    CBTrain train;
    AddMachines(train, 2);
    CBCoupling* coupling = CouplingAt(train, 1);
    coupling->AddMeasurement(CBCoupling::MeasurementManual, false);
    QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(train.Serialize(ar)); });

    // The history label frame: head (size, class id 345000, version), next
    // id, then the current index.
    const qsizetype labels = bytes.indexOf(QByteArray(HexBytes().be32(ClassId::CBHistoryLabel)));
    ASSERT_GT(labels, 0);
    bytes.replace(labels + 12, 4, QByteArray(HexBytes().be32(7)));
    CBTrain read;
    Reader reader(bytes);
    ASSERT_TRUE(read.Serialize(reader.ar)) << NewestErrorEntry();
    // After reading, the current label lies between -1 and the label count minus one.
    EXPECT_GE(read.GetCurrentHistoryLabel(), -1);
    EXPECT_LT(read.GetCurrentHistoryLabel(), read.GetHistoryLabelCount());
}
}
