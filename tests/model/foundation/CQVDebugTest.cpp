/*
 * Exercises the static debug log through Qt's message functions and checks what reaches standard
 * error or a log file in a temporary folder. Each line has the form letter, running counter,
 * colon, tab, text. SetUp saves the level and both output switches, and TearDown closes the log,
 * resets its name and restores the switches, because all of this state is static and shared by
 * every test in the process. The session banner is compared against a clock pinned in a UTC zone,
 * so its time text is fixed. Counters parses captured output and returns an empty list on any
 * mismatch, so tests compare its size with the number of lines they expect.
 */
#include "CQVDebug.h"
#include "PinnedClock.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>
#include <string>

namespace
{
// The rule of 100 dashes that frames the banner line above and below; tests also search for it to
// find where the banner ends and the body begins.
const QByteArray dashes(100, '-');
// Start of the banner's middle line; the log body is found by locating this first and then the
// dash rule after it.
const QByteArray sessionPrefix("TESSARY DEBUG SESSION: ");

// Gives an empty array when the file cannot be opened, so a missing log reads the same as an empty
// one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros only return from this helper, not from the calling test, so a failed write is
// reported but the test carries on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Checks that bytes are exactly one session banner, with the local wall
// clock of the pinned instant in Qt's text format, followed by body.
void ExpectBannerThen(const QByteArray& bytes, const QByteArray& body)
{
    // Expected bytes are a newline, dashes, the prefix with the time, dashes, then body; with an
    // empty body the file must end right after the second dash line.
    EXPECT_EQ(bytes.toStdString(), ("\n" + dashes + "\n" + sessionPrefix +
                                    "Tue May 7 08:00:00 2024\n" + dashes + "\n" + body)
                                       .toStdString());
}

class CQVDebugTest : public ::testing::Test
{
protected:
    // Records the static switches so TearDown can put them back; otherwise a test that changes the
    // level or the outputs would leak into the next one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        level = CQVDebug::GetLevel();
        stderrOutput = CQVDebug::IsStderrOutputEnabled();
        fileOutput = CQVDebug::IsFileOutputEnabled();
    }

    void TearDown() override
    {
        // Closing first releases any log inside the temporary folder. Setting the name back to
        // kqlog.txt keeps a later OpenLogFile from targeting a path in a folder this fixture
        // deletes.
        CQVDebug::CloseLogFile();
        CQVDebug::SetLogFileName(QStringLiteral("kqlog.txt"));
        CQVDebug::SetLevel(level);
        CQVDebug::SetStderrOutputEnabled(stderrOutput);
        CQVDebug::SetFileOutputEnabled(fileOutput);
    }

    QString LogPath(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // What produce writes to the standard error stream.
    static std::string Stderr(const std::function<void()>& produce)
    {
        testing::internal::CaptureStderr();
        produce();
        return testing::internal::GetCapturedStderr();
    }

    // Removed with its contents when the fixture is destroyed, which happens after TearDown has
    // closed the log.
    QTemporaryDir dir;
    int level = 0;
    bool stderrOutput = true;
    bool fileOutput = false;
    // The session banner's time.
    const TimeZoneGuard zone{"UTC"};
    // Declared after the zone guard, so the zone is already UTC while the clock exists; members
    // are destroyed in reverse order, so the clock goes before the zone is restored.
    const PinnedClock clock;
};

// The counters of lines "<letter><counter>:\t<text>\n", in order; empty when
// any line does not have that form or the letters and texts differ.
QList<long> Counters(const std::string& output, const QList<std::pair<char, QString>>& expected)
{
    // Complete output ends in a newline, so splitting yields one more piece than there are lines,
    // and the last piece is empty; two lines give three pieces.
    const QStringList lines = QString::fromStdString(output).split(u'\n');
    if (lines.size() != expected.size() + 1 || !lines.last().isEmpty())
        return {};
    QList<long> counters;
    // Accepts only the letters D, W and !; the counter is any run of digits and the text is
    // everything after the tab.
    const QRegularExpression pattern(QStringLiteral("^([DW!])([0-9]+):\t(.*)$"));
    for (qsizetype i = 0; i < expected.size(); ++i)
    {
        const QRegularExpressionMatch match = pattern.match(lines[i]);
        if (!match.hasMatch() || match.captured(1) != QChar(expected[i].first) ||
            match.captured(3) != expected[i].second)
            return {};
        counters.append(match.captured(2).toLong());
    }
    return counters;
}
} // namespace

// Setters and getters of the static switches must round-trip; TearDown restores the originals
// afterwards.
TEST_F(CQVDebugTest, SwitchesKeepWhatIsSet)
{
    CQVDebug::SetLevel(3);
    EXPECT_EQ(CQVDebug::GetLevel(), 3);
    CQVDebug::SetStderrOutputEnabled(false);
    EXPECT_FALSE(CQVDebug::IsStderrOutputEnabled());
    CQVDebug::SetFileOutputEnabled(true);
    EXPECT_TRUE(CQVDebug::IsFileOutputEnabled());
}

TEST_F(CQVDebugTest, BuildingAnInstanceInstallsTheHandler)
{
    // The test program's main holds the log; a handler installed since has
    // taken its place until another instance is built.
    QtMessageRecorder recorder;
    std::string output;
    {
        CQVDebug debugLog;
        output = Stderr([] { qWarning("through the log"); });
    }
    EXPECT_EQ(Counters(output, {{'W', "through the log"}}).size(), 1) << output;
    // An empty recorder shows that the warning went through the log's handler, not through the one
    // installed before it.
    EXPECT_TRUE(recorder.All().isEmpty());
}

TEST_F(CQVDebugTest, DestroyingOneOfTwoInstancesKeepsTheLog)
{
    const QString path = LogPath("kept.log");
    CQVDebug::ChangeLogFile(path, true);
    CQVDebug::SetFileOutputEnabled(true);
    {
        CQVDebug second;
    }
    // Destroying the second instance must leave the handler and the open log in place, so the
    // warning still reaches both stderr and the file.
    const std::string output = Stderr([] { qWarning("still logged"); });
    EXPECT_EQ(Counters(output, {{'W', "still logged"}}).size(), 1) << output;
    CQVDebug::CloseLogFile();
    EXPECT_TRUE(ReadFile(path).contains("\tstill logged\n"));
}

TEST_F(CQVDebugTest, WriteFormatsCounterAndText)
{
    // Write passes its format and arguments through as printf would, with no letter or counter
    // prefix.
    EXPECT_EQ(Stderr([] { CQVDebug::Write("X%ld|%s\n", 42, "text"); }), "X42|text\n");
}

TEST_F(CQVDebugTest, WarningsCarryTheRunningCounter)
{
    const std::string output = Stderr(
        []
        {
            qWarning("first warning");
            qWarning("second warning");
        });
    const QList<long> counters =
        Counters(output, {{'W', "first warning"}, {'W', "second warning"}});
    ASSERT_EQ(counters.size(), 2) << output;
    // Only the difference is checked, because the counter is shared by all tests in the process
    // and its absolute value depends on what ran before.
    EXPECT_EQ(counters[1], counters[0] + 1);
}

TEST_F(CQVDebugTest, QtMessageKindsMapToTheirLetters)
{
    // Critical is kind 2 in Qt 6; it is a warning here and must not abort.
    const std::string output = Stderr(
        []
        {
            qDebug("a debug message");
            qInfo("an info message");
            qWarning("a warning");
            qCritical("a critical message");
        });
    const QList<long> counters = Counters(output, {{'D', "a debug message"},
                                                   {'D', "an info message"},
                                                   {'W', "a warning"},
                                                   {'W', "a critical message"}});
    ASSERT_EQ(counters.size(), 4) << output;
    // Messages of every kind share one counter, so the i-th message carries the first counter plus
    // i.
    for (qsizetype i = 1; i < counters.size(); ++i)
        EXPECT_EQ(counters[i], counters[0] + i);
}

TEST_F(CQVDebugTest, HandlerTakesQtMessageTypes)
{
    const std::string output = Stderr(
        []
        {
            // Called directly with Qt message types, the handler must write the same lines the Qt
            // functions produce.
            CQVDebug::MessageHandler(QtDebugMsg, "direct debug");
            CQVDebug::MessageHandler(QtWarningMsg, "direct warning");
        });
    EXPECT_EQ(Counters(output, {{'D', "direct debug"}, {'W', "direct warning"}}).size(), 2)
        << output;
}

TEST_F(CQVDebugTest, UnknownTypeWritesNothingAndKeepsTheCounter)
{
    const std::string output = Stderr(
        []
        {
            qWarning("before");
            // 99 is no Qt message type; it must write nothing and must not advance the counter, so
            // after follows before by exactly one.
            CQVDebug::MessageHandler(99, "unknown");
            qWarning("after");
        });
    const QList<long> counters = Counters(output, {{'W', "before"}, {'W', "after"}});
    ASSERT_EQ(counters.size(), 2) << output;
    EXPECT_EQ(counters[1], counters[0] + 1);
}

TEST_F(CQVDebugTest, LevelMinusOneSilencesAndKeepsTheCounter)
{
    CQVDebug::ChangeLogFile(LogPath("silent.log"), true);
    CQVDebug::SetFileOutputEnabled(true);
    const std::string output = Stderr(
        []
        {
            qWarning("before");
            // Level -1 drops messages before they reach stderr or the file and before the counter
            // moves; setting the level back to 0 restores output.
            CQVDebug::SetLevel(-1);
            qDebug("hidden");
            qWarning("hidden");
            qCritical("hidden");
            CQVDebug::MessageHandler(QtWarningMsg, "hidden");
            CQVDebug::SetLevel(0);
            qWarning("after");
        });
    const QList<long> counters = Counters(output, {{'W', "before"}, {'W', "after"}});
    ASSERT_EQ(counters.size(), 2) << output;
    // None of the four hidden messages counted: after is still before plus one.
    EXPECT_EQ(counters[1], counters[0] + 1);

    CQVDebug::CloseLogFile();
    const QByteArray log = ReadFile(LogPath("silent.log"));
    EXPECT_FALSE(log.contains("hidden"));
    EXPECT_TRUE(log.contains("before"));
    EXPECT_TRUE(log.contains("after"));
}

TEST_F(CQVDebugTest, EveryOtherLevelLetsMessagesThrough)
{
    // Only -1 silences output: another negative, zero and positives all let a warning through.
    for (int level : {0, 1, 5, -2})
    {
        SCOPED_TRACE(level);
        CQVDebug::SetLevel(level);
        const std::string output = Stderr([] { qWarning("heard"); });
        EXPECT_EQ(Counters(output, {{'W', "heard"}}).size(), 1) << output;
    }
}

TEST_F(CQVDebugTest, StderrOutputOffWritesNothingThere)
{
    CQVDebug::SetStderrOutputEnabled(false);
    EXPECT_EQ(Stderr([] { qWarning("quiet"); }), "");
}

TEST_F(CQVDebugTest, FatalWritesTheLineThenAborts)
{
    const QString path = LogPath("fatal.log");
    CQVDebug::ChangeLogFile(path, true);
    CQVDebug::SetFileOutputEnabled(true);
    // EXPECT_DEATH runs the statement in a child process and matches its stderr; the child
    // inherits the open log and the switches set above.
    EXPECT_DEATH(qFatal("fatal %s", "stop"), "![0-9]+:\tfatal stop\n");
    // The child wrote its line into the log before it aborted.
    CQVDebug::CloseLogFile();
    const QRegularExpression line(QStringLiteral("\n![0-9]+:\tfatal stop\n$"));
    // Read as local 8-bit; the pattern requires the fatal line to follow a newline and to be the
    // last thing in the file.
    EXPECT_TRUE(line.match(QString::fromLocal8Bit(ReadFile(path))).hasMatch());
}

TEST_F(CQVDebugTest, OpenLogFileAppendsTheSessionBanner)
{
    const QString path = LogPath("existing.log");
    WriteFile(path, "older session\n");
    CQVDebug::SetLogFileName(path);
    CQVDebug::OpenLogFile();
    CQVDebug::CloseLogFile();

    const QByteArray log = ReadFile(path);
    ASSERT_TRUE(log.startsWith("older session\n"));
    // 14 is the length of "older session\n", so the banner must start directly after the old
    // content, with nothing removed.
    ExpectBannerThen(log.mid(14), "");
}

TEST_F(CQVDebugTest, OpenLogFileCreatesAMissingFile)
{
    const QString path = LogPath("new.log");
    CQVDebug::SetLogFileName(path);
    CQVDebug::OpenLogFile();
    CQVDebug::CloseLogFile();
    ExpectBannerThen(ReadFile(path), "");
}

TEST_F(CQVDebugTest, FileOutputWritesTheSameLinesAsStderr)
{
    const QString path = LogPath("lines.log");
    CQVDebug::ChangeLogFile(path, true);
    CQVDebug::SetStderrOutputEnabled(false);
    // File output is still off here, so this warning must not appear in the log body.
    qWarning("not in the file yet");
    CQVDebug::SetFileOutputEnabled(true);
    qWarning("first line");
    qDebug("second line");
    // The switch is on again after each write.
    EXPECT_TRUE(CQVDebug::IsFileOutputEnabled());
    CQVDebug::CloseLogFile();

    const QByteArray log = ReadFile(path);
    // Searches for the dash rule after the prefix, which is the banner's closing line; the body
    // starts after those dashes and their newline.
    const qsizetype bodyStart = log.indexOf(dashes + "\n", log.indexOf(sessionPrefix));
    ASSERT_GT(bodyStart, 0);
    const QByteArray body = log.mid(bodyStart + dashes.size() + 1);
    const QList<long> counters =
        Counters(body.toStdString(), {{'W', "first line"}, {'D', "second line"}});
    ASSERT_EQ(counters.size(), 2) << body.toStdString();
    EXPECT_EQ(counters[1], counters[0] + 1);
}

TEST_F(CQVDebugTest, LongMessageIsWrittenWholeToTheFile)
{
    const QString path = LogPath("long.log");
    CQVDebug::ChangeLogFile(path, true);
    CQVDebug::SetStderrOutputEnabled(false);
    CQVDebug::SetFileOutputEnabled(true);
    // 600 + 5 + 300 = 905 characters, including two non-ASCII letters; read back as UTF-8, the
    // last line must contain the whole text.
    const QString text = QString(600, u'x') + QStringLiteral("Grüße") + QString(300, u'y');
    qWarning("%s", qPrintable(text));
    CQVDebug::CloseLogFile();

    // The text holds only letters, none of them regex metacharacters, so it can be placed in the
    // pattern as it is.
    const QRegularExpression line(QStringLiteral("\nW[0-9]+:\t%1\n$").arg(text));
    EXPECT_TRUE(line.match(QString::fromUtf8(ReadFile(path))).hasMatch());
}

TEST_F(CQVDebugTest, FileOutputWithoutAnOpenLogWritesNothing)
{
    const QString path = LogPath("closed.log");
    CQVDebug::ChangeLogFile(path, true);
    CQVDebug::CloseLogFile();
    const QByteArray before = ReadFile(path);
    CQVDebug::SetStderrOutputEnabled(false);
    CQVDebug::SetFileOutputEnabled(true);
    qWarning("nowhere");
    // With the log closed, turning file output on writes nothing, and the file keeps exactly what
    // it had.
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(CQVDebugTest, ChangeLogFileRemovingTheOldStartsAfresh)
{
    const QString path = LogPath("changed.log");
    WriteFile(path, "older session\n");
    // Passing true discards the old content, so the file holds only a fresh banner.
    CQVDebug::ChangeLogFile(path, true);
    CQVDebug::CloseLogFile();
    ExpectBannerThen(ReadFile(path), "");
}

TEST_F(CQVDebugTest, ChangeLogFileKeepingTheOldAppends)
{
    const QString path = LogPath("kept.log");
    WriteFile(path, "older session\n");
    // Passing false keeps the old content and appends the banner after it.
    CQVDebug::ChangeLogFile(path, false);
    CQVDebug::CloseLogFile();
    const QByteArray log = ReadFile(path);
    ASSERT_TRUE(log.startsWith("older session\n"));
    ExpectBannerThen(log.mid(14), "");
}

TEST_F(CQVDebugTest, ChangeLogFileMovesTheOutputToTheNewFile)
{
    const QString first = LogPath("first.log");
    const QString second = LogPath("second.log");
    CQVDebug::SetStderrOutputEnabled(false);
    CQVDebug::SetFileOutputEnabled(true);
    CQVDebug::ChangeLogFile(first, true);
    qWarning("into the first");
    // Changing the file moves only later lines; each warning must be in exactly one of the two
    // logs.
    CQVDebug::ChangeLogFile(second, true);
    qWarning("into the second");
    CQVDebug::CloseLogFile();

    const QByteArray firstLog = ReadFile(first);
    const QByteArray secondLog = ReadFile(second);
    EXPECT_TRUE(firstLog.contains("into the first"));
    EXPECT_FALSE(firstLog.contains("into the second"));
    EXPECT_TRUE(secondLog.contains("into the second"));
    EXPECT_FALSE(secondLog.contains("into the first"));
}

TEST_F(CQVDebugTest, RemoveLogFileClosesAndDeletesIt)
{
    const QString path = LogPath("removed.log");
    CQVDebug::ChangeLogFile(path, true);
    ASSERT_TRUE(QFile::exists(path));
    CQVDebug::RemoveLogFile();
    EXPECT_FALSE(QFile::exists(path));

    CQVDebug::SetStderrOutputEnabled(false);
    CQVDebug::SetFileOutputEnabled(true);
    // After the removal, file output has nowhere to go and must not recreate the file.
    qWarning("after the removal");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CQVDebugTest, EmptyLogFileNameOpensNothing)
{
    const QString path = LogPath("kept-open.log");
    CQVDebug::ChangeLogFile(path, true);
    // An empty name must not be opened, so the warning below goes to no file.
    CQVDebug::SetLogFileName(QString());
    CQVDebug::OpenLogFile();
    CQVDebug::SetStderrOutputEnabled(false);
    CQVDebug::SetFileOutputEnabled(true);
    qWarning("no log open");
    CQVDebug::RemoveLogFile();

    // The earlier log was closed by the open and is not deleted by the removal.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(ReadFile(path).contains("no log open"));
}
