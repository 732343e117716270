/*
 * Checks that the number edit holds its text between 1 and 10000 after every change, and how
 * ReadNumber turns text into an int. Clamped values come back grouped with a no-break space, as in
 * 10 000. Text already in range is left as typed.
 */
#include "CNumberEdit.h"

#include <gtest/gtest.h>

namespace
{
// The grouping separator the edit writes into clamped values above a thousand.
const QString nbsp(QChar(0x00A0));

TEST(CNumberEditTest, EveryChangeIsHeldBetweenOneAndTenThousand)
{
    struct Case
    {
        const char* name;
        QString typed;
        QString shown;
        int read;
    };
    const Case cases[] = {
        {"zero", "0", "1", 1},
        {"above the top", "12345", "10" + nbsp + "000", 10000},
        {"letters", "abc", "1", 1},
        {"empty", "", "1", 1},
        {"negative", "-5", "1", 1},
        {"in range", "42", "42", 42},
        {"the top", "10000", "10000", 10000},
        {"grouped", "9" + nbsp + "999", "9" + nbsp + "999", 9999},
        {"digits then letters", " 7x", " 7x", 7},
        {"beyond an int", "99999999999999", "10" + nbsp + "000", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNumberEdit edit;
        // Each case starts from the in-range text 5, so the typed text always replaces a valid
        // value.
        edit.setText("5");
        edit.setText(c.typed);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(CNumberEdit::ReadNumber(edit.text()), c.read);
    }
}

TEST(CNumberEditTest, OnlyTheFirstNoBreakSpaceIsRemovedBeforeReading)
{
    struct Case
    {
        QString text;
        int number;
    };
    // ReadNumber removes only the first no-break space. For 1 234 567, the text becomes 1234 567
    // and reading stops at the remaining separator, giving 1234. A negative number too large for
    // an int reads as INT_MIN.
    const Case cases[] = {
        {"1" + nbsp + "234", 1234},
        {"1" + nbsp + "234" + nbsp + "567", 1234},
        {"+12", 12},
        {"\t-3", -3},
        {"", 0},
        {"-99999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CNumberEdit::ReadNumber(c.text), c.number);
    }
}
} // namespace
