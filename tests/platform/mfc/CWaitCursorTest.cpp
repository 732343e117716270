#include "CWaitCursor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// A display that counts what it shows and takes back; `answer` is whether
// it shows anything (a GUI application runs).
struct SRecorder
{
    static inline int shown = 0;
    static inline int restored = 0;
    static inline bool answer = true;

    static bool Show()
    {
        if (answer)
            ++shown;
        return answer;
    }
    static void Restore() { ++restored; }
};

constexpr CWaitCursor::SDisplay recorder{&SRecorder::Show, &SRecorder::Restore};

class CWaitCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SRecorder::shown = 0;
        SRecorder::restored = 0;
        SRecorder::answer = true;
        m_previous = CWaitCursor::SetDisplay(&recorder);
    }
    void TearDown() override { CWaitCursor::SetDisplay(m_previous); }

private:
    const CWaitCursor::SDisplay* m_previous = nullptr;
};

void ThrowWhileWaiting()
{
    CWaitCursor wait;
    throw std::runtime_error("failed");
}
} // namespace

TEST_F(CWaitCursorTest, EachCursorTakesBackWhatItShowedOnEveryWayOut)
{
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(SRecorder::shown, 2);
        }
        EXPECT_EQ(SRecorder::restored, 1);
    }
    EXPECT_EQ(SRecorder::restored, 2);
    EXPECT_THROW(ThrowWhileWaiting(), std::runtime_error);
    EXPECT_EQ(SRecorder::shown, 3);
    EXPECT_EQ(SRecorder::restored, 3);
}

// Without a GUI application the display shows nothing, and nothing is taken
// back; without a display at all a wait cursor does nothing.
TEST_F(CWaitCursorTest, NothingShownIsNothingToTakeBack)
{
    SRecorder::answer = false;
    {
        CWaitCursor wait;
    }
    EXPECT_EQ(SRecorder::restored, 0);
    EXPECT_EQ(CWaitCursor::SetDisplay(nullptr), &recorder);
    {
        CWaitCursor wait;
    }
    EXPECT_EQ(SRecorder::shown, 0);
    EXPECT_EQ(SRecorder::restored, 0);
}

// A cursor shown before the display changes goes back through the display
// that showed it.
TEST_F(CWaitCursorTest, ACursorGoesBackThroughTheDisplayThatShowedIt)
{
    {
        CWaitCursor wait;
        CWaitCursor::SetDisplay(nullptr);
    }
    EXPECT_EQ(SRecorder::shown, 1);
    EXPECT_EQ(SRecorder::restored, 1);
}
