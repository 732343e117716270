/*
 * Checks CWnd's window life cycle. Create works once and sizes the client area from the given
 * rectangle. Resizes, timers and painting reach the overridable handlers. RecordingWnd stores each
 * timer id, size and paint it sees, and its OnPaint draws through a CPaintDC, showing that such a
 * context draws only during a paint. A child loses its window when its parent is destroyed, yet
 * KillTimer still finds the child's timer id afterwards.
 */
#include "CWnd.h"
#include "CPaintDC.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records what its handlers saw.
class RecordingWnd : public CWnd
{
public:
    std::vector<UINT_PTR> timers;
    std::vector<std::pair<int, int>> sizes;
    int paints = 0;
    bool paintDcWorked = false;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        ++paints;
        dc.FillSolidRect(0, 0, 1, 1, RGB(1, 2, 3));
        paintDcWorked = true;
    }
    void OnTimer(UINT_PTR id) override { timers.push_back(id); }
    void OnSize(UINT, int width, int height) override { sizes.emplace_back(width, height); }
};

TEST(CWndTest, ClientRectFollowsTheWindowSize)
{
    RecordingWnd window;
    // The rect starts non-zero to show that GetClientRect zeroes it while there is no window.
    CRect client(1, 2, 3, 4);
    window.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 0, 0)) << "no window yet";

    ASSERT_TRUE(window.Create(CRect(10, 20, 110, 70)));
    EXPECT_FALSE(window.Create(CRect(0, 0, 5, 5))) << "a window is created once";
    window.GetClientRect(&client);
    // A window at (10,20)-(110,70) has a 100 by 50 client area, measured from its own origin.
    EXPECT_EQ(client, CRect(0, 0, 100, 50));

    window.ShowWindow(SW_SHOW);
    window.MoveWindow(0, 0, 1024, 768);
    window.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 1024, 768));
    // The resize is delivered as a posted event, so OnSize sees 1024 by 768 only after the posted
    // events are flushed.
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), std::make_pair(1024, 768));
}

TEST(CWndTest, TimersReachOnTimerUntilKilled)
{
    RecordingWnd window;
    EXPECT_EQ(window.SetTimer(3, 0), 0u) << "no timer without a window";
    ASSERT_TRUE(window.Create(CRect(0, 0, 10, 10)));

    // SetTimer returns the id it was given and 0 on failure.
    EXPECT_EQ(window.SetTimer(3, 0), 3u);
    EXPECT_EQ(window.SetTimer(2, 5000), 2u);
    EXPECT_EQ(window.GetTimerElapse(2), 5000u);
    EXPECT_EQ(window.SetTimer(2, 500), 2u) << "setting an id again restarts it";
    EXPECT_EQ(window.GetTimerElapse(2), 500u);

    // A zero-period timer fires at the next pass of the event loop.
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.timers.empty());
    EXPECT_EQ(window.timers.front(), 3u);

    EXPECT_TRUE(window.KillTimer(3));
    EXPECT_FALSE(window.KillTimer(3));
    // A killed timer reports an elapse of 0, and it no longer fires on the next pass of the event
    // loop.
    EXPECT_EQ(window.GetTimerElapse(3), 0u);
    window.timers.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.timers.empty());
}

TEST(CWndTest, PaintHandlerDrawsThroughItsPaintDc)
{
    RecordingWnd window;
    ASSERT_TRUE(window.Create(CRect(0, 0, 20, 10)));
    CPaintDC outside(&window);
    outside.FillSolidRect(0, 0, 1, 1, RGB(9, 9, 9)); // draws nowhere outside OnPaint

    // grab renders the widget, which runs OnPaint, so pixel (0,0) carries OnPaint's color (1,2,3)
    // and not the (9,9,9) drawn above.
    const QImage picture = window.GetQWidget()->grab().toImage();
    EXPECT_GE(window.paints, 1);
    EXPECT_TRUE(window.paintDcWorked);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(1, 2, 3));
}

TEST(CWndTest, UpdateWindowPaintsWhatIsInvalid)
{
    RecordingWnd window;
    ASSERT_TRUE(window.Create(CRect(0, 0, 40, 30)));
    window.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    window.UpdateWindow();
    // Showing the window triggers the first paint. Counting starts from zero once that paint is
    // done, so only later repaints are counted.
    window.paints = 0;

    window.UpdateWindow();
    EXPECT_EQ(window.paints, 0) << "nothing invalid";
    const CRect part(1, 1, 5, 5);
    // FALSE leaves the background unerased. Marking the area as invalid does not paint until
    // UpdateWindow is called.
    window.InvalidateRect(&part, FALSE);
    EXPECT_EQ(window.paints, 0) << "marked only";
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 1);
    window.Invalidate();
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 2);
}

TEST(CWndTest, ChildGoesWithItsParent)
{
    RecordingWnd child;
    {
        CWnd parent;
        // Creating a child under a parent that has no window yet fails.
        EXPECT_FALSE(child.Create(CRect(0, 0, 5, 5), &parent)) << "parent has no window yet";
        ASSERT_TRUE(parent.Create(CRect(0, 0, 50, 50)));
        ASSERT_TRUE(child.Create(CRect(0, 0, 5, 5), &parent));
        child.SetTimer(1, 1000);
    }
    // Leaving the scope destroyed the parent and, with it, the child's window, so DestroyWindow
    // finds nothing left to destroy.
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(child.KillTimer(1));
    EXPECT_FALSE(child.DestroyWindow());
}
}
