/*
 * Drives the whole application through its windows and commands: start-up and single-instance
 * rules, pause and custom LCD, reconnects, command enabling by device type, closing, full-screen
 * mode, keys and help. Each test starts the application through the fixture and acts on its main
 * frame or full-screen dialog. It then checks the window state, the renderers, and what the
 * scripted connection and the sleeper recorded. Frames and device changes are fed in as the
 * receiver thread would feed them, and posted events are flushed before each check.
 */
#include "AppFixture.h"

#include "AFX_MODULE_STATE.h"
#include "AfxScreenDepth.h"
#include "CFrameDecoder.h"
#include "CFullScreenDlg.h"
#include "CMainFrame.h"
#include "CScreenReceiver.h"
#include "CSingleInstance.h"
#include "CViewerSettings.h"
#include "CVistrelApp.h"
#include "FrameFormat.h"
#include "VistrelCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
using namespace VistrelCommand;

// The main window's title, and below it the title while paused.
const QString title = QStringLiteral("QUORVANE remote Vistrel");
const QString pausedTitle = QStringLiteral("QUORVANE remote Vistrel - <PAUSE>");

// Sends the press and the release straight to the window's widget without the event queue, so the
// key's effect is complete when it returns.
void SendKeyUp(CWnd& window, int key, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window.GetQWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(window.GetQWidget(), &release);
}

// Only a left-button press is sent, at (5,5).
void Click(CWnd& window)
{
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.GetQWidget(), &click);
}

QRgb LcdPixel(CDeviceRenderer& renderer)
{
    // The top-left pixel with alpha masked off, so 0 is black and 0xFFFFFF is white.
    return renderer.GetLcdBitmap().Image().pixel(0, 0) & 0xFFFFFF;
}

// A black frame from the decoder, as the receiver thread would hand it on.
void BlackFrame(CFrameDecoder& decoder)
{
    const std::vector<unsigned char> pixels(FrameFormat::frameBytes, 0);
    decoder.NotifyFrame(pixels.data(), pixels.size());
    // Posted events are delivered so the renderers have applied the frame before the caller reads
    // a pixel.
    QCoreApplication::sendPostedEvents();
}

class CVistrelAppTest : public AppFixture
{
protected:
    CDeviceRenderer& MainRenderer() { return Frame().GetView().GetRenderer(); }

    QString WriteLcdPicture()
    {
        const QString path = m_temp.filePath("lcd.bmp");
        // A solid red 40 by 30 picture in the test's folder, for the custom LCD setting.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // Runs the full-screen window; `inside` runs in its modal loop.
    void RunFullScreen(const std::function<void(CFullScreenDlg&)>& inside)
    {
        // Because the call is queued, it runs only once the modal loop of RunFullScreen handles
        // events, with the dialog already open. Each test's callback ends the dialog so that
        // RunFullScreen returns.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { inside(*m_app->GetFullScreenDlg()); },
            Qt::QueuedConnection);
        m_app->RunFullScreen();
    }
};

TEST_F(CVistrelAppTest, TheStartShowsTheMainWindowAndTheLogWindow)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().IsWindowVisible());
    EXPECT_TRUE(Frame().GetMainWindow()->isMaximized());
    EXPECT_EQ(Frame().GetWindowText(), title);
    EXPECT_TRUE(m_app->GetLogDlg().IsWindowVisible());
    EXPECT_TRUE(Frame().IsCommandChecked(LogWindow));
    EXPECT_TRUE(Frame().IsCommandChecked(ViewNormal));
    EXPECT_TRUE(m_boxes.empty());
    // Exactly one connection is created, and the receiver's first run opens it once.
    EXPECT_EQ(m_script->created, 1);
    EXPECT_EQ(m_script->opens, 1) << "the receiver thread opens";
    // The frame is registered as the main window of the current application.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, &Frame());
}

TEST_F(CVistrelAppTest, TheMenuToolbarAndPromptsAreTheViewers)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().GetMenuListing(),
              QStringList({"&File", "  Save L&CD", "  Save d&evice", "  Print...", "  E&xit",
                           "&Edit", "  Copy &LCD\tCtrl+C", "  Copy &device", "&View",
                           "  &Full screen", "  &Toolbar", "  &Status Bar", "  Log window",
                           "  &Pause", "  &Normal", "  Zoomed With Keyboard", "  LCD Only",
                           "&Options", "  &Configuration", "  &Reconnect", "&Help",
                           "  &Contents", "  &QUORVANE Alignment Home Page",
                           "  &About QUORVANE remote Vistrel..."}));
    QAction* pause = Frame().GetCommandAction(Pause);
    EXPECT_EQ(pause->statusTip(), "Switches pause mode of view.");
    EXPECT_EQ(pause->toolTip(), "Switches pause mode");
    for (UINT id : {FullScreen, CopyDevice, CopyLcd, SaveDevice, SaveLcd, Reconnect, Configuration}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Frame().GetMessageString(id).isEmpty());
    }
}

TEST_F(CVistrelAppTest, ASecondStartBringsTheFirstForwardWithoutABox)
{
    ASSERT_TRUE(Start());
    // Minimizing first gives the first instance something visible to undo.
    Frame().ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(Frame().IsIconic());
    {
        CVistrelApp second;
        // With the first instance still running, the second start fails and builds no frame.
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.GetMainFrame(), nullptr);
    }
    // The second application object took the current place while it lived.
    AfxGetModuleState()->m_pCurrentWinApp = m_app.get();
    EXPECT_TRUE(m_boxes.empty());
    // The first window is restored through the event loop, so the test waits for it there.
    ProcessUntil([&] { return !Frame().IsIconic(); });
}

TEST_F(CVistrelAppTest, WhileTheDesktopProgramRunsTheViewerRefusesAndTakesNoLock)
{
    m_app = std::make_unique<CVistrelApp>();
    // The probe reports the other program as running.
    m_app->SetOtherProgramProbe([] { return true; });
    EXPECT_FALSE(m_app->InitInstance());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, L"Please close other QUORVANE applications communicating with "
                               L"device before running QUORVANE remote Vistrel");
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    CSingleInstance other(QStringLiteral("VistrelApplication"));
    // Acquire succeeding here shows that the refused start holds no lock.
    EXPECT_TRUE(other.Acquire([] {})) << "the lock is free";
}

TEST_F(CVistrelAppTest, ALowColourDepthIsToldAndTheStartGoesOn)
{
    struct Case
    {
        int depth;
        bool told;
    };
    // Depths under 24, here 16 and 8, bring up the box; 24 and 32 do not.
    for (const Case c : {Case{16, true}, Case{24, false}, Case{32, false}, Case{8, true}}) {
        SCOPED_TRACE(c.depth);
        AfxSetScreenDepth(c.depth);
        m_boxes.clear();
        ASSERT_TRUE(Start());
        ASSERT_EQ(m_boxes.size(), c.told ? 1u : 0u);
        if (c.told)
        {
            EXPECT_EQ(m_boxes[0].text,
                      L"Color depth should be at least 24bpp to display screenshots correctly.");
        }
        // Each round ends and drops the application so the next round starts a fresh one.
        m_app->ExitInstance();
        m_app.reset();
    }
}

TEST_F(CVistrelAppTest, PauseChangesTitleCheckMarkAndRenderer)
{
    ASSERT_TRUE(Start());
    // Type 1 gives a device, which pause needs.
    SetDeviceType(1);
    m_app->TogglePause();
    EXPECT_TRUE(m_app->IsPaused());
    EXPECT_EQ(Frame().GetWindowText(), pausedTitle);
    EXPECT_TRUE(Frame().IsCommandChecked(Pause));
    EXPECT_TRUE(MainRenderer().IsPaused());
    // The menu command unpauses just as the toggle did.
    Frame().ExecuteCommand(Pause);
    EXPECT_FALSE(m_app->IsPaused());
    EXPECT_EQ(Frame().GetWindowText(), title);
    EXPECT_FALSE(Frame().IsCommandChecked(Pause));
    EXPECT_FALSE(MainRenderer().IsPaused());
}

TEST_F(CVistrelAppTest, PauseAndCustomLcdAreNeverBothOn)
{
    ASSERT_TRUE(Start());
    SetDeviceType(1);
    CViewerSettings::GetInstance()->SetCustomLcdBitmap(WriteLcdPicture());
    m_app->SetCustomLcd(true);
    EXPECT_TRUE(m_app->IsCustomLcdShown());
    // With the custom LCD shown, the pause toggle only leaves it.
    m_app->TogglePause();
    EXPECT_FALSE(m_app->IsPaused()) << "the pause key leaves the custom LCD instead";
    EXPECT_FALSE(m_app->IsCustomLcdShown());
    m_app->TogglePause();
    EXPECT_TRUE(m_app->IsPaused());
    // Likewise, with the pause on, the custom-LCD toggle only ends the pause.
    m_app->ToggleCustomLcd();
    EXPECT_FALSE(m_app->IsPaused()) << "the custom-LCD key leaves the pause instead";
    EXPECT_FALSE(m_app->IsCustomLcdShown());
}

TEST_F(CVistrelAppTest, ReconnectLeavesPauseAndCustomLcd)
{
    ASSERT_TRUE(Start());
    CViewerSettings::GetInstance()->SetCustomLcdBitmap(WriteLcdPicture());
    // The first round pauses and the second shows the custom LCD. Either way the reconnect turns
    // both off in the application and in the renderer, and restores the plain title.
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused);
        SetDeviceType(1);
        if (paused)
            m_app->TogglePause();
        else
            m_app->SetCustomLcd(true);
        EXPECT_TRUE(m_app->IsPaused() || m_app->IsCustomLcdShown());
        ReconnectAndWait();
        EXPECT_FALSE(m_app->IsPaused());
        EXPECT_FALSE(m_app->IsCustomLcdShown());
        EXPECT_EQ(Frame().GetWindowText(), title);
        EXPECT_FALSE(MainRenderer().IsPaused());
        EXPECT_FALSE(MainRenderer().IsCustomLcd());
    }
}

TEST_F(CVistrelAppTest, AReconnectClosesWaitsOpensAndStartsTheReceiverAgain)
{
    ASSERT_TRUE(Start());
    // The reconnect's open reports type 1, so the new device type reaches the application and the
    // renderer.
    m_script->openType = 1;
    m_sleeper.Waits();
    ReconnectAndWait();
    EXPECT_EQ(m_script->closes, 1);
    EXPECT_EQ(m_script->created, 2);
    EXPECT_TRUE(m_app->IsReconnectOpened());
    EXPECT_EQ(m_app->GetDeviceType(), 1);
    EXPECT_EQ(MainRenderer().GetDeviceType(), 1);
    const std::vector<int> waits = m_sleeper.Waits();
    // The waits 3000 and 1000 must appear among those the reconnect asked the sleeper for.
    EXPECT_NE(std::find(waits.begin(), waits.end(), 3000), waits.end());
    EXPECT_NE(std::find(waits.begin(), waits.end(), 1000), waits.end());

    m_app->ExitInstance();
    EXPECT_EQ(m_script->closes, 2) << "an exit after a reconnect that opened closes the link";
}

TEST_F(CVistrelAppTest, AFailedManualReconnectBringsTheLogWindowUp)
{
    ASSERT_TRUE(Start());
    // The empty line hides the log window before the reconnect.
    m_app->GetLogDlg().Write(QString(), false);
    ASSERT_FALSE(m_app->GetLogDlg().IsWindowVisible());
    ReconnectAndWait();
    EXPECT_FALSE(m_app->IsReconnectOpened());
    EXPECT_TRUE(m_app->GetLogDlg().IsWindowVisible());
    // The manual failure writes a line of one space between line breaks.
    EXPECT_TRUE(m_app->GetLogDlg().GetLogText().contains("\r\n \r\n"));
    EXPECT_TRUE(m_app->ReportsReconnectFailure());
}

TEST_F(CVistrelAppTest, AFailedReconnectAfterTheReceiversRequestWritesNoBlankLine)
{
    m_script->openType = 1;
    m_script->answers = true;
    // The connection answers with type 1 so the receiver keeps reading; StartOnly does not wait
    // for the run to end.
    ASSERT_TRUE(StartOnly());
    m_script->WaitUntil([&] { return m_script->reads > 0; });
    m_app->GetLogDlg().Write(QString(), false);
    // The device goes: the receiver asks for a reconnect, which fails.
    m_script->openType = 0;
    m_script->answers = false;
    // The receiver's request is posted to this thread, so events are processed until the reconnect
    // has created the second connection.
    ProcessUntil([&] { return m_script->created == 2; });
    WaitForReceiver(3); // the start, the reconnect, the new run
    EXPECT_FALSE(m_app->IsReconnectOpened());
    EXPECT_TRUE(m_app->ReportsReconnectFailure()) << "set again for the next one";
    // Unlike the manual reconnect, this failure keeps the log hidden and writes no blank line.
    EXPECT_FALSE(m_app->GetLogDlg().IsWindowVisible());
    EXPECT_FALSE(LogText().contains("\r\n \r\n")) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains("Please check cable and restart connection"));
}

TEST_F(CVistrelAppTest, AStaleReconnectRequestLeavesTheRunningReceiverAlone)
{
    m_script->openType = 1;
    m_script->answers = true;
    ASSERT_TRUE(StartOnly());
    m_script->WaitUntil([&] { return m_script->reads > 0; });
    // A request an older run posted carries an id that the running thread
    // may have taken over, as a thread takes the id of one that was joined.
    CScreenReceiver* receiver = CScreenReceiver::GetInstance();
    // This is the handle of the receiver running now, so the request must not stop it.
    m_app->ReconnectAfterReceiver(receiver->GetThreadHandle());
    EXPECT_EQ(m_script->created, 1) << "no reconnect";
    EXPECT_TRUE(receiver->IsRunning());
}

TEST_F(CVistrelAppTest, DeviceTypeTwoForbidsZoomAndFallsBackToNormal)
{
    ASSERT_TRUE(Start());
    SetDeviceType(1);
    // With type 1 the zoomed view is allowed; the view modes read 0 for normal, 1 for zoomed and 2
    // for LCD only.
    EXPECT_TRUE(Frame().ExecuteCommand(ViewZoomed));
    EXPECT_EQ(m_app->GetViewMode(), 1);
    EXPECT_TRUE(Frame().IsCommandChecked(ViewZoomed));
    EXPECT_FALSE(Frame().IsCommandChecked(ViewNormal));
    // Type 2 forces the normal view and disables zoom.
    SetDeviceType(2);
    EXPECT_EQ(m_app->GetViewMode(), 0);
    EXPECT_TRUE(Frame().IsCommandChecked(ViewNormal));
    EXPECT_FALSE(Frame().IsCommandChecked(ViewZoomed));
    EXPECT_FALSE(Frame().IsCommandEnabled(ViewZoomed));
    EXPECT_FALSE(m_app->NeedsFrameRequests()) << "the Tolvane streams by itself";
    EXPECT_FALSE(Frame().ExecuteCommand(ViewZoomed));
    EXPECT_TRUE(Frame().ExecuteCommand(ViewLcdOnly));
    EXPECT_EQ(m_app->GetViewMode(), 2);
    // Type 3 enables zoom again and needs frame requests again.
    SetDeviceType(3);
    EXPECT_TRUE(Frame().IsCommandEnabled(ViewZoomed));
    EXPECT_TRUE(m_app->NeedsFrameRequests());
}

TEST_F(CVistrelAppTest, CommandsOfThePictureNeedADevice)
{
    ASSERT_TRUE(Start());
    const UINT needDevice[] = {CopyLcd, CopyDevice, Pause, Print, SaveDevice, SaveLcd};
    // Types 0, 1, 0 check that enabling follows the device in both directions.
    for (int deviceType : {0, 1, 0}) {
        SetDeviceType(deviceType);
        // The command states are refreshed before they are read.
        Frame().UpdateCommandUI();
        for (UINT id : needDevice) {
            SCOPED_TRACE(testing::Message() << "type " << deviceType << " id " << id);
            EXPECT_EQ(Frame().IsCommandEnabled(id), deviceType != 0);
        }
        for (UINT id : {FullScreen, Reconnect, LogWindow, ViewNormal, ViewZoomed, ViewLcdOnly,
                        HelpContents, Exit}) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(Frame().IsCommandEnabled(id));
        }
        EXPECT_FALSE(Frame().IsCommandEnabled(HomePage)) << "no address known";
    }
}

TEST_F(CVistrelAppTest, ClosingTheMainWindowWritesTheFourLinesAndEndsTheRun)
{
    ASSERT_TRUE(Start());
    // The log is hidden first, so the close itself must bring the log window up.
    m_app->GetLogDlg().Write(QString(), false);
    Frame().GetQWidget()->close();
    EXPECT_TRUE(m_app->GetLogDlg().IsWindowVisible());
    // The four lines are one space, a dashed rule, the closing message and a second rule.
    const QString closing = QStringLiteral(" \r\n------------------------------------\r\n"
                                           "Closing QUORVANE remote Vistrel application... "
                                           "Please wait...\r\n------------------------------------\r\n");
    EXPECT_TRUE(m_app->GetLogDlg().GetLogText().endsWith(closing));
    // The main window pointer is cleared once the run ends.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
}

TEST_F(CVistrelAppTest, TheFullScreenRendererTakesTheFramesWhileItIsOpen)
{
    ASSERT_TRUE(Start());
    SetDeviceType(1);
    CFrameDecoder& decoder = *m_app->GetDecoder();
    bool inside = false;
    RunFullScreen([&](CFullScreenDlg& dialog) {
        inside = true;
        EXPECT_TRUE(dialog.IsWindowVisible());
        // While the dialog is open the frame reaches only its renderer: black there, while the
        // main view stays white.
        BlackFrame(decoder);
        EXPECT_EQ(LcdPixel(dialog.GetRenderer()), 0u);
        EXPECT_EQ(LcdPixel(MainRenderer()), 0xFFFFFFu) << "the main view gets no frames";
        // The click ends the full-screen dialog.
        Click(dialog);
    });
    EXPECT_TRUE(inside);
    EXPECT_EQ(m_app->GetFullScreenDlg(), nullptr);
    // Among the sleeper's waits there must be one of 200.
    const std::vector<int> waits = m_sleeper.Waits();
    EXPECT_NE(std::find(waits.begin(), waits.end(), 200), waits.end());
    // After the dialog closes, the main renderer receives frames again.
    BlackFrame(decoder);
    EXPECT_EQ(LcdPixel(MainRenderer()), 0u) << "live again in the main view";
}

TEST_F(CVistrelAppTest, TheCloseMessageEndsFullScreenWithItsRendererOffTheDecoder)
{
    ASSERT_TRUE(Start());
    SetDeviceType(1);
    CFrameDecoder& decoder = *m_app->GetDecoder();
    RunFullScreen([&](CFullScreenDlg& dialog) {
        // Posted from another thread; the window closes on its own.
        std::thread([&] { dialog.PostMessage(VistrelMessage::CloseFullScreen); }).join();
    });
    const std::vector<int> waits = m_sleeper.Waits();
    // This path asks for a wait of 100.
    EXPECT_NE(std::find(waits.begin(), waits.end(), 100), waits.end());
    BlackFrame(decoder);
    EXPECT_EQ(LcdPixel(MainRenderer()), 0u) << "live again in the main view";
}

TEST_F(CVistrelAppTest, FullScreenWhilePausedKeepsTheFrozenFrameAndSpaceUnpausesBoth)
{
    ASSERT_TRUE(Start());
    SetDeviceType(1);
    // The black frame sent before the pause is what the frozen picture must show.
    BlackFrame(*m_app->GetDecoder());
    m_app->TogglePause();
    RunFullScreen([&](CFullScreenDlg& dialog) {
        EXPECT_TRUE(dialog.GetRenderer().IsPaused());
        EXPECT_EQ(LcdPixel(dialog.GetRenderer()), 0u) << "the frozen frame";
        // Space unpauses the dialog's renderer, the application and the main renderer together.
        SendKeyUp(dialog, Qt::Key_Space);
        EXPECT_FALSE(dialog.GetRenderer().IsPaused());
        EXPECT_FALSE(m_app->IsPaused());
        EXPECT_FALSE(MainRenderer().IsPaused());
        // Escape ends the dialog.
        SendKeyUp(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Frame().GetWindowText(), title);
}

TEST_F(CVistrelAppTest, EnterInFullScreenLeavesThePauseThenSwitchesTheCustomLcd)
{
    ASSERT_TRUE(Start());
    SetDeviceType(1);
    CViewerSettings::GetInstance()->SetCustomLcdBitmap(WriteLcdPicture());
    m_app->TogglePause();
    RunFullScreen([&](CFullScreenDlg& dialog) {
        // The first Enter only leaves the pause; the second shows the custom LCD.
        SendKeyUp(dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.GetRenderer().IsPaused());
        EXPECT_FALSE(m_app->IsPaused());
        SendKeyUp(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.GetRenderer().IsCustomLcd());
        EXPECT_TRUE(m_app->IsCustomLcdShown());
        SendKeyUp(dialog, Qt::Key_Space);
        EXPECT_FALSE(dialog.GetRenderer().IsCustomLcd()) << "Space leaves the custom LCD";
        EXPECT_FALSE(m_app->IsCustomLcdShown());
        Click(dialog);
    });
}

TEST_F(CVistrelAppTest, SpaceAndEnterInTheView)
{
    struct Case
    {
        const char* name;
        int deviceType;
        bool lcdPicture;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool paused;
        bool customLcd;
    };
    // Space pauses only with a device, and Enter shows the custom LCD only when a picture is set.
    // Keypad Enter and other keys change nothing.
    const Case cases[] = {
        {"Space pauses", 1, false, Qt::Key_Space, {}, true, false},
        {"Space without a device", 0, false, Qt::Key_Space, {}, false, false},
        {"Enter shows the custom LCD", 1, true, Qt::Key_Return, {}, false, true},
        {"Enter without a picture", 1, false, Qt::Key_Return, {}, false, false},
        {"keypad Enter is not Enter", 1, true, Qt::Key_Enter, Qt::KeypadModifier, false, false},
        {"another key", 1, true, Qt::Key_A, {}, false, false},
    };
    ASSERT_TRUE(Start());
    const QString picture = WriteLcdPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDeviceType(c.deviceType);
        // An empty path leaves no picture set.
        CViewerSettings::GetInstance()->SetCustomLcdBitmap(c.lcdPicture ? picture : QString());
        SendKeyUp(Frame().GetView(), c.key, c.modifiers);
        EXPECT_EQ(m_app->IsPaused(), c.paused);
        EXPECT_EQ(m_app->IsCustomLcdShown(), c.customLcd);
        EXPECT_EQ(MainRenderer().IsCustomLcd(), c.customLcd);
        // Each case ends unpaused before the next one begins.
        m_app->ForceUnpause();
    }
}

TEST_F(CVistrelAppTest, ADeviceChangeOnAnotherThreadResetsTheRenderersOnTheUserInterfaceThread)
{
    ASSERT_TRUE(Start());
    // A device change on another thread, as the receiver reports one.
    std::thread receiver([&] {
        dynamic_cast<FakeConnection*>(m_app->GetConnection())->SetType(3);
        m_app->OnDeviceTypeChanged();
    });
    receiver.join();
    // The decoder's size changes during the call, while the renderer waits for its posted event.
    EXPECT_EQ(m_app->GetDecoder()->GetScreenByteCount(), 320 * 240 * 2) << "the decoder at once";
    EXPECT_EQ(MainRenderer().GetDeviceType(), 0) << "the renderer later";
    // Only delivering the posted events resets the renderer.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(MainRenderer().GetDeviceType(), 3);
}

TEST_F(CVistrelAppTest, HelpTopics)
{
    ASSERT_TRUE(Start());
    // The Contents command asks for the help file itself, and F1 on the view asks for the device
    // diagram topic.
    Frame().ExecuteCommand(HelpContents);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame().GetView().GetQWidget(), &f1);
    EXPECT_EQ(m_helpTopics,
              std::vector<QString>({"Vistrel_help_english.chm",
                                    "Vistrel_help_english.chm::/main_application_window.htm#device_diagram"}));
}

TEST_F(CVistrelAppTest, CtrlCIsCopyLcd)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().GetCommandAction(CopyLcd)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

// Close and reconnect wait for the receiver thread while its reader logs as
// fast as it can; neither may hang.
TEST_F(CVistrelAppTest, CloseAndReconnectEndWhileTheReceiverLogs)
{
    m_script->openType = 1;
    m_script->answers = true;
    m_script->chatty = true;
    ASSERT_TRUE(StartOnly());
    // Hiding the log window means each line the receiver writes is held back.
    m_app->GetLogDlg().Write(QString(), false);
    // More than 100 reads show the receiver is running before the reconnect.
    m_script->WaitUntil([&] { return m_script->reads > 100; });
    Frame().ExecuteCommand(Reconnect);
    // The reconnect has created the second connection by the time the command returns.
    EXPECT_EQ(m_script->created, 2);
    const int reads = m_script->reads;
    // A hundred more reads show the new run is logging before the window closes.
    m_script->WaitUntil([&] { return m_script->reads > reads + 100; });
    Frame().GetQWidget()->close();
    // The close has returned and the run has ended.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
}
} // namespace
