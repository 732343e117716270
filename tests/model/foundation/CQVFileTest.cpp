/*
 * Tests static file helpers: Copy of whole files, CopyBlocks between open devices, and setting or
 * copying access and modification times, plus use as a plain named file. Files live in a per-test
 * temporary folder. RecordingDevice acts as a target that logs each write size or refuses writes,
 * so block sizes and failures can be checked without the disk. Copy is expected to replace the
 * target only when every byte was written, leaving an existing target and no extra file otherwise;
 * a file-size limit and a child process without write permission produce such failures.
 */
#include "CQVFile.h"
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Bytes vary with position and repeat only every 251, so a block written twice or out of order
// differs from the source.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    return bytes;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

::testing::AssertionResult WriteFile(const QString& path, const QByteArray& bytes)
{
    // Returns an AssertionResult so callers can ASSERT on it and stop the test, which a void
    // helper with ASSERT inside could not do.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
}

// A device that keeps what it is given and the size of every write; it can
// be told to refuse writes.
class RecordingDevice : public QIODevice
{
public:
    explicit RecordingDevice(bool failWrites = false) : m_failWrites(failWrites)
    {
        // Unbuffered lets each write call reach writeData directly, so writes records the sizes
        // the caller passed.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    QList<qint64> writes;
    QByteArray data;

protected:
    // Write-only device: every read fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* bytes, qint64 size) override
    {
        // Returning -1 reports the write as failed, and the caller of write sees the failure.
        if (m_failWrites)
            return -1;
        writes.append(size);
        data.append(bytes, size);
        return size;
    }

private:
    bool m_failWrites;
};

class CQVFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

// The parameter is the source size in bytes.
class CQVFileCopyTest : public CQVFileTest, public ::testing::WithParamInterface<qsizetype>
{
};
} // namespace

TEST_P(CQVFileCopyTest, CopiesEveryByte)
{
    const QByteArray content = Pattern(GetParam());
    ASSERT_TRUE(WriteFile(Path("source"), content));
    ASSERT_TRUE(CQVFile::Copy(Path("source"), Path("target")));
    EXPECT_TRUE(QFile::exists(Path("target")));
    EXPECT_EQ(ReadFile(Path("target")), content);
}

TEST_P(CQVFileCopyTest, ReplacesAnExistingTarget)
{
    const QByteArray content = Pattern(GetParam());
    ASSERT_TRUE(WriteFile(Path("source"), content));
    ASSERT_TRUE(WriteFile(Path("target"), QByteArray(3000, 'z')));
    ASSERT_TRUE(CQVFile::Copy(Path("source"), Path("target")));
    EXPECT_EQ(ReadFile(Path("target")), content);
}

// Sizes cover an empty file, one byte, exactly one 1024-byte block, and two full blocks plus 452
// bytes; each case is named by its size, such as Bytes2500.
INSTANTIATE_TEST_SUITE_P(Sizes, CQVFileCopyTest, ::testing::Values(0, 1, 1024, 2500),
                         [](const ::testing::TestParamInfo<qsizetype>& info)
                         { return "Bytes" + std::to_string(info.param); });

// A full disk or the file-size limit cuts the copy short: the target that
// was there stays as it was, and nothing cut replaces it.
TEST_F(CQVFileTest, ACopyThatCannotWriteEveryByteLeavesTheTarget)
{
    ASSERT_TRUE(WriteFile(Path("source"), Pattern(2500)));
    ASSERT_TRUE(WriteFile(Path("target"), QByteArray(300, 'z')));
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(CQVFile::Copy(Path("source"), Path("target")));
    }
    EXPECT_EQ(ReadFile(Path("target")), QByteArray(300, 'z'));
    // Only source and target may remain: a partial copy must not be left beside them under another
    // name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

TEST_F(CQVFileTest, CopyBlocksWorksInBlocksOf1024)
{
    QByteArray content = Pattern(2500);
    QBuffer source(&content);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    RecordingDevice target;
    ASSERT_TRUE(CQVFile::CopyBlocks(source, target, content.size()));
    // 2500 = 1024 + 1024 + 452, so full blocks come first and then the remainder.
    EXPECT_EQ(target.writes, (QList<qint64>{1024, 1024, 452}));
    EXPECT_EQ(target.data, content);
}

TEST_F(CQVFileTest, CopyBlocksFailsOnASourceShorterThanItsSize)
{
    QByteArray content = Pattern(1500);
    QBuffer source(&content);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    RecordingDevice target;
    // A 1500-byte source against a declared 3000: all 1500 bytes read are still written, then the
    // short read fails the copy.
    EXPECT_FALSE(CQVFile::CopyBlocks(source, target, 3000));
    EXPECT_EQ(target.data, content);
}

TEST_F(CQVFileTest, CopyBlocksFailsOnAnEmptySourceWithASize)
{
    QBuffer source;
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    RecordingDevice target;
    // With nothing to read, no write is made at all.
    EXPECT_FALSE(CQVFile::CopyBlocks(source, target, 10));
    EXPECT_TRUE(target.writes.isEmpty());
}

TEST_F(CQVFileTest, CopyBlocksFailsWhenAWriteFails)
{
    QByteArray content = Pattern(100);
    QBuffer source(&content);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    RecordingDevice target(true);
    EXPECT_FALSE(CQVFile::CopyBlocks(source, target, content.size()));
}

TEST_F(CQVFileTest, CopyOfAMissingSourceFailsAndCreatesNothing)
{
    // A failed open of the source must not leave an empty target behind.
    EXPECT_FALSE(CQVFile::Copy(Path("missing"), Path("target")));
    EXPECT_FALSE(QFile::exists(Path("target")));
}

TEST_F(CQVFileTest, CopyOfAMissingSourceLeavesAnExistingTarget)
{
    ASSERT_TRUE(WriteFile(Path("target"), "the old target"));
    EXPECT_FALSE(CQVFile::Copy(Path("missing"), Path("target")));
    EXPECT_EQ(ReadFile(Path("target")), "the old target");
}

TEST_F(CQVFileTest, CopyIntoAMissingFolderFails)
{
    ASSERT_TRUE(WriteFile(Path("source"), Pattern(10)));
    EXPECT_FALSE(CQVFile::Copy(Path("source"), Path("no-such-folder/target")));
}

namespace
{
// Exit codes of the child. The last two let the parent tell a setup problem from the outcome of
// the copy.
enum ChildResult
{
    CopyFailed = 0,
    CopySucceeded = 1,
    CannotDropPrivileges = 2,
    SourceUnreadable = 3
};

// Runs work in a child process as an unprivileged user when the test runs as
// root, for whom file modes would not make a file read-only.
int RunUnprivileged(const std::function<int()>& work)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Drops the group before the user, because after setuid a non-root process can no longer
        // change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(CannotDropPrivileges);
        // _exit skips atexit handlers and static destructors in the forked copy, so buffers and
        // objects inherited from the parent are not flushed or destroyed twice.
        _exit(work());
    }
    int status = 0;
    // Yields -1 for a failed fork, a failed wait or a child ended by a signal; otherwise it yields
    // the child's exit code.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
} // namespace

TEST_F(CQVFileTest, CopyToAnUnwritableTargetFailsAndLeavesItAsItWas)
{
    const QByteArray oldTarget = Pattern(700);
    ASSERT_TRUE(WriteFile(Path("source"), Pattern(2500)));
    ASSERT_TRUE(WriteFile(Path("target"), oldTarget));
    // Read-only source and target, and a folder that can be listed and entered but not written, so
    // neither replacing the target nor creating a file beside it is possible.
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto listable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(Path("source"), readable));
    ASSERT_TRUE(QFile::setPermissions(Path("target"), readable));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), listable));

    const QString source = Path("source");
    const QString target = Path("target");
    const int result = RunUnprivileged(
        [&]
        {
            // If the unprivileged user cannot read the source, the folder is out of its reach and
            // the copy would not test what is intended.
            if (!QFile(source).open(QIODevice::ReadOnly))
                return int(SourceUnreadable);
            return CQVFile::Copy(source, target) ? int(CopySucceeded) : int(CopyFailed);
        });

    // Write permission is restored before any check, so the temporary folder can still be removed
    // when a check fails.
    QFile::setPermissions(dir.path(), listable | QFile::WriteOwner);
    QFile::setPermissions(target, readable | QFile::WriteOwner);
    if (result == CannotDropPrivileges || result == SourceUnreadable)
        GTEST_SKIP() << "no unprivileged user can reach the test folder";
    EXPECT_EQ(result, CopyFailed);
    EXPECT_EQ(ReadFile(target), oldTarget);
    // Hidden files are listed too, so a temporary file with a dot name would also be caught.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"source", "target"}));
}

TEST_F(CQVFileTest, SetFileTimesSetsAccessAndModificationTimes)
{
    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    // Access and modification times differ, so swapped arguments would be noticed.
    const QDateTime access = QDateTime::fromSecsSinceEpoch(1200000000, Qt::UTC);
    const QDateTime modification = QDateTime::fromSecsSinceEpoch(1100000000, Qt::UTC);
    ASSERT_TRUE(CQVFile::SetFileTimes(Path("file"), access, modification));

    const QFileInfo info(Path("file"));
    EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), 1100000000);
    EXPECT_EQ(info.lastRead().toSecsSinceEpoch(), 1200000000);
}

TEST_F(CQVFileTest, SetFileTimesOfAMissingFileFails)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1100000000, Qt::UTC);
    EXPECT_FALSE(CQVFile::SetFileTimes(Path("missing"), time, time));
    EXPECT_FALSE(QFile::exists(Path("missing")));
}

TEST_F(CQVFileTest, SetFileTimesRefusesAnInvalidTime)
{
    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1100000000, Qt::UTC);
    // A default QDateTime is invalid, and either time being invalid must make the call fail.
    EXPECT_FALSE(CQVFile::SetFileTimes(Path("file"), QDateTime(), time));
    EXPECT_FALSE(CQVFile::SetFileTimes(Path("file"), time, QDateTime()));
}

TEST_F(CQVFileTest, SetFileTimesTakesNonAsciiNames)
{
    const QString path = dir.filePath(QStringLiteral("Prüfprotokoll ü.txt"));
    ASSERT_TRUE(WriteFile(path, "x"));
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC);
    ASSERT_TRUE(CQVFile::SetFileTimes(path, time, time));
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), 1000000000);
}

TEST_F(CQVFileTest, CopyFileTimesTakesBothTimesOfTheSource)
{
    ASSERT_TRUE(WriteFile(Path("from"), "x"));
    ASSERT_TRUE(WriteFile(Path("to"), "y"));
    ASSERT_TRUE(CQVFile::SetFileTimes(Path("from"),
                                      QDateTime::fromSecsSinceEpoch(1300000000, Qt::UTC),
                                      QDateTime::fromSecsSinceEpoch(1250000000, Qt::UTC)));
    // Only the times are copied; the last check shows the target keeps its own content.
    ASSERT_TRUE(CQVFile::CopyFileTimes(Path("from"), Path("to")));

    const QFileInfo info(Path("to"));
    EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), 1250000000);
    EXPECT_EQ(info.lastRead().toSecsSinceEpoch(), 1300000000);
    EXPECT_EQ(ReadFile(Path("to")), "y");
}

TEST_F(CQVFileTest, CopyFileTimesFromAMissingFileFails)
{
    ASSERT_TRUE(WriteFile(Path("to"), "y"));
    EXPECT_FALSE(CQVFile::CopyFileTimes(Path("missing"), Path("to")));
}

TEST_F(CQVFileTest, IsAFileWithAName)
{
    CQVFile file(Path("named"));
    EXPECT_EQ(file.fileName(), Path("named"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write("abc"), 3);
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(ReadFile(Path("named")), "abc");
    // A default-built file has no name.
    EXPECT_TRUE(CQVFile().fileName().isEmpty());
}
