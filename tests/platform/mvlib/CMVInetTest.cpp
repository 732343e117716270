/*
 * Checks that the global offline flag reads back exactly as it was set.
 */
#include "CMVInet.h"

#include <gtest/gtest.h>

TEST(CMVInetTest, GlobalOfflineAsTheHostSetsIt)
{
    CMVInet::SetGlobalOffline(TRUE);
    EXPECT_EQ(CMVInet::IsGlobalOffline(), TRUE);
    CMVInet::SetGlobalOffline(FALSE);
    EXPECT_EQ(CMVInet::IsGlobalOffline(), FALSE);
}
