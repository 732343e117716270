/*
 * Tests CWinApp profile strings kept through QSettings' native format in a temporary folder. The
 * file lies at <key>/<profile name>.conf with one group per section. A null value deletes an
 * entry, and without a registry key nothing is written or read back. An unnamed application takes
 * its names from the title string resource.
 */
#include "CWinApp.h"
#include "AFX_MODULE_STATE.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
// Every profile of these tests lives in a folder of its own.
class CWinAppProfileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Points QSettings' user scope at the temporary folder, so no real user settings are read
        // or written.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }

    QString ProfileFile() const
    {
        // The registry key is the folder and the profile name the file.
        return m_folder.path() + "/KEY/Profile app.conf";
    }

    QTemporaryDir m_folder;
};

TEST_F(CWinAppProfileTest, ReadsWhatWasWrittenByHand)
{
    QFile file(ProfileFile());
    ASSERT_TRUE(QDir().mkpath(m_folder.path() + "/KEY"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by hand to check that a value with spaces and an empty value are read as they stand.
    file.write("[Settings]\nPicture=/tmp/a b.bmp\nEmpty=\n");
    file.close();

    CWinApp application(L"Profile app");
    application.SetRegistryKey(L"KEY");
    struct Case
    {
        const wchar_t* entry;
        const wchar_t* fallback;
        std::wstring expected;
    };
    // An empty value stays empty instead of taking the fallback. A missing entry gives the
    // fallback, or an empty string when the fallback is null.
    const Case cases[] = {
        {L"Picture", L"x", L"/tmp/a b.bmp"},
        {L"Empty", L"x", L""},
        {L"Missing", L"x", L"x"},
        {L"Missing", nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.entry).toStdString());
        EXPECT_EQ(application.GetProfileString(L"Settings", c.entry, c.fallback), c.expected);
    }
}

TEST_F(CWinAppProfileTest, WritesUnderKeyApplicationAndSection)
{
    CWinApp application(L"Profile app");
    application.SetRegistryKey(L"KEY");
    EXPECT_TRUE(application.WriteProfileString(L"Settings", L"Picture", L"NONE"));
    EXPECT_TRUE(application.WriteProfileString(L"Settings", L"Gone", L"1"));
    // A null value removes the entry, so the file ends up holding only Picture.
    EXPECT_TRUE(application.WriteProfileString(L"Settings", L"Gone", nullptr));

    QFile file(ProfileFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Settings]\nPicture=NONE\n"));
    EXPECT_EQ(application.GetProfileString(L"Settings", L"Gone", L"none left"), L"none left");
}

TEST_F(CWinAppProfileTest, WithoutRegistryKeyNothingIsKept)
{
    CWinApp application(L"Profile app");
    // With no SetRegistryKey the write fails, the read gives the fallback, and no file appears.
    EXPECT_FALSE(application.WriteProfileString(L"Settings", L"Picture", L"NONE"));
    EXPECT_EQ(application.GetProfileString(L"Settings", L"Picture", L"default"), L"default");
    EXPECT_FALSE(QFile::exists(ProfileFile()));
}

TEST_F(CWinAppProfileTest, ProfileNameIsTheTitleResourceWhenUnnamed)
{
    // Makes the host program's resources current so the unnamed application finds the title
    // string; its names are fixed before the handle is cleared and closed.
    void* program = dlopen(nullptr, RTLD_NOW);
    AfxSetResourceHandle(program);
    CWinApp application;
    application.SetRegistryKey(L"KEY");
    AfxSetResourceHandle(nullptr);
    dlclose(program);
    EXPECT_EQ(application.m_pszAppName, L"Host title");
    EXPECT_EQ(application.m_pszProfileName, L"Host title");
    EXPECT_EQ(application.m_pszRegistryKey, L"KEY");
}
}
