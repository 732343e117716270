/*
 * Tests that a frame owns the control bars added to it and deletes any still held when it is
 * destroyed. RemoveControlBar hands a bar back as a unique_ptr. Loading an accelerator table that
 * has no resource leaves no table.
 */
#include "CFrameWnd.h"

#include <gtest/gtest.h>

namespace
{
// Counts its own deletion.
class Bar : public CWnd
{
public:
    // Counts into a variable outside the bar, so deletions stay visible after the bar is gone.
    explicit Bar(int& deleted) : m_deleted(deleted) {}
    ~Bar() override { ++m_deleted; }

private:
    int& m_deleted;
};
} // namespace

TEST(CFrameWndTest, OwnsItsControlBarsUntilTheyAreRemoved)
{
    int deleted = 0;
    {
        CFrameWnd frame;
        auto* kept = new Bar(deleted);
        auto* removed = new Bar(deleted);
        frame.AddControlBar(kept);
        frame.AddControlBar(removed);
        EXPECT_EQ(frame.GetControlBars(), (std::vector<CWnd*>{kept, removed}));

        std::unique_ptr<CWnd> back = frame.RemoveControlBar(removed);
        EXPECT_EQ(back.get(), removed);
        // A bar already removed is no longer found, so nothing is handed back twice.
        EXPECT_EQ(frame.RemoveControlBar(removed), nullptr);
        EXPECT_EQ(frame.GetControlBars(), std::vector<CWnd*>{kept});
        back.reset();
        EXPECT_EQ(deleted, 1);
    }
    // Destroying the frame deleted the kept bar, bringing the count from 1 to 2.
    EXPECT_EQ(deleted, 2);
}

TEST(CFrameWndTest, AcceleratorTableWithoutTheResourceIsNone)
{
    CFrameWnd frame;
    // With no such resource the load fails; the table stays empty, and destroying it leaves it
    // empty.
    EXPECT_FALSE(frame.LoadAccelTable(9201));
    EXPECT_TRUE(frame.GetAccelTable().empty());
    frame.DestroyAccelTable();
    EXPECT_TRUE(frame.GetAccelTable().empty());
}
