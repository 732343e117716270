/*
 * Tests message boxes through a responder that records every box shown and returns a preset answer
 * in place of a user. The fixture installs the responder before each test and removes it after, so
 * m_answer must be set before the call under test. The cases check that the application's name
 * becomes the caption, that with no application the caption is empty, and that a caption passed to
 * MessageBox is kept.
 */
#include "AfxMessageBox.h"
#include "CWinApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class AfxMessageBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetMessageBoxResponder([this](const AFX_MESSAGE_BOX& box) {
            m_shown.push_back(box);
            return m_answer;
        });
    }
    void TearDown() override { AfxSetMessageBoxResponder(nullptr); }

    std::vector<AFX_MESSAGE_BOX> m_shown;
    int m_answer = IDOK;
};

TEST_F(AfxMessageBoxTest, TheResponderSeesTheBoxAndAnswersForTheUser)
{
    CWinApp application(L"Box test");
    struct Case
    {
        const wchar_t* text;
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {L"Saved.", MB_OK, IDOK},
        {L"Overwrite?", MB_YESNO | MB_ICONQUESTION, IDNO},
        {L"Overwrite?", MB_YESNO, IDYES},
        {L"Go on?", MB_YESNOCANCEL | MB_ICONWARNING, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " answered " << c.answer);
        // Clearing per case makes the comparison below see only the box shown by this call.
        m_shown.clear();
        m_answer = c.answer;
        EXPECT_EQ(AfxMessageBox(c.text, c.type), c.answer);
        EXPECT_EQ(m_shown, (std::vector<AFX_MESSAGE_BOX>{{c.text, L"Box test", c.type}}));
    }
}

TEST_F(AfxMessageBoxTest, WithoutApplicationTheCaptionIsEmpty)
{
    EXPECT_EQ(AfxMessageBox(L"Alone"), IDOK);
    EXPECT_EQ(m_shown, (std::vector<AFX_MESSAGE_BOX>{{L"Alone", L"", MB_OK}}));
}

TEST_F(AfxMessageBoxTest, AWindowsMessageBoxKeepsItsOwnCaption)
{
    CWinApp application(L"Box test");
    m_answer = IDYES;
    EXPECT_EQ(MessageBox(nullptr, L"Sure?", L"Configuration", MB_YESNO), IDYES);
    EXPECT_EQ(m_shown, (std::vector<AFX_MESSAGE_BOX>{{L"Sure?", L"Configuration", MB_YESNO}}));
}
} // namespace
