#include "CBBusinessSettings.h"
#include <gtest/gtest.h>
TEST(Placeholder, Builds) { EXPECT_TRUE(CBBusinessSettings::GetInstance()); }
