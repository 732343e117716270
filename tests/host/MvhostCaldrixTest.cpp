/*
 * Runs the mvhost command line against simulated instruments with Caldrix, Brevik and TOLVANE
 * identities, and checks how they are listed, how free program slots are counted and which file
 * kinds each instrument takes. Each test first calls Describe with one entry per instrument, an
 * identity fragment plus its starting files, and then calls Run with a command's arguments. It
 * then checks the exit code, standard output and standard error. FilesOf reads back what an
 * instrument holds, so a refused command is shown to leave it unchanged. SampleShaft and Local
 * give put a real shaft file taken from the sample instrument folder.
 */
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// Identities are fragments of key/value text rather than whole objects, so a test can append more
// pairs after a comma, such as "slotsInUse".
const QString brevikIdentity = QStringLiteral(R"("vendor": "0x1584", "product": "0x4200")");
const QString caldrixIdentity = QStringLiteral(R"("vendor": "0x1584", "product": "0x4020")");

// Key of the sample shaft file in the folder that SimulatedBus::Read loads; the parts of its path
// are joined by "#%".
const QString motorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");

class MvhostCaldrixTest : public MvhostProcess
{
protected:
    // The built-in motor and pump, a shaft file that opens as its kind.
    static QByteArray SampleShaft()
    {
        // at throws if the sample folder lacks this key, which fails the test instead of handing
        // put an empty file.
        return SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR)).at(motorPump);
    }

    // A local copy of the motor and pump under that name; answers its path.
    QString Local(const QString& name) const
    {
        const QString path = QDir(m_workingFolder).filePath(name);
        QFile file(path);
        // A failed open is only reported, so the test carries on and put then meets an empty or
        // missing file.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SampleShaft());
        return path;
    }
};
} // namespace

TEST_F(MvhostCaldrixTest, ListsEveryKindNumberedInOrder)
{
    // Instruments are numbered by kind, not in the order given here: TOLVANE first, then Brevik,
    // then each Caldrix in described order. The first Caldrix, the one holding Pump.shaft,
    // therefore becomes number 3.
    Describe({{caldrixIdentity, {{"Pump.shaft", "pump"}}},
              {brevikIdentity, {}},
              {tolvaneIdentity, {}},
              {caldrixIdentity + QStringLiteral(R"(, "slotsInUse": 4)"), {}}});
    const SRun instruments = Run({QStringLiteral("instruments")});
    EXPECT_EQ(instruments.exitCode, 0) << Shown(instruments);
    // The expected free counts imply ten slots per Caldrix less those in use: the first holds one
    // file, so 10 - 1 = 9; the second declares four in use and has no files, so 10 - 4 = 6.
    EXPECT_EQ(instruments.out, QStringLiteral("1  TOLVANE 1  port=USB  connected\n"
                                              "2  OSTREL Brevik 1  port=USB  connected\n"
                                              "3  Caldrix 1  port=USB  connected  freeSlots=9\n"
                                              "4  Caldrix 2  port=USB  connected  freeSlots=6\n"));
    // --instrument takes the number from the listing, here the Caldrix that holds Pump.shaft.
    const SRun files = Run({QStringLiteral("--instrument"), QStringLiteral("3"), QStringLiteral("files")});
    EXPECT_EQ(files.exitCode, 0) << Shown(files);
    EXPECT_EQ(files.out, QStringLiteral("Pump.shaft\n"));
}

// A shaft file put on a Caldrix under a name the instrument has not, read
// back and deleted again.
TEST_F(MvhostCaldrixTest, PutsReadsAndDeletesOnCaldrix)
{
    // The Caldrix already holds a file named like the local one, but put writes under the longer
    // name below. The old file stays, so after the delete exactly one file is left.
    Describe({{caldrixIdentity, {{"P1 motor pump.shaft", "old pump"}}}});
    const QString local = Local(QStringLiteral("P1 motor pump.shaft"));
    const SRun put = Run({QStringLiteral("put"), local});
    EXPECT_EQ(put.exitCode, 0) << Shown(put);
    // The written name is the sample key without its first "Service" part, not the local file's
    // name.
    const QString written = QStringLiteral(
        "Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");
    EXPECT_EQ(put.out, QStringLiteral("Written as \"%1\"\n").arg(written));

    const QString back = QDir(m_workingFolder).filePath(QStringLiteral("back"));
    const SRun get = Run({QStringLiteral("get"), written, back});
    EXPECT_EQ(get.exitCode, 0) << Shown(get);
    QFile copy(back);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // get must give back byte for byte what put sent.
    EXPECT_EQ(copy.readAll(), SampleShaft());

    const SRun deleted = Run({QStringLiteral("delete"), written});
    EXPECT_EQ(deleted.exitCode, 0) << Shown(deleted);
    EXPECT_EQ(FilesOf(0).size(), 1u);
}

// The host has no flatness kind yet: a Brevik's files are got and deleted,
// and a put is refused in one line before the instrument is touched.
TEST_F(MvhostCaldrixTest, GetsAndDeletesOnBrevik)
{
    Describe({{brevikIdentity, {{"Bed.flatness", "old bed"}}}});
    const QString back = QDir(m_workingFolder).filePath(QStringLiteral("back"));
    // Describe stored "old bed", so get must give back exactly those bytes.
    const SRun get = Run({QStringLiteral("get"), QStringLiteral("Bed.flatness"), back});
    EXPECT_EQ(get.exitCode, 0) << Shown(get);
    QFile copy(back);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("old bed"));

    // Putting the fetched file back is refused with exit 1 and a single error line, and the Brevik
    // still holds its one file.
    const SRun put = Run({QStringLiteral("put"), back});
    EXPECT_EQ(put.exitCode, 1) << Shown(put);
    EXPECT_EQ(put.err.count(QLatin1Char('\n')), 1) << Shown(put);
    EXPECT_EQ(FilesOf(0).size(), 1u);

    const SRun deleted = Run({QStringLiteral("delete"), QStringLiteral("Bed.flatness")});
    EXPECT_EQ(deleted.exitCode, 0) << Shown(deleted);
    EXPECT_TRUE(FilesOf(0).empty());
}

TEST_F(MvhostCaldrixTest, FreeSlotsDropByOneAfterAPut)
{
    Describe({{caldrixIdentity, {{"Pump.shaft", "pump"}}}});
    const QString local = Local(QStringLiteral("Fan.shaft"));
    const SRun before = Run({QStringLiteral("instruments")});
    // One file on ten slots leaves 9; the put of Fan.shaft takes one more, leaving 8.
    EXPECT_EQ(before.out, QStringLiteral("1  Caldrix 1  port=USB  connected  freeSlots=9\n"));
    const SRun put = Run({QStringLiteral("put"), local});
    EXPECT_EQ(put.exitCode, 0) << Shown(put);
    const SRun after = Run({QStringLiteral("instruments")});
    EXPECT_EQ(after.out, QStringLiteral("1  Caldrix 1  port=USB  connected  freeSlots=8\n"));
}

// A Caldrix that holds more programs than it has slots has none free: never
// fewer.
TEST_F(MvhostCaldrixTest, NoFreeSlotRefusesPutAndCopy)
{
    const SimulatedBus::Files files = {{"Pump.shaft", "pump"}};
    // 10 uses every slot and 12 claims more than exist; both must show 0, never a negative count.
    for (const char* slotsInUse : {"10", "12"})
    {
        SCOPED_TRACE(slotsInUse);
        Describe({{caldrixIdentity + QStringLiteral(R"(, "slotsInUse": %1)").arg(QLatin1String(slotsInUse)),
                   files}});
        const SRun instruments = Run({QStringLiteral("instruments")});
        EXPECT_EQ(instruments.out,
                  QStringLiteral("1  Caldrix 1  port=USB  connected  freeSlots=0\n"));
        // Local rewrites Fan.shaft on each pass of the loop.
        const QString local = Local(QStringLiteral("Fan.shaft"));
        // A copy of a file the instrument already holds also needs a slot, so both commands are
        // refused with the same line and nothing on standard output.
        for (const QStringList& command : {QStringList{QStringLiteral("put"), local},
                                           QStringList{QStringLiteral("copy"), QStringLiteral("Pump.shaft")}})
        {
            const SRun refused = Run(command);
            EXPECT_EQ(refused.exitCode, 1) << Shown(refused);
            EXPECT_EQ(refused.out, QString());
            EXPECT_EQ(refused.err,
                      QStringLiteral("mvhost: instrument 1 has no free program slot (0 free)\n"));
        }
        // Neither refused command may have changed the instrument's files.
        EXPECT_EQ(FilesOf(0), files);
    }
}

// A file of a kind the chosen instrument does not take is refused in one
// line that names the kinds it takes.
TEST_F(MvhostCaldrixTest, PutNamesTheKindsTheInstrumentTakes)
{
    // Real files of each kind come from the two sample folders, so a refusal can only follow from
    // the kind, not from broken content.
    const SimulatedBus::Files tolvane = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    const SimulatedBus::Files brevik = SimulatedBus::Read(QStringLiteral(SAMPLE_BREVIK_DIR));
    // From the listing order this numbers TOLVANE 1, Brevik 2 and Caldrix 3.
    Describe({{caldrixIdentity, {}}, {brevikIdentity, {}}, {tolvaneIdentity, {}}});
    const auto local = [this](const char* name, const QByteArray& bytes)
    {
        const QString path = QDir(m_workingFolder).filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString jobs = QStringLiteral("Service#%Northfield Water#%Pump station 2#%");
    const QString bore = local(
        "pump.bore", tolvane.at(jobs + QStringLiteral("Hall C#%Line 3#%P3 motor pump bores.bore")));
    const QString tolerance =
        local("pump.tolerance", tolvane.at(QStringLiteral("Service#%Pump tolerances.tolerance")));
    const QString shaft = local(
        "pump.shaft", tolvane.at(jobs + QStringLiteral("Hall A#%Line 1#%P1 motor pump.shaft")));
    const QString flatness =
        local("table.flatness",
              brevik.at(jobs + QStringLiteral("Hall E#%Foundations#%T12 machine table.flatness")));
    // Each row pairs a file with an instrument that does not take its kind; only the flatness file
    // goes to the TOLVANE.
    const struct
    {
        QString file;
        const char* instrument;
        const char* takes;
    } rows[] = {
        {bore, "2", "instrument 2 (OSTREL Brevik 1) takes flatness and straightness files"},
        {shaft, "2", "instrument 2 (OSTREL Brevik 1) takes flatness and straightness files"},
        {tolerance, "2", "instrument 2 (OSTREL Brevik 1) takes flatness and straightness files"},
        {bore, "3", "instrument 3 (Caldrix 1) takes shaft files"},
        {tolerance, "3", "instrument 3 (Caldrix 1) takes shaft files"},
        {flatness, "1",
         "instrument 1 (TOLVANE 1) takes shaft files, tolerance tables and bore / centerline "
         "files"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.file.toStdString() + " to " + row.instrument);
        const SRun put = Run({QStringLiteral("--instrument"), QLatin1String(row.instrument),
                              QStringLiteral("put"), row.file});
        EXPECT_EQ(put.exitCode, 1) << Shown(put);
        EXPECT_EQ(put.out, QString());
        // The message joins the instrument's kinds text with the local path as given.
        EXPECT_EQ(put.err, QStringLiteral("mvhost: %1, and \"%2\" is none of them\n")
                               .arg(QLatin1String(row.takes), row.file));
    }
    // No refused put may leave a file on any of the three described instruments.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(FilesOf(i).empty());
}
