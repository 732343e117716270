#include "CMenu.h"

#include <gtest/gtest.h>

TEST(CMenuTest, ItemsAndTheirStates)
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, 10, L"ten");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED | MF_CHECKED, 11, L"eleven");
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetMenuItemID(0), 10u);
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_EQ(menu.GetMenuItemID(3), UINT(-1));
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(11, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(10, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(10, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(12, MF_GRAYED), UINT(-1));
    EXPECT_EQ(menu.GetMenuState(0, MF_BYCOMMAND), UINT(-1));
}
