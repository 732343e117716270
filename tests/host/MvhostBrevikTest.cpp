// mvhost on the built-in Ostrel Brevik's files: each shown as a host
// flatness or straightness document with whether its plane could go back,
// the straightness file and a row with three fixed points copied back under
// a free name, a plane the instrument cannot hold refused.
#include "MvhostProcess.h"

#include "CBOGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "FlatnessTestModel.h"
#include "GridType.h"
#include "InstrumentFlatnessJobs.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{
const QString brevikIdentity =
    QStringLiteral(R"("vendor": "0x1584", "product": "0x4200", "biosId": "OSTREL BREVIK 1.4", )"
                   R"("userHierarchyLevel": true)");
const QString jobs =
    QStringLiteral("Service#%Northfield Water#%Pump station 2#%Hall E#%Foundations#%");
const QString pumpBed = jobs + QStringLiteral("B2 pump bed.straightness");
const QString pumpBedCopy = jobs + QStringLiteral("B2 pump bed (1).straightness");
const QString machineTable = jobs + QStringLiteral("T12 machine table.flatness");
const QString rail = jobs + QStringLiteral("R1 rail.flatness");
const QString railCopy = jobs + QStringLiteral("R1 rail (1).flatness");

class MvhostBrevikTest : public MvhostProcess
{
protected:
    void SetUp() override
    {
        MvhostProcess::SetUp();
        Describe({{brevikIdentity, SimulatedBus::Read(QStringLiteral(SAMPLE_BREVIK_DIR))}});
    }

    // The file of the instrument, loaded by this program's own model.
    bool Load(const QString& name, CBOOmbrelWork& work) const
    {
        const QString path = Path(QStringLiteral("loaded"));
        QFile file(path);
        const SimulatedBus::Files files = FilesOf(0);
        const auto found = files.find(name);
        const FlatnessSettingsScope settings;
        return found != files.end() && file.open(QIODevice::WriteOnly) &&
               file.write(found->second) == found->second.size() && file.flush() &&
               work.Load(path);
    }

    // Each point's measurement count, -1 for a fixed point's.
    static std::vector<int> PointsOf(const CBOOmbrelWork& work)
    {
        std::vector<int> points;
        for (CBOPoint* point : work.GetGrid()->GetPoints())
            points.push_back(point->IsFixed() ? -1 : point->GetMeasurementCount());
        return points;
    }

    // Copies the file and checks that it went back whole under the free
    // name: its grid type and points as the original's and as given.
    void ExpectCopiedWhole(const QString& file, const QString& copyName, int gridType,
                           const std::vector<int>& points, CBOOmbrelWork& copied)
    {
        const SRun copy = Run({QStringLiteral("copy"), file});
        EXPECT_EQ(copy.exitCode, 0) << Shown(copy);
        EXPECT_EQ(copy.out, QStringLiteral("Written as \"%1\"\n").arg(copyName));
        CBOOmbrelWork original;
        ASSERT_TRUE(Load(file, original));
        ASSERT_TRUE(Load(copyName, copied));
        ASSERT_NE(copied.GetGrid(), nullptr);
        EXPECT_EQ(copied.GetGrid()->GetGridType(), gridType);
        EXPECT_EQ(PointsOf(copied), PointsOf(original));
        EXPECT_EQ(PointsOf(copied), points);
    }
};
} // namespace

// The straightness file shows as a line whose plane can go back; the 3 x 4
// flatness file as a plane of three rows, which cannot.
TEST_F(MvhostBrevikTest, ShowsTheFilesAsHostPlanes)
{
    const struct
    {
        const QString& file;
        std::vector<const char*> listed;
    } rows[] = {{pumpBed,
                 {"CAxoFlatTrainElement", "      type: 0\n", "columnCount: 8",
                  "The plane can go back to the instrument.\n", "  comment=Bed of pump 2",
                  "  company=Northfield Water\n"}},
                {machineTable,
                 {"      type: 1\n", "rowCount: 3", "columnCount: 4",
                  "The plane cannot go back to the instrument whole:\n",
                  "  Number of rows too large.\n", "  train=Foundations\n"}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.file.toStdString());
        const SRun show = Run({QStringLiteral("show"), row.file});
        EXPECT_EQ(show.exitCode, 0) << Shown(show);
        for (const char* text : row.listed)
            EXPECT_TRUE(show.out.contains(QLatin1String(text))) << text << Shown(show);
    }
}

// The straightness file goes back whole under a free name: its line, fixed
// points, measurements and header.
TEST_F(MvhostBrevikTest, CopiesTheStraightnessFileUnderAFreeName)
{
    CBOOmbrelWork copied;
    ExpectCopiedWhole(pumpBed, pumpBedCopy, GridType::SingleLine, {-1, 1, 1, 3, 1, 1, 2, -1},
                      copied);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(copied.GetFileHeader().GetHeader().name, QStringLiteral("B2 pump bed"));
    EXPECT_EQ(copied.GetFileHeader().GetHeader().comment,
              QStringLiteral("Bed of pump 2 before grouting"));
}

// A plane of three rows is more than the instrument holds: the stand-in
// host, which splits nothing, prints why, writes nothing and fails.
TEST_F(MvhostBrevikTest, RefusesThePlaneOfThreeRows)
{
    const SimulatedBus::Files before = FilesOf(0);
    const SRun copy = Run({QStringLiteral("copy"), machineTable});
    EXPECT_EQ(copy.exitCode, 1) << Shown(copy);
    EXPECT_EQ(copy.out, QStringLiteral("Number of rows too large.\n"));
    EXPECT_EQ(copy.err,
              QStringLiteral("mvhost: the conversion of \"%1\" failed\n").arg(machineTable));
    EXPECT_EQ(FilesOf(0), before);
}

// A plane of one row holds three fixed points, where a line holds two: a
// row of six with three goes back whole.
TEST_F(MvhostBrevikTest, CopiesARowWithThreeFixedPoints)
{
    CBOOmbrelWork job;
    {
        const FlatnessSettingsScope settings;
        ASSERT_TRUE(InstrumentFlatness::BuildRectangular(job, 6, 1));
        ASSERT_TRUE(job.GetGrid()->GetPoints()[3]->SetFixed(true));
        // The job strings the copy's name is made of.
        CBQuorvaneAxoFile& header = job.GetFileHeader();
        header.SetCompany(QStringLiteral("Northfield Water"));
        header.SetPlant(QStringLiteral("Pump station 2"));
        header.SetArea(QStringLiteral("Hall E"));
        header.SetTrain(QStringLiteral("Foundations"));
        Describe({{brevikIdentity, {{rail, InstrumentFlatness::Saved(job)}}}});
    }
    const SRun show = Run({QStringLiteral("show"), rail});
    EXPECT_TRUE(show.out.contains(QLatin1String("The plane can go back to the instrument.\n")))
        << Shown(show);
    CBOOmbrelWork copied;
    ExpectCopiedWhole(rail, railCopy, GridType::Rectangular, {-1, 2, 3, -1, 2, -1}, copied);
}
