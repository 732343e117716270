/*
 * Checks that the shipped English file gives every flatness text id a non-blank text, and that the
 * texts filled with a number contain the %1 marker. Each test installs its own LanguageFolderGuard
 * before loading the file.
 */
#include "FlatnessTextIds.h"
#include "CITranslator.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(FlatnessTextIdsTest, EveryTextIdHasATextInTheShippedEnglishFile)
{
    LanguageFolderGuard folderGuard;
    ASSERT_TRUE(UseShippedEnglish());
    for (const int textId : FlatnessTextId::all)
    {
        SCOPED_TRACE(textId);
        EXPECT_TRUE(HasTranslation(textId));
        EXPECT_FALSE(GetTranslatedString(textId).trimmed().isEmpty());
    }
}

TEST(FlatnessTextIdsTest, TextsThatTakeANumberHaveTheirMarker)
{
    LanguageFolderGuard folderGuard;
    ASSERT_TRUE(UseShippedEnglish());
    for (const int textId :
         {FlatnessTextId::MeasurementsPerPointLimit, FlatnessTextId::OffsetTubeLimit})
    {
        SCOPED_TRACE(textId);
        // A text without %1 would make QString::arg leave the number out.
        EXPECT_TRUE(GetTranslatedString(textId).contains(QLatin1String("%1")));
    }
}
