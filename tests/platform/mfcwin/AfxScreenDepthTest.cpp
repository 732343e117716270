/*
 * Tests that a set screen depth overrides the primary screen's depth, and that setting zero
 * returns to the screen's own value.
 */
#include "AfxScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

TEST(AfxScreenDepthTest, APretendedDepthStandsInForTheScreensUntilCleared)
{
    const int screen = QGuiApplication::primaryScreen()->depth();
    EXPECT_EQ(AfxGetScreenDepth(), screen);
    for (int depth : {24, 16, 32}) {
        AfxSetScreenDepth(depth);
        EXPECT_EQ(AfxGetScreenDepth(), depth);
    }
    AfxSetScreenDepth(0);
    EXPECT_EQ(AfxGetScreenDepth(), screen);
}
