/*
 * Tests help lookup: with no handler set, asking for a topic shows exactly one OK box saying help
 * is unavailable, caught by the message box responder; with a handler set, the topic string
 * reaches it unchanged.
 */
#include "AfxHtmlHelp.h"
#include "AfxMessageBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(AfxHtmlHelpTest, WithoutAHelpViewerTheUserIsTold)
{
    std::vector<AFX_MESSAGE_BOX> boxes;
    AfxSetMessageBoxResponder([&](const AFX_MESSAGE_BOX& box) {
        boxes.push_back(box);
        return IDOK;
    });
    AfxHtmlHelp(QStringLiteral("Vistrel_help_english.chm"));
    AfxSetMessageBoxResponder(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Help is not available in this version.");
    // Masking with 0xF keeps only the button group of the type, so an icon flag added to the box
    // would not fail this check.
    EXPECT_EQ(boxes[0].type & 0xF, MB_OK);
}

TEST(AfxHtmlHelpTest, AHandlerTakesTheTopics)
{
    std::vector<QString> topics;
    AfxSetHelpHandler([&](const QString& topic) { topics.push_back(topic); });
    AfxHtmlHelp(QStringLiteral("a.chm::/b.htm#c"));
    AfxSetHelpHandler(nullptr);
    EXPECT_EQ(topics, std::vector<QString>({"a.chm::/b.htm#c"}));
}
} // namespace
