// mvhost reads only what it should: the local file of put and the settings
// file are regular files of a sane size, refused in one line otherwise and
// never waited on; a setting is read with spaces around its key and value,
// from the file and from --set alike.
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
const QString& motorPump = sampleMotorPump;

// Returns the path even when open fails; the failure is reported, but the test carries on.
QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// One way an input can be unreadable; each row becomes one instance of InOneLineWithoutWaiting.
struct SInputCase
{
    // Also serves as the instance's name, so it must be unique and use only letters, digits and
    // underscores, as gtest requires.
    const char* name;
    // Whether it is the settings file; else the file put writes.
    bool settings;
    // Makes the input in the folder and answers its path.
    QString (*make)(const QString& folder);
    // Text the error must end with, after "cannot be read: ".
    const char* reason;
};

const SInputCase inputCases[] = {
    {"putOfAFifo", false,
     [](const QString& folder)
     {
         const QString path = folder + QStringLiteral("/pipe.shaft");
         // Opening a FIFO for reading blocks until a writer opens it, so a run that opened it
         // before checking its type would hang instead of failing.
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     },
     "it is a FIFO, not a regular file"},
    {"putOfAFolder", false,
     [](const QString& folder)
     {
         const QString path = folder + QStringLiteral("/folder.shaft");
         // A folder named like a shaft file, so its name alone cannot tell it apart.
         EXPECT_TRUE(QDir().mkpath(path));
         return path;
     },
     "it is a folder, not a regular file"},
    {"putOfTheZeroDevice", false, [](const QString&) { return QStringLiteral("/dev/zero"); },
     "it is a character device, not a regular file"},
    {"putOfALinkToTheZeroDevice", false,
     [](const QString& folder)
     {
         const QString path = folder + QStringLiteral("/zero.shaft");
         // A symbolic link: the expected reason names the type of its target, so the link has to
         // be followed.
         EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         return path;
     },
     "it is a character device, not a regular file"},
    {"putOfAFileLargerThanAnyInstrumentFile", false,
     [](const QString& folder)
     {
         // 8 * 1024 * 1024 + 1 = 8388609 bytes, one over the most put takes.
         return WriteFile(folder + QStringLiteral("/large.shaft"),
                          QByteArray(8 * 1024 * 1024 + 1, '\0'));
     },
     "it is larger than 8388608 bytes, the most that put takes"},
    {"settingsOfAFifo", true,
     [](const QString& folder)
     {
         const QString path = folder + QStringLiteral("/pipe.txt");
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     },
     "it is a FIFO, not a regular file"},
    {"settingsOfTheZeroDevice", true, [](const QString&) { return QStringLiteral("/dev/zero"); },
     "it is a character device, not a regular file"},
    {"settingsLargerThanAMegabyte", true,
     [](const QString& folder)
     {
         // "key=value\n" is 10 bytes, and 10 * 104858 = 1048580, which is four bytes over 1048576.
         return WriteFile(folder + QStringLiteral("/large.txt"),
                          QByteArray("key=value\n").repeated(104858));
     },
     "it is larger than 1048576 bytes, the most that --settings takes"},
};

// Lets gtest show a row by its name in failure output instead of dumping its bytes.
void PrintTo(const SInputCase& row, std::ostream* out)
{
    *out << row.name;
}

using MvhostInputTest = MvhostSampleTolvane;

// Each row runs on the fixture whose instrument 0 holds samples, so afterwards that instrument can
// be compared with them.
class MvhostInputRefusedTest : public MvhostInputTest,
                               public testing::WithParamInterface<SInputCase>
{
};

// The backup whose link the welcome page lists, set by a file line or --set.
const QString backupKey = QStringLiteral("Carrowby.CBackupStorage.settings.b1");
// Present in the welcome output only when the key and the value were both read with the whitespace
// around them dropped; the value shows up percent-encoded.
const QString backupLink = QStringLiteral(
    "  mv:id-3  action=file.open class=CBackupStorage%5C%2Fbackups%2FNorth%20pump.bak\n");

struct SSettingCase
{
    const char* name;
    // The settings file's bytes, or the word of --set, %1 the key.
    const char* line;
    // True passes the line as the argument of --set; false writes it as the whole settings file.
    bool set;
};

// Each row wraps the same key and value in different whitespace, including a trailing carriage
// return that must not stay in the value.
const SSettingCase settingCases[] = {
    {"spaces in the file", "  %1 = file=/backups/North pump.bak  \n", false},
    {"tabs and a carriage return in the file", "\t%1\t=\tfile=/backups/North pump.bak\r\n", false},
    {"no spaces in the file", "%1=file=/backups/North pump.bak\n", false},
    {"spaces in --set", "  %1 = file=/backups/North pump.bak  ", true},
};
} // namespace

TEST_P(MvhostInputRefusedTest, InOneLineWithoutWaiting)
{
    const QString input = GetParam().make(m_workingFolder);
    // Settings cases pair --settings with "files", a command that succeeds on its own, so only the
    // settings file can cause the refusal.
    const QStringList arguments = GetParam().settings ? QStringList{QStringLiteral("--settings"),
                                                                    input, QStringLiteral("files")}
                                                      : QStringList{QStringLiteral("put"), input};

    const SRun run = Run(arguments);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("mvhost: the %1 \"%2\" cannot be read: %3\n")
                           .arg(GetParam().settings ? QStringLiteral("settings file")
                                                    : QStringLiteral("local file"),
                                input, QLatin1String(GetParam().reason)));
    // A refused input must leave the instrument's files as they were.
    EXPECT_EQ(FilesOf(0), samples);
}

// Names each instance after its row's name field instead of a running index.
INSTANTIATE_TEST_SUITE_P(Inputs, MvhostInputRefusedTest, testing::ValuesIn(inputCases),
                         [](const testing::TestParamInfo<SInputCase>& info)
                         { return std::string(info.param.name); });

TEST_F(MvhostInputTest, ASettingIsReadWithSpacesAroundItsKey)
{
    // welcome writes its page to this path; only standard output is checked here.
    const QString page = QDir(m_workingFolder).filePath(QStringLiteral("start.html"));
    for (const SSettingCase& row : settingCases)
    {
        SCOPED_TRACE(row.name);
        // %1 in the row becomes the key; the rest of the row is kept as written.
        const QString line = QString::fromLatin1(row.line).arg(backupKey);
        const QStringList setting =
            row.set ? QStringList{QStringLiteral("--set"), line}
                    : QStringList{
                          QStringLiteral("--settings"),
                          WriteFile(QDir(m_workingFolder).filePath(QStringLiteral("settings.txt")),
                                    line.toUtf8())};

        const SRun run =
            Run(setting + QStringList{QStringLiteral("welcome"), QStringLiteral("--html"), page});

        EXPECT_EQ(run.exitCode, 0) << Shown(run);
        EXPECT_TRUE(run.out.contains(backupLink)) << Shown(run);
    }
}

TEST_F(MvhostInputTest, ASettingWithoutAKeyIsRefused)
{
    // The first line is valid, so the error must come from the second, whose key is empty once its
    // spaces are dropped; the error quotes that line as written.
    const QString file =
        WriteFile(QDir(m_workingFolder).filePath(QStringLiteral("settings.txt")), "a=1\n  = 2\n");
    const SRun fromFile = Run({QStringLiteral("--settings"), file, QStringLiteral("files")});
    EXPECT_EQ(fromFile.exitCode, 1);
    EXPECT_EQ(fromFile.err,
              QStringLiteral("mvhost: the settings file \"%1\" has a line that is no key=value: "
                             "\"  = 2\"\n")
                  .arg(file));

    const SRun fromSet =
        Run({QStringLiteral("--set"), QStringLiteral("  = 2"), QStringLiteral("files")});
    // The same text given through --set counts as a command-line mistake and exits with 2, while
    // the bad settings file exits with 1.
    EXPECT_EQ(fromSet.exitCode, 2);
    EXPECT_EQ(fromSet.err,
              QStringLiteral("mvhost: --set takes KEY=VALUE with a key, not \"  = 2\"\n"));
}
