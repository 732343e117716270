// mvhost on the built-in Caldrix's shaft files: shown as host trains,
// copied back under a free name, the findings of the way back answered.
#include "MvhostProcess.h"

#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CBCoupling.h"
#include "CBTrain.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <vector>

namespace
{
// Holds JSON members without the enclosing braces, so further members can be appended; each
// appended text therefore starts with a comma, as in `, "slotsInUse": 10`.
const QString caldrixIdentity =
    QStringLiteral(R"("vendor": "0x1584", "product": "0x4020", "biosId": "CALDRIX 3.02", )"
                   R"("userHierarchyLevel": true)");
// Job strings are joined by "#%": company, plant, area and train, then the file's name.
const QString coolingPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Cooling 7#%P7 cooling pump.shaft");
const QString compressorDrive = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Air 9#%C9 compressor drive.shaft");
// The name copy picks when the original's is taken: " (1)" goes before the extension. The race
// test derives the second free name from this one by swapping "(1)" for "(2)".
const QString coolingPumpCopy = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Cooling 7#%P7 cooling pump (1).shaft");
const QString compressorDriveCopy = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Air 9#%C9 compressor drive (1).shaft");

// Each test describes its own Caldrix before running mvhost. The fixture's share is to put the
// shaft settings model in place, so that the files this process loads through CBTrain are read
// under those settings.
class MvhostCaldrixShaftTest : public MvhostProcess
{
protected:
    void SetUp() override
    {
        MvhostProcess::SetUp();
        // This program's own model reads the files under the shaft settings.
        CBBusinessSettings::GetInstance()->ResetModel();
        // The model is reset before being set, so a model left by an earlier test is not kept. If
        // SetModel fails, the ASSERT ends the test before any run.
        ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel));
    }
    // Drops the shaft settings model so that later tests in this process do not read files under
    // it.
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    // A Caldrix holding the built-in Caldrix's files, with more members.
    void DescribeSampleCaldrix(const QString& members = QString())
    {
        // The members follow the identity directly, so they must start with a comma; the default
        // empty string leaves the identity as it is.
        Describe({{caldrixIdentity + members,
                   SimulatedBus::Read(QStringLiteral(SAMPLE_CALDRIX_DIR))}});
    }

    // The file of the instrument, loaded by this program's own model.
    bool Load(const QString& name, CBTrain& train) const
    {
        // The instrument's bytes are written to a scratch file, and CBTrain loads that path. The
        // result is false when the name is absent, the file cannot be opened, the write is short,
        // the flush fails or the load fails. The chain stops at the first failure, so nothing is
        // written for a missing name.
        const QString path = Path(QStringLiteral("loaded"));
        QFile file(path);
        const SimulatedBus::Files files = FilesOf(0);
        const auto found = files.find(name);
        // The flush comes before train.Load because the file is still open, and the bytes must
        // reach the disk for the load to see them.
        return found != files.end() && file.open(QIODevice::WriteOnly) &&
               file.write(found->second) == found->second.size() && file.flush() &&
               train.Load(path);
    }

    // Gives -1 when the element at that index is not a CBCoupling, so a coupling with no
    // measurements (0) stays distinct from a non-coupling.
    static int MeasurementsOf(CBTrain& train, int element)
    {
        auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(element));
        return coupling ? coupling->GetMeasurementCount() : -1;
    }
};
} // namespace

// Both samples open as Caldrix shaft files and show as host trains with
// their measurements and the header's properties.
TEST_F(MvhostCaldrixShaftTest, ShowsBothSamplesAsHostTrains)
{
    DescribeSampleCaldrix();
    const struct
    {
        const QString& file;
        // Each text only has to appear somewhere in the show output; neither order nor position is
        // checked.
        std::vector<const char*> listed;
    } rows[] = {{coolingPump,
                 {"name: \"Motor M7\"", "fixed: true", "CAxoWexfoldMeasurement",
                  "CAxoSensorMoveMeasurement", "distanceLaserPrism: 240", "rpm: 4000",
                  "  name=P7 cooling pump\n", "  user.2=Work order 4618\n", "  timeMeas="}},
                {compressorDrive,
                 {"name: \"Gearbox G9\"", "CAxoFlange", "CAxoDialIndicatorMeasurement",
                  "  name=C9 compressor drive\n", "  comment=Gearbox output checked"}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.file.toStdString());
        const SRun show = Run({QStringLiteral("show"), row.file});
        EXPECT_EQ(show.exitCode, 0) << Shown(show);
        for (const char* text : row.listed)
            EXPECT_TRUE(show.out.contains(QLatin1String(text))) << text;
    }
}

// The first sample goes back whole under a free name, and loads.
TEST_F(MvhostCaldrixShaftTest, CopiesTheFirstSampleUnderAFreeName)
{
    DescribeSampleCaldrix();
    const SRun copy = Run({QStringLiteral("copy"), coolingPump});
    EXPECT_EQ(copy.exitCode, 0) << Shown(copy);
    EXPECT_EQ(copy.out, QStringLiteral("Written as \"%1\"\n").arg(coolingPumpCopy));
    CBTrain train;
    ASSERT_TRUE(Load(coolingPumpCopy, train));
    // The copy keeps all three elements, and element 1 keeps both of its measurements.
    EXPECT_EQ(train.GetElementCount(), 3);
    EXPECT_EQ(MeasurementsOf(train, 1), 2) << "the Wexfold measurement and the move";
    EXPECT_EQ(train.GetFileHeader().GetHeader().name, QStringLiteral("P7 cooling pump"));
    EXPECT_EQ(train.GetFileHeader().GetHeader().comment,
              QStringLiteral("Aligned after motor replacement"));
}

// The dial-gauge measurement of the second sample is warned of (714): yes
// writes the file without it, no and cancel write nothing.
TEST_F(MvhostCaldrixShaftTest, TheWayBackWarnsOfTheDialGaugeMeasurement)
{
    const struct
    {
        const char* answer;
        int exitCode;
        const char* shownAnswer;
    } rows[] = {{"yes", 0, "Answer: Yes\n"}, {"no", 1, "Answer: No\n"},
                {"cancel", 1, "Answer: Cancel\n"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.answer);
        // The instrument is described again for each row, so every answer starts from the sample
        // files and compares against its own "before".
        DescribeSampleCaldrix();
        const SimulatedBus::Files before = FilesOf(0);
        const SRun copy = Run({QStringLiteral("--answer"), QLatin1String(row.answer),
                               QStringLiteral("copy"), compressorDrive});
        EXPECT_EQ(copy.exitCode, row.exitCode) << Shown(copy);
        EXPECT_TRUE(copy.out.contains(QStringLiteral("  warning 714: Coupling 2: ")))
            << Shown(copy);
        EXPECT_TRUE(copy.out.contains(QLatin1String(row.shownAnswer))) << Shown(copy);
        // For no and cancel, the instrument's files must be unchanged, and there is no copy to
        // load.
        if (row.exitCode != 0)
        {
            EXPECT_EQ(FilesOf(0), before);
            continue;
        }
        CBTrain train;
        ASSERT_TRUE(Load(compressorDriveCopy, train));
        // Yes writes all five elements, but the coupling at index 3 comes back with no
        // measurements.
        EXPECT_EQ(train.GetElementCount(), 5);
        EXPECT_EQ(MeasurementsOf(train, 3), 0) << "the dial-gauge measurement stays behind";
    }
}

// A Caldrix without a free program slot refuses the copy before converting.
TEST_F(MvhostCaldrixShaftTest, ACaldrixWithoutAFreeSlotRefusesTheCopy)
{
    // With every slot in use, the refusal comes before any conversion: no findings or "Written as"
    // line reach stdout, and stderr reports 0 free.
    DescribeSampleCaldrix(QStringLiteral(R"(, "slotsInUse": 10)"));
    const SimulatedBus::Files before = FilesOf(0);
    const SRun copy = Run({QStringLiteral("copy"), coolingPump});
    EXPECT_EQ(copy.exitCode, 1) << Shown(copy);
    EXPECT_EQ(copy.out, QString());
    EXPECT_EQ(copy.err,
              QStringLiteral("mvhost: instrument 1 has no free program slot (0 free)\n"));
    EXPECT_EQ(FilesOf(0), before);
}

// Six copies at once on a Caldrix of ten slots that holds eight programs:
// two are written, whichever comes first, and the others say in one line
// that no slot is free.
TEST_F(MvhostCaldrixShaftTest, SixCopiesAtOnceRaceForTwoSlots)
{
    SimulatedBus::Files files = SimulatedBus::Read(QStringLiteral(SAMPLE_CALDRIX_DIR));
    // Spare copies of the cooling pump file are added until the instrument holds eight programs,
    // leaving two of its ten slots free. For example, two sample files get six spares, named Spare
    // 0 to Spare 5; eight or more get none.
    for (int i = 0; files.size() < 8; ++i)
        files[QStringLiteral("Service#%Spare %1.shaft").arg(i)] = files.at(coolingPump);
    Describe({{caldrixIdentity + QStringLiteral(R"(, "programSlots": 10)"), files}});
    constexpr int copies = 6;
    std::vector<std::unique_ptr<QProcess>> runs;
    // All six processes are started before any is waited on, so their copies run at the same time.
    // Each shares the fixture's environment and so sees the same simulated instrument.
    for (int i = 0; i < copies; ++i)
    {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessEnvironment(m_environment);
        runs.back()->start(QStringLiteral(MVHOST_PROGRAM), {QStringLiteral("copy"), coolingPump});
    }
    QStringList written;
    int refused = 0;
    for (const auto& run : runs)
    {
        // The processes are waited on in start order, up to 60 s each. A process that hangs ends
        // the test through the ASSERT.
        ASSERT_TRUE(run->waitForFinished(60000));
        const QString err = QString::fromUtf8(run->readAllStandardError());
        if (run->exitCode() == 0)
            written << QString::fromUtf8(run->readAllStandardOutput()).trimmed();
        else
        {
            ++refused;
            EXPECT_EQ(err, QStringLiteral("mvhost: instrument 1 has no free program slot (0 "
                                          "free)\n"));
        }
    }
    // The winners are not fixed, so the two lines are sorted before being compared; between them
    // they took the names (1) and (2).
    written.sort();
    EXPECT_EQ(written,
              (QStringList{QStringLiteral("Written as \"%1\"").arg(coolingPumpCopy),
                           QStringLiteral("Written as \"%1\"")
                               .arg(QString(coolingPumpCopy)
                                        .replace(QStringLiteral("(1)"), QStringLiteral("(2)")))}));
    EXPECT_EQ(refused, copies - 2);
    // Exactly two files were added, which shows that no refused run wrote anything.
    EXPECT_EQ(FilesOf(0).size(), files.size() + 2);
    const SRun instruments = Run({QStringLiteral("instruments")});
    EXPECT_EQ(instruments.out, QStringLiteral("1  Caldrix 1  port=USB  connected  freeSlots=0\n"));
}

// A shaft file does not tell which kind of instrument wrote it: put passes
// it through the limit test of the instrument it goes to, as copy does. A
// file the test finds nothing in goes as it is; findings are shown, and the
// answer writes the converted file or nothing.
TEST_F(MvhostCaldrixShaftTest, PutPassesTheReceivingInstrumentsLimitTest)
{
    const SimulatedBus::Files tolvane = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    const SimulatedBus::Files caldrix = SimulatedBus::Read(QStringLiteral(SAMPLE_CALDRIX_DIR));
    const QString fanDrive = QStringLiteral(
        "Service#%Northfield Water#%Pump station 2#%Hall B#%Ventilation 4#%F4 fan drive.shaft");
    // The Tolvane receives the same userHierarchyLevel member that the Caldrix identity already
    // carries.
    const QString tolvaneMembers =
        tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)");
    enum EWritten
    {
        AsItIs,
        Converted,
        Nothing
    };
    const struct
    {
        const char* name;
        QString instrument;
        QByteArray file;
        const char* answer;
        // The expected count of "warning 714: Coupling" lines in stdout for that put.
        int warnings;
        EWritten written;
    } rows[] = {
        {"a Tolvane file to a Caldrix, yes", caldrixIdentity, tolvane.at(fanDrive), "yes", 2,
         Converted},
        {"a Tolvane file to a Caldrix, no", caldrixIdentity, tolvane.at(fanDrive), "no", 2,
         Nothing},
        {"a Tolvane file to a Caldrix, cancel", caldrixIdentity, tolvane.at(fanDrive), "cancel", 2,
         Nothing},
        {"a Caldrix file to a Tolvane", tolvaneMembers, caldrix.at(compressorDrive), "yes", 0,
         AsItIs},
        {"a Caldrix file back to a Caldrix", caldrixIdentity, caldrix.at(coolingPump), "yes", 0,
         AsItIs},
        {"a Caldrix file with findings back to a Caldrix", caldrixIdentity,
         caldrix.at(compressorDrive), "yes", 1, Converted},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The instrument's folder is emptied and the instrument described with no files, so
        // FilesOf(0) afterwards holds only what this put wrote.
        ASSERT_TRUE(QDir(Path(QStringLiteral("instrument0"))).removeRecursively());
        Describe({{row.instrument, {}}});
        const QString local = QDir(m_workingFolder).filePath(QStringLiteral("local.shaft"));
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.file);
        file.close();
        const SRun put = Run(
            {QStringLiteral("--answer"), QLatin1String(row.answer), QStringLiteral("put"), local});
        EXPECT_EQ(put.out.count(QStringLiteral("  warning 714: Coupling ")), row.warnings)
            << Shown(put);
        const SimulatedBus::Files files = FilesOf(0);
        if (row.written == Nothing)
        {
            EXPECT_EQ(put.exitCode, 1) << Shown(put);
            // A declined put reports in exactly one line of stderr.
            EXPECT_EQ(put.err.count(QLatin1Char('\n')), 1) << Shown(put);
            EXPECT_TRUE(files.empty());
            continue;
        }
        EXPECT_EQ(put.exitCode, 0) << Shown(put);
        ASSERT_EQ(files.size(), 1u);
        if (row.written == AsItIs)
        {
            // A file the limit test finds nothing in is written byte for byte.
            EXPECT_EQ(files.begin()->second, row.file);
            continue;
        }
        // A converted file differs from the local one, yet it must still load under the shaft
        // settings. Its name is whatever put chose, so the map's only key is used.
        EXPECT_NE(files.begin()->second, row.file);
        CBTrain train;
        EXPECT_TRUE(Load(files.begin()->first, train));
    }
}
