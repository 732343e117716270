/*
 * Drives the Configuration and About dialogs and the splash window of an application started
 * through AppFixture, with the folder and file dialogs answered by responders. RunModal queues a
 * lambda before it executes a command, so the lambda runs inside the dialog's modal loop and must
 * close it by clicking a button. Results are then checked on the renderer, the viewer settings,
 * the current directory and the decoder's palette. The folder responder records every request and
 * answers with m_folderChoice, and the file responder returns an empty string.
 */
#include "AppFixture.h"

#include "CFileDialog.h"
#include "CFrameDecoder.h"
#include "CMainFrame.h"
#include "CSplashWnd.h"
#include "CViewerSettings.h"
#include "CVistrelApp.h"
#include "SHBrowseForFolder.h"
#include "VistrelCommands.h"
#include "ViewerPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <vector>

namespace
{
using namespace VistrelCommand;

// The program's Configuration, About and splash, with the folder and file
// dialogs answered in the user's place.
class VistrelDialogsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The lambda reads m_folderChoice when the dialog is asked, so a test can set the choice
        // after SetUp and before running the command.
        AfxSetFolderDialogResponder([this](const BROWSEINFO& info) {
            m_folderRequests.push_back(info);
            return m_folderChoice;
        });
        AfxSetFileDialogResponder([](const OPENFILENAME&) { return std::wstring(); });
    }
    void TearDown() override
    {
        // Cleared before the base teardown, because the folder responder captures this fixture.
        AfxSetFileDialogResponder(nullptr);
        AfxSetFolderDialogResponder(nullptr);
        AppFixture::TearDown();
    }

    // Runs a command that opens a modal dialog; `inside` runs in its loop
    // and must end it.
    void RunModal(UINT command, const std::function<void(QWidget&)>& inside)
    {
        // Queued, not called: it runs only when the event loop the command enters processes
        // events, so activeModalWidget is then the dialog; captures are by reference, so the
        // lambda has to run before RunModal returns.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { inside(*QApplication::activeModalWidget()); },
            Qt::QueuedConnection);
        Frame().ExecuteCommand(command);
    }
    // Clicks every button of the dialog with that text.
    static void Click(QWidget& dialog, const QString& text)
    {
        // All matches are clicked, not just the first.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == text)
                button->click();
    }
    static void WriteFile(const QString& path, char fill)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file gets 768 bytes of one value, so its last byte, index 767, tells which file was
        // read.
        file.write(QByteArray(768, fill));
    }

    std::vector<BROWSEINFO> m_folderRequests;
    std::wstring m_folderChoice;
};

TEST_F(VistrelDialogsTest, ConfigurationOkRedrawsTheViewAndCancelLeavesIt)
{
    ASSERT_TRUE(Start());
    CViewerSettings::GetInstance()->SetCustomBackground(QString());
    Frame().OnSettingsChanged();
    CDeviceRenderer& renderer = Frame().GetView().GetRenderer();
    ASSERT_EQ(renderer.GetBackgroundId(), UINT(ViewerPicture::Background));
    struct Case
    {
        const char* name;
        const char* button;
        UINT background;
        bool white;
    };
    // Cancel runs first: it expects the original background still in place, which would fail if OK
    // had already cleared it.
    const Case cases[] = {
        {"Cancel", "Cancel", ViewerPicture::Background, false},
        {"OK", "OK", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunModal(Configuration, [&](QWidget& dialog) {
            // "None" is chosen in both cases; only the closing button decides whether the choice
            // takes effect.
            Click(dialog, "None");
            Click(dialog, c.button);
        });
        EXPECT_EQ(renderer.GetBackgroundId(), c.background);
        const QImage view = Frame().GetView().GetQWidget()->grab().toImage();
        EXPECT_EQ(view.pixel(view.width() / 2, 10) == qRgb(255, 255, 255), c.white)
            << "without a device the window is plain white with no background";
    }
    // After OK the stored value is "NONE", not the empty string set at the start.
    EXPECT_EQ(CViewerSettings::GetInstance()->GetCustomBackground(), "NONE");
}

TEST_F(VistrelDialogsTest, TheFolderButtonKeepsTheCurrentDirectoryAndReconnectReadsTheProgramsPalette)
{
    ASSERT_TRUE(Start());
    // The old screenshot folder holds a palette file of its own, which the
    // program must never read.
    QDir(m_temp.path()).mkpath("shots");
    // Keeps the trailing slash, since the initial folder the dialog receives is compared with this
    // string.
    const QString shots = m_temp.filePath("shots") + "/";
    WriteFile(shots + "qt.cmap", '\x22');
    // Different fills: 0x22 in the screenshot folder, 0x11 in the program folder, so the palette
    // check after reconnecting shows which one was read.
    WriteFile(m_temp.filePath("qt.cmap"), '\x11');
    CViewerSettings::GetInstance()->SetScreenshotFolder(shots);
    const QString current = QDir::currentPath();
    m_folderChoice = m_temp.filePath("new").toStdWString();

    RunModal(Configuration, [&](QWidget& dialog) {
        Click(dialog, "...");
        // Checked inside the modal loop, right after the folder dialog has answered.
        EXPECT_EQ(QDir::currentPath(), current);
        Click(dialog, "OK");
    });
    ASSERT_EQ(m_folderRequests.size(), 1u);
    EXPECT_EQ(m_folderRequests[0].initialFolder, shots.toStdWString());
    // The chosen folder is stored with a "/" appended.
    EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotFolder(), m_temp.filePath("new") + "/");
    EXPECT_EQ(QDir::currentPath(), current);

    // A nonzero openType lets the next connection's Open succeed.
    m_script->openType = 1;
    ReconnectAndWait();
    EXPECT_EQ(m_app->GetDecoder()->GetPalette()[767], 0x11) << "the program folder's palette";
}

TEST_F(VistrelDialogsTest, AboutShowsTheVersion)
{
    ASSERT_TRUE(Start());
    QString version;
    RunModal(About, [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About Vistrel");
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text().startsWith("QUORVANE"))
                version = label->text();
        Click(dialog, "OK");
    });
    EXPECT_EQ(version, "QUORVANE remote Vistrel Version 1.0.0\nBuild 0138");
}

TEST_F(VistrelDialogsTest, TheSplashShowsAtTheStartAndTheFirstKeyClosesIt)
{
    ASSERT_TRUE(Start());
    CSplashWnd* splash = CSplashWnd::GetCurrent();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsWindowVisible());
    // Fields in order: window, message, wParam, lParam.
    MSG key{Frame().GetView().GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 0};
    EXPECT_TRUE(m_app->PreTranslateMessage(&key)) << "swallowed";
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    // The splash is gone, so the same key is no longer swallowed.
    EXPECT_FALSE(m_app->PreTranslateMessage(&key)) << "the next key goes on";
}
} // namespace
