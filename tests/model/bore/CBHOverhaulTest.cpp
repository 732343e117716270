/*
 * Tests for the bore overhaul job: its member objects and their wiring, how laser setups are added
 * and removed, and which setup becomes the reference. They also cover the default distance per
 * unit system, length validation, the last measurement time, how changes and errors of members
 * reach the job, and the signalModified count for each operation. The helpers in the anonymous
 * namespace build setups and two-element structures in a fixed order, so that the tests can reach
 * them by index.
 */
#include "CBHOverhaul.h"
#include "ClassIds.h"
#include "MessageIds.h"
#include "OverhaulFixtures.h"
#include "UnitSystemSettings.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using BoreOverhaulTest = BoreJobTest;

// One setup to add: the type passed to AddLaserSetup and the selection given to it afterwards.
struct SSetupRow
{
    int type;
    bool selected;
};

// A job with setups of the types and selections given, in that order.
void AddSetups(CBHOverhaul& job, const std::vector<SSetupRow>& rows)
{
    // Setups are appended in row order, so the index of a row equals its GetLaserSetup index. A
    // failing ASSERT_NE returns only from this helper, and the calling test goes on.
    for (const SSetupRow& row : rows)
    {
        CBHLaserSetup* setup = job.AddLaserSetup(row.type);
        ASSERT_NE(setup, nullptr);
        setup->SetSelected(row.selected);
    }
}

// Two elements of one plane each, at 100 and 400 mm.
void AddTwoBores(CBHOverhaul& job)
{
    // The tests reach these as planes 0 and 1 through Plane, so both adds must succeed. The
    // streamed NewestErrorEntry shows why an add failed.
    ASSERT_NE(job.GetStructure().AddElement(2, 100.0, QString()), nullptr) << NewestErrorEntry();
    ASSERT_NE(job.GetStructure().AddElement(2, 400.0, QString()), nullptr) << NewestErrorEntry();
}

// There is no range check here, and callers dereference the result directly, so the index must
// name an existing plane.
CBHMeasurementPlane* Plane(CBHOverhaul& job, int index)
{
    return job.GetStructure().GetPlane(index);
}
} // namespace

// A fresh job has its named, job-parented members, a job-type overhaul group bound to the job's
// structure, and nothing else.
TEST_F(BoreOverhaulTest, ANewJob)
{
    CBHOverhaul job;
    EXPECT_EQ(job.GetClassId(), ClassId::CBHOverhaul);
    EXPECT_STREQ(job.className(), "CBHOverhaul");
    EXPECT_EQ(job.GetProperties().objectName(), QStringLiteral("Properties"));
    EXPECT_EQ(job.GetStructure().objectName(), QStringLiteral("Structure"));
    EXPECT_EQ(job.GetOverhaulGroup().objectName(), QStringLiteral("OverhaulGroup"));
    EXPECT_EQ(job.GetProperties().parent(), &job);
    EXPECT_EQ(job.GetSplice().parent(), &job);
    EXPECT_EQ(job.GetResultType().parent(), &job);
    EXPECT_EQ(job.GetOverhaulGroup().GetType(), CBHGroup::TypeJob);
    EXPECT_EQ(job.GetOverhaulGroup().GetStructure(), &job.GetStructure());
    // Addresses are compared: the job and its overhaul group hand out the same line preset object.
    EXPECT_EQ(&job.GetLinePreset(), &job.GetOverhaulGroup().GetLinePreset());
    EXPECT_EQ(job.GetLaserSetupCount(), 0);
    EXPECT_EQ(job.GetLastLaserSetup(), nullptr);
    EXPECT_EQ(job.GetReferenceLaserSetup(), nullptr);
    EXPECT_TRUE(job.GetLastMeasurementDateTime().isNull());
    EXPECT_EQ(job.GetPolygon(), nullptr);
    // With no setups, an id that names no setup gives -1.
    EXPECT_EQ(job.GetReferenceChainEnd(101), -1);
    const QString jobText = GetTranslatedString(10052);
    // These texts must be present, or the equality checks below would pass by comparing two empty
    // strings.
    for (const int textId : {10052, 10075, 10894})
        EXPECT_FALSE(GetTranslatedString(textId).isEmpty()) << textId << " is shipped";
    EXPECT_EQ(job.GetTypeText(), jobText);
    // The argument 7 does not change the type text of this job.
    EXPECT_EQ(job.GetTypeText(7), jobText);
}

// Each added setup is named from text 10894, parented to the job, and counted by one
// signalModified.
TEST_F(BoreOverhaulTest, AddLaserSetupNamesEachAfterTheCount)
{
    CBHOverhaul job;
    QSignalSpy modified(&job, &CBObject::signalModified);
    // Type 0 is refused with null, and no signal is emitted.
    EXPECT_EQ(job.AddLaserSetup(0), nullptr);
    EXPECT_EQ(modified.count(), 0);

    const int types[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        CBHLaserSetup* setup = job.AddLaserSetup(types[i]);
        ASSERT_NE(setup, nullptr);
        // The name is text 10894 with %1 replaced by the 1-based count, so the third setup (i = 2)
        // gets "3".
        const QString name = QString(GetTranslatedString(10894))
                                 .replace(QLatin1String("%1"), QString::number(i + 1));
        EXPECT_EQ(setup->GetName(), name);
        EXPECT_EQ(setup->objectName(), name);
        EXPECT_EQ(setup->GetType(), types[i]);
        EXPECT_EQ(setup->parent(), &job);
        EXPECT_EQ(setup->GetOverhaul(), &job);
        EXPECT_EQ(job.GetLaserSetup(i), setup);
        EXPECT_EQ(job.GetLastLaserSetup(), setup);
        EXPECT_EQ(job.FindLaserSetup(setup->GetId()), setup);
        EXPECT_EQ(modified.count(), i + 1);
    }
    // Index -1, index 3 (equal to the count) and an unknown id all give null instead of failing.
    EXPECT_EQ(job.GetLaserSetup(-1), nullptr);
    EXPECT_EQ(job.GetLaserSetup(3), nullptr);
    EXPECT_EQ(job.FindLaserSetup(-5), nullptr);
}

// Removal by index only takes a setup out of the list, while removal by id also destroys it. A
// listed setup that is destroyed drops out by itself.
TEST_F(BoreOverhaulTest, SetupsLeaveTheListWithoutDying)
{
    CBHOverhaul job;
    AddSetups(job, {{1, true}, {1, true}, {2, true}});
    QPointer<CBHLaserSetup> first = job.GetLaserSetup(0);
    QPointer<CBHLaserSetup> second = job.GetLaserSetup(1);
    QPointer<CBHLaserSetup> third = job.GetLaserSetup(2);

    QSignalSpy modified(&job, &CBObject::signalModified);
    // Both bad indices are refused before anything changes, so the spy still reads 0.
    EXPECT_FALSE(job.RemoveLaserSetupAt(3));
    EXPECT_FALSE(job.RemoveLaserSetupAt(-1));
    EXPECT_EQ(modified.count(), 0);
    // The setup leaves the list but stays alive and stays a child of the job.
    ASSERT_TRUE(job.RemoveLaserSetupAt(0));
    EXPECT_EQ(modified.count(), 1);
    ASSERT_FALSE(first.isNull()) << "taken out, not deleted";
    EXPECT_EQ(first->parent(), &job);
    EXPECT_EQ(job.GetLaserSetupCount(), 2);
    // No longer connected: its end passes the job by.
    delete first;
    EXPECT_EQ(modified.count(), 1);

    // A listed setup that dies leaves the list.
    delete second;
    // Destroying a listed setup removes it from the list and emits one signalModified, which takes
    // the count from 1 to 2.
    EXPECT_EQ(modified.count(), 2);
    ASSERT_EQ(job.GetLaserSetupCount(), 1);
    EXPECT_EQ(job.GetLaserSetup(0), third);

    // Unlike RemoveLaserSetupAt, removal by id deletes the setup, and the QPointer sees this by
    // turning null.
    EXPECT_FALSE(job.RemoveLaserSetupById(-1));
    EXPECT_TRUE(job.RemoveLaserSetupById(third->GetId()));
    EXPECT_TRUE(third.isNull()) << "removed by id and deleted";
    EXPECT_EQ(job.GetLaserSetupCount(), 0);
}

// Removing a setup also removes every measurement it made from each plane, and keeps the others.
TEST_F(BoreOverhaulTest, RemoveLaserSetupTakesItsMeasurementsAlong)
{
    CBHOverhaul job;
    AddTwoBores(job);
    AddSetups(job, {{1, true}, {1, true}});
    CBHLaserSetup* kept = job.GetLaserSetup(0);
    CBHLaserSetup* removed = job.GetLaserSetup(1);
    // On each plane, two measurements of the removed setup surround one of the kept setup. Removal
    // must therefore drop entries that are not next to each other.
    for (int p = 0; p < 2; ++p)
    {
        ASSERT_NE(AddManual(*Plane(job, p), removed, 0.1, 0.2, At(6)), nullptr);
        ASSERT_NE(AddManual(*Plane(job, p), kept, 0.3, 0.4, At(7)), nullptr);
        ASSERT_NE(AddManual(*Plane(job, p), removed, 0.5, 0.6, At(8)), nullptr);
    }

    // Null is refused.
    EXPECT_FALSE(job.RemoveLaserSetup(nullptr));
    // A setup of no list is refused before anything is touched.
    CBHLaserSetup stranger(1);
    EXPECT_FALSE(job.RemoveLaserSetup(&stranger));
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(Plane(job, p)->GetMeasurementCount(), 3);

    ASSERT_TRUE(job.RemoveLaserSetup(removed));
    EXPECT_EQ(job.GetLaserSetupCount(), 1);
    // Like RemoveLaserSetupAt, this leaves the setup object alive under the job.
    EXPECT_EQ(removed->parent(), &job) << "not deleted";
    for (int p = 0; p < 2; ++p)
    {
        SCOPED_TRACE(p);
        ASSERT_EQ(Plane(job, p)->GetMeasurementCount(), 1);
        EXPECT_EQ(Plane(job, p)->GetMeasurementAt(0)->GetLaserSetup(), kept);
    }
    // Listed no more: a second removal changes nothing.
    EXPECT_FALSE(job.RemoveLaserSetup(removed));
}

TEST_F(BoreOverhaulTest, TheReferenceSetupIsTheLastSelectedOfTheWantedKind)
{
    struct Case
    {
        const char* name;
        std::vector<SSetupRow> setups;
        int referenceLine;
        // Index into the job's setups once they are added, or -1 when no reference is expected.
        int expected; // index, -1 for none
        bool rotating;
    } cases[] = {
        {"no setups, fixed line", {}, 0, -1, false},
        {"no setups, rotating line", {}, 1, -1, true},
        {"last selected fixed", {{1, true}, {1, true}, {2, true}}, 0, 1, false},
        {"unselected ones passed over", {{1, true}, {1, false}}, 0, 0, false},
        {"rotating wanted", {{2, true}, {1, true}}, 1, 0, true},
        {"none of the wanted kind falls back", {{1, true}}, 1, -1, true},
        {"none selected falls back", {{2, false}}, 0, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHOverhaul job;
        AddSetups(job, c.setups);
        job.GetResultType().SetReferenceLine(c.referenceLine);
        // The expected pointer can only be looked up after AddSetups has created the setups.
        const CBHLaserSetup* expected = c.expected < 0 ? nullptr : job.GetLaserSetup(c.expected);
        EXPECT_EQ(job.GetReferenceLaserSetup(), expected);
        EXPECT_EQ(job.IsReferenceRotating(), c.rotating);
    }
}

// Metric gives 100 mm, and both inch systems and an unknown system give 101.6 mm (4 × 25.4). With
// no settings model at all, the result is metric.
TEST_F(BoreOverhaulTest, DefaultDistanceByUnitSystem)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double mm;
    } cases[] = {
        {"no settings model: metric", NO_SETTINGS_MODEL, 100.0},
        {"metric", 1, 100.0},
        {"inch with mils", 2, 101.6},
        {"inch with thousandths", 3, 101.6},
        {"unknown system", 0, 101.6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The model is reset on every pass so that no case sees the settings of the one before.
        // The returned scope keeps this case's settings until the end of the iteration.
        CBBusinessSettings::GetInstance()->ResetModel();
        const auto scope = SettingsFor(c.unitSystem);
        EXPECT_DOUBLE_EQ(CBHOverhaul::GetDefaultDistance(), c.mm);
    }
}

// A null value fails with the ValidatorNoValue message.
TEST_F(BoreOverhaulTest, ValidateLength)
{
    QString message;
    EXPECT_FALSE(CBHOverhaul::ValidateLength(nullptr, nullptr, &message));
    EXPECT_EQ(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
    struct Case
    {
        double mm;
        bool valid;
    } cases[] = {
        {0.0, true}, {250.0, true}, {1000000.0, true}, {-0.001, false}, {1000000.5, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mm);
        // The message is cleared on every pass because a valid length must leave it empty, and the
        // check below relies on this.
        message.clear();
        EXPECT_EQ(CBHOverhaul::ValidateLength(&c.mm, nullptr, &message), c.valid);
        EXPECT_EQ(message.isEmpty(), c.valid) << message.toStdString();
    }
}

// Only the last measurement of each plane counts. Across planes, the later of those times is
// returned.
TEST_F(BoreOverhaulTest, TheLastMeasurementTimeLooksAtTheLastOfEachPlane)
{
    CBHOverhaul job;
    AddTwoBores(job);
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    // The first plane's newest measurement is not its last one: it is passed over.
    ASSERT_NE(AddManual(*Plane(job, 0), setup, 0.1, 0.1, At(20)), nullptr);
    ASSERT_NE(AddManual(*Plane(job, 0), setup, 0.1, 0.1, At(10)), nullptr);
    // Plane 0's result is At(10), the time of its last measurement, even though At(20) is newer.
    EXPECT_EQ(job.GetLastMeasurementDateTime(), At(10));
    // The false argument adds a measurement that is not selected. It still counts, and its At(12)
    // beats plane 0's At(10).
    ASSERT_NE(AddManual(*Plane(job, 1), setup, 0.1, 0.1, At(12), false), nullptr);
    EXPECT_EQ(job.GetLastMeasurementDateTime(), At(12)) << "selected or not";
}

// A change in the structure marks the job as modified.
TEST_F(BoreOverhaulTest, TheStructureReportsItsChangesToTheJob)
{
    CBHOverhaul job;
    // Clearing first makes the structure's change the only cause of the flag. The true argument
    // also clears members, as shown by the structure no longer being modified after the second
    // clear.
    job.ClearModified(true);
    ASSERT_NE(job.GetStructure().AddElement(2, 100.0, QString()), nullptr);
    EXPECT_TRUE(job.IsModified());
    job.ClearModified(true);
    EXPECT_FALSE(job.IsModified());
    EXPECT_FALSE(job.GetStructure().IsModified());
}

// The setup, the result type, the structure and the job itself each report into the job's last
// error. Here each newly set error becomes the one the job reports.
TEST_F(BoreOverhaulTest, ErrorsOfTheMembersInTheirOrder)
{
    CBHOverhaul job;
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    setup->SetError(341000);
    EXPECT_EQ(job.GetLastError(false), 341000);
    job.GetResultType().SetError(341001);
    EXPECT_EQ(job.GetLastError(false), 341001);
    job.GetStructure().SetError(341002);
    EXPECT_EQ(job.GetLastError(false), 341002);
    job.SetError(341003);
    EXPECT_EQ(job.GetLastError(false), 341003);
    // ClearError(true) clears the members as well, as the setup's own error shows.
    job.ClearError(true);
    EXPECT_EQ(job.GetLastError(false), 0);
    EXPECT_EQ(setup->GetLastError(false), 0);
}
