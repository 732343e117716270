/*
 * Checks how CMVPath splits off extensions, appends them, reports a loaded module's file name, and
 * compares paths.
 */
#include "AfxLibrary.h"
#include "CMVPath.h"

#include <QString>

#include <gtest/gtest.h>

TEST(CMVPathTest, ExtensionAndNameWithoutExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* nameWithoutExtension;
    };
    // The extension is what follows the last dot of the final name only. The dot in "set.v2"
    // belongs to a folder and is ignored. A trailing dot gives an empty extension, and ".hidden"
    // counts entirely as extension. Backslash separators and the extension's case are kept.
    const Case cases[] = {
        {L"train.cub", L"cub", L"train"},
        {L"archive.tar.gz", L"gz", L"archive.tar"},
        {L"/data/set.v2/train", L"", L"train"},
        {L"C:\\data\\train.CUB", L"CUB", L"train"},
        {L"user#%plant#%name.tol", L"tol", L"user#%plant#%name"},
        {L"name.", L"", L"name"},
        {L".hidden", L"hidden", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(CMVPath::GetExtension(c.path), c.extension);
        EXPECT_EQ(CMVPath::GetFileNameWithoutExtension(c.path), c.nameWithoutExtension);
    }
}

TEST(CMVPathTest, AppendExtension)
{
    // A dot is added only when the extension is not empty, so an empty stem still gets ".cub".
    EXPECT_EQ(CMVPath::AppendExtension(L"stem (1)", L"cub"), L"stem (1).cub");
    EXPECT_EQ(CMVPath::AppendExtension(L"name.tar", L"gz"), L"name.tar.gz");
    EXPECT_EQ(CMVPath::AppendExtension(L"name", L""), L"name");
    EXPECT_EQ(CMVPath::AppendExtension(L"", L"cub"), L".cub");
}

TEST(CMVPathTest, ModuleFileName)
{
    const std::wstring path =
        QString::fromUtf8(TEST_LIBRARY_DIR "/MvlibLoneModule.so").toStdWString();
    HINSTANCE module = AfxLoadLibrary(path.c_str());
    ASSERT_NE(module, nullptr);
    // The module's file name is the exact path it was loaded from. A null module gives an empty
    // path.
    EXPECT_EQ(CMVPath::GetModuleFileNameW(module), path);
    AfxFreeLibrary(module);
    EXPECT_EQ(CMVPath::GetModuleFileNameW(nullptr), L"");
}

TEST(CMVPathTest, IsPathEqual)
{
    struct Case
    {
        const wchar_t* first;
        const wchar_t* second;
        bool equal;
    };
    // Comparison resolves "." and "..", collapses repeated slashes and treats backslashes as
    // slashes, but is case-sensitive. An empty path matches nothing.
    const Case cases[] = {
        {L"/a/b.shf", L"/a/b.shf", true},
        {L"/a/./c/../b.shf", L"/a//b.shf", true},
        {L"\\a\\b.shf", L"/a/b.shf", true},
        {L"/a/b.shf", L"/a/B.shf", false},
        {L"/a/b.shf", L"/a/b.tol", false},
        {L"", L"/a/b.shf", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.first).toStdString() + " / " +
                     QString::fromWCharArray(c.second).toStdString());
        EXPECT_EQ(CMVPath::IsPathEqual(c.first, c.second), c.equal);
    }
}
