/*
 * Checks that the viewer settings singleton reads the two bitmap choices from the profile and
 * writes only those back. Screenshot folder, prefix and number always start afresh. The fixture
 * points Qt's user-scope native settings into a temporary folder and creates the profile's
 * subfolder there. It builds a CWinApp with the application name and registry key, and destroys
 * the singleton so the next GetInstance reads the profile again. The profile file is plain text,
 * so tests write it directly or read it back after Save.
 */
#include "CViewerSettings.h"

#include "CWinApp.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace
{
// The viewer's profile in a folder of its own, and a fresh settings singleton.
class CViewerSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Must precede the CWinApp and the first GetInstance, so every settings read and write
        // goes into the temporary folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        ASSERT_TRUE(QDir().mkpath(m_folder.path() + "/VISTREL"));
        m_application.emplace(L"QUORVANE remote Vistrel");
        m_application->SetRegistryKey(L"VISTREL");
        // Drops any instance left by an earlier test; without this, GetInstance would return
        // values read before this test's profile existed.
        CViewerSettings::DestroyInstance();
    }
    void TearDown() override { CViewerSettings::DestroyInstance(); }

    // The file the test expects to hold the settings, named by the registry key folder and the
    // application name.
    QString ProfilePath() const
    {
        return m_folder.path() + "/VISTREL/QUORVANE remote Vistrel.conf";
    }
    void WriteProfile(const QByteArray& text)
    {
        QFile file(ProfilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadProfile() const
    {
        QFile file(ProfilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    // Kept optional so a test can remove the application before the settings are first read.
    std::optional<CWinApp> m_application;
};

TEST_F(CViewerSettingsTest, BitmapChoicesComeFromTheProfile)
{
    // The profile value NONE reads back as the NoBackground constant; the other path is taken as
    // written.
    WriteProfile("[Settings]\nCustom_bitmap=NONE\nLCD_bitmap=/pictures/lcd.bmp\n");
    CViewerSettings* settings = CViewerSettings::GetInstance();
    EXPECT_EQ(settings->GetCustomBackground(), CViewerSettings::NoBackground);
    EXPECT_EQ(settings->GetCustomLcdBitmap(), "/pictures/lcd.bmp");
    EXPECT_EQ(CViewerSettings::GetInstance(), settings) << "one instance";
}

TEST_F(CViewerSettingsTest, StartValues)
{
    CViewerSettings* settings = CViewerSettings::GetInstance();
    EXPECT_EQ(settings->GetScreenshotFolder(), "");
    EXPECT_EQ(settings->GetScreenshotPrefix(), "Screenshot");
    EXPECT_EQ(settings->GetScreenshotNumber(), 1);
    EXPECT_EQ(settings->GetCustomBackground(), "");
    EXPECT_EQ(settings->GetCustomLcdBitmap(), "");
}

TEST_F(CViewerSettingsTest, SaveWritesOnlyTheBitmapChoices)
{
    CViewerSettings* settings = CViewerSettings::GetInstance();
    settings->SetCustomBackground("/pictures/back.bmp");
    settings->SetCustomLcdBitmap("");
    settings->SetScreenshotFolder("/shots/");
    settings->SetScreenshotPrefix("Shot");
    settings->SetScreenshotNumber(7);
    EXPECT_TRUE(settings->Save());
    // Only the [Settings] group with its two bitmap keys is written; the screenshot values set
    // above are not.
    EXPECT_EQ(ReadProfile(), "[Settings]\nCustom_bitmap=/pictures/back.bmp\nLCD_bitmap=\n");

    // A restart keeps the bitmaps and starts the screenshots afresh.
    CViewerSettings::DestroyInstance();
    settings = CViewerSettings::GetInstance();
    EXPECT_EQ(settings->GetCustomBackground(), "/pictures/back.bmp");
    EXPECT_EQ(settings->GetCustomLcdBitmap(), "");
    EXPECT_EQ(settings->GetScreenshotFolder(), "");
    EXPECT_EQ(settings->GetScreenshotPrefix(), "Screenshot");
    EXPECT_EQ(settings->GetScreenshotNumber(), 1);
}

TEST_F(CViewerSettingsTest, WithoutApplicationNothingIsKept)
{
    // With no CWinApp, settings start empty and Save returns false without creating the profile.
    m_application.reset();
    CViewerSettings* settings = CViewerSettings::GetInstance();
    EXPECT_EQ(settings->GetCustomBackground(), "");
    settings->SetCustomBackground(CViewerSettings::NoBackground);
    EXPECT_FALSE(settings->Save());
    EXPECT_FALSE(QFile::exists(ProfilePath()));
}

TEST_F(CViewerSettingsTest, ScreenshotNamesCountUp)
{
    CViewerSettings* settings = CViewerSettings::GetInstance();
    struct Case
    {
        QString folder;
        QString prefix;
        int number;
        QString expected;
    };
    // A name is folder, prefix, number and ".bmp" joined with no separator. For example,
    // "/shots/", "Lathe " and 9 give "/shots/Lathe 9.bmp", and the number then becomes 10.
    const Case cases[] = {
        {"", "Screenshot", 1, "Screenshot1.bmp"},
        {"/shots/", "Lathe ", 9, "/shots/Lathe 9.bmp"},
        {"/shots/", "", 10000, "/shots/10000.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        settings->SetScreenshotFolder(c.folder);
        settings->SetScreenshotPrefix(c.prefix);
        settings->SetScreenshotNumber(c.number);
        EXPECT_EQ(settings->MakeScreenshotName(), c.expected);
        EXPECT_EQ(settings->GetScreenshotNumber(), c.number + 1);
    }
}
}
