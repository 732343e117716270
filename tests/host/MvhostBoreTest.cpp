// mvhost on bore / centerline files: the built-in instrument's bore job
// shown as a host job and copied back, the answers to its findings, and
// files known by their contents.
#include "CAxoHollinBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CBQuorvaneAxoFile.h"
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace
{
const QString boreJob = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall C#%Line 3#%P3 motor pump bores.bore");
const QString boreCopy = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall C#%Line 3#%P3 motor pump bores (1).bore");
const QString motorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");

// The output of show with every id replaced by its rank of first
// appearance: a job written anew numbers its setups, planes and lines anew.
QString WithRankedIds(const QString& shown)
{
    static const QRegularExpression id(QStringLiteral(R"(\bid:? (\d+))"));
    std::map<QString, int> ranks;
    QString out;
    qsizetype last = 0;
    for (auto it = id.globalMatch(shown); it.hasNext();)
    {
        const QRegularExpressionMatch m = it.next();
        const int rank = ranks.emplace(m.captured(1), int(ranks.size())).first->second;
        out +=
            shown.mid(last, m.capturedStart(1) - last) + QLatin1Char('#') + QString::number(rank);
        last = m.capturedEnd(1);
    }
    return out + shown.mid(last);
}

// A bore file of two bearings the instrument names itself, the second
// farther along the line than the instrument allows, made under the
// instrument's bore settings.
QByteArray FarBearingFile()
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    settings->SetModel(new CAxoHollinBusinessSettingsModel);
    QByteArray bytes;
    {
        CBHOverhaul job;
        for (double position : {300.0, 2000000.0})
            EXPECT_NE(job.GetStructure().AddElement(0, position, QString()), nullptr);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("far.bore"));
        EXPECT_TRUE(job.Save(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    settings->ResetModel();
    return bytes;
}

class MvhostBoreTest : public MvhostProcess
{
protected:
    void SetUp() override
    {
        MvhostProcess::SetUp();
        samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
        ASSERT_EQ(samples.count(boreJob), 1u);
        ASSERT_EQ(samples.count(motorPump), 1u);
    }

    void Plug(const SimulatedBus::Files& files)
    {
        Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), files}});
    }

    SimulatedBus::Files samples;
};
} // namespace

TEST_F(MvhostBoreTest, ShowsTheBoreJobAsAHostJob)
{
    Plug(samples);
    const SRun shown = Run({QStringLiteral("show"), boreJob});
    EXPECT_EQ(shown.exitCode, 0) << Shown(shown);
    EXPECT_TRUE(shown.out.startsWith(QStringLiteral("CAxoTrain\n"))) << Shown(shown);
    for (const char* line :
         {"\n  CAxoHollinTrainElement\n", "\n      name: \"Laser at the motor\"\n",
          "\n      name: \"Impeller bore\"\n", "\n      name: \"Pump line\"\n"})
        EXPECT_TRUE(shown.out.contains(QString::fromUtf8(line))) << line;
    // The file's name is not among the properties that cross.
    EXPECT_TRUE(
        shown.out.contains(QStringLiteral("Properties:\n"
                                          "  area=Hall C\n"
                                          "  comment=Bores checked before the pump went back in\n"
                                          "  company=Northfield Water\n"
                                          "  plant=Pump station 2\n"
                                          "  timeMeas=1718703000\n"
                                          "  train=Line 3\n"
                                          "  url=\n"
                                          "  user=\n"
                                          "  user.2=Work order 4530\n")))
        << Shown(shown);
    EXPECT_EQ(FilesOf(0), samples);
}

// The findings come first; the copy lands under a free name beside the
// original, carries the job's strings and its name, and shows as the same
// host job but for the ids.
TEST_F(MvhostBoreTest, CopyWritesTheJobBackUnderAFreeName)
{
    Plug(samples);
    const SRun copy = Run({QStringLiteral("copy"), boreJob});
    EXPECT_EQ(copy.exitCode, 0) << Shown(copy);
    EXPECT_EQ(copy.out,
              QStringLiteral("A warning message has been generated during the data conversion "
                             "process to TOLVANE.\nFiles transferred to the instrument will be "
                             "changed to match the available instrument features. Do you want to "
                             "proceed?\n"
                             "  warning 812: Measurement with Dial indicator: kept as a manual "
                             "measurement of its readings at 0, 90, 180 and 270 degrees\n"
                             "Answer: Yes\n"
                             "Written as \"%1\"\n")
                  .arg(boreCopy));
    SimulatedBus::Files files = FilesOf(0);
    ASSERT_EQ(files.count(boreCopy), 1u);
    files.erase(boreCopy);
    EXPECT_EQ(files, samples);

    CBQuorvaneAxoFile header;
    ASSERT_TRUE(
        header.ReadHeader(QDir(Path(QStringLiteral("instrument0"))).filePath(boreCopy), true));
    EXPECT_EQ(header.GetHeader().name, QStringLiteral("P3 motor pump bores"));
    EXPECT_EQ(header.GetHeader().area, QStringLiteral("Hall C"));
    EXPECT_EQ(header.GetHeader().train, QStringLiteral("Line 3"));

    const SRun original = Run({QStringLiteral("show"), boreJob});
    const SRun copied = Run({QStringLiteral("show"), boreCopy});
    EXPECT_EQ(copied.exitCode, 0) << Shown(copied);
    EXPECT_EQ(WithRankedIds(copied.out).toStdString(), WithRankedIds(original.out).toStdString());
}

TEST_F(MvhostBoreTest, NoOrCancelWritesNothing)
{
    const struct
    {
        const char* answer;
        const char* shown;
        QString error;
    } rows[] = {
        {"no", "No",
         QStringLiteral("mvhost: the conversion of \"%1\" was declined; nothing was written\n")
             .arg(boreJob)},
        {"cancel", "Cancel",
         QStringLiteral("mvhost: the conversion of \"%1\" was cancelled; nothing was written\n")
             .arg(boreJob)},
    };
    Plug(samples);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.answer);
        const SRun run = Run({QStringLiteral("--answer"), QString::fromLatin1(row.answer),
                              QStringLiteral("copy"), boreJob});
        EXPECT_EQ(run.exitCode, 1) << Shown(run);
        EXPECT_TRUE(run.out.endsWith(
            QStringLiteral("270 degrees\nAnswer: %1\n").arg(QLatin1String(row.shown))))
            << Shown(run);
        // One line: no internal class, no traces.
        EXPECT_EQ(run.err, row.error);
        EXPECT_EQ(FilesOf(0), samples);
    }
}

TEST_F(MvhostBoreTest, GetsPutsAndDeletesABoreFile)
{
    Plug({{boreJob, samples.at(boreJob)}});
    const QString local = QDir(m_workingFolder).filePath(QStringLiteral("Line 3.bore"));
    const SRun get = Run({QStringLiteral("get"), boreJob, local});
    EXPECT_EQ(get.exitCode, 0) << Shown(get);
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), samples.at(boreJob));

    // Named from its header's job strings and name, beside its original:
    // the local name has no user hierarchy.
    const QString named =
        QString(boreJob).replace(QStringLiteral(".bore"), QStringLiteral(" (1).bore"));
    const SRun put = Run({QStringLiteral("put"), local});
    EXPECT_EQ(put.exitCode, 0) << Shown(put);
    EXPECT_EQ(put.out, QStringLiteral("Written as \"%1\"\n").arg(named));
    const SRun deleted = Run({QStringLiteral("delete"), boreJob});
    EXPECT_EQ(deleted.exitCode, 0) << Shown(deleted);
    EXPECT_EQ(FilesOf(0), (SimulatedBus::Files{{named, samples.at(boreJob)}}));
}

// A bore job is known by its first frame whatever its name; a file named as
// a bore file that holds none, or one whose job is cut short, cannot be
// opened as one.
TEST_F(MvhostBoreTest, BoreFilesAreKnownByTheirContents)
{
    const struct
    {
        const char* name;
        QByteArray content;
        bool shown;
    } rows[] = {
        {"Line 3.dat", samples.at(boreJob), true},
        {"Line 3.shaft", samples.at(boreJob), true},
        {"Pump.bore", samples.at(motorPump), false},
        {"Notes.bore", "not a bore file", false},
        {"Cut.bore", samples.at(boreJob).left(60), false},
        // Its header and first frame head say bore job; the job is cut short.
        {"Cut job.dat", samples.at(boreJob).chopped(9), false},
    };
    SimulatedBus::Files files;
    for (const auto& row : rows)
        files[QString::fromUtf8(row.name)] = row.content;
    Plug(files);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const SRun run = Run({QStringLiteral("show"), QString::fromUtf8(row.name)});
        EXPECT_EQ(run.exitCode, row.shown ? 0 : 1) << Shown(run);
        EXPECT_EQ(run.out.contains(QStringLiteral("\n  CAxoHollinTrainElement\n")), row.shown);
        if (!row.shown)
        {
            EXPECT_TRUE(run.err.endsWith(
                QStringLiteral("mvhost: \"%1\" cannot be opened as a bore / centerline file\n")
                    .arg(QString::fromUtf8(row.name))))
                << Shown(run);
        }
    }
    EXPECT_EQ(FilesOf(0), files);
}

// A finding names the item as the host shows it: a bearing the instrument
// named itself is named by the host's word for its type and its number.
TEST_F(MvhostBoreTest, FindingsNameBoresByTheHostsWords)
{
    const QString far = QStringLiteral("Far.bore");
    const QByteArray bytes = FarBearingFile();
    Plug({{far, bytes}});
    const SRun copy = Run({QStringLiteral("copy"), far});
    EXPECT_EQ(copy.exitCode, 1) << Shown(copy);
    EXPECT_TRUE(copy.out.contains(QStringLiteral(
        "  error 13: Bearing2: Distance between bore elements is out of the allowed range. Value "
        "is out of the allowed range ( MIN: -1000000,MAX: 1000000)\nAnswer: OK\n")))
        << Shown(copy);
    EXPECT_EQ(FilesOf(0), (SimulatedBus::Files{{far, bytes}}));
}
