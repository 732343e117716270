// mvhost as a user meets it: one-line failures without traces, a put that
// writes only files of their kind under the instrument's own names, names
// as they are, and no copy of a file left behind by Ctrl-C or SIGTERM.
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
const QString motorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");
const QString fanDrive = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall B#%Ventilation 4#%F4 fan drive.shaft");
const QString boreJob = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall C#%Line 3#%P3 motor pump bores.bore");
const QString tolerances = QStringLiteral("Service#%Pump tolerances.tolerance");

class MvhostUserTest : public MvhostProcess
{
protected:
    void SetUp() override
    {
        MvhostProcess::SetUp();
        samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
        ASSERT_EQ(samples.count(motorPump), 1u);
    }

    void Plug(const SimulatedBus::Files& files)
    {
        Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), files}});
    }

    // A file of the working folder with these bytes; answers its path.
    QString Local(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(m_workingFolder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Runs mvhost through the shell, so that an argument may hold bytes
    // that are no UTF-8: the shell's printf writes them from octal escapes.
    SRun RunWithBytes(const QString& script) const
    {
        return Run({QStringLiteral("-c"), script, QStringLiteral(MVHOST_PROGRAM)},
                   QStringLiteral("/bin/sh"));
    }

    SimulatedBus::Files samples;
};
} // namespace

TEST_F(MvhostUserTest, TracesStayOffUnlessTheVariableAsks)
{
    Plug(samples);
    for (const QString& command : {QStringLiteral("show"), QStringLiteral("copy")})
    {
        const SRun quiet = Run({command, fanDrive});
        EXPECT_EQ(quiet.exitCode, 0) << Shown(quiet);
        EXPECT_EQ(quiet.err, QString());
    }
    const SRun failed =
        Run({QStringLiteral("--answer"), QStringLiteral("no"), QStringLiteral("copy"), boreJob});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, QStringLiteral("mvhost: the conversion of \"%1\" was declined; nothing "
                                         "was written\n")
                              .arg(boreJob));

    m_environment.insert(QStringLiteral("MV_TRACE"), QStringLiteral("CTolvaneStorage=1"));
    // The way back dumps the host file's properties on the trace.
    const SRun traced = Run({QStringLiteral("copy"), fanDrive});
    EXPECT_EQ(traced.exitCode, 0) << Shown(traced);
    EXPECT_TRUE(traced.err.contains(QStringLiteral("\ncompany=Northfield Water\n")))
        << Shown(traced);
}

TEST_F(MvhostUserTest, WithoutADescriptionItSaysHowToPointAtAnInstrument)
{
    m_environment.remove(QStringLiteral("MVSIM_CONFIG"));
    for (const char* command : {"instruments", "files"})
    {
        SCOPED_TRACE(command);
        const SRun run = Run({QString::fromLatin1(command)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QStringLiteral(
                               "mvhost: no instrument is configured: set MVSIM_CONFIG to the JSON "
                               "file that describes the simulated instruments, such as the "
                               "built-in instrument's sample/mvsim.json in the build folder (copy "
                               "that folder first: put, copy and delete change its files)\n"));
    }
}

TEST_F(MvhostUserTest, PutRefusesAFileThatDoesNotOpenAsItsKind)
{
    Plug(samples);
    // %1: the local file.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* error;
    } rows[] = {
        {"random.shaft", QByteArray::fromHex("8f12a9c07e55d3b1046b9e22cafe0001"),
         "\"%1\" cannot be opened as a shaft file"},
        {"empty.shaft", QByteArray(), "\"%1\" cannot be opened as a shaft file"},
        {"zeros.shaft", QByteArray(8 * 1024 * 1024, '\0'),
         "\"%1\" cannot be opened as a shaft file"},
        {"pump.tolerance", samples.at(motorPump), "\"%1\" cannot be opened as a tolerance table"},
        {"table.shaft", samples.at(tolerances), "\"%1\" cannot be opened as a shaft file"},
        {"cut.bore", samples.at(boreJob).chopped(9),
         "\"%1\" cannot be opened as a bore / centerline file"},
        {"notes.txt", "text",
         "instrument 1 (TOLVANE 1) takes shaft files, tolerance tables and bore / centerline "
         "files, and \"%1\" is none of them"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const QString local = Local(QString::fromLatin1(row.name), row.bytes);
        const SRun run = Run({QStringLiteral("put"), local});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QStringLiteral("mvhost: %1\n").arg(QLatin1String(row.error).arg(local)));
        EXPECT_EQ(FilesOf(0), samples);
    }
}

// A file that opens as its kind goes to the instrument only as far as its
// end: bytes after it refuse the put in one line. A copy writes the
// converted file alone.
TEST_F(MvhostUserTest, PutRefusesBytesAfterTheFilesEnd)
{
    Plug(samples);
    const struct
    {
        const char* name;
        const QString& file;
        QByteArray after;
        const char* kind;
    } rows[] = {
        {"zeros.shaft", motorPump, QByteArray(1024 * 1024, '\0'), "shaft file"},
        {"one byte.shaft", motorPump, QByteArray(1, '\0'), "shaft file"},
        {"twice.shaft", motorPump, samples.at(motorPump), "shaft file"},
        {"text.tolerance", tolerances, "more", "tolerance table"},
        {"frame.bore", boreJob, QByteArray::fromHex("0000000c00000001"), "bore / centerline file"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const QString local =
            Local(QString::fromLatin1(row.name), samples.at(row.file) + row.after);
        const SRun run = Run({QStringLiteral("put"), local});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QStringLiteral("mvhost: \"%1\" has bytes after the end of the %2 it "
                                          "holds; nothing was written\n")
                               .arg(local, QLatin1String(row.kind)));
        EXPECT_EQ(FilesOf(0), samples);
    }

    // The same file with and without the bytes after it copies alike.
    const QString source = QStringLiteral("Pump.shaft");
    const QString copied =
        QStringLiteral("Northfield Water#%Pump station 2#%Hall A#%Line 1#%Pump.shaft");
    std::vector<qsizetype> sizes;
    for (const QByteArray& after : {QByteArray(1024 * 1024, '\0'), QByteArray()})
    {
        ASSERT_TRUE(QDir(Path(QStringLiteral("instrument0"))).removeRecursively());
        Plug({{source, samples.at(motorPump) + after}});
        const SRun copy = Run({QStringLiteral("copy"), source});
        EXPECT_EQ(copy.exitCode, 0) << Shown(copy);
        EXPECT_EQ(copy.out, QStringLiteral("Written as \"%1\"\n").arg(copied));
        sizes.push_back(FilesOf(0)[copied].size());
    }
    EXPECT_EQ(sizes.front(), sizes.back());
    EXPECT_LT(sizes.front(), samples.at(motorPump).size() * 2);
}

// The device file is named from the file's header and job strings, under
// the user hierarchy of its original on the instrument: a file got and put
// back lands beside where it came from, whatever its local name.
TEST_F(MvhostUserTest, PutNamesTheFileAsTheInstrumentDoes)
{
    Plug(samples);
    const QString got = QDir(m_workingFolder).filePath(motorPump);
    const SRun get = Run({QStringLiteral("get"), motorPump, got});
    EXPECT_EQ(get.exitCode, 0) << Shown(get);
    const SRun put = Run({QStringLiteral("put"), got});
    EXPECT_EQ(put.exitCode, 0) << Shown(put);
    const QString back =
        QString(motorPump).replace(QStringLiteral(".shaft"), QStringLiteral(" (1).shaft"));
    EXPECT_EQ(put.out, QStringLiteral("Written as \"%1\"\n").arg(back));

    // Any local name, any case of its extension: the header names it.
    const SRun renamed =
        Run({QStringLiteral("put"), Local(QStringLiteral("x.SHAFT"), samples.at(fanDrive))});
    EXPECT_EQ(renamed.exitCode, 0) << Shown(renamed);
    const QString fan =
        QString(fanDrive).replace(QStringLiteral(".shaft"), QStringLiteral(" (1).shaft"));
    EXPECT_EQ(renamed.out, QStringLiteral("Written as \"%1\"\n").arg(fan));

    SimulatedBus::Files expected = samples;
    expected[back] = samples.at(motorPump);
    expected[fan] = samples.at(fanDrive);
    EXPECT_EQ(FilesOf(0), expected);
}

TEST_F(MvhostUserTest, NamesAsTheyAre)
{
    const QByteArray shaft = samples.at(motorPump);
    Plug({{QStringLiteral("UPPER.SHAFT"), shaft},
          {QStringLiteral("--dash.shaft"), shaft},
          {QStringLiteral("two\nlines.shaft"), "not a shaft file"},
          {QStringLiteral("back\\slash.shaft"), shaft}});
    // A name that is no UTF-8, written by its bytes.
    const QByteArray latin1 =
        QFile::encodeName(Path(QStringLiteral("instrument0"))) + "/M\xfchle.shaft";
    {
        const int descriptor = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(::write(descriptor, shaft.constData(), std::size_t(shaft.size())), shaft.size());
        ::close(descriptor);
    }

    const SRun files = Run({QStringLiteral("files")});
    EXPECT_EQ(files.exitCode, 0) << Shown(files);
    EXPECT_EQ(files.out, QStringLiteral("--dash.shaft\nM\\xFChle.shaft\nUPPER.SHAFT\n"
                                        "back\\\\slash.shaft\ntwo\\nlines.shaft\n"));

    const SRun upper = Run({QStringLiteral("show"), QStringLiteral("UPPER.SHAFT")});
    EXPECT_EQ(upper.exitCode, 0) << Shown(upper);
    const SRun dash =
        Run({QStringLiteral("show"), QStringLiteral("--"), QStringLiteral("--dash.shaft")});
    EXPECT_EQ(dash.exitCode, 0) << Shown(dash);
    const SRun lines = Run({QStringLiteral("show"), QStringLiteral("two\nlines.shaft")});
    EXPECT_EQ(lines.exitCode, 1);
    EXPECT_EQ(lines.err,
              QStringLiteral("mvhost: \"two\\nlines.shaft\" cannot be opened as a shaft file\n"));

    // Got to a local name of the same bytes, and put back from it.
    const SRun got = RunWithBytes(
        QStringLiteral(R"sh(name=$(printf 'M\374hle.shaft'); exec "$0" get "$name" "$name")sh"));
    EXPECT_EQ(got.exitCode, 0) << Shown(got);
    EXPECT_EQ(got.out, QStringLiteral("Copied \"M\\xFChle.shaft\" to \"M\\xFChle.shaft\"\n"));
    const SRun put =
        RunWithBytes(QStringLiteral(R"sh(exec "$0" put "$(printf 'M\374hle.shaft')")sh"));
    EXPECT_EQ(put.exitCode, 0) << Shown(put);
    EXPECT_EQ(put.out, QStringLiteral("Written as \"Northfield Water#%Pump station 2#%Hall A#%Line "
                                      "1#%P1 motor pump.shaft\"\n"));
    const SRun deleted =
        RunWithBytes(QStringLiteral(R"sh(exec "$0" delete "$(printf 'M\374hle.shaft')")sh"));
    EXPECT_EQ(deleted.exitCode, 0) << Shown(deleted);
    EXPECT_EQ(deleted.out, QStringLiteral("Deleted \"M\\xFChle.shaft\"\n"));
}

// A name with a backslash is reached by its own bytes, and by the name as
// files lists it, typed inside bash's $'...'.
TEST_F(MvhostUserTest, NamesWithABackslashAreReached)
{
    const QString name = QStringLiteral("back\\slash#%x.shaft");
    Plug({{name, samples.at(motorPump)}});
    const SRun files = Run({QStringLiteral("files")});
    EXPECT_EQ(files.out, QStringLiteral("back\\\\slash#%x.shaft\n"));
    const QString listed = QStringLiteral("$'back\\\\slash#%x.shaft'");
    const QString local = QDir(m_workingFolder).filePath(QStringLiteral("got.shaft"));
    const struct
    {
        const char* command;
        QStringList arguments;
        QString out;
    } rows[] = {
        {"show", {}, QString()},
        {"get",
         {local},
         QStringLiteral("Copied \"back\\\\slash#%x.shaft\" to \"%1\"\n").arg(local)},
        {"copy",
         {},
         QStringLiteral("Written as \"back_slash#%Northfield Water#%Pump station 2#%Hall "
                        "A#%Line 1#%x.shaft\"\n")},
        {"delete", {}, QStringLiteral("Deleted \"back\\\\slash#%x.shaft\"\n")},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.command);
        const SRun raw = Run(QStringList{QLatin1String(row.command), name} + row.arguments);
        EXPECT_EQ(raw.exitCode, 0) << Shown(raw);
        if (!row.out.isEmpty())
        {
            EXPECT_EQ(raw.out, row.out);
        }
        if (QLatin1String(row.command) == QLatin1String("delete"))
            Plug({{name, samples.at(motorPump)}});
        const QString script =
            QStringLiteral(R"(exec "$0" %1 %2 "$@")").arg(QLatin1String(row.command), listed);
        const SRun typed =
            Run(QStringList{QStringLiteral("-c"), script, QStringLiteral(MVHOST_PROGRAM)} +
                    row.arguments,
                QStringLiteral("/bin/bash"));
        EXPECT_EQ(typed.exitCode, 0) << Shown(typed);
    }
}

TEST_F(MvhostUserTest, FailuresNameWhatIsToBlame)
{
    // Without the motor and pump's original, whose user hierarchy a put of
    // it would take.
    SimulatedBus::Files files = samples;
    files.erase(motorPump);
    Plug(files);
    const QString missing = Path(QStringLiteral("missing/dir/x.shaft"));
    const SRun get = Run({QStringLiteral("get"), fanDrive, missing});
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_EQ(get.err, QStringLiteral("mvhost: the local file \"%1\" cannot be written: No such "
                                      "file or directory\n")
                           .arg(missing));
    const SRun put = Run({QStringLiteral("put"), missing});
    EXPECT_EQ(put.exitCode, 1);
    EXPECT_EQ(put.err, QStringLiteral("mvhost: the local file \"%1\" cannot be read: No such "
                                      "file or directory\n")
                           .arg(missing));

    // A user hierarchy so long that the whole name is more than the
    // instrument holds.
    const QString hierarchy(200, u'U');
    const QString local = Local(hierarchy + QStringLiteral("#%x.shaft"), samples.at(motorPump));
    const SRun tooLong = Run({QStringLiteral("put"), local});
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_EQ(tooLong.err, QStringLiteral("mvhost: \"%1\" cannot be written to the instrument: The "
                                          "instrument cannot hold a file name that long. File: "
                                          "\"%2#%Northfield Water#%Pump station 2#%Hall A#%Line "
                                          "1#%P1 motor pump.shaft\".\n")
                               .arg(local, hierarchy));
    EXPECT_EQ(FilesOf(0), files);
}

// A signal while show holds the instrument file's copy: the program stops
// writing its listing into a pipe nobody reads, and is ended there.
TEST_F(MvhostUserTest, SignalsLeaveNoCopyBehind)
{
    Plug(samples);
    for (const int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal);
        const QString temporary = Path(QStringLiteral("tmp%1").arg(signal));
        ASSERT_TRUE(QDir().mkpath(temporary));
        const QString pipe = Path(QStringLiteral("out%1").arg(signal));
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Held open and never read, its buffer at the least the system allows.
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        fcntl(reader, F_SETPIPE_SZ, 4096);

        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        QProcess mvhost;
        mvhost.setProcessEnvironment(environment);
        mvhost.setStandardOutputFile(pipe);
        mvhost.start(QStringLiteral(MVHOST_PROGRAM), {QStringLiteral("show"), boreJob});
        ASSERT_TRUE(mvhost.waitForStarted());
        // The copy is there, and stays while the listing waits for the pipe.
        bool copied = false;
        for (int tries = 0; tries < 3000 && !copied && mvhost.state() == QProcess::Running; ++tries)
        {
            for (const QString& folder :
                 QDir(temporary).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                copied =
                    copied ||
                    QFile::exists(QDir(temporary).filePath(folder + QStringLiteral("/download-1")));
            if (!copied)
                QThread::msleep(10);
        }
        ASSERT_TRUE(copied);
        ::kill(pid_t(mvhost.processId()), signal);
        EXPECT_TRUE(mvhost.waitForFinished());
        ::close(reader);
        EXPECT_EQ(mvhost.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}

// Copies run at once on one instrument: each finds a free name, and a name
// another took meanwhile sends it on to the next, so every copy is kept.
TEST_F(MvhostUserTest, CopiesAtOnceKeepEveryFile)
{
    Plug(samples);
    constexpr int copies = 6;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < copies; ++i)
    {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessEnvironment(m_environment);
        runs.back()->start(QStringLiteral(MVHOST_PROGRAM), {QStringLiteral("copy"), motorPump});
    }
    QStringList written;
    for (const auto& run : runs)
    {
        ASSERT_TRUE(run->waitForFinished(60000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
        written << QString::fromUtf8(run->readAllStandardOutput()).trimmed();
    }
    written.removeDuplicates();
    EXPECT_EQ(written.size(), copies) << written.join(u'\n').toStdString();
    EXPECT_EQ(FilesOf(0).size(), samples.size() + copies);
}
