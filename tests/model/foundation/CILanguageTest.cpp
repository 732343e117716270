/*
 * Checks how CILanguage reads a language file into id-to-text records, and what it warns about on
 * the way. Each test writes UTF-16 bytes into a temporary folder and points the static language
 * folder at it. It then calls Load or LoadTranslation and asks GetText for ids. A file is four
 * header lines followed by four-line records: a numeric id, a hyphen, the text and a number sign.
 * Warnings are compared whole, so their wording, the reported line index and the final count of
 * wrong lines are all held fixed here.
 */
#include "CILanguage.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QSysInfo>
#include <QTemporaryDir>

namespace
{
class CILanguageTest : public ::testing::Test
{
protected:
    // Runs before each test, so every CILanguage the test builds looks for its file below this
    // test's own temporary folder; the folder setting is static and shared by all instances.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CILanguage::SetLanguageFolder(dir.path());
    }

    // Writes the file of a language called name and loads it.
    ::testing::AssertionResult Load(const QString& text, const QString& name = "test")
    {
        // A failed write is returned as it is, keeping its own message; success needs both the
        // write and Load to succeed.
        const ::testing::AssertionResult written =
            WriteLanguageFile(dir.path(), name, LanguageFileBytes(text));
        if (!written)
            return written;
        return language.Load() ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << "Load answered false";
    }

    // A file from its lines, joined by LF.
    static QString Lines(const QStringList& lines) { return lines.join(u'\n'); }

    // Members are destroyed in reverse order: language goes first, then the temporary folder, and
    // the guard last.
    LanguageFolderGuard folderGuard;
    QTemporaryDir dir;
    // Named test, so Load looks for the file that the helpers write under the name test.
    CILanguage language{QStringLiteral("test")};
};

// Four lines, the number the loader skips before the first record; their content is never read.
const QStringList header{"header 0", "header 1", "header 2", "header 3"};
} // namespace

TEST_F(CILanguageTest, ReadsTheRecordsAfterTheHeader)
{
    QtMessageRecorder messages;
    ASSERT_TRUE(Load(LanguageFileText({{12, "Twelve"}, {7, "Seven"}, {1000000, "Large"}})));
    EXPECT_EQ(language.GetName(), "test");
    EXPECT_EQ(language.GetText(12), "Twelve");
    EXPECT_EQ(language.GetText(7), "Seven");
    EXPECT_EQ(language.GetText(1000000), "Large");
    EXPECT_TRUE(messages.All().isEmpty());
}

TEST_F(CILanguageTest, ReadsUnitsInTheMachinesOrderFromHandBuiltBytes)
{
    // "h\nh\nh\nh\n7\n-\nAé\n#", written unit by unit.
    const char16_t units[] = {u'h', u'\n', u'h', u'\n', u'h', u'\n',  u'h',  u'\n',
                              u'7', u'\n', u'-', u'\n', u'A', 0x00e9, u'\n', u'#'};
    // Builds UTF-16 with no byte order mark, in the host's byte order, without the helpers. Load
    // must decode units in that same order, and é must come through as one unit.
    QByteArray bytes;
    for (char16_t unit : units)
    {
        const char low = static_cast<char>(unit & 0xff);
        const char high = static_cast<char>(unit >> 8);
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            bytes.append(low).append(high);
        else
            bytes.append(high).append(low);
    }
    ASSERT_TRUE(WriteLanguageFile(dir.path(), "test", bytes));
    ASSERT_TRUE(language.Load());
    EXPECT_EQ(language.GetText(7), QString::fromUtf8("Aé"));
}

TEST_F(CILanguageTest, KeepsTextsBeyondLatin1)
{
    const QString text = QString::fromUtf8("Grüße – 測定 ✓");
    ASSERT_TRUE(Load(LanguageFileText({{20, text}})));
    EXPECT_EQ(language.GetText(20), text);
}

TEST_F(CILanguageTest, HeaderLinesAreNotRead)
{
    // The record for 5 lies in the first four lines, so it is skipped even though it is well
    // formed; the record for 6 begins at index 4.
    ASSERT_TRUE(Load(Lines({"5", "-", "in the header", "#", "6", "-", "six", "#"})));
    EXPECT_TRUE(language.GetText(5).isNull());
    EXPECT_EQ(language.GetText(6), "six");
}

TEST_F(CILanguageTest, EscapesStandForLineFeedAndTab)
{
    // In this source, \\n is a backslash and an n. Only backslash-n and backslash-t become LF and
    // tab; other pairs such as \d and \x, and a lone trailing backslash, are kept as they are.
    ASSERT_TRUE(Load(LanguageFileText(
        {{12, "Hello\\nWorld"}, {13, "a\\tb\\n\\tc"}, {14, "C:\\data\\x"}, {15, "ends in \\"}})));
    EXPECT_EQ(language.GetText(12), "Hello\nWorld");
    EXPECT_EQ(language.GetText(13), "a\tb\n\tc");
    EXPECT_EQ(language.GetText(14), "C:\\data\\x");
    EXPECT_EQ(language.GetText(15), "ends in \\");
}

TEST_F(CILanguageTest, EmptyTextIsStoredEmptyNotNull)
{
    // An empty text line gives an empty, non-null string, which callers can tell apart from the
    // null of a missing id.
    ASSERT_TRUE(Load(LanguageFileText({{3, ""}})));
    EXPECT_TRUE(language.GetText(3).isEmpty());
    EXPECT_FALSE(language.GetText(3).isNull());
}

TEST_F(CILanguageTest, MissingIdIsNull)
{
    ASSERT_TRUE(Load(LanguageFileText({{12, "Twelve"}})));
    EXPECT_TRUE(language.GetText(13).isNull());
    // Id 0 is not special here: it is null only because the file has no record for it.
    EXPECT_TRUE(language.GetText(0).isNull());
    EXPECT_TRUE(language.GetText(-12).isNull());
}

TEST_F(CILanguageTest, IdReadTwiceKeepsTheLastRecord)
{
    // Records are applied in file order, so the later record for 12 overwrites the earlier one
    // without a warning.
    ASSERT_TRUE(Load(LanguageFileText({{12, "first"}, {13, "other"}, {12, "second"}})));
    EXPECT_EQ(language.GetText(12), "second");
    EXPECT_EQ(language.GetText(13), "other");
}

TEST_F(CILanguageTest, RecordWithoutANumericIdIsSkipped)
{
    QtMessageRecorder messages;
    // An id line that is not a number, including an empty one, drops its whole four-line record
    // silently; the empty line does not become id 0.
    ASSERT_TRUE(Load(Lines(header + QStringList{"7", "-", "seven", "#",     //
                                                "x12", "-", "skipped", "#", //
                                                "", "-", "skipped", "#",    //
                                                "13", "-", "thirteen", "#"})));
    EXPECT_EQ(language.GetText(7), "seven");
    EXPECT_EQ(language.GetText(13), "thirteen");
    EXPECT_TRUE(language.GetText(0).isNull());
    EXPECT_TRUE(language.GetText(12).isNull());
    EXPECT_TRUE(messages.All().isEmpty());
}

TEST_F(CILanguageTest, MissingHyphenWarnsOnceAndStillStoresTheText)
{
    QtMessageRecorder messages;
    // Line indices count from zero across the whole file: header 0 to 3, and record 10 at 4 to 7.
    // That puts the x standing where a hyphen belongs at index 9. The warning shows the id and
    // then the wrong line, and the record still stores its text.
    ASSERT_TRUE(Load(Lines(header + QStringList{"10", "-", "ten", "#", //
                                                "12", "x", "twelve", "#"})));
    EXPECT_EQ(messages.Warnings(), (QStringList{"TRANSLATION: 'NO -' ERROR IN LINE 9: 12 -> x",
                                                "TRANSLATION: THERE WERE 1 WRONG LINES!"}));
    EXPECT_EQ(language.GetText(12), "twelve");
    EXPECT_EQ(language.GetText(10), "ten");
}

TEST_F(CILanguageTest, MissingNumberSignWarnsAndTheNextRecordReads)
{
    QtMessageRecorder messages;
    // The empty line where # belongs is index 7. The reader still steps on by four lines, so the
    // record for 11 starts at index 8 and reads normally.
    ASSERT_TRUE(Load(Lines(header + QStringList{"10", "-", "ten", "", //
                                                "11", "-", "eleven", "#"})));
    EXPECT_EQ(messages.Warnings(), (QStringList{"TRANSLATION: 'NO #' ERROR IN LINE 7: 10 -> ",
                                                "TRANSLATION: THERE WERE 1 WRONG LINES!"}));
    EXPECT_EQ(language.GetText(10), "ten");
    EXPECT_EQ(language.GetText(11), "eleven");
}

TEST_F(CILanguageTest, TwelveWrongLinesGiveTenLineWarningsAndTheirCount)
{
    // Each of the six records has two wrong lines: -- is not a hyphen, and # with a trailing space
    // is not a number sign, since the markers are matched exactly. That makes 12 wrong lines.
    QStringList lines = header;
    for (int id = 1; id <= 6; ++id)
        lines << QString::number(id) << "--" << QStringLiteral("text %1").arg(id) << "# ";
    QtMessageRecorder messages;
    ASSERT_TRUE(Load(Lines(lines)));

    // Only the first ten line warnings are expected, two for each of ids 1 to 5; id 6's two are
    // counted but not shown. For id 1 the record starts at index 4, so the hyphen line is 5 and
    // the number sign line is 7.
    QStringList expected;
    for (int id = 1; id <= 5; ++id)
    {
        const int line = 4 * id;
        expected << QStringLiteral("TRANSLATION: 'NO -' ERROR IN LINE %1: %2 -> --")
                        .arg(line + 1)
                        .arg(id)
                 << QStringLiteral("TRANSLATION: 'NO #' ERROR IN LINE %1: %2 -> # ")
                        .arg(line + 3)
                        .arg(id);
    }
    expected << "TRANSLATION: THERE WERE 12 WRONG LINES!";
    EXPECT_EQ(messages.Warnings(), expected);
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(language.GetText(id), QStringLiteral("text %1").arg(id));
}

TEST_F(CILanguageTest, CarriageReturnsStayInEveryLine)
{
    const QString text =
        Lines(header + QStringList{"12", "-", "Hello", "#", "13", "-", "World", "#", ""})
            .replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QtMessageRecorder messages;
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(language.GetText(12), "Hello\r");
    EXPECT_EQ(language.GetText(13), "World\r");
    EXPECT_EQ(messages.Warnings(), (QStringList{"TRANSLATION: 'NO -' ERROR IN LINE 5: 12 -> -\r",
                                                "TRANSLATION: 'NO #' ERROR IN LINE 7: 12 -> #\r",
                                                "TRANSLATION: 'NO -' ERROR IN LINE 9: 13 -> -\r",
                                                "TRANSLATION: 'NO #' ERROR IN LINE 11: 13 -> #\r",
                                                "TRANSLATION: THERE WERE 4 WRONG LINES!"}));
}

TEST_F(CILanguageTest, ShortAndEmptyFilesLoadWithoutTexts)
{
    // An empty file, a file shorter than the header, and a file with only the header all load as
    // success, with no texts and no warnings.
    for (const QString& text : {QString(), QStringLiteral("only\na\nheader"), Lines(header)})
    {
        SCOPED_TRACE(text.toStdString());
        CILanguage fresh(QStringLiteral("short"));
        ASSERT_TRUE(WriteLanguageFile(dir.path(), "short", LanguageFileBytes(text)));
        QtMessageRecorder messages;
        EXPECT_TRUE(fresh.Load());
        EXPECT_TRUE(fresh.GetText(0).isNull());
        EXPECT_TRUE(messages.All().isEmpty());
    }
}

TEST_F(CILanguageTest, FileCutInsideARecordKeepsWhatIsComplete)
{
    // The record ends after its text line with no # line, and its text is still stored.
    ASSERT_TRUE(Load(Lines(header + QStringList{"12", "-", "twelve"})));
    EXPECT_EQ(language.GetText(12), "twelve");
}

TEST_F(CILanguageTest, OddByteCountDropsTheLastByte)
{
    // One byte past the last full UTF-16 unit is ignored.
    const QByteArray bytes = LanguageFileBytes(LanguageFileText({{12, "twelve"}})) + 'x';
    ASSERT_TRUE(WriteLanguageFile(dir.path(), "test", bytes));
    ASSERT_TRUE(language.Load());
    EXPECT_EQ(language.GetText(12), "twelve");
}

TEST_F(CILanguageTest, LoadLooksBelowTheLanguageFolder)
{
    ASSERT_TRUE(
        WriteLanguageFile(dir.path(), "test", LanguageFileBytes(LanguageFileText({{1, "one"}}))));
    // The static folder now points at a subfolder that doesn't exist, so Load fails there even
    // though the file exists one level up.
    CILanguage::SetLanguageFolder(dir.filePath("elsewhere"));
    EXPECT_EQ(CILanguage::GetLanguageFolder(), dir.filePath("elsewhere"));

    QtMessageRecorder messages;
    EXPECT_FALSE(language.Load());
    // The path looked up is the folder, then the language name as a subfolder, then a file named
    // after the language.
    const QString path = dir.filePath("elsewhere/test/TOLVANE_translation_test.lng");
    EXPECT_EQ(messages.Warnings(),
              QStringList{"WARNING: ilanguage - CILanguage::Load( 321 ) couldn't load "
                          "translation file: " +
                          path});
    EXPECT_TRUE(language.GetText(1).isNull());

    // The same object now loads, so the path is worked out again on each Load call.
    CILanguage::SetLanguageFolder(dir.path());
    EXPECT_TRUE(language.Load());
    EXPECT_EQ(language.GetText(1), "one");
}

TEST_F(CILanguageTest, LoadTranslationOfAFileThatDoesNotOpenFails)
{
    const QString path = dir.filePath("missing.lng");
    QtMessageRecorder messages;
    // LoadTranslation takes a full path and reports a failed open with its own warning.
    EXPECT_FALSE(language.LoadTranslation(path));
    EXPECT_EQ(messages.Warnings(),
              QStringList{"TRANSLATION: ilanguage - CILanguage::LoadTranslation( 180 ) error "
                          "while opening file " +
                          path});
}

TEST_F(CILanguageTest, LoadTranslationReadsAnyPath)
{
    const QString path = dir.filePath("anywhere.lng");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LanguageFileBytes(LanguageFileText({{4, "four"}})));
    file.close();
    // The file sits straight in the temporary folder, not below a language subfolder, and still
    // loads, since the path is used as given.
    EXPECT_TRUE(language.LoadTranslation(path));
    EXPECT_EQ(language.GetText(4), "four");
}

TEST_F(CILanguageTest, CopyHasTheNameAndEveryText)
{
    ASSERT_TRUE(Load(LanguageFileText({{1, "one"}, {2, "two"}})));
    // The copy keeps the name and the texts, and a missing id is null in it too.
    const CILanguage copy(language);
    EXPECT_EQ(copy.GetName(), "test");
    EXPECT_EQ(copy.GetText(1), "one");
    EXPECT_EQ(copy.GetText(2), "two");
    EXPECT_TRUE(copy.GetText(3).isNull());
}
