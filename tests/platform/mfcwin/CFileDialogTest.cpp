/*
 * Tests file dialogs and filter conversion. A responder stands in for the user: it records what
 * the dialog was asked with and returns a chosen path, where an empty string means cancel. DoModal
 * then checks the choice against the flags, so OFN_FILEMUSTEXIST turns a missing file into
 * IDCANCEL with an empty path, while without that flag the missing path is accepted.
 */
#include "CFileDialog.h"
#include "CWnd.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(CFileDialogTest, TheResponderChoosesAnExistingFileOrCancels)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath("picture.bmp");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CWnd owner;
    ASSERT_TRUE(owner.Create(RECT{0, 0, 10, 10}));
    std::vector<OPENFILENAME> asked;
    std::wstring choice;
    AfxSetFileDialogResponder([&](const OPENFILENAME& info) {
        asked.push_back(info);
        return choice;
    });
    struct Case
    {
        const char* name;
        std::wstring choice;
        DWORD flags;
        int result;
        std::wstring path;
    };
    const std::wstring missing = folder.filePath("missing.bmp").toStdWString();
    const Case cases[] = {
        {"existing file", existing.toStdWString(), OFN_FILEMUSTEXIST, IDOK,
         existing.toStdWString()},
        {"missing file that must exist", missing, OFN_FILEMUSTEXIST, IDCANCEL, L""},
        {"missing file allowed", missing, 0, IDOK, missing},
        {"cancelled", L"", OFN_FILEMUSTEXIST, IDCANCEL, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        choice = c.choice;
        CFileDialog dialog(TRUE, nullptr, nullptr, c.flags, L"Bitmaps (*.bmp)|*.bmp||", &owner);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.GetPathName(), c.path);
        // The recorded request carries the owner's window handle, the filter as given, the flags,
        // and true, matching the constructor's TRUE first argument.
        EXPECT_EQ(asked, (std::vector<OPENFILENAME>{
                             {owner.GetSafeHwnd(), L"Bitmaps (*.bmp)|*.bmp||", c.flags, true}}));
    }
    AfxSetFileDialogResponder(nullptr);
}

TEST(CFileDialogTest, FiltersBecomeQtFilters)
{
    struct Case
    {
        const wchar_t* filter;
        const wchar_t* qt;
    };
    // A label that already shows its patterns is kept as it is, while Pictures gains (*.bmp *.png)
    // with the semicolon turned into a space; pairs join with two semicolons, and an empty filter
    // or a label with no pattern gives an empty string.
    const Case cases[] = {
        {L"Bitmaps (*.bmp)|*.bmp||", L"Bitmaps (*.bmp)"},
        {L"Pictures|*.bmp;*.png|All files (*.*)|*.*||", L"Pictures (*.bmp *.png);;All files (*.*)"},
        {L"", L""},
        {L"Odd|", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.filter).toStdString());
        EXPECT_EQ(AfxQtFileFilter(c.filter), c.qt);
    }
}
} // namespace
