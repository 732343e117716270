/*
 * Tests the configuration dialog against the settings singleton and the profile that QSettings
 * stores. The fixture points QSettings at a temporary folder, creates the application object and
 * destroys the settings singleton. It also installs responders that record each message box,
 * folder dialog and file dialog the dialog opens, and answer with values the test chooses. Run
 * queues each test's steps so they execute inside DoModal, and the steps must end the dialog with
 * OK or Cancel. Checks then read both the settings object and, through Profile, what actually
 * reached storage.
 */
#include "CConfigDlg.h"

#include "AfxMessageBox.h"
#include "CFileDialog.h"
#include "CViewerSettings.h"
#include "CWinApp.h"
#include "SHBrowseForFolder.h"
#include "VistrelStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace
{
// The number field groups digits with this character, so 1234 shows as 1, a non-breaking space,
// then 234.
const QString nbsp(QChar(0x00A0));

// The viewer's profile in a folder of its own, fresh settings, and every
// dialog the configuration opens answered by the test.
class CConfigDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Asserted first, so no test writes settings anywhere but the temporary folder.
        ASSERT_TRUE(m_folder.isValid());
        // Redirected before the application object exists, so the profile written under its
        // registry key lands in the temporary folder, where Profile reads it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        m_application.emplace(L"QUORVANE remote Vistrel");
        m_application->SetRegistryKey(L"VISTREL");
        // Drops a singleton left by an earlier test, so the next GetInstance starts from this
        // empty profile.
        CViewerSettings::DestroyInstance();
        AfxSetMessageBoxResponder([this](const AFX_MESSAGE_BOX& box) {
            m_boxes.push_back(box);
            // Every box is recorded and answered with OK, and tests compare m_boxes with the boxes
            // they expect.
            return IDOK;
        });
        AfxSetFolderDialogResponder([this](const BROWSEINFO& info) {
            m_folderRequests.push_back(info);
            // An empty choice stands for a cancelled dialog, as the cancelled cases rely on.
            return m_folderChoice;
        });
        AfxSetFileDialogResponder([this](const OPENFILENAME& info) {
            m_fileRequests.push_back(info);
            return m_fileChoice;
        });
    }
    // The responders are cleared before the fixture dies, since their lambdas capture this.
    void TearDown() override
    {
        AfxSetMessageBoxResponder(nullptr);
        AfxSetFolderDialogResponder(nullptr);
        AfxSetFileDialogResponder(nullptr);
        CViewerSettings::DestroyInstance();
    }

    // Runs the dialog modally; `steps` run inside its loop and must end it.
    int Run(const std::function<void(CConfigDlg&)>& steps)
    {
        CConfigDlg dialog;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { steps(dialog); }, Qt::QueuedConnection);
        return dialog.DoModal();
    }
    static void Click(CConfigDlg& dialog, int id)
    {
        static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->click();
    }
    static bool Checked(CConfigDlg& dialog, int id)
    {
        return static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
    }
    static bool Enabled(CConfigDlg& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    // Creates an empty file; only its existence matters, as the missing-file case shows a
    // nonexistent path being refused.
    QString ExistingBitmap(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    QString Profile(const QString& key) const
    {
        QSettings profile(QSettings::NativeFormat, QSettings::UserScope, "VISTREL",
                          "QUORVANE remote Vistrel");
        return profile.value(key, "<none>").toString();
    }

    QTemporaryDir m_folder;
    // Optional so that it is constructed in SetUp, after QSettings has been redirected.
    std::optional<CWinApp> m_application;
    std::vector<AFX_MESSAGE_BOX> m_boxes;
    std::vector<BROWSEINFO> m_folderRequests;
    std::wstring m_folderChoice;
    std::vector<OPENFILENAME> m_fileRequests;
    std::wstring m_fileChoice;
};

TEST_F(CConfigDlgTest, TheDialogStartsFromTheSettings)
{
    struct Case
    {
        const char* name;
        QString background;
        int checked;
        bool browseEnabled;
        QString file;
    };
    // An empty background maps to the built-in radio and "NONE" to no background. Any other text
    // maps to a custom file, with the browse button enabled.
    const Case cases[] = {
        {"built-in", "", CConfigDlg::IDC_DEFAULT, false, ""},
        {"none", "NONE", CConfigDlg::IDC_NONE, false, ""},
        {"custom", "/pictures/back.bmp", CConfigDlg::IDC_CUSTOM, true, "/pictures/back.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewerSettings* settings = CViewerSettings::GetInstance();
        settings->SetCustomBackground(c.background);
        settings->SetCustomLcdBitmap("/pictures/lcd.bmp");
        settings->SetScreenshotPrefix("Shot");
        settings->SetScreenshotNumber(1234);
        settings->SetScreenshotFolder("/shots/");
        EXPECT_EQ(Run([&](CConfigDlg& dialog) {
                      EXPECT_EQ(dialog.GetWindowText(), "Configuration");
                      for (int radio : {CConfigDlg::IDC_DEFAULT, CConfigDlg::IDC_NONE,
                                        CConfigDlg::IDC_CUSTOM})
                          EXPECT_EQ(Checked(dialog, radio), radio == c.checked) << radio;
                      EXPECT_EQ(Enabled(dialog, CConfigDlg::IDC_BROWSE_BACKGROUND),
                                c.browseEnabled);
                      EXPECT_EQ(dialog.GetDlgItemText(CConfigDlg::IDC_BACKGROUND_FILE), c.file);
                      EXPECT_EQ(dialog.GetDlgItemText(CConfigDlg::IDC_LCD_FILE),
                                "/pictures/lcd.bmp");
                      EXPECT_EQ(dialog.GetDlgItemText(CConfigDlg::IDC_PREFIX), "Shot");
                      EXPECT_EQ(dialog.GetDlgItemText(CConfigDlg::IDC_NUMBER), "1" + nbsp + "234");
                      EXPECT_EQ(dialog.GetDlgItemText(CConfigDlg::IDC_FOLDER), "/shots/");
                      Click(dialog, IDCANCEL);
                  }),
                  IDCANCEL);
    }
}

TEST_F(CConfigDlgTest, TheRadioButtonsSwitchTheBackgroundBrowser)
{
    Run([&](CConfigDlg& dialog) {
        const std::pair<int, bool> steps[] = {{CConfigDlg::IDC_CUSTOM, true},
                                              {CConfigDlg::IDC_NONE, false},
                                              {CConfigDlg::IDC_CUSTOM, true},
                                              {CConfigDlg::IDC_DEFAULT, false}};
        for (const auto& [radio, enabled] : steps) {
            Click(dialog, radio);
            EXPECT_EQ(Enabled(dialog, CConfigDlg::IDC_BROWSE_BACKGROUND), enabled) << radio;
        }
        Click(dialog, IDCANCEL);
    });
}

TEST_F(CConfigDlgTest, OkStoresTheChoicesAndKeepsTheBitmaps)
{
    // Both browse buttons receive this same file from the responder, so the LCD bitmap is `back`
    // in every case.
    const QString back = ExistingBitmap("back.bmp");
    struct Case
    {
        const char* name;
        int radio;
        QString stored;
    };
    const Case cases[] = {
        {"Default", CConfigDlg::IDC_DEFAULT, ""},
        {"None", CConfigDlg::IDC_NONE, "NONE"},
        {"Custom bitmap", CConfigDlg::IDC_CUSTOM, back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewerSettings::DestroyInstance();
        m_fileChoice = back.toStdWString();
        EXPECT_EQ(Run([&](CConfigDlg& dialog) {
                      dialog.SetDlgItemText(CConfigDlg::IDC_PREFIX, "Pump");
                      dialog.SetDlgItemText(CConfigDlg::IDC_NUMBER, "12345");
                      Click(dialog, CConfigDlg::IDC_BROWSE_LCD);
                      Click(dialog, c.radio);
                      if (c.radio == CConfigDlg::IDC_CUSTOM)
                          Click(dialog, CConfigDlg::IDC_BROWSE_BACKGROUND);
                      Click(dialog, IDOK);
                  }),
                  IDOK);
        // The settings hold the accepted values once DoModal returns IDOK; the typed 12345 is
        // expected back as 10000.
        const CViewerSettings* settings = CViewerSettings::GetInstance();
        EXPECT_EQ(settings->GetCustomBackground(), c.stored);
        EXPECT_EQ(settings->GetCustomLcdBitmap(), back);
        EXPECT_EQ(settings->GetScreenshotPrefix(), "Pump");
        EXPECT_EQ(settings->GetScreenshotNumber(), 10000);
        EXPECT_EQ(Profile("Settings/Custom_bitmap"), c.stored);
        EXPECT_EQ(Profile("Settings/LCD_bitmap"), back);
        EXPECT_TRUE(m_boxes.empty());
    }
    // A restart keeps only the two bitmap choices.
    CViewerSettings::DestroyInstance();
    const CViewerSettings* restarted = CViewerSettings::GetInstance();
    // The last case saved the custom bitmap, so after a restart both bitmaps read `back`, while
    // prefix, number and folder return to their defaults.
    EXPECT_EQ(restarted->GetCustomBackground(), back);
    EXPECT_EQ(restarted->GetCustomLcdBitmap(), back);
    EXPECT_EQ(restarted->GetScreenshotPrefix(), "Screenshot");
    EXPECT_EQ(restarted->GetScreenshotNumber(), 1);
    EXPECT_EQ(restarted->GetScreenshotFolder(), "");
}

TEST_F(CConfigDlgTest, CustomBitmapWithoutAFileIsRefusedAndTheDialogStaysOpen)
{
    // Set only in memory; the profile still lacks the key, which is how the last check shows that
    // OK saved nothing.
    CViewerSettings::GetInstance()->SetCustomBackground("NONE");
    EXPECT_EQ(Run([&](CConfigDlg& dialog) {
                  Click(dialog, CConfigDlg::IDC_CUSTOM);
                  dialog.SetDlgItemText(CConfigDlg::IDC_PREFIX, "Changed");
                  Click(dialog, IDOK);
                  // When click returns, the responder has already answered the refusal box, and
                  // the dialog is still open.
                  EXPECT_TRUE(dialog.IsWindowVisible()) << "still open";
                  Click(dialog, IDCANCEL);
              }),
              IDCANCEL);
    const AFX_MESSAGE_BOX refusal{LoadVistrelString(VistrelString::SelectBackground).toStdWString(),
                                  L"Configuration", MB_OK | MB_ICONINFORMATION};
    EXPECT_EQ(m_boxes, std::vector<AFX_MESSAGE_BOX>{refusal});
    EXPECT_EQ(refusal.text, L"Please select file or select default background bitmap.");
    const CViewerSettings* settings = CViewerSettings::GetInstance();
    EXPECT_EQ(settings->GetCustomBackground(), "NONE");
    EXPECT_EQ(settings->GetScreenshotPrefix(), "Screenshot");
    EXPECT_EQ(Profile("Settings/Custom_bitmap"), "<none>") << "nothing saved";
}

TEST_F(CConfigDlgTest, CancelChangesNothing)
{
    // Both responders return real choices, so only Cancel keeps them out of the settings.
    m_folderChoice = L"/elsewhere";
    m_fileChoice = ExistingBitmap("lcd.bmp").toStdWString();
    EXPECT_EQ(Run([&](CConfigDlg& dialog) {
                  dialog.SetDlgItemText(CConfigDlg::IDC_PREFIX, "Changed");
                  dialog.SetDlgItemText(CConfigDlg::IDC_NUMBER, "7");
                  Click(dialog, CConfigDlg::IDC_BROWSE_FOLDER);
                  Click(dialog, CConfigDlg::IDC_BROWSE_LCD);
                  Click(dialog, CConfigDlg::IDC_NONE);
                  Click(dialog, IDCANCEL);
              }),
              IDCANCEL);
    const CViewerSettings* settings = CViewerSettings::GetInstance();
    EXPECT_EQ(settings->GetScreenshotPrefix(), "Screenshot");
    EXPECT_EQ(settings->GetScreenshotNumber(), 1);
    EXPECT_EQ(settings->GetScreenshotFolder(), "");
    EXPECT_EQ(settings->GetCustomBackground(), "");
    EXPECT_EQ(settings->GetCustomLcdBitmap(), "");
    EXPECT_EQ(Profile("Settings/LCD_bitmap"), "<none>");
}

TEST_F(CConfigDlgTest, TheFolderButtonOpensOnTheOldFolderAndLeavesTheCurrentDirectory)
{
    // Saved to show that the folder browse leaves the working directory alone.
    const QString current = QDir::currentPath();
    CViewerSettings::GetInstance()->SetScreenshotFolder(m_folder.path() + "/");
    struct Case
    {
        const char* name;
        std::wstring choice;
        QString folder;
    };
    // A chosen folder gains a trailing slash, so "/shots" becomes "/shots/"; a cancelled browse
    // keeps the old folder.
    const Case cases[] = {
        {"chosen", L"/shots", "/shots/"},
        {"cancelled", L"", m_folder.path() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folderRequests.clear();
        m_folderChoice = c.choice;
        Run([&](CConfigDlg& dialog) {
            Click(dialog, CConfigDlg::IDC_BROWSE_FOLDER);
            EXPECT_EQ(QDir::currentPath(), current);
            EXPECT_EQ(dialog.GetDlgItemText(CConfigDlg::IDC_FOLDER), c.folder);
            Click(dialog, IDOK);
        });
        // The single request carries the prompt and starts at the old folder, slash included.
        const BROWSEINFO asked{nullptr, L"Select screenshot destination folder:",
                               (m_folder.path() + "/").toStdWString()};
        EXPECT_EQ(m_folderRequests, std::vector<BROWSEINFO>{asked});
        EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotFolder(), c.folder);
        // Restores the old folder, so the next case asks from the same place.
        CViewerSettings::GetInstance()->SetScreenshotFolder(m_folder.path() + "/");
    }
}

TEST_F(CConfigDlgTest, TheBitmapButtonsAskForAnExistingBitmap)
{
    const QString lcd = ExistingBitmap("lcd.bmp");
    struct Case
    {
        const char* name;
        int button;
        int file;
        std::wstring choice;
        QString shown;
    };
    // A missing file and a cancelled dialog both leave the field empty, while an existing bitmap
    // is shown as chosen.
    const Case cases[] = {
        {"background", CConfigDlg::IDC_BROWSE_BACKGROUND, CConfigDlg::IDC_BACKGROUND_FILE,
         lcd.toStdWString(), lcd},
        {"custom LCD", CConfigDlg::IDC_BROWSE_LCD, CConfigDlg::IDC_LCD_FILE, lcd.toStdWString(),
         lcd},
        {"missing file", CConfigDlg::IDC_BROWSE_LCD, CConfigDlg::IDC_LCD_FILE,
         m_folder.filePath("missing.bmp").toStdWString(), ""},
        {"cancelled", CConfigDlg::IDC_BROWSE_LCD, CConfigDlg::IDC_LCD_FILE, L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_fileRequests.clear();
        m_fileChoice = c.choice;
        Run([&](CConfigDlg& dialog) {
            // Custom is chosen first so that the background browse button is enabled.
            Click(dialog, CConfigDlg::IDC_CUSTOM);
            Click(dialog, c.button);
            EXPECT_EQ(dialog.GetDlgItemText(c.file), c.shown);
            // Each click must make exactly one request, for bitmaps that must exist, owned by the
            // dialog's window.
            const OPENFILENAME asked{dialog.GetSafeHwnd(), L"Bitmaps (*.bmp)|*.bmp||",
                                     OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, true};
            EXPECT_EQ(m_fileRequests, std::vector<OPENFILENAME>{asked});
            Click(dialog, IDCANCEL);
        });
    }
}
} // namespace
