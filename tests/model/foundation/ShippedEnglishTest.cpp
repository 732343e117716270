/*
 * Checks the shipped English language file: its bytes are whole UTF-16 units with no byte-order
 * mark, and loading it gives a non-blank, CR-free text for the generic message id and for every id
 * of each message group. The fixture loads the file before each test and restores the language
 * folder afterwards.
 */
#include "CITranslator.h"
#include "MessageTables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace
{
class ShippedEnglishTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }

    LanguageFolderGuard folderGuard;
};
} // namespace

TEST_F(ShippedEnglishTest, IsUtf16WithoutAByteOrderMark)
{
    QFile file(QStringLiteral(LANGUAGE_DATA_DIR "/english/TOLVANE_translation_english.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.size() % 2, 0);
    char16_t first = 0;
    // The first two bytes are read as one unit in the machine's order, so a mark in either byte
    // order shows up as 0xfeff or 0xfffe.
    memcpy(&first, bytes.constData(), 2);
    EXPECT_NE(first, 0xfeff);
    EXPECT_NE(first, 0xfffe);
}

TEST_F(ShippedEnglishTest, HasATextForEveryMessageTextId)
{
    EXPECT_TRUE(CITranslator::GetInstance()->GetCurrentLanguage() == "english");
    QList<int> textIds{genericTextId};
    for (const MessageGroupTexts& group : messageGroupTexts)
        textIds += group.textIds;
    for (int textId : textIds)
    {
        SCOPED_TRACE(textId);
        const QString& text = GetTranslatedString(textId);
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(text.contains(u'\r'));
        EXPECT_TRUE(HasTranslation(textId));
    }
}
