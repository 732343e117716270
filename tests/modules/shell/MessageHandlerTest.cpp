/*
 * Checks how loading and unloading modules chain Qt message handlers. Each loaded module installs
 * its own handler. When a module unloads, it gives back the handler it replaced only while its own
 * handler is current and the replaced handler's module is still loaded. SetUp installs a host
 * handler at the bottom of the chain that counts what reaches it. TearDown restores whatever
 * handler was there before the test.
 */
#include "AfxLibrary.h"
#include "TestModule.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace
{
QtMessageHandler Current()
{
    // Qt has no getter for the handler: installing null returns the current one, which is then put
    // straight back.
    QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

// Counts the messages that reach the host handler; SetUp resets it.
int heardByHost = 0;

void HostHandler(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++heardByHost;
}

// The host program's own handler is installed before any module loads.
class MessageHandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        heardByHost = 0;
        m_previous = qInstallMessageHandler(HostHandler);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    static HINSTANCE Load(const char* name)
    {
        return AfxLoadLibrary(WideTestLibraryPath(name).c_str());
    }

    QtMessageHandler m_previous = nullptr;
};
} // namespace

TEST_F(MessageHandlerTest, UnloadingTheLastModuleGivesBackTheHandlerBeforeIt)
{
    HINSTANCE libraryA = Load("ShellTestModuleA");
    ASSERT_NE(libraryA, nullptr);
    const QtMessageHandler handlerA = Current();
    // Loading A replaced the host handler with A's own.
    EXPECT_NE(handlerA, &HostHandler);
    HINSTANCE libraryB = Load("ShellTestModuleB");
    ASSERT_NE(libraryB, nullptr);
    const QtMessageHandler handlerB = Current();
    EXPECT_NE(handlerB, handlerA);

    AfxFreeLibrary(libraryB);
    // Unloading B, the last module loaded, gives back A's handler, which B had replaced.
    EXPECT_EQ(Current(), handlerA);
    // A's debug log writes the message, numbered, to the standard error stream.
    testing::internal::CaptureStderr();
    qDebug("through the first module");
    const std::string output = testing::internal::GetCapturedStderr();
    // The line starts with the type letter, D for debug, and the text follows a colon and a tab.
    EXPECT_EQ(output.substr(0, 1), "D");
    EXPECT_NE(output.find(":\tthrough the first module\n"), std::string::npos);

    AfxFreeLibrary(libraryA);
    EXPECT_EQ(Current(), &HostHandler);
}

TEST_F(MessageHandlerTest, UnloadingAnEarlierModuleKeepsTheLaterModulesHandler)
{
    HINSTANCE libraryA = Load("ShellTestModuleA");
    ASSERT_NE(libraryA, nullptr);
    const QtMessageHandler handlerA = Current();
    HINSTANCE libraryB = Load("ShellTestModuleB");
    ASSERT_NE(libraryB, nullptr);
    const QtMessageHandler handlerB = Current();

    AfxFreeLibrary(libraryA);
    // A's handler is no longer current, so unloading A leaves B's handler in place.
    EXPECT_EQ(Current(), handlerB);
    testing::internal::CaptureStderr();
    qDebug("through the second module");
    EXPECT_NE(testing::internal::GetCapturedStderr().find(":\tthrough the second module\n"),
              std::string::npos);

    // B's handler came after A's, which has gone with A: never put it back.
    AfxFreeLibrary(libraryB);
    EXPECT_NE(Current(), handlerA);
    EXPECT_NE(Current(), handlerB);
    // Logs once more with neither module loaded, expecting nothing of the output.
    qDebug("after both modules");
}

TEST_F(MessageHandlerTest, HandlerInstalledAfterTheModuleStaysWhenItUnloads)
{
    HINSTANCE library = Load("ShellTestModuleA");
    ASSERT_NE(library, nullptr);
    // The host handler replaces A's handler after A has loaded, so at unload A finds its own
    // handler no longer current and leaves the host's in place.
    qInstallMessageHandler(HostHandler);
    AfxFreeLibrary(library);
    EXPECT_EQ(Current(), &HostHandler);
}

TEST_F(MessageHandlerTest, ALoadedModuleWritesTheModelsWarningsToItsDebugLog)
{
    HINSTANCE library = Load("ShellTestModuleA");
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    ASSERT_NE(module.raiseModelWarning, nullptr);
    testing::internal::CaptureStderr();
    module.raiseModelWarning();
    const QString output = QString::fromStdString(testing::internal::GetCapturedStderr());
    AfxFreeLibrary(library);

    const QRegularExpression line(QStringLiteral(
        "^W[0-9]+:\\tCQVQuorvaneSensor::GetAvailableAddresses - unknown sensor type\\n$"));
    // The model's warning becomes exactly one W line in A's debug log on standard error and never
    // reaches the host handler.
    EXPECT_TRUE(line.match(output).hasMatch()) << output.toStdString();
    EXPECT_EQ(heardByHost, 0);
}
