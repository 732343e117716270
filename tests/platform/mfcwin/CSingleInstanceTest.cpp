/*
 * Checks CSingleInstance, which claims a name through a lock file and a local server under
 * XDG_RUNTIME_DIR so that a later start can find the holder and ask it to come forward. Each test
 * points TMPDIR and XDG_RUNTIME_DIR at fresh temporary folders and restores both afterwards, which
 * makes the lock and server paths predictable. The temporary folder must stay empty. A second
 * instance's Acquire fails while the first holds the name. Its ActivateRunning then reaches the
 * first instance, whose callback runs only once its event loop has processed the request.
 */
#include "CSingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Every test has a runtime folder of its own, and a temporary folder that
// must stay empty.
class CSingleInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The previous values are saved before they are overridden, so that TearDown can put them
        // back.
        m_oldTemp = qgetenv("TMPDIR");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_oldTemp);
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    // Lets the running instance's loop take the request, event by event.
    static void ProcessUntil(const bool& done)
    {
        // WaitForMoreEvents blocks until an event arrives instead of spinning. The loop ends when
        // the activation callback sets done.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QByteArray m_oldTemp;
    QByteArray m_oldRuntime;
    QTemporaryDir m_temp;
    QTemporaryDir m_runtime;
};

TEST_F(CSingleInstanceTest, ALaterStartFindsTheFirstAndBringsItForward)
{
    CSingleInstance first(QStringLiteral("VistrelApplication"));
    bool activated = false;
    ASSERT_TRUE(first.Acquire([&] { activated = true; }));
    EXPECT_EQ(first.GetLockFilePath(),
              QDir(m_runtime.path()).filePath("VistrelApplication.lock"));
    EXPECT_EQ(first.GetServerPath(), QDir(m_runtime.path()).filePath("VistrelApplication"));
    EXPECT_TRUE(QFile::exists(first.GetLockFilePath()));
    EXPECT_TRUE(QFile::exists(first.GetServerPath()));
    // Nothing lands in TMPDIR, so the runtime folder is the only place Acquire writes to.
    EXPECT_TRUE(QDir(m_temp.path()).isEmpty());

    CSingleInstance second(QStringLiteral("VistrelApplication"));
    EXPECT_FALSE(second.Acquire([] {}));
    EXPECT_FALSE(second.IsAcquired());
    // ActivateRunning only sends the request. The first instance's callback has not run yet at
    // this point.
    EXPECT_TRUE(second.ActivateRunning());
    ProcessUntil(activated);
    EXPECT_TRUE(activated);
}

TEST_F(CSingleInstanceTest, WithoutARunningInstanceNobodyIsAsked)
{
    CSingleInstance alone(QStringLiteral("VistrelApplication"));
    EXPECT_FALSE(alone.ActivateRunning());
}

TEST_F(CSingleInstanceTest, TheLockOfADeadProcessIsTakenOver)
{
    // The child exits at once and is reaped, which leaves a process id that no longer runs and can
    // be written as the holder of a stale lock.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    CSingleInstance instance(QStringLiteral("VistrelApplication"));
    QFile lock(instance.GetLockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock file is written as the pid, a program name and the host name, one per line. Acquire
    // still succeeds below, because that process is gone.
    lock.write(QByteArray::number(child) + "\nvistrel\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    lock.close();

    EXPECT_TRUE(instance.Acquire([] {}));
    EXPECT_TRUE(instance.IsAcquired());
}
} // namespace
