/*
 * Runs the mvhost program as a separate process against simulated instruments and checks what a
 * user sees. Each test first sets up the instruments and their files with Describe, then calls Run
 * with a command line and checks the exit code, standard output and standard error. FilesOf shows
 * what an instrument's storage holds afterwards. Exit code 0 means success, 1 means an instrument,
 * file or start-up failure, and 2 means a command-line mistake.
 */
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// Two device files, each a name and its bytes. The listing prints them sorted, so "Fan.tolerance"
// comes first. Tests that must leave the instrument untouched compare FilesOf(0) against this.
const SimulatedBus::Files jobs = {{"U1#%Works#%Pump.shaft", "pump job"},
                                  {"Fan.tolerance", "fan table"}};

using MvhostTest = MvhostProcess;
} // namespace

// The second description answers "does not answer" and is still numbered 2. The one marked not
// usable comes last with "-" and does not count among the connected instruments.
TEST_F(MvhostTest, ListsTheInstrumentsAndTheFiles)
{
    // An instrument that cannot be used is listed once, beside the others,
    // without a number to choose it by.
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), jobs},
              {tolvaneIdentity + QStringLiteral(R"(, "usable": false)"), {}},
              {tolvaneIdentity + QStringLiteral(R"(, "handshakeFailures": "never")"), {}}});
    // Shown(run) is streamed only when the expectation fails, so the whole run appears in the
    // failure message.
    const SRun instruments = Run({QStringLiteral("instruments")});
    EXPECT_EQ(instruments.exitCode, 0) << Shown(instruments);
    EXPECT_EQ(instruments.out, QStringLiteral("1  TOLVANE 1  port=USB  connected\n"
                                              "2  TOLVANE 2  port=USB  The instrument does not "
                                              "answer.\n"
                                              "-  USB 0x1584:0x4100  The connected instrument "
                                              "cannot be used.\n"));

    // Without --instrument the file commands use instrument 1, the only one given files here.
    const SRun files = Run({QStringLiteral("files")});
    EXPECT_EQ(files.exitCode, 0) << Shown(files);
    EXPECT_EQ(files.out, QStringLiteral("Fan.tolerance\nU1#%Works#%Pump.shaft\n"));
    EXPECT_EQ(files.err, QString());

    // Instrument 2 is listed but cannot be connected, so a file command on it fails with exit 1
    // rather than a usage error.
    const SRun second = Run({QStringLiteral("--instrument"), QStringLiteral("2"), QStringLiteral("files")});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.err, QStringLiteral("mvhost: instrument 2 cannot be connected: port=USB: The "
                                         "instrument does not answer.\n"));
    // --instrument is also taken after the command. "2 connected" counts only the numbered
    // instruments, so 3 is out of range.
    const SRun third = Run({QStringLiteral("files"), QStringLiteral("--instrument"), QStringLiteral("3")});
    EXPECT_EQ(third.exitCode, 1);
    EXPECT_EQ(third.err, QStringLiteral("mvhost: there is no instrument 3; 2 connected\n"));
}

// With no instruments, "instruments" still succeeds and reports the absence on standard output,
// but "files" fails with exit 1.
TEST_F(MvhostTest, WithoutInstrumentListsNoneAndFailsTheFileCommands)
{
    Describe({});
    const SRun instruments = Run({QStringLiteral("instruments")});
    EXPECT_EQ(instruments.exitCode, 0) << Shown(instruments);
    EXPECT_EQ(instruments.out, QStringLiteral("No instrument: No instrument is connected.\n"));
    const SRun files = Run({QStringLiteral("files")});
    EXPECT_EQ(files.exitCode, 1);
    EXPECT_EQ(files.out, QString());
    EXPECT_EQ(files.err, QStringLiteral("mvhost: no instrument: No instrument is connected.\n"));
}

// Index 0 of FilesOf is instrument 1's storage. After the delete only the pump job is left, so a
// later get of the fan table fails and names the instrument.
TEST_F(MvhostTest, GetsPutsAndDeletesFiles)
{
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), jobs}});
    const QString out = QDir(m_workingFolder).filePath(QStringLiteral("pump copy"));
    const SRun get = Run({QStringLiteral("get"), QStringLiteral("U1#%Works#%Pump.shaft"), out});
    EXPECT_EQ(get.exitCode, 0) << Shown(get);
    EXPECT_EQ(get.out, QStringLiteral("Copied \"U1#%Works#%Pump.shaft\" to \"%1\"\n").arg(out));
    QFile copy(out);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("pump job"));

    const SRun deleted = Run({QStringLiteral("delete"), QStringLiteral("Fan.tolerance")});
    EXPECT_EQ(deleted.exitCode, 0) << Shown(deleted);
    EXPECT_EQ(deleted.out, QStringLiteral("Deleted \"Fan.tolerance\"\n"));
    EXPECT_EQ(FilesOf(0), (SimulatedBus::Files{{"U1#%Works#%Pump.shaft", "pump job"}}));

    const SRun missing = Run({QStringLiteral("get"), QStringLiteral("Fan.tolerance"), out});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              QStringLiteral("mvhost: no file \"Fan.tolerance\" on instrument 1 (TOLVANE 1)\n"));
}

// Every command fails with exit 1, leaves the instrument's files equal to jobs, and never creates
// the local output file.
TEST_F(MvhostTest, InstrumentThatVanishesLeavesItsFilesAsTheyWere)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        QString error;
    };
    // Source for the put case. It holds the sample motor-pump bytes, so the error names the device
    // file derived from those bytes, not "local.shaft".
    const QString local = Path(QStringLiteral("local.shaft"));
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    const QString out = Path(QStringLiteral("out"));
    // Each instrument serves one request (the listing or the free-name test)
    // and is gone for the next.
    const Case cases[] = {
        {"get",
         {QStringLiteral("get"), QStringLiteral("U1#%Works#%Pump.shaft"), out},
         QStringLiteral("mvhost: \"U1#%Works#%Pump.shaft\" cannot be read: The instrument was "
                        "disconnected. File: \"U1#%Works#%Pump.shaft\".\n")},
        {"put",
         {QStringLiteral("put"), local},
         QStringLiteral("mvhost: \"%1\" cannot be written to the instrument: The instrument was "
                        "disconnected. File: \"Northfield Water#%Pump station 2#%Hall A#%Line "
                        "1#%P1 motor pump.shaft\".\n")
             .arg(local)},
        {"delete",
         {QStringLiteral("delete"), QStringLiteral("Fan.tolerance")},
         QStringLiteral("mvhost: \"Fan.tolerance\" cannot be deleted: The instrument was "
                        "disconnected. File: \"Fan.tolerance\".\n")},
        {"show",
         {QStringLiteral("show"), QStringLiteral("U1#%Works#%Pump.shaft")},
         QStringLiteral("mvhost: \"U1#%Works#%Pump.shaft\" cannot be read: The instrument was "
                        "disconnected. File: \"U1#%Works#%Pump.shaft\".\n")}};
    QFile localFile(local);
    ASSERT_TRUE(localFile.open(QIODevice::WriteOnly));
    localFile.write(samples.at(QStringLiteral(
        "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft")));
    localFile.close();
    // Described once before the loop and reused for all four cases; the fault is set to vanish
    // after one request.
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "faults": { "vanishAfter": 1 })"), jobs}});
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const SRun run = Run(row.arguments);
        EXPECT_EQ(run.exitCode, 1) << Shown(run);
        EXPECT_EQ(run.err, row.error);
        // The put never reached the instrument, so its storage still holds exactly jobs.
        EXPECT_EQ(FilesOf(0), jobs);
        // A failed get or show must not leave a partial copy at out.
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The txt extension is refused by kind before any download. Bad.shaft is downloaded but cannot be
// parsed as a shaft file.
TEST_F(MvhostTest, ShowRefusesFilesItCannotOpen)
{
    Describe({{tolvaneIdentity, {{"notes.txt", "text"}, {"Bad.shaft", "not a shaft file"}}}});
    const SRun unknown = Run({QStringLiteral("show"), QStringLiteral("notes.txt")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err,
              QStringLiteral("mvhost: instrument 1 (TOLVANE 1) takes shaft files, tolerance tables "
                             "and bore / centerline files, and \"notes.txt\" is none of them\n"));
    const SRun bad = Run({QStringLiteral("show"), QStringLiteral("Bad.shaft")});
    EXPECT_EQ(bad.exitCode, 1);
    // Only the end of standard error is checked, since the last line carries the message.
    EXPECT_TRUE(bad.err.endsWith(
        QStringLiteral("mvhost: \"Bad.shaft\" cannot be opened as a shaft file\n")))
        << Shown(bad);
    // The download went to a name of the host's own, never into the working
    // folder under the device file's name.
    EXPECT_TRUE(QDir(m_workingFolder).isEmpty());
}

// Every command-line mistake exits 2, writes nothing to standard output, and gives a one-line
// hint.
TEST_F(MvhostTest, CommandLineMistakesAreUsageErrors)
{
    struct Case
    {
        QStringList arguments;
        QString error;
    };
    const Case cases[] = {
        {{}, QStringLiteral("mvhost: no command; see mvhost --help\n")},
        {{QStringLiteral("list")}, QStringLiteral("mvhost: unknown command \"list\"; see mvhost --help\n")},
        {{QStringLiteral("get"), QStringLiteral("one")},
         QStringLiteral("mvhost: wrong arguments for \"get\"; see mvhost --help\n")},
        {{QStringLiteral("files"), QStringLiteral("--answer")},
         QStringLiteral("mvhost: wrong arguments for \"--answer\"; see mvhost --help\n")},
        {{QStringLiteral("--answer"), QStringLiteral("maybe"), QStringLiteral("copy"), QStringLiteral("x")},
         QStringLiteral("mvhost: --answer takes ok, yes, no or cancel, not \"maybe\"\n")},
        {{QStringLiteral("--instrument"), QStringLiteral("0"), QStringLiteral("files")},
         QStringLiteral("mvhost: --instrument takes a number from 1 on, not \"0\"\n")},
        {{QStringLiteral("--verbose"), QStringLiteral("files")},
         QStringLiteral("mvhost: unknown option \"--verbose\"; see mvhost --help\n")}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun run = Run(row.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, row.error);
    }
    // --help after a command still wins and exits 0 with the usage text.
    const SRun help = Run({QStringLiteral("files"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: mvhost [--instrument N]"))) << Shown(help);
}

TEST_F(MvhostTest, MissingLanguageFileStopsItAtStart)
{
    // The program alone in a folder of its own finds neither the build's
    // nor an install's language file beside it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("bin")));
    // Run's second argument chooses the program to start, here the copy in bin.
    const QString program = Path(QStringLiteral("bin/mvhost"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MVHOST_PROGRAM), program));
    Describe({{tolvaneIdentity, jobs}});
    const SRun run = Run({QStringLiteral("files")}, program);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    // The two searched folders are both under the parent of bin, one for a build layout and one
    // for an install layout.
    EXPECT_EQ(run.err,
              QStringLiteral("mvhost: the language file english/TOLVANE_translation_english.lng is "
                             "missing; looked in %1, %2\n")
                  .arg(Path(QStringLiteral("common/data")),
                       Path(QStringLiteral("share/alignment-modules/common/data"))));
}

TEST_F(MvhostTest, DescriptionThatCannotBeUsedStopsItAtStart)
{
    // Overwrites the description file with an instrument that has a vendor but no product. The
    // error quotes this file's path and fails at start with exit 1, not 2.
    QFile config(Path(QStringLiteral("mvsim.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({ "instruments": [ { "vendor": "0x1584" } ] })");
    config.close();
    const SRun run = Run({QStringLiteral("instruments")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("mvhost: Simulated instruments \"%1\": instrument 1: "
                                      "\"vendor\" and \"product\" are both needed.\n")
                           .arg(Path(QStringLiteral("mvsim.json"))));
}

TEST_F(MvhostTest, MalformedTraceLevelsStopItAtStart)
{
    Describe({{tolvaneIdentity, jobs}});
    // MV_TRACE entries must be name=level. A bare class name stops the program with exit 1 before
    // any command runs.
    m_environment.insert(QStringLiteral("MV_TRACE"), QStringLiteral("CTolvaneStorage"));
    const SRun run = Run({QStringLiteral("files")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("mvhost: MV_TRACE holds an entry that is not name=level: "
                                      "\"CTolvaneStorage\"\n"));
}

// The main road as a user runs it: the built-in instrument's shaft file and
// tolerance table shown as host documents, and a shaft file copied through
// the host and written back under a free name, the others left as they were.
TEST_F(MvhostTest, ShowsAndCopiesTheBuiltInFiles)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    const QString motorPump = QStringLiteral(
        "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");
    const QString tolerances = QStringLiteral("Service#%Pump tolerances.tolerance");
    // Guards the test against a sample folder that lacks the motor-pump file.
    ASSERT_EQ(samples.count(motorPump), 1u);
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), samples}});

    const SRun shaft = Run({QStringLiteral("show"), motorPump});
    EXPECT_EQ(shaft.exitCode, 0) << Shown(shaft);
    // show prints the host document's class name first, then indented name=value properties.
    EXPECT_TRUE(shaft.out.startsWith(QStringLiteral("CAxoTrain\n"))) << Shown(shaft);
    EXPECT_TRUE(shaft.out.contains(QStringLiteral("  name=P1 motor pump\n"))) << Shown(shaft);
    const SRun table = Run({QStringLiteral("show"), tolerances});
    EXPECT_EQ(table.exitCode, 0) << Shown(table);
    EXPECT_TRUE(table.out.startsWith(QStringLiteral("CAxoTolerance\n"))) << Shown(table);

    const SRun copy = Run({QStringLiteral("copy"), motorPump});
    EXPECT_EQ(copy.exitCode, 0) << Shown(copy);
    // The free name adds " (1)" before the extension. "…P1 motor pump.shaft" becomes "…P1 motor
    // pump (1).shaft", because the original name is taken.
    const QString written = QString(motorPump).replace(QStringLiteral(".shaft"),
                                                       QStringLiteral(" (1).shaft"));
    EXPECT_TRUE(copy.out.endsWith(QStringLiteral("Written as \"%1\"\n").arg(written)))
        << Shown(copy);
    SimulatedBus::Files files = FilesOf(0);
    EXPECT_EQ(files.count(written), 1u);
    files.erase(written);
    // Once the new file is removed, the storage must equal the samples exactly, so copy changed no
    // other file.
    EXPECT_EQ(files, samples);
}
