/*
 * Tests the document base: its path name and modified flag, and the new, open and save operations.
 * A subclass counts the DeleteContents calls that the base makes, and files live in a temporary
 * folder removed with the test. The tests show that a failed open or save leaves the flag
 * unchanged, while a successful one clears it.
 */
#include "CDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Counts the calls the base makes of the overridable operations.
class CountingDocument : public CDocument
{
public:
    void DeleteContents() override
    {
        ++deleteContentsCalls;
        // The base call keeps the base's behaviour intact, so counting changes nothing else.
        CDocument::DeleteContents();
    }
    int deleteContentsCalls = 0;
};

// Only builds a path inside the folder; the file need not exist.
std::wstring PathIn(const QTemporaryDir& folder, const char* name)
{
    return QDir(folder.path()).filePath(QString::fromLatin1(name)).toStdWString();
}
} // namespace

TEST(CDocumentTest, PathNameAndModifiedFlag)
{
    CountingDocument document;
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_FALSE(document.IsModified());
    document.SetPathName(L"/data/file.cub");
    EXPECT_EQ(document.GetPathName(), L"/data/file.cub");
    document.SetModifiedFlag();
    EXPECT_TRUE(document.IsModified());
    document.SetModifiedFlag(FALSE);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_STREQ(document.GetRuntimeClass()->m_lpszClassName, "CDocument");
}

TEST(CDocumentTest, NewDocumentIsEmptyWithoutPathAndUnmodified)
{
    CountingDocument document;
    document.SetPathName(L"/data/file.cub");
    document.SetModifiedFlag();
    // A new document empties once and drops both the path and the flag.
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.deleteContentsCalls, 1);
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_FALSE(document.IsModified());
}

TEST(CDocumentTest, OpenFailsForAFileThatCannotBeReadAndChangesNothing)
{
    QTemporaryDir folder;
    CountingDocument document;
    document.SetModifiedFlag();
    // A missing file and a null path both fail before any emptying, so the flag set above
    // survives.
    EXPECT_FALSE(document.OnOpenDocument(PathIn(folder, "missing.cub").c_str()));
    EXPECT_FALSE(document.OnOpenDocument(nullptr));
    EXPECT_EQ(document.deleteContentsCalls, 0);
    EXPECT_TRUE(document.IsModified());
}

TEST(CDocumentTest, OpenEmptiesTheDocumentAndMarksItUnmodified)
{
    QTemporaryDir folder;
    const std::wstring path = PathIn(folder, "present.cub");
    QFile file(QString::fromStdWString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file only has to exist and be readable for the open to succeed.
    file.write("bytes");
    file.close();

    CountingDocument document;
    document.SetModifiedFlag();
    EXPECT_TRUE(document.OnOpenDocument(path.c_str()));
    EXPECT_EQ(document.deleteContentsCalls, 1);
    EXPECT_FALSE(document.IsModified());
}

TEST(CDocumentTest, SaveWritesTheFileAndMarksTheDocumentUnmodified)
{
    QTemporaryDir folder;
    const std::wstring path = PathIn(folder, "saved.cub");
    CountingDocument document;
    document.SetModifiedFlag();
    // Saving creates the file and clears the flag.
    EXPECT_TRUE(document.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(path)));
}

TEST(CDocumentTest, FailedSaveAnswersFalseAndKeepsTheDocumentModified)
{
    QTemporaryDir folder;
    CountingDocument document;
    document.SetModifiedFlag();
    // The folder does not exist, so the write fails and the flag stays set.
    EXPECT_FALSE(document.OnSaveDocument(PathIn(folder, "no-such-folder/saved.cub").c_str()));
    EXPECT_TRUE(document.IsModified());
}
