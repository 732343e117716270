/*
 * Checks how CSpinButtonCtrl writes positions into its buddy line edit and how it steps them.
 * FormatPosition groups digits in threes with a no-break space, keeping the minus sign in front.
 * Step reads the buddy's text, keeps it inside the range set by SetRange32, adds the delta and
 * writes the result back. The Up key in the buddy steps the position as well.
 */
#include "CSpinButtonCtrl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
// U+00A0 is the no-break space placed between digit groups.
const QString nbsp(QChar(0x00A0));

TEST(CSpinButtonCtrlTest, PositionsAreWrittenInGroupsOfThree)
{
    struct Case
    {
        int position;
        QString text;
    };
    const Case cases[] = {
        {0, "0"},     {1, "1"},
        {999, "999"}, {1000, "1" + nbsp + "000"},
        {10000, "10" + nbsp + "000"}, {1234567, "1" + nbsp + "234" + nbsp + "567"},
        {-1234, "-1" + nbsp + "234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(CSpinButtonCtrl::FormatPosition(c.position), c.text);
    }
}

TEST(CSpinButtonCtrlTest, StepsStayInTheRangeAndReadTheBuddy)
{
    QLineEdit buddy;
    CSpinButtonCtrl spin;
    spin.SetBuddy(&buddy);
    spin.SetRange32(1, 10000);
    struct Case
    {
        const char* name;
        QString before;
        int delta;
        QString after;
    };
    // Each step stops at the range ends. Typed text beyond the range is clamped before stepping:
    // 20000 becomes 10000, and stepping down by one gives 9 999.
    const Case cases[] = {
        {"up", "41", 1, "42"},
        {"down", "42", -1, "41"},
        {"up to the top", "9" + nbsp + "999", 1, "10" + nbsp + "000"},
        {"up at the top", "10" + nbsp + "000", 1, "10" + nbsp + "000"},
        {"down at the bottom", "1", -1, "1"},
        {"typed beyond the range", "20000", -1, "9" + nbsp + "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buddy.setText(c.before);
        spin.Step(c.delta);
        EXPECT_EQ(buddy.text(), c.after);
    }
    buddy.setText("none");
    // Text that does not parse leaves GetPos32 at the last position written, which is 9999 from
    // the final case.
    EXPECT_EQ(spin.GetPos32(), 9999) << "the last position set";
    spin.SetPos32(17);
    // From position 17, an Up key press sent to the buddy steps to 18, as Step(1) would.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&buddy, &up);
    EXPECT_EQ(buddy.text(), "18") << "the Up key in the buddy";
}
} // namespace
