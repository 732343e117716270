// mvhost writes only where it is told: an output where something other than
// a regular file stands is refused and left as it is, a regular file is
// replaced whole; the welcome page's resources go into a folder of their own
// beside it, all or nothing; and a signal leaves nothing half-written.
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A reference to the header's name, so the capture-free lambdas in outputCommands can use it
// without capturing.
const QString& motorPump = sampleMotorPump;

// Everything in the folder by its path in it: a file with its bytes, a link
// with its target, anything else by its kind.
using Snapshot = std::map<QString, QByteArray>;

// Records the whole tree using lstat rather than stat, so a link is recorded by its target path
// and never followed. Each folder's entries are keyed by prefix plus name, and the prefix grows by
// "name/" on each recursion, giving keys such as "start_files/STYLE.CSS". Hidden and System bring
// in dot files, broken links and special files, so a stray temporary file or FIFO shows up as a
// difference.
void Take(const QString& folder, const QString& prefix, Snapshot& snapshot)
{
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    {
        const QString path = dir.filePath(name);
        // Zeroed so that if lstat fails, the mode reads as 0 and the entry becomes "mode 0".
        struct stat status = {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        // operator[] creates the key before its value is set, so every listed name appears once in
        // the map.
        QByteArray& entry = snapshot[prefix + name];
        if (S_ISREG(status.st_mode))
        {
            QFile file(path);
            // The "file " prefix stops a file whose bytes happen to be "folder" from comparing
            // equal to a folder's entry.
            entry = file.open(QIODevice::ReadOnly) ? "file " + file.readAll() : "unreadable";
        }
        else if (S_ISLNK(status.st_mode))
            entry = "link " + QFile::encodeName(QFile::symLinkTarget(path));
        else if (S_ISDIR(status.st_mode))
        {
            entry = "folder";
            Take(path, prefix + name + u'/', snapshot);
        }
        else
            entry = "mode " + QByteArray::number(status.st_mode & S_IFMT, 8);
    }
}

// Keys are relative to the given folder, so snapshots of two different folders compare equal when
// their contents match; the welcome test relies on this.
Snapshot Take(const QString& folder)
{
    Snapshot snapshot;
    Take(folder, QString(), snapshot);
    return snapshot;
}

// The kinds of non-regular entry placed where an output goes; each has a row in entryCases.
enum class EEntry
{
    Folder,
    Fifo,
    SymbolicLink,
    Socket,
    CharacterDevice
};

struct SEntryCase
{
    const char* name;
    EEntry entry;
    // As the failure names it.
    const char* words;
};

// name becomes the test's name through the INSTANTIATE lambda, and words is spliced into the
// expected error "it is %2, not a regular file".
const SEntryCase entryCases[] = {
    {"Folder", EEntry::Folder, "a folder"},
    {"Fifo", EEntry::Fifo, "a FIFO"},
    {"SymbolicLink", EEntry::SymbolicLink, "a symbolic link"},
    {"Socket", EEntry::Socket, "a socket"},
    {"CharacterDevice", EEntry::CharacterDevice, "a character device"},
};

// Binding a Unix socket creates the socket file at the path. Closing the descriptor afterwards
// leaves that file on disk, which is all the test needs.
bool MakeSocket(const QByteArray& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The >= leaves at least one zero byte of the zeroed address after the copied path as its
    // terminator; a path as long as sun_path is refused rather than cut short.
    if (std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return bound;
}

// Makes the entry at the path; a link points at a regular file beside it.
bool Make(EEntry entry, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (entry)
    {
    case EEntry::Folder:
        return ::mkdir(name.constData(), 0755) == 0;
    case EEntry::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0;
    case EEntry::SymbolicLink:
    {
        // The target is the output's name plus ".target", for example "out.html.target", and the
        // link is relative, so it resolves inside the same folder. The target file therefore
        // appears in the snapshot, and anything written through the link would change its bytes.
        QFile target(path + QStringLiteral(".target"));
        return target.open(QIODevice::WriteOnly) && target.write("the link's target") > 0 &&
               QFile::link(QStringLiteral("out.html.target"), path);
    }
    case EEntry::Socket:
        return MakeSocket(name);
    case EEntry::CharacterDevice:
        // The null device.
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    }
    // Reached only if entry holds a value that is none of the enumerators.
    return false;
}

// A command that writes the local file it is given.
struct SOutputCommand
{
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    QStringList (*arguments)(const QString& out);
};

// signalCases and the welcome tests refer to these rows by index (0 get, 1 report, 2 welcome), so
// reordering them changes what those tests run.
const SOutputCommand outputCommands[] = {
    {"get",
     [](const QString& out) {
         return QStringList{QStringLiteral("get"), motorPump, out};
     }},
    {"report",
     [](const QString& out) {
         return QStringList{QStringLiteral("report"), motorPump, QStringLiteral("--html"), out};
     }},
    {"welcome",
     [](const QString& out) {
         return QStringList{QStringLiteral("welcome"), QStringLiteral("--html"), out};
     }},
};

class MvhostOutputTest : public MvhostSampleTolvane
{
protected:
    // A new folder of that name in the working folder.
    QString Folder(const QString& name) const
    {
        // mkpath also succeeds when the folder already exists. EXPECT is used because gtest's
        // ASSERT only works in functions returning void.
        const QString folder = QDir(m_workingFolder).filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }
};

// Parameterized over entryCases; each instance runs every output command against one kind of
// entry.
class MvhostOutputEntryTest : public MvhostOutputTest,
                              public testing::WithParamInterface<SEntryCase>
{
};

struct SFolderCase
{
    const char* name;
    // Whether a page was written there before.
    bool earlier;
    // Prepares what stands at the page's folder's path.
    void (*prepare)(const QString& folder);
    // The failure, %1 the folder; null when the page is written.
    const char* failure;
};

// A file of the user's at the path.
void WriteFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own");
}

// The STYLE.CSS row relies on its earlier run having written that resource. The regular-file and
// link rows have no earlier page, so prepare alone decides what stands at start_files. In failure,
// %1 is replaced by the folder's path.
const SFolderCase folderCases[] = {
    {"the earlier page's", true, [](const QString&) {}, nullptr},
    {"an empty folder", false, [](const QString& folder) { QDir().mkpath(folder); }, nullptr},
    {"a folder with a file of the user's", true,
     [](const QString& folder) { WriteFile(folder + QStringLiteral("/notes.txt")); },
     "the page's folder \"%1\" holds \"notes.txt\", which mvhost does not write there: the "
     "folder is left as it is and no page is written"},
    {"a folder where a resource goes", true,
     [](const QString& folder)
     {
         // Removes the resource file the earlier page wrote, so a folder of the same name can take
         // its place.
         QFile::remove(folder + QStringLiteral("/STYLE.CSS"));
         QDir().mkpath(folder + QStringLiteral("/STYLE.CSS"));
     },
     "the local file \"%1/STYLE.CSS\" cannot be written: it is a folder, not a regular file"},
    {"a regular file", false, [](const QString& folder) { WriteFile(folder); },
     "the local file \"%1\" cannot be written: it is a regular file, not a folder"},
    {"a symbolic link", false,
     [](const QString& folder)
     {
         QDir().mkpath(folder + QStringLiteral("-elsewhere"));
         // The link points at a real, empty folder, so the refusal is for being a link, not for
         // dangling.
         QFile::link(folder + QStringLiteral("-elsewhere"), folder);
     },
     "the local file \"%1\" cannot be written: it is a symbolic link, not a folder"},
};

struct SSignalCase
{
    const char* name;
    const SOutputCommand* command;
    // Whether the output was written before.
    bool earlier;
};

// Each row points into outputCommands by index; name becomes the test's name.
const SSignalCase signalCases[] = {
    {"get", &outputCommands[0], false},
    {"getOverAnEarlierFile", &outputCommands[0], true},
    {"reportOverAnEarlierPage", &outputCommands[1], true},
    {"welcome", &outputCommands[2], false},
    {"welcomeOverAnEarlierPage", &outputCommands[2], true},
};

// gtest calls these when printing a parameter in failure messages, so the row's name appears
// instead of raw bytes.
void PrintTo(const SEntryCase& row, std::ostream* out)
{
    *out << row.name;
}

void PrintTo(const SSignalCase& row, std::ostream* out)
{
    *out << row.name;
}

class MvhostOutputSignalTest : public MvhostOutputTest,
                               public testing::WithParamInterface<SSignalCase>
{
};
} // namespace

// A device could be replaced as root: that is the case that matters.
TEST_P(MvhostOutputEntryTest, IsRefusedAndLeftAsItIs)
{
    if (GetParam().entry == EEntry::CharacterDevice && ::geteuid() != 0)
        GTEST_SKIP() << "only root makes a device node: an output that is a character device is "
                        "not tried";
    // Each command gets a folder named after it, so an entry made for one command is never met by
    // another.
    for (const SOutputCommand& command : outputCommands)
    {
        SCOPED_TRACE(command.name);
        const QString folder = Folder(QLatin1String(command.name));
        const QString out = QDir(folder).filePath(QStringLiteral("out.html"));
        ASSERT_TRUE(Make(GetParam().entry, out));
        // Taken after Make, so the entry itself, and for a link its target file, are part of what
        // must stay unchanged.
        const Snapshot before = Take(folder);

        const SRun run = Run(command.arguments(out));

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QStringLiteral("mvhost: the local file \"%1\" cannot be written: it is "
                                          "%2, not a regular file\n")
                               .arg(out, QLatin1String(GetParam().words)));
        EXPECT_EQ(Take(folder), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, MvhostOutputEntryTest, testing::ValuesIn(entryCases),
                         [](const testing::TestParamInfo<SEntryCase>& info)
                         { return std::string(info.param.name); });

TEST_F(MvhostOutputTest, ARegularFileIsReplacedWhole)
{
    for (const SOutputCommand& command : outputCommands)
    {
        SCOPED_TRACE(command.name);
        const QString folder = Folder(QLatin1String(command.name));
        const QString out = QDir(folder).filePath(QStringLiteral("out.html"));
        // An earlier file with known bytes; the checks after the run show it was replaced, not
        // kept or appended to.
        QFile earlier(out);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier file");
        earlier.close();

        const SRun run = Run(command.arguments(out));

        EXPECT_EQ(run.exitCode, 0) << Shown(run);
        const Snapshot after = Take(folder);
        // count comes before at, so a missing page fails this assertion instead of at throwing
        // std::out_of_range.
        ASSERT_EQ(after.count(QStringLiteral("out.html")), 1u);
        EXPECT_TRUE(after.at(QStringLiteral("out.html")).startsWith("file "));
        EXPECT_NE(after.at(QStringLiteral("out.html")), "file an earlier file");
        // Nothing beside it but the page's own folder.
        for (const auto& [path, entry] : after)
            EXPECT_TRUE(path == QLatin1String("out.html") ||
                        path.startsWith(QLatin1String("out_files")))
                << path.toStdString();
    }
    // For get, the replaced file must hold exactly the sample's bytes, behind the "file " prefix
    // that Take adds.
    EXPECT_EQ(
        Take(QDir(m_workingFolder).filePath(QStringLiteral("get"))).at(QStringLiteral("out.html")),
        "file " + samples.at(motorPump));
}

// Only a folder that holds nothing but what an earlier page left there is
// replaced; anything else is left as it is, and so is the earlier page.
TEST_F(MvhostOutputTest, WelcomeKeepsItsResourcesInAFolderOfItsOwn)
{
    // A reference page written into an empty folder; every row that succeeds must reproduce this
    // snapshot.
    const QString reference = Folder(QStringLiteral("reference"));
    const SRun first = Run(outputCommands[2].arguments(reference + QStringLiteral("/start.html")));
    ASSERT_EQ(first.exitCode, 0) << Shown(first);
    const Snapshot written = Take(reference);
    EXPECT_EQ(written.at(QStringLiteral("start_files")), "folder");
    EXPECT_EQ(written.count(QStringLiteral("start_files/STYLE.CSS")), 1u);
    // The base element makes the page's relative links resolve inside start_files.
    EXPECT_TRUE(written.at(QStringLiteral("start.html")).contains("<base href=\"start_files/\">"));

    for (const SFolderCase& row : folderCases)
    {
        SCOPED_TRACE(row.name);
        const QString dir = Folder(QString::fromLatin1(row.name));
        const QString page = dir + QStringLiteral("/start.html");
        const QString folder = dir + QStringLiteral("/start_files");
        if (row.earlier)
        {
            ASSERT_EQ(Run(outputCommands[2].arguments(page)).exitCode, 0);
        }
        // prepare runs after the earlier page, so it can change what that run left behind.
        row.prepare(folder);
        // Taken after prepare, so a refused run must leave both the earlier page and the prepared
        // entry as they were.
        const Snapshot before = Take(dir);

        const SRun run = Run(outputCommands[2].arguments(page));

        if (!row.failure)
        {
            EXPECT_EQ(run.exitCode, 0) << Shown(run);
            // A success must leave exactly the reference layout. For "the earlier page's" row,
            // that means the old page and its resources were replaced, not merged with new ones.
            EXPECT_EQ(Take(dir), written);
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err,
                  QStringLiteral("mvhost: %1\n").arg(QString::fromLatin1(row.failure).arg(folder)));
        EXPECT_EQ(Take(dir), before);
    }
}

// No file can grow past its first byte: the first resource fails, and
// neither the page nor any resource stays, nor the earlier page goes.
TEST_F(MvhostOutputTest, WelcomeWritesAllOrNothing)
{
    for (const bool earlier : {false, true})
    {
        // Run both without and with an earlier page, because all-or-nothing must also keep an
        // earlier page intact.
        SCOPED_TRACE(earlier ? "over an earlier page" : "a new page");
        const QString dir = Folder(earlier ? QStringLiteral("earlier") : QStringLiteral("new"));
        const QStringList arguments =
            outputCommands[2].arguments(dir + QStringLiteral("/start.html"));
        if (earlier)
        {
            ASSERT_EQ(Run(arguments).exitCode, 0);
        }
        const Snapshot before = Take(dir);

        // childSetup runs in the child before mvhost starts, so the limit and the ignored signal
        // apply only to mvhost, not to the test process.
        const SRun run = Run(arguments, QString(),
                             []
                             {
                                 ::signal(SIGXFSZ, SIG_IGN);
                                 // A soft and hard file-size limit of 1 byte, so a write past the
                                 // first byte fails. Ignoring SIGXFSZ turns that failure into the
                                 // error EFBIG, "File too large", instead of a signal ending the
                                 // process.
                                 const rlimit limit = {1, 1};
                                 ::setrlimit(RLIMIT_FSIZE, &limit);
                             });

        EXPECT_EQ(run.exitCode, 1);
        // The path named lies under start_files, so the first failed write is a resource, before
        // the page; the resource's own name is not checked.
        EXPECT_TRUE(
            run.err.startsWith(QStringLiteral("mvhost: the local file \"%1/start_files/").arg(dir)))
            << Shown(run);
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("\" cannot be written: File too large\n")))
            << Shown(run);
        // A failed run leaves nothing new, and an earlier page is still in place.
        EXPECT_EQ(Take(dir), before);
    }
}

// The program is stopped where the new file beside the output is written
// and about to be synced (StallAtSync); then the signal comes.
TEST_P(MvhostOutputSignalTest, LeavesNothingHalfWritten)
{
    // Every name is suffixed with the signal number, so folders and FIFOs from the first iteration
    // do not clash with the second.
    for (const int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal);
        const QString folder = Folder(QStringLiteral("out%1").arg(signal));
        const QString temporary = Folder(QStringLiteral("tmp%1").arg(signal));
        const QString out = folder + QStringLiteral("/out.html");
        const QStringList arguments = GetParam().command->arguments(out);
        if (GetParam().earlier)
        {
            ASSERT_EQ(Run(arguments).exitCode, 0);
        }
        const Snapshot before = Take(folder);
        // Path, not Folder: the FIFO lives in the temporary root, outside the output folder whose
        // snapshot is compared.
        const QString ready = Path(QStringLiteral("ready%1").arg(signal));
        ASSERT_EQ(::mkfifo(QFile::encodeName(ready).constData(), 0600), 0);
        // O_NONBLOCK lets open return at once even though no writer has opened the FIFO yet; poll
        // below then waits for data.
        const int reader = ::open(QFile::encodeName(ready).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);

        QProcessEnvironment environment = m_environment;
        // A folder of its own for temporary files, so anything mvhost leaves there shows in the
        // final check that it is empty.
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STALL_AT_SYNC));
        // The output path followed by "." is the prefix of the new file beside the output; the
        // check below looks for the same prefix.
        environment.insert(QStringLiteral("MVHOST_STALL_SYNC"), out + u'.');
        environment.insert(QStringLiteral("MVHOST_STALL_READY"), ready);
        // The sanitizers' runtime need not come first in a build that has it.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizer + (sanitizer.isEmpty() ? "" : ":") +
                               QStringLiteral("verify_asan_link_order=0"));
        QProcess mvhost;
        mvhost.setProcessEnvironment(environment);
        mvhost.start(QStringLiteral(MVHOST_PROGRAM), arguments);
        ASSERT_TRUE(mvhost.waitForStarted());
        pollfd stalled = {reader, POLLIN, 0};
        // Waits up to 60000 ms; poll returns 1 once the FIFO has data to read, which happens only
        // when something has written to it.
        ASSERT_EQ(::poll(&stalled, 1, 60000), 1) << "mvhost never came to the sync";
        bool written = false;
        // Shows the stall came at the right moment: a name starting with "out.html." that was
        // absent before now stands beside the output.
        for (const auto& [path, entry] : Take(folder))
            written =
                written || (path.startsWith(QLatin1String("out.html.")) && before.count(path) == 0);
        EXPECT_TRUE(written) << "no new file beside the output";

        ::kill(pid_t(mvhost.processId()), signal);
        EXPECT_TRUE(mvhost.waitForFinished());
        ::close(reader);

        // CrashExit means the signal ended the process rather than the process exiting on its own.
        EXPECT_EQ(mvhost.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(Take(folder), before);
        // Whatever mvhost placed in TMPDIR must be gone as well.
        EXPECT_EQ(Take(temporary), Snapshot());
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, MvhostOutputSignalTest, testing::ValuesIn(signalCases),
                         [](const testing::TestParamInfo<SSignalCase>& info)
                         { return std::string(info.param.name); });
