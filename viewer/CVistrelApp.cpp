/*
 * Runs the viewer's lifetime. InitInstance takes the single-instance lock, builds the main and log
 * windows, makes a connection through the factory, attaches the main renderer to a new decoder and
 * starts the receiver; ExitInstance stops the receiver first and tears the rest down. Between the
 * two, Reconnect swaps the connection while the receiver is stopped, and OnDeviceTypeChanged
 * brings the decoder and renderers in line with the new type. The pause and custom-LCD switches
 * exclude each other, and the connection pointer is atomic so other threads can read the device
 * type during a swap.
 */
#include "CVistrelApp.h"

#include "AFX_MODULE_STATE.h"
#include "AfxBitmapResource.h"
#include "AfxHtmlHelp.h"
#include "AfxMessageBox.h"
#include "AfxScreenDepth.h"
#include "CAboutDlg.h"
#include "CConfigDlg.h"
#include "CFullScreenDlg.h"
#include "CLogger.h"
#include "CMainFrame.h"
#include "CScreenDecoder.h"
#include "CScreenReceiver.h"
#include "CSplashWnd.h"
#include "CUsbConnection.h"
#include "CUsbDeviceManager.h"
#include "CViewerSettings.h"
#include "DeviceTypes.h"
#include "ISleeper.h"
#include "PaletteFile.h"
#include "VistrelCommands.h"
#include "VistrelMenus.h"
#include "VistrelStrings.h"
#include "ViewerPictures.h"

#include <QApplication>
#include <QTextStream>
#include <QThread>
#include <QWidget>

namespace {

constexpr wchar_t registryKey[] = L"VISTREL";

// A reconnect lets the device settle after the close and after the open.
constexpr int afterCloseMs = 3000;
constexpr int afterOpenMs = 1000;
// A frame already on its way to the full-screen renderer may still arrive.
constexpr int afterFullScreenMs = 200;

// Embedding and automation starts show no splash.
bool SplashWanted(const QStringList& arguments)
{
    // mid(1) skips the program path; an argument counts only when its first character is '-' or
    // '/', and the rest is compared case-insensitively, so both -embedding and /Automation turn
    // the splash off.
    for (const QString& argument : arguments.mid(1)) {
        const QString option = argument.mid(1);
        const bool flag = argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'));
        if (flag && (option.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
                     option.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0))
            return false;
    }
    return true;
}

}

CVistrelApp::CVistrelApp()
    : CWinApp(LoadVistrelString(VistrelString::AppTitle).toStdWString().c_str()),
      // Made here, not read from another global: the application object is
      // itself a global, constructed in no order with the others.
      m_instance(QStringLiteral("VistrelApplication"))
{
    using namespace VistrelCommand;
    OnCommand(FullScreen, [this] { RunFullScreen(); });
    OnCommand(VistrelCommand::Reconnect, [this] { Reconnect(); });
    OnCommand(LogWindow, [this] { ToggleLogWindow(); });
    OnCommand(HelpContents, [] { AfxHtmlHelp(LoadVistrelString(VistrelString::HelpFile)); });
    OnCommand(Configuration, [this] { RunConfiguration(); });
    OnCommand(About, [this] { CAboutDlg(m_frame.get()).DoModal(); });
    // The default; SetConnectionFactory replaces it, and InitInstance and every Reconnect call
    // whichever factory is set at that moment.
    m_connectionFactory = [] { return std::make_unique<CUsbConnection>(); };
}

CVistrelApp::~CVistrelApp()
{
    // ExitInstance clears m_started itself, so the destructor tears down only when ExitInstance
    // has not run yet.
    if (m_started)
        ExitInstance();
}

CVistrelApp* CVistrelApp::Current()
{
    return dynamic_cast<CVistrelApp*>(AfxGetApp());
}

bool CVistrelApp::DeviceConnected()
{
    CVistrelApp* application = Current();
    return application && application->GetDeviceType() != DeviceNone;
}

void CVistrelApp::SetConnectionFactory(std::function<std::unique_ptr<CDeviceConnection>()> factory)
{
    m_connectionFactory = std::move(factory);
}

BOOL CVistrelApp::InitInstance()
{
    // When another instance holds the lock, this one asks it to come forward, writes which case
    // happened with the lock file path to standard error and ends; m_started stays false, so
    // nothing is torn down later.
    if (!m_instance.Acquire([this] { BringForward(); })) {
        const bool reached = m_instance.ActivateRunning();
        QTextStream(stderr) << LoadVistrelString(reached ? VistrelString::BroughtForward
                                                         : VistrelString::RunningElsewhere)
                                   .arg(m_instance.GetLockFilePath())
                            << '\n';
        return FALSE;
    }
    if (m_otherProgramProbe && m_otherProgramProbe()) {
        // The lock is given back before refusing, as nothing else has been set up yet.
        m_instance.Release();
        AfxMessageBox(LoadVistrelString(VistrelString::OtherProgramRuns).toStdWString(), MB_OK);
        return FALSE;
    }
    // Set before any window exists, so a start that fails further down still has its partial state
    // undone by ExitInstance or, at the latest, by the destructor.
    m_started = true;
    // Made on the thread running InitInstance; OnDeviceTypeChanged compares the current thread
    // with this object's thread and queues work to it.
    m_uiThread = std::make_unique<QObject>();
    SetVistrelApplication(this);
    SetVistrelUiApplication(this);
    CSplashWnd::EnableSplash(SplashWanted(QCoreApplication::arguments()));
    SetRegistryKey(registryKey);
    // A folder given through SetProgramFolder before the start is kept; only a null one falls back
    // to the executable's folder.
    if (m_programFolder.isNull())
        m_programFolder = QCoreApplication::applicationDirPath();
    RegisterViewerPictures();
    RegisterVistrelMenus();

    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->LoadFrame(VistrelResource::MainFrame, LoadVistrelString(VistrelString::Title))) {
        m_frame.reset();
        return FALSE;
    }
    m_pMainWnd = m_frame.get();
    if (const QImage* icon = AfxLoadIcon(VistrelResource::MainFrame))
        m_frame->GetQWidget()->setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    m_frame->UpdateWindow();
    m_logDlg.Create(m_frame.get());

    const int depth = AfxGetScreenDepth();
    if (depth != 24 && depth != 32)
        AfxMessageBox(LoadVistrelString(VistrelString::LowColourDepth).toStdWString(), MB_OK);

    CLogger::GetInstance()->SetSink(&m_logDlg);
    // Called only to create the manager instance before the first connection is made.
    CUsbDeviceManager::GetInstance();
    ReplaceConnection(m_connectionFactory());
    // A factory that gives null ends the start here with the windows already up; m_started makes
    // ExitInstance remove them.
    if (!GetConnection())
        return FALSE;
    m_decoder = std::make_unique<CScreenDecoder>();
    m_decoder->AddObserver(&m_frame->GetView().GetRenderer());
    CScreenReceiver* receiver = CScreenReceiver::GetInstance();
    // The palette needs the decoder (LoadPalette does nothing without one) and is loaded before
    // the receiver starts feeding it.
    LoadPalette();
    receiver->Start(GetConnection(), m_decoder.get());
    return TRUE;
}

int CVistrelApp::ExitInstance()
{
    if (!m_started)
        return 0;
    m_started = false;
    // Stopped first, since the receiver was started on the decoder and the connection that are
    // destroyed below.
    CScreenReceiver::GetInstance()->Stop();
    CScreenReceiver::DestroyInstance();
    if (m_frame && m_decoder)
        m_decoder->RemoveObserver(&m_frame->GetView().GetRenderer());
    m_decoder.reset();
    CLogger::DestroyInstance();
    CViewerSettings::DestroyInstance();
    // The connection is closed here only after a Reconnect opened it; ReplaceConnection then
    // destroys it, before the manager goes.
    if (GetConnection() && m_reconnectOpened)
        GetConnection()->Close();
    ReplaceConnection(nullptr);
    CUsbDeviceManager::DestroyInstance();
    m_logDlg.DestroyWindow();
    CSplashWnd::DestroySplash();
    m_pMainWnd = nullptr;
    m_frame.reset();
    SetVistrelUiApplication(nullptr);
    SetVistrelApplication(nullptr);
    m_uiThread.reset();
    return 0;
}

BOOL CVistrelApp::PreTranslateMessage(MSG* message)
{
    return CSplashWnd::PreTranslateAppMessage(message) ? TRUE : CWinApp::PreTranslateMessage(message);
}

void CVistrelApp::RunConfiguration()
{
    CConfigDlg dialog(m_frame.get());
    if (dialog.DoModal() == IDOK && m_frame)
        m_frame->OnSettingsChanged();
}

void CVistrelApp::ReplaceConnection(std::unique_ptr<CDeviceConnection> connection)
{
    // The atomic pointer is switched before the move assignment destroys the old connection, so a
    // load on another thread after the switch never yields the old object.
    m_connection.store(connection.get());
    m_ownedConnection = std::move(connection);
}

void CVistrelApp::BringForward()
{
    if (!m_frame || !m_frame->GetQWidget())
        return;
    QWidget* window = m_frame->GetQWidget();
    if (m_frame->IsIconic())
        m_frame->ShowWindow(SW_RESTORE);
    window->raise();
    window->activateWindow();
    QApplication::alert(window);
}

int CVistrelApp::GetDeviceType()
{
    CDeviceConnection* connection = m_connection.load();
    return connection ? connection->GetDeviceType() : DeviceNone;
}

bool CVistrelApp::NeedsFrameRequests()
{
    return m_needsFrameRequests;
}

void CVistrelApp::SetNeedsFrameRequests(bool needs)
{
    m_needsFrameRequests = needs;
}

void CVistrelApp::OnDeviceTypeChanged()
{
    // Every new device starts out wanting frame requests; only DeviceTolvane with a decoder
    // present turns them off below.
    m_needsFrameRequests = true;
    const int deviceType = GetDeviceType();
    if (m_frame && m_uiThread) {
        // Renderers are window code, so from a reader or receiver thread their reset is queued to
        // the user-interface thread and runs later, while the flag and the decoder change at once.
        if (QThread::currentThread() == m_uiThread->thread())
            ResetRenderers();
        else
            QMetaObject::invokeMethod(m_uiThread.get(), [this] { ResetRenderers(); },
                                      Qt::QueuedConnection);
    }
    if (m_decoder) {
        m_decoder->SetScreenSize(deviceType);
        m_decoder->ResetVersionCheck();
        if (deviceType == DeviceTolvane)
            m_needsFrameRequests = false;
    }
}

void CVistrelApp::ResetRenderers()
{
    if (!m_frame)
        return;
    m_frame->GetView().GetRenderer().ResetForDeviceType();
    if (m_fullScreen)
        m_fullScreen->GetRenderer().ResetForDeviceType();
    m_frame->SetZoomAllowed(GetDeviceType() != DeviceTolvane);
}

void CVistrelApp::PostReconnectRequest(std::thread::id receiverThread)
{
    if (m_frame)
        m_frame->PostReconnectRequest(receiverThread);
}

void CVistrelApp::ReconnectAfterReceiver(std::thread::id receiverThread)
{
    CScreenReceiver* receiver = CScreenReceiver::GetInstance();
    // A request of an older run: that thread was waited for already. The id
    // alone cannot tell, as a new thread takes the id of one that was joined.
    if (receiver->GetThreadHandle() != receiverThread || receiver->IsRunning())
        return;
    // Cleared so that a failure of this reconnect only sets the flag again instead of logging the
    // line that brings the log window up.
    m_reportReconnectFailure = false;
    Reconnect();
    ForceUnpause();
}

void CVistrelApp::Reconnect()
{
    CScreenReceiver* receiver = CScreenReceiver::GetInstance();
    // Stop waits until the receiver thread has ended.
    if (!receiver->Stop())
        return;
    // The close, the drop and the waits all happen with the receiver thread ended, so nothing
    // reads the old connection while it is closed and destroyed.
    if (GetConnection())
        GetConnection()->Close();
    ReplaceConnection(nullptr);
    // With afterCloseMs 3000 and afterOpenMs 1000 a reconnect waits about four seconds on the
    // clock, or none with a test sleeper installed.
    VistrelSleep(afterCloseMs);
    ReplaceConnection(m_connectionFactory());
    CDeviceConnection* connection = GetConnection();
    // A factory that gives null leaves the receiver stopped and the pause state as it was.
    if (!connection)
        return;
    // OnDeviceTypeChanged runs in both branches, so the decoder and renderers follow whatever type
    // the connection now reports; the palette is reloaded only after a successful open.
    if (connection->Open(true)) {
        m_reconnectOpened = true;
        OnDeviceTypeChanged();
        LoadPalette();
    } else {
        // Only a failure following ReconnectAfterReceiver stays silent, and it sets the flag
        // again, so the next failure in a row is logged.
        OnDeviceTypeChanged();
        // The blank line brings the log window up with the advice.
        if (m_reportReconnectFailure)
            CLogger::Log(QStringLiteral(" "), true);
        else
            m_reportReconnectFailure = true;
        m_reconnectOpened = false;
    }
    VistrelSleep(afterOpenMs);
    if (m_decoder) {
        // Input left from the old connection is dropped first; the receiver is started on the new
        // connection even when its open failed.
        m_decoder->ClearInput();
        receiver->Start(connection, m_decoder.get());
    }
    // Pause and custom LCD are both left, on success and on failure alike.
    ForceUnpause();
}

void CVistrelApp::LoadPalette()
{
    if (m_decoder)
        LoadPaletteFile(m_programFolder, *m_decoder);
}

void CVistrelApp::TogglePause()
{
    // The two modes never both hold: pausing during custom LCD only leaves custom LCD, and
    // ToggleCustomLcd during a pause only unpauses.
    if (m_customLcdShown) {
        ToggleCustomLcd();
        return;
    }
    m_paused = !m_paused;
    UpdateTitle();
    if (m_frame)
        m_frame->SetPause(m_paused);
}

void CVistrelApp::ToggleCustomLcd()
{
    if (m_paused)
        TogglePause();
    else
        SetCustomLcd(!m_customLcdShown);
}

void CVistrelApp::SetCustomLcd(bool on)
{
    m_customLcdShown = on;
    if (m_frame)
        m_frame->SetCustomLcd(on);
}

void CVistrelApp::ForceUnpause()
{
    SetCustomLcd(false);
    // Both modes are cleared directly rather than toggled, so the result is the same from any
    // starting state.
    m_paused = false;
    UpdateTitle();
    if (m_frame)
        m_frame->SetPause(false);
}

void CVistrelApp::UpdateTitle()
{
    if (!m_frame)
        return;
    QString title = LoadVistrelString(VistrelString::Title);
    if (m_paused)
        title += LoadVistrelString(VistrelString::PauseSuffix);
    m_frame->SetWindowText(title);
}

void CVistrelApp::ToggleLogWindow()
{
    if (m_frame)
        m_logDlg.Toggle();
}

void CVistrelApp::RemoveRendererFromDecoder(CDeviceRenderer* renderer)
{
    if (m_decoder)
        m_decoder->RemoveObserver(renderer);
}

void CVistrelApp::RunFullScreen()
{
    if (!m_frame || !m_decoder)
        return;
    CDeviceRenderer& mainRenderer = m_frame->GetView().GetRenderer();
    CFullScreenDlg dialog;
    CDeviceRenderer& renderer = dialog.GetRenderer();
    // Added before the main renderer is removed, so there is no moment with neither renderer
    // observing; a paused picture is copied over, so full screen shows the same frozen LCD.
    m_decoder->AddObserver(&renderer);
    m_decoder->RemoveObserver(&mainRenderer);
    // Points to a stack object and is set only for the modal run, so ResetRenderers can reach the
    // dialog while it shows.
    m_fullScreen = &dialog;
    if (m_paused)
        renderer.TakeLcdPicture(mainRenderer);
    renderer.SetPause(m_paused, false);
    renderer.SetCustomLcd(m_customLcdShown, false);
    dialog.DoModal();
    m_fullScreen = nullptr;
    VistrelSleep(afterFullScreenMs);
    // The dialog's renderer leaves the decoder after the wait and before the dialog goes out of
    // scope; the main renderer then observes again.
    m_decoder->RemoveObserver(&renderer);
    m_decoder->AddObserver(&mainRenderer);
}
