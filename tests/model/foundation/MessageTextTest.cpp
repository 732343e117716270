/*
 * Checks the mapping from message ids to text ids and texts against the hand-written tables. It
 * covers each table position, the first and last, positions past the end, groups without texts,
 * ids outside any group, and the generic id's value. Each fixture loads the shipped English texts
 * in SetUp and holds a LanguageFolderGuard for the test's lifetime.
 */
#include "CBTranslator.h"
#include "CITranslator.h"
#include "MessageTables.h"
#include "MessageTextTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
class MessageGroupTest : public ::testing::TestWithParam<MessageGroupTexts>
{
protected:
    // A fatal failure here skips the test body, so a missing language shows up as one clear
    // failure.
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }

    LanguageFolderGuard folderGuard;
};

// Produces instance names such as
// Groups/MessageGroupTest.EveryPositionGivesItsTextId/Archive_341000.
std::string GroupName(const ::testing::TestParamInfo<MessageGroupTexts>& info)
{
    return std::string(info.param.name) + "_" + std::to_string(info.param.group);
}
} // namespace

TEST_P(MessageGroupTest, EveryPositionGivesItsTextId)
{
    const MessageGroupTexts& g = GetParam();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(g.textIds.isEmpty());
    for (int n = 0; n < g.textIds.size(); ++n)
    {
        SCOPED_TRACE(g.group + n);
        EXPECT_EQ(MessageTextId(g.group + n), g.textIds[n]);
        const QString text = CBTranslator::GetMessageText(g.group + n);
        EXPECT_EQ(text, GetTranslatedString(g.textIds[n]));
        // Two equal texts could both be empty, so emptiness is checked on its own.
        EXPECT_FALSE(text.isEmpty());
    }
}

TEST_P(MessageGroupTest, FirstAndLastPositionsGiveTheirTexts)
{
    const MessageGroupTexts& g = GetParam();
    const int last = static_cast<int>(g.textIds.size()) - 1;
    EXPECT_EQ(CBTranslator::GetMessageText(g.group), GetTranslatedString(g.textIds.first()));
    EXPECT_EQ(CBTranslator::GetMessageText(g.group + last), GetTranslatedString(g.textIds.last()));
}

TEST_P(MessageGroupTest, PositionsBeyondTheTableGiveTheGenericText)
{
    const MessageGroupTexts& g = GetParam();
    const QString generic = GetTranslatedString(genericTextId);
    ASSERT_FALSE(generic.isEmpty());
    // Checks just past the table, one further, and the group's last id. For Object (300000, two
    // texts) these are 300002, 300003 and 300999.
    for (int n : {static_cast<int>(g.textIds.size()), static_cast<int>(g.textIds.size()) + 1, 999})
    {
        SCOPED_TRACE(g.group + n);
        EXPECT_EQ(MessageTextId(g.group + n), genericTextId);
        EXPECT_EQ(CBTranslator::GetMessageText(g.group + n), generic);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, MessageGroupTest, ::testing::ValuesIn(messageGroupTexts),
                         GroupName);

namespace
{
class MessageTextTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }

    LanguageFolderGuard folderGuard;
};
} // namespace

TEST_F(MessageTextTest, GroupsWithoutTextsGiveAnEmptyText)
{
    for (int id : {322000, 322005, 322999, 324000, 324001, 324999})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(MessageTextId(id), std::nullopt);
        const QString text = CBTranslator::GetMessageText(id);
        EXPECT_TRUE(text.isEmpty());
        // Unlike ids of no group, these have no text id and give an empty, non-null string, not
        // the generic text.
        EXPECT_FALSE(text.isNull());
    }
}

TEST_F(MessageTextTest, IdsOfNoGroupGiveTheGenericText)
{
    const QString generic = GetTranslatedString(genericTextId);
    ASSERT_FALSE(generic.isEmpty());
    // Below 300000 the truncated split puts ids from 299001 into group 300000
    // with a negative position.
    for (int id : {800016, 800039, 311000, 302000, 328000, 344005, 359000, 299500, 299999, 299001,
                   299000, 200000, 0, -1, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(MessageTextId(id), genericTextId);
        EXPECT_EQ(CBTranslator::GetMessageText(id), generic);
    }
}

TEST_F(MessageTextTest, KnownIdsOfTheArchiveAndObjectGroups)
{
    EXPECT_EQ(MessageTextId(341004), 1931);
    EXPECT_EQ(CBTranslator::GetMessageText(341004), GetTranslatedString(1931));
    // One past each table.
    EXPECT_EQ(MessageTextId(341005), genericTextId);
    EXPECT_EQ(MessageTextId(300002), genericTextId);
    EXPECT_EQ(CBTranslator::GetMessageText(341005), GetTranslatedString(genericTextId));
}

TEST_F(MessageTextTest, GenericTextIdIsNamed)
{
    // Pins the named constant to the value that genericTextId in the tables uses.
    EXPECT_EQ(GENERIC_MESSAGE_TEXT_ID, 636);
}
