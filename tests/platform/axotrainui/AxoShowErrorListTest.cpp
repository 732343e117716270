/*
 * Tests that AxoShowErrorList hands each list to the error list log: title, mode and one record
 * per error, with code, severity and text. With no responder set, the answer is a default chosen
 * by mode; a responder set on the log answers instead and sees the same record. The fixture resets
 * the log before and after each test, so shown lists and responders do not leak between tests.
 */
#include "AxoShowErrorList.h"
#include "CAxoErrorImpl.h"
#include "CAxoErrorListLog.h"

#include <gtest/gtest.h>

namespace
{
// Error implementation that returns a fixed text, so each entry's text is known.
class FixedText : public CAxoErrorImpl
{
public:
    explicit FixedText(std::wstring text)
        : m_text(std::move(text))
    {
    }
    std::wstring GetText() const override { return m_text; }

private:
    std::wstring m_text;
};

// With null text no implementation is attached, and the log records that entry with an empty text.
CAxoError* Entry(int code, int severity, const wchar_t* text)
{
    auto* error = new CAxoError(code, severity, CAxoError::FacilityModule);
    if (text)
        error->SetErrorImplementation(new FixedText(text));
    return error;
}

// Every test starts from a log without lists or responder.
class AxoShowErrorListTest : public ::testing::Test
{
protected:
    void SetUp() override { CAxoErrorListLog::GetInstance().Reset(); }
    void TearDown() override { CAxoErrorListLog::GetInstance().Reset(); }
};
} // namespace

TEST_F(AxoShowErrorListTest, RecordsTitleModeAndEveryEntry)
{
    CAxoListT<CAxoError, 1> list;
    list.Add(Entry(12, CAxoError::SeverityWarning, L"( Machine: B ). V-Form angle left"));
    list.Add(Entry(13, CAxoError::SeverityError, L"too large"));
    list.Add(Entry(714, CAxoError::SeverityWarning, nullptr));
    EXPECT_EQ(AxoShowErrorList(L"Errors", list, MB_OKCANCEL, nullptr), IDOK);

    const auto& shown = CAxoErrorListLog::GetInstance().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    // Per these expectations, MB_OKCANCEL is recorded as mode 1, SeverityWarning as 2 and
    // SeverityError as 3, and the null-text entry 714 as an empty string.
    const CAxoErrorListLog::SList expected{
        L"Errors",
        1,
        {{12, 2, L"( Machine: B ). V-Form angle left"}, {13, 3, L"too large"}, {714, 2, L""}}};
    EXPECT_EQ(shown[0], expected);
}

TEST_F(AxoShowErrorListTest, DefaultAnswersByMode)
{
    // Modes 0, 1 and 4 answer IDOK, mode 3 answers IDYES. An empty list is still logged, hence
    // four shown lists.
    const std::pair<int, int> rows[] = {{1, IDOK}, {3, IDYES}, {0, IDOK}, {4, IDOK}};
    const CAxoListT<CAxoError, 1> empty;
    for (const auto& [mode, answer] : rows)
        EXPECT_EQ(AxoShowErrorList(L"", empty, mode, nullptr), answer) << mode;
    EXPECT_EQ(CAxoErrorListLog::GetInstance().GetShown().size(), 4u);
}

TEST_F(AxoShowErrorListTest, TheResponderAnswersAndSeesTheList)
{
    CAxoErrorListLog& log = CAxoErrorListLog::GetInstance();
    int asked = 0;
    log.SetResponder(
        [&](const CAxoErrorListLog::SList& list)
        {
            ++asked;
            // Answers IDNO only for mode 3 with one entry; the MB_OKCANCEL call gets IDCANCEL,
            // which proves the responder saw the mode.
            return list.mode == 3 && list.entries.size() == 1 ? IDNO : IDCANCEL;
        });
    CAxoListT<CAxoError, 1> list;
    list.Add(Entry(2, CAxoError::SeverityWarning, L"w"));
    EXPECT_EQ(AxoShowErrorList(L"Warnings", list, MB_YESNOCANCEL, nullptr), IDNO);
    EXPECT_EQ(AxoShowErrorList(L"Errors", list, MB_OKCANCEL, nullptr), IDCANCEL);
    EXPECT_EQ(asked, 2);

    log.SetResponder(nullptr);
    // With the responder cleared, the mode default IDYES returns.
    EXPECT_EQ(AxoShowErrorList(L"Warnings", list, MB_YESNOCANCEL, nullptr), IDYES);
    log.Reset();
    EXPECT_TRUE(log.GetShown().empty());
}
