/*
 * Checks CITranslator, which keeps loaded languages in a cache, tracks a current language and
 * falls back to English for ids the current language lacks. It also checks the free functions
 * GetTranslatedString and HasTranslation, which go through the singleton. The singleton is set up
 * with the shipped English first. Each CITranslatorTest then builds its own translator, whose
 * construction warns that a second object was created and makes English from the temporary folder
 * current. Languages load through CILanguage, so a failure gives that class's warning followed by
 * the translator's. The cache holds four languages and drops the oldest added that is not current.
 */
#include "CITranslator.h"
#include "CILanguage.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace
{
// Expected once from each local construction, because the singleton already exists.
const QString secondTimeWarning =
    QStringLiteral("CQVSingleton-template-derived: Object created second time.");

class CITranslatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The singleton exists, with the shipped English, before any local
        // translator: a local one must never become the singleton.
        ASSERT_TRUE(UseShippedEnglish());
        ASSERT_TRUE(dir.isValid());
        CILanguage::SetLanguageFolder(dir.path());
        // Record 0 is written on purpose: the translator still answers null for id 0, so that null
        // does not come from a missing record.
        ASSERT_TRUE(Write("english", {{1, "one"}, {2, "two"}, {3, "three"}, {0, "zero"}}));
    }

    ::testing::AssertionResult Write(const QString& name,
                                     const QList<std::pair<int, QString>>& records)
    {
        return WriteLanguageFile(dir.path(), name, LanguageFileBytes(LanguageFileText(records)));
    }

    // A translator of the test's own, built while its warning is caught.
    std::unique_ptr<CITranslator> MakeTranslator()
    {
        QtMessageRecorder messages;
        // The construction warning is checked here so that tests only see messages from their own
        // later steps.
        auto translator = std::make_unique<CITranslator>();
        EXPECT_EQ(messages.Warnings(), QStringList{secondTimeWarning});
        EXPECT_NE(translator.get(), CITranslator::GetInstance());
        return translator;
    }

    QString LoadFailure(const QString& name) const
    {
        // The whole warning CILanguage::Load gives for name, with the path built as the folder,
        // then the name as a subfolder, then the file named after it.
        return "WARNING: ilanguage - CILanguage::Load( 321 ) couldn't load translation file: " +
               dir.filePath(name + "/TOLVANE_translation_" + name + ".lng");
    }

    LanguageFolderGuard folderGuard;
    QTemporaryDir dir;
};

// The warning the translator adds after a failed load; the expected lists compare it as a whole
// message.
const QString addLanguageFailure = QStringLiteral(
    "WARNING: itranslator - CITranslator::AddLanguage( 295 ) couldn't load translation file: ");
} // namespace

TEST_F(CITranslatorTest, StartsWithEnglishAsTheCurrentLanguage)
{
    const auto translator = MakeTranslator();
    EXPECT_EQ(translator->GetCurrentLanguage(), "english");
    EXPECT_EQ(translator->GetCurrentString(1), "one");
    EXPECT_EQ(translator->GetString(2, "english"), "two");
}

TEST_F(CITranslatorTest, IsAQObjectNamedCITranslator)
{
    const auto translator = MakeTranslator();
    EXPECT_STREQ(translator->metaObject()->className(), "CITranslator");
    EXPECT_TRUE(translator->inherits("CITranslator"));
    EXPECT_EQ(translator->parent(), nullptr);
}

TEST_F(CITranslatorTest, IdZeroAndMissingIdsAreNull)
{
    const auto translator = MakeTranslator();
    EXPECT_TRUE(translator->GetCurrentString(0).isNull());
    EXPECT_TRUE(translator->GetCurrentString(4).isNull());
    EXPECT_TRUE(translator->GetCurrentString(-1).isNull());
}

TEST_F(CITranslatorTest, WithoutEnglishThereIsNoCurrentLanguage)
{
    // With English gone, construction gives the second-object warning, then the three warnings of
    // one failed attempt to make English current, and leaves no current language.
    ASSERT_TRUE(QFile::remove(dir.filePath("english/TOLVANE_translation_english.lng")));
    QtMessageRecorder messages;
    CITranslator translator;
    EXPECT_EQ(messages.Warnings(),
              (QStringList{secondTimeWarning, LoadFailure("english"), addLanguageFailure,
                           "WARNING: itranslator - CITranslator::SetCurrentLanguage( 242 ) Add "
                           "Language failed !"}));
    EXPECT_TRUE(translator.GetCurrentLanguage().isEmpty());
    EXPECT_TRUE(translator.GetCurrentString(1).isNull());

    ASSERT_TRUE(Write("english", {{1, "one"}}));
    // The failed attempt cached nothing, so once the file exists SetCurrentLanguage reads it.
    EXPECT_TRUE(translator.SetCurrentLanguage("english"));
    EXPECT_EQ(translator.GetCurrentString(1), "one");
}

TEST_F(CITranslatorTest, SetCurrentLanguageSwitchesToAnotherFile)
{
    ASSERT_TRUE(Write("german", {{1, "eins"}}));
    const auto translator = MakeTranslator();
    ASSERT_TRUE(translator->SetCurrentLanguage("german"));
    EXPECT_EQ(translator->GetCurrentLanguage(), "german");
    EXPECT_EQ(translator->GetCurrentString(1), "eins");
    ASSERT_TRUE(translator->SetCurrentLanguage("english"));
    EXPECT_EQ(translator->GetCurrentString(1), "one");
}

TEST_F(CITranslatorTest, SetCurrentLanguageFailureWarnsAndKeepsTheCurrent)
{
    const auto translator = MakeTranslator();
    QtMessageRecorder messages;
    EXPECT_FALSE(translator->SetCurrentLanguage("klingon"));
    EXPECT_EQ(messages.Warnings(),
              (QStringList{LoadFailure("klingon"), addLanguageFailure,
                           "WARNING: itranslator - CITranslator::SetCurrentLanguage( 242 ) Add "
                           "Language failed !"}));
    EXPECT_EQ(translator->GetCurrentLanguage(), "english");
    EXPECT_EQ(translator->GetCurrentString(1), "one");
}

TEST_F(CITranslatorTest, CachedLanguagesAreNotReadAgain)
{
    const auto translator = MakeTranslator();
    // The file changes after English is cached; neither SetCurrentLanguage nor AddLanguage reads
    // it again, and both still answer true.
    ASSERT_TRUE(Write("english", {{1, "changed"}}));
    EXPECT_TRUE(translator->SetCurrentLanguage("english"));
    EXPECT_TRUE(translator->AddLanguage("english"));
    EXPECT_EQ(translator->GetCurrentString(1), "one");
}

TEST_F(CITranslatorTest, GetStringReadsAnotherLanguageWithoutSwitching)
{
    ASSERT_TRUE(Write("german", {{1, "eins"}}));
    const auto translator = MakeTranslator();
    // GetString loads german into the cache but leaves English current.
    EXPECT_EQ(translator->GetString(1, "german"), "eins");
    EXPECT_TRUE(translator->GetString(2, "german").isNull());
    EXPECT_EQ(translator->GetCurrentLanguage(), "english");
}

TEST_F(CITranslatorTest, GetStringOfAMissingLanguageWarnsAndIsNull)
{
    const auto translator = MakeTranslator();
    QtMessageRecorder messages;
    // A language that cannot load gives the two load warnings, then a GetString warning, and the
    // answer is null.
    EXPECT_TRUE(translator->GetString(1, "klingon").isNull());
    EXPECT_EQ(messages.Warnings(),
              (QStringList{LoadFailure("klingon"), addLanguageFailure,
                           "WARNING: itranslator - CITranslator::GetString( 107 ) couldn't load "
                           "language: klingon"}));
}

TEST_F(CITranslatorTest, AddLanguageOfAMissingFileFails)
{
    const auto translator = MakeTranslator();
    QtMessageRecorder messages;
    EXPECT_FALSE(translator->AddLanguage("klingon"));
    EXPECT_EQ(messages.Warnings(), (QStringList{LoadFailure("klingon"), addLanguageFailure}));
}

TEST_F(CITranslatorTest, MissingTextFallsBackToEnglish)
{
    ASSERT_TRUE(Write("german", {{1, "eins"}, {3, ""}}));
    const auto translator = MakeTranslator();
    ASSERT_TRUE(translator->SetCurrentLanguage("german"));
    EXPECT_EQ(translator->GetCurrentString(1), "eins");
    // Id 2 has no german record, so the English text comes back while german stays current.
    EXPECT_EQ(translator->GetCurrentString(2), "two");
    // An empty text is a text: only a missing one falls back.
    EXPECT_TRUE(translator->GetCurrentString(3).isEmpty());
    EXPECT_FALSE(translator->GetCurrentString(3).isNull());
    // 99 is in neither file, and 0 stays null though English holds a record for it.
    EXPECT_TRUE(translator->GetCurrentString(99).isNull());
    EXPECT_TRUE(translator->GetCurrentString(0).isNull());
    EXPECT_EQ(translator->GetCurrentLanguage(), "german");
}

TEST_F(CITranslatorTest, FallbackUsesTheCachedEnglish)
{
    ASSERT_TRUE(Write("german", {{1, "eins"}}));
    const auto translator = MakeTranslator();
    ASSERT_TRUE(translator->SetCurrentLanguage("german"));
    // English was cached by construction, so removing its file no longer affects the fallback.
    ASSERT_TRUE(QFile::remove(dir.filePath("english/TOLVANE_translation_english.lng")));
    EXPECT_EQ(translator->GetCurrentString(2), "two");
}

TEST_F(CITranslatorTest, FallbackWithoutEnglishIsNull)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("english/TOLVANE_translation_english.lng")));
    ASSERT_TRUE(Write("german", {{1, "eins"}}));
    // Construction warnings are caught here and left unchecked; only the lookups below are
    // compared.
    QtMessageRecorder construction;
    CITranslator translator;
    ASSERT_TRUE(translator.SetCurrentLanguage("german"));

    QtMessageRecorder messages;
    // Each fallback tries again to add English, so the miss for 2 gives the three warnings, while
    // the hit for 1 gives none.
    EXPECT_EQ(translator.GetCurrentString(1), "eins");
    EXPECT_TRUE(translator.GetCurrentString(2).isNull());
    EXPECT_EQ(messages.Warnings(),
              (QStringList{LoadFailure("english"), addLanguageFailure,
                           "WARNING: itranslator - CITranslator::GetString( 107 ) couldn't load "
                           "language: english"}));
}

TEST_F(CITranslatorTest, CacheOfFourDropsTheOldestLanguage)
{
    for (const char* name : {"lang1", "lang2", "lang3", "lang4"})
        ASSERT_TRUE(Write(name, {{1, QStringLiteral("%1 as first read").arg(name)}}));
    const auto translator = MakeTranslator();
    // Order of adding so far: english from construction, lang1, then lang2; making lang2 current
    // below doesn't move it.
    ASSERT_TRUE(translator->AddLanguage("lang1"));
    ASSERT_TRUE(translator->AddLanguage("lang2"));
    ASSERT_TRUE(translator->SetCurrentLanguage("lang2"));
    ASSERT_TRUE(translator->AddLanguage("lang3"));

    // A language read again shows its new file; a cached one its old text.
    for (const char* name : {"english", "lang1", "lang2", "lang3"})
        ASSERT_TRUE(Write(name, {{1, QStringLiteral("%1 read again").arg(name)}}));

    // Cache: english, lang1, lang2 (current), lang3; lang4 drops English.
    ASSERT_TRUE(translator->AddLanguage("lang4"));
    EXPECT_EQ(translator->GetString(1, "lang3"), "lang3 as first read");
    EXPECT_EQ(translator->GetString(1, "lang1"), "lang1 as first read");
    EXPECT_EQ(translator->GetCurrentString(1), "lang2 as first read");
    EXPECT_EQ(translator->GetString(1, "lang4"), "lang4 as first read");
    // English was dropped, so it is read again, and it drops lang1 in turn.
    EXPECT_EQ(translator->GetString(1, "english"), "english read again");
    // lang1 was looked up after lang4 came in, yet it was still dropped next. Lookups do not
    // refresh a language's place: the order is the order of adding.
    EXPECT_EQ(translator->GetString(1, "lang1"), "lang1 read again");
}

TEST_F(CITranslatorTest, CurrentLanguageIsNeverDropped)
{
    for (const char* name : {"lang1", "lang2", "lang3", "lang4"})
        ASSERT_TRUE(Write(name, {{1, QStringLiteral("%1 as first read").arg(name)}}));
    const auto translator = MakeTranslator();
    ASSERT_EQ(translator->GetCurrentLanguage(), "english");
    ASSERT_TRUE(Write("english", {{1, "english read again"}}));

    // English, the current language, is the oldest when lang4 comes in.
    for (const char* name : {"lang1", "lang2", "lang3", "lang4"})
        ASSERT_TRUE(translator->AddLanguage(name));
    // Written after lang1 was dropped, so only a fresh read can show this text.
    ASSERT_TRUE(Write("lang1", {{1, "lang1 read again"}}));

    EXPECT_EQ(translator->GetCurrentLanguage(), "english");
    // English keeps its cached texts from construction, not the file rewritten above.
    EXPECT_EQ(translator->GetCurrentString(1), "one");
    EXPECT_EQ(translator->GetCurrentString(2), "two");
    EXPECT_EQ(translator->GetString(1, "english"), "one");
    // lang1 went in its place and comes back from its new file.
    EXPECT_EQ(translator->GetString(1, "lang1"), "lang1 read again");
    // Reading lang1 again pushed the cache past four once more, and English, still current, keeps
    // answering.
    EXPECT_EQ(translator->GetCurrentString(3), "three");
}

namespace
{
// The translator singleton itself, switched back to the shipped English at the end.
class TranslatedStringTest : public ::testing::Test
{
protected:
    // Works on the singleton itself, so each test starts from the shipped English.
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedEnglish());
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        // Runs even when a test fails part way, so later tests find English current.
        EXPECT_TRUE(CITranslator::GetInstance()->SetCurrentLanguage("english"));
    }

    LanguageFolderGuard folderGuard;
    QTemporaryDir dir;
};
} // namespace

TEST_F(TranslatedStringTest, IdZeroAndMissingIdsAreNull)
{
    // GetTranslatedString answers through the singleton's current language. The shipped English
    // has a text for 636, while 0, a negative id and an id absent from the file are null.
    EXPECT_TRUE(GetTranslatedString(0).isNull());
    EXPECT_TRUE(GetTranslatedString(999999).isNull());
    EXPECT_TRUE(GetTranslatedString(-636).isNull());
    EXPECT_FALSE(GetTranslatedString(636).isEmpty());
}

TEST_F(TranslatedStringTest, HasTranslationAsksTheCurrentLanguageOnly)
{
    EXPECT_TRUE(HasTranslation(636));
    EXPECT_FALSE(HasTranslation(0));
    EXPECT_FALSE(HasTranslation(999999));

    // A language of this test's own name, so that no other test finds it cached.
    CILanguage::SetLanguageFolder(dir.path());
    ASSERT_TRUE(WriteLanguageFile(dir.path(), "hastranslation_probe",
                                  LanguageFileBytes(LanguageFileText({{5, ""}, {6, "six"}}))));
    // SetCurrentLanguage reads the file from the folder set just above.
    ASSERT_TRUE(CITranslator::GetInstance()->SetCurrentLanguage("hastranslation_probe"));
    // HasTranslation is false for an empty text, not only for a missing one.
    EXPECT_FALSE(HasTranslation(5));
    EXPECT_TRUE(HasTranslation(6));
    EXPECT_EQ(GetTranslatedString(6), "six");
    // No English fallback for HasTranslation, unlike the lookup itself.
    EXPECT_FALSE(HasTranslation(636));
    // The lookup itself still falls back to English for 636, although the language folder now
    // points at the temporary folder.
    EXPECT_FALSE(GetTranslatedString(636).isEmpty());
}
