/*
 * Tests copying a whole bore job: its structure, laser setups, splice table, line presets and file
 * header. A measured job is built and its answers are recorded. A copy is then made by the copy
 * constructor or by assignment, and the source is destroyed before the copy is asked again. Every
 * id-based link in the copy must lead into the copy itself, and its answers must match the
 * source's exactly. Assignment must also delete the setups the target held before.
 */
#include "CBHOverhaul.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "OverhaulFixtures.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using BoreOverhaulCopyTest = BoreJobTest;

// Two bores with a plane each and a four-plane bore between them; two fixed
// setups that measured both one-plane bores, a splice of the second into
// the first, presets on the job's line and filled header strings.
std::unique_ptr<CBHOverhaul> MeasuredJob()
{
    auto job = std::make_unique<CBHOverhaul>();
    CBHOverhaulStructure& structure = job->GetStructure();
    CBHElement* front = structure.AddElement(2, 100.0, QString());
    CBHElement* middle = structure.AddElement(4, 300.0, QString());
    CBHElement* back = structure.AddElement(2, 600.0, QString());
    // AddElement returns null on failure, and the newest error entry is printed to say why.
    EXPECT_TRUE(front && middle && back) << NewestErrorEntry();
    CBHLaserSetup* first = job->AddLaserSetup(1);
    CBHLaserSetup* second = job->AddLaserSetup(1);
    // Only the two one-plane bores get readings, one from each setup, so the four-plane bore stays
    // empty.
    for (CBHElement* element : {front, back})
    {
        CBHMeasurementPlane* plane = PlaneOf(*job, element);
        EXPECT_NE(AddManual(*plane, first, 0.1, 0.2, At(6)), nullptr);
        EXPECT_NE(AddManual(*plane, second, 0.3, 0.4, At(7)), nullptr);
    }
    // The splice item maps the second setup onto the first by its id, using the two-planes method
    // with transformations on both axes.
    CBHSpliceTableItem* item = job->GetSplice().GetSpliceTable().AddItem();
    item->SetLaserSetupId(second->GetId());
    item->SetReferenceSetupId(first->GetId());
    item->SetMethod(CBHSpliceTableItem::MethodTwoPlanes);
    item->SetTransformation(CBHSpliceTableItem::AxisX, 0.0, -0.2);
    item->SetTransformation(CBHSpliceTableItem::AxisY, 0.0, -0.2);
    // The line presets name the front and back planes by id, so a copy must resolve these ids in
    // its own structure.
    job->GetLinePreset().SetPlaneId(0, PlaneOf(*job, front)->GetId());
    job->GetLinePreset().SetPlaneId(1, PlaneOf(*job, back)->GetId());
    job->GetFileHeader().SetName(QStringLiteral("Stern tube"));
    job->GetFileHeader().SetUser5(QStringLiteral("Dock 3"));
    return job;
}

// Everything that names a setup, a plane or an element by id leads into job.
void ExpectLinkedInto(CBHOverhaul& job)
{
    CBHOverhaulStructure& structure = job.GetStructure();
    // GetPlane returns null past the last plane, which ends the walk.
    for (int p = 0; CBHMeasurementPlane* plane = structure.GetPlane(p); ++p)
    {
        SCOPED_TRACE(p);
        EXPECT_EQ(plane->GetElement(), structure.FindElement(plane->GetElementId()));
        for (int m = 0; m < plane->GetMeasurementCount(); ++m)
        {
            CBHMeasurementXy* measurement = plane->GetMeasurementAt(m);
            EXPECT_EQ(measurement->GetPlane(), plane);
            // Without this stop, a null setup and a missing id could compare equal below and let
            // the check pass.
            ASSERT_NE(measurement->GetLaserSetup(), nullptr);
            EXPECT_EQ(measurement->GetLaserSetup(),
                      job.FindLaserSetup(measurement->GetLaserSetupId()));
        }
    }
    for (int i = 0; i < job.GetLaserSetupCount(); ++i)
    {
        // Each setup's Qt parent and overhaul must be this job, so the setups live and die with it
        // rather than with the source.
        EXPECT_EQ(job.GetLaserSetup(i)->parent(), &job);
        EXPECT_EQ(job.GetLaserSetup(i)->GetOverhaul(), &job);
    }
    EXPECT_EQ(job.GetOverhaulGroup().GetStructure(), &structure);
    for (int side = 0; side < 2; ++side)
        EXPECT_NE(structure.FindPlane(job.GetLinePreset().GetPlaneId(side)), nullptr) << side;
}

// What the source answered, asked again of a copy whose source is gone.
struct SAnswers
{
    std::vector<int> setupIds;
    std::vector<CBHResultXy> planeResults;
    // Holds the results of each plane's last measurement spliced into setup 0, only for planes
    // that have a measurement.
    std::vector<CBHResultXy> spliced;
};

SAnswers AnswersOf(CBHOverhaul& job)
{
    SAnswers answers;
    for (int i = 0; i < job.GetLaserSetupCount(); ++i)
        answers.setupIds.push_back(job.GetLaserSetup(i)->GetId());
    for (int p = 0; CBHMeasurementPlane* plane = job.GetStructure().GetPlane(p); ++p)
    {
        answers.planeResults.push_back(plane->GetResult());
        // Planes without measurements add no spliced entry, so the measured job yields exactly
        // two.
        if (CBHMeasurementXy* last = plane->GetLastMeasurement())
            answers.spliced.push_back(last->GetSplicedResult(job.GetLaserSetup(0)));
    }
    return answers;
}

void ExpectSameAnswers(const SAnswers& actual, const SAnswers& expected)
{
    // Values are compared exactly, so a copy must reproduce them, not merely come close.
    EXPECT_EQ(actual.setupIds, expected.setupIds);
    ASSERT_EQ(actual.planeResults.size(), expected.planeResults.size());
    for (size_t i = 0; i < expected.planeResults.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.planeResults[i].GetX(), expected.planeResults[i].GetX());
        EXPECT_EQ(actual.planeResults[i].GetY(), expected.planeResults[i].GetY());
    }
    ASSERT_EQ(actual.spliced.size(), expected.spliced.size());
    for (size_t i = 0; i < expected.spliced.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.spliced[i].GetX(), expected.spliced[i].GetX());
        EXPECT_EQ(actual.spliced[i].GetY(), expected.spliced[i].GetY());
    }
}
} // namespace

TEST_F(BoreOverhaulCopyTest, CopiesKeepTheSetupIdsAndOutliveTheirSource)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CBHOverhaul>(const CBHOverhaul&)> copy;
    } cases[] = {
        {"copy constructor", [](const CBHOverhaul& source)
         { return std::make_unique<CBHOverhaul>(&source, nullptr, nullptr); }},
        {"assignment",
         [](const CBHOverhaul& source)
         {
             // The target is itself a measured job, so assignment must replace the setups and
             // items it already holds rather than fill empty ones.
             auto copy = MeasuredJob();
             *copy = source;
             return copy;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto source = MeasuredJob();
        ExpectLinkedInto(*source);
        const SAnswers expected = AnswersOf(*source);
        ASSERT_EQ(expected.spliced.size(), 2u);
        EXPECT_NE(expected.spliced[0].GetX(), UNDEFINED_DOUBLE) << "spliced into the first setup";

        auto copy = c.copy(*source);
        ExpectLinkedInto(*copy);
        EXPECT_EQ(copy->GetFileHeader().GetHeader().name, QStringLiteral("Stern tube"));
        EXPECT_EQ(copy->GetFileHeader().GetUserStrings().user5, QStringLiteral("Dock 3"));
        EXPECT_EQ(copy->GetOverhaulGroup().GetName(), source->GetOverhaulGroup().GetName());
        EXPECT_EQ(copy->GetSplice().GetSpliceTable().GetItemCount(), 1);
        // The copy's setups are new objects and are not shared with the source.
        for (int i = 0; i < copy->GetLaserSetupCount(); ++i)
            EXPECT_NE(copy->GetLaserSetup(i), source->GetLaserSetup(i));

        // Destroying the source first shows that the copy depends on nothing the source owned.
        source.reset();
        ExpectSameAnswers(AnswersOf(*copy), expected);
        ExpectLinkedInto(*copy);
    }
}

TEST_F(BoreOverhaulCopyTest, AssignmentDeletesTheSetupsItReplaces)
{
    auto source = MeasuredJob();
    CBHOverhaul target;
    // QPointer becomes null once the setup it tracks is deleted.
    QPointer<CBHLaserSetup> old = target.AddLaserSetup(2);
    target = *source;
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(target.GetLaserSetupCount(), 2);
    EXPECT_TRUE(target.IsModified());
}

TEST_F(BoreOverhaulCopyTest, ACopyOfNothingIsANewJob)
{
    CBHOverhaul copy(static_cast<const CBHOverhaul*>(nullptr), nullptr, nullptr);
    EXPECT_EQ(copy.GetLaserSetupCount(), 0);
    // Even an empty copy links its group to its own structure.
    EXPECT_EQ(copy.GetOverhaulGroup().GetStructure(), &copy.GetStructure());
    EXPECT_EQ(copy.GetStructure().GetPlane(0), nullptr);
}
