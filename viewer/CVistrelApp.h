#pragma once

#include "CCmdTarget.h"
#include "CLogDlg.h"
#include "CSingleInstance.h"
#include "CWinApp.h"
#include "IVistrelApplication.h"
#include "IVistrelUiApplication.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CDeviceConnection;
class CDeviceRenderer;
class CFrameDecoder;
class CFullScreenDlg;
class CMainFrame;

// The viewer's application: one instance at a time, the main window and the
// log window, the live-screen road (connection, decoder, receiver) and the
// state its windows share: device type, view mode, pause and custom LCD
// (never both), frame requests. It carries the commands of the whole
// program: Full screen, Reconnect, Log window, Configuration, Help and About.
//
// Threads: everything runs on the user-interface thread but the core's
// questions (IVistrelApplication), which the receiver and reader threads
// ask; OnDeviceTypeChanged from another thread sets the flag and the
// decoder at once and queues the renderers' reset and the zoom permission.
class CVistrelApp : public CWinApp,
                    public CCmdTarget,
                    public IVistrelApplication,
                    public IVistrelUiApplication
{
public:
    CVistrelApp();
    ~CVistrelApp() override;

    // The process's viewer application, or null.
    static CVistrelApp* Current();
    // Whether the current application has a device (type not 0).
    static bool DeviceConnected();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Input goes to the splash first, which swallows it while it shows.
    BOOL PreTranslateMessage(MSG* message) override;

    // IVistrelApplication, any thread.
    int GetDeviceType() override;
    bool NeedsFrameRequests() override;
    void SetNeedsFrameRequests(bool needs) override;
    void OnDeviceTypeChanged() override;
    void PostReconnectRequest(std::thread::id receiverThread) override;

    // IVistrelUiApplication and the rest: user-interface thread.
    int GetViewMode() override { return m_viewMode; }
    void SetViewMode(int mode) { m_viewMode = mode; }
    void SetCustomLcd(bool on) override;
    void ForceUnpause() override;
    void TogglePause();
    void ToggleCustomLcd();
    bool IsPaused() const { return m_paused; }
    bool IsCustomLcdShown() const { return m_customLcdShown; }
    bool IsReconnectOpened() const { return m_reconnectOpened; }
    bool ReportsReconnectFailure() const { return m_reportReconnectFailure; }

    // Closes the connection, waits, opens a new one and starts the receiver
    // on it; nothing while the receiver refuses to stop.
    void Reconnect();
    // The receiver's request, once it reached the user-interface thread:
    // waits for that receiver thread to end, then reconnects without
    // bringing the log window up for a failure.
    void ReconnectAfterReceiver(std::thread::id receiverThread);
    // Runs the full-screen window until it closes.
    void RunFullScreen();

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    CLogDlg& GetLogDlg() { return m_logDlg; }
    CFullScreenDlg* GetFullScreenDlg() const { return m_fullScreen; }
    CFrameDecoder* GetDecoder() const { return m_decoder.get(); }
    CDeviceConnection* GetConnection() const { return m_connection.load(); }
    void RemoveRendererFromDecoder(CDeviceRenderer* renderer);

    // Whether the maker's desktop alignment program runs (it holds the
    // device): that program does not run on this platform, so by default
    // false; tests answer otherwise.
    void SetOtherProgramProbe(std::function<bool()> probe) { m_otherProgramProbe = std::move(probe); }
    // Where "qt.cmap" is read: the program's folder by default.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    // The connection Reconnect and the start create (a USB connection by default).
    void SetConnectionFactory(std::function<std::unique_ptr<CDeviceConnection>()> factory);

private:
    void ResetRenderers();
    void UpdateTitle();
    void LoadPalette();
    void ToggleLogWindow();
    void RunConfiguration();
    void BringForward();
    void ReplaceConnection(std::unique_ptr<CDeviceConnection> connection);

    CSingleInstance m_instance;
    std::unique_ptr<CMainFrame> m_frame;
    CLogDlg m_logDlg;
    std::unique_ptr<CFrameDecoder> m_decoder;
    std::unique_ptr<CDeviceConnection> m_ownedConnection;
    std::atomic<CDeviceConnection*> m_connection{nullptr};
    CFullScreenDlg* m_fullScreen = nullptr;

    std::atomic<bool> m_needsFrameRequests{true};
    int m_viewMode = 0;
    bool m_paused = false;
    bool m_customLcdShown = false;
    bool m_reconnectOpened = false;
    bool m_reportReconnectFailure = true;
    bool m_started = false;

    std::function<bool()> m_otherProgramProbe;
    std::function<std::unique_ptr<CDeviceConnection>()> m_connectionFactory;
    QString m_programFolder;

    // Lives on the user-interface thread; other threads queue to it. Last,
    // so that it goes first and takes the queued calls along.
    std::unique_ptr<QObject> m_uiThread;
};
