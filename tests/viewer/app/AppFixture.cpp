/*
 * Gives each application test its own temporary and runtime folders. It records message boxes and
 * help topics, answering each box with OK, and TearDown restores everything it changed. Start and
 * StartOnly build the application with connections made from the shared script. The Wait and
 * Process helpers let the test block until the receiver thread and the queued user-interface work
 * have caught up.
 */
#include "AppFixture.h"

#include "AfxHtmlHelp.h"
#include "AfxScreenDepth.h"
#include "CLogDlg.h"
#include "CMainFrame.h"
#include "CScreenReceiver.h"
#include "CVistrelApp.h"
#include "VistrelCommands.h"

#include <QCoreApplication>

#include <cstdlib>
#include <thread>

void AppFixture::SetUp()
{
    ASSERT_TRUE(m_temp.isValid());
    m_oldTemp = qgetenv("TMPDIR");
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    // The instance lock and socket lie in the runtime folder.
    qputenv("XDG_RUNTIME_DIR", m_temp.path().toLocal8Bit());
    // No real USB library: the manager runs without one.
    setenv("VISTREL_LIBUSB", "/nonexistent/libusb0.so", 1);
    AfxSetScreenDepth(32);
    // Each box is kept for the test to inspect and is answered with OK.
    AfxSetMessageBoxResponder([this](const AFX_MESSAGE_BOX& box) {
        m_boxes.push_back(box);
        return IDOK;
    });
    AfxSetHelpHandler([this](const QString& topic) { m_helpTopics.push_back(topic); });
}

void AppFixture::TearDown()
{
    // ExitInstance runs only for an application the test created, and objects queued for later
    // deletion are deleted before the next test.
    if (m_app)
        m_app->ExitInstance();
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AfxSetHelpHandler(nullptr);
    AfxSetMessageBoxResponder(nullptr);
    AfxSetScreenDepth(0);
    qputenv("TMPDIR", m_oldTemp);
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
}

BOOL AppFixture::StartOnly()
{
    m_app = std::make_unique<CVistrelApp>();
    m_app->SetProgramFolder(m_temp.path());
    m_app->SetConnectionFactory(
        [script = m_script] { return std::make_unique<FakeConnection>(script); });
    return m_app->InitInstance();
}

BOOL AppFixture::Start()
{
    const BOOL started = StartOnly();
    if (started)
        WaitForReceiver(1);
    return started;
}

void AppFixture::ReconnectAndWait()
{
    // The reconnect opens once, the receiver's new run once more.
    const int opens = m_script->opens + 2;
    m_app->GetMainFrame()->ExecuteCommand(VistrelCommand::Reconnect);
    WaitForReceiver(opens);
}

void AppFixture::WaitForReceiver(int opens)
{
    m_script->WaitUntil([&] { return m_script->opens >= opens; });
    // After its open the run has only its last steps to go.
    CScreenReceiver* receiver = CScreenReceiver::GetInstance();
    while (!receiver->IsFinished())
        std::this_thread::yield();
    // Delivers the events that the run posted to this thread.
    QCoreApplication::sendPostedEvents();
}

void AppFixture::ProcessUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void AppFixture::SetDeviceType(int deviceType)
{
    m_script->openType = deviceType;
    // The current connection is changed only when it is a scripted one; the application is then
    // told of the change as the receiver would tell it.
    if (auto* connection = dynamic_cast<FakeConnection*>(m_app->GetConnection()))
        connection->SetType(deviceType);
    m_app->OnDeviceTypeChanged();
}

CMainFrame& AppFixture::Frame()
{
    return *m_app->GetMainFrame();
}

QString AppFixture::LogText()
{
    return m_app->GetLogDlg().GetLogText() + m_app->GetLogDlg().GetPendingText();
}
