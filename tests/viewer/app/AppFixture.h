#pragma once

#include "AfxMessageBox.h"
#include "FakeConnection.h"
#include "TestSleeper.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class CVistrelApp;
class CMainFrame;

// Every application test: a temporary folder of its own (the instance lock,
// the palette file), message boxes and help answered in the user's place,
// a 32-bit screen, a sleeper that never waits and scripted connections.
class AppFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the application and runs InitInstance; the receiver's first
    // run has ended (its connection does not answer) when it returns TRUE.
    BOOL Start();
    // Creates the application and runs InitInstance, nothing more.
    BOOL StartOnly();
    // Reconnects through the menu; the receiver's new run has ended.
    void ReconnectAndWait();
    // The receiver's run that opens the connection for the n-th time has
    // ended, and the work it queued is done.
    void WaitForReceiver(int opens);
    // Runs the event loop until the condition holds; for work that other
    // threads queue, so every round has an event to wait for.
    static void ProcessUntil(const std::function<bool()>& condition);
    // The device type of every connection from now on, and of the current one.
    void SetDeviceType(int deviceType);

    CMainFrame& Frame();
    // The log window's lines, shown and held back.
    QString LogText();

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    QByteArray m_oldRuntime;
    TestSleeper m_sleeper;
    std::shared_ptr<ConnectionScript> m_script = std::make_shared<ConnectionScript>();
    std::vector<AFX_MESSAGE_BOX> m_boxes;
    std::vector<QString> m_helpTopics;
    std::unique_ptr<CVistrelApp> m_app;
};
