/*
 * Tests a menu's items, ids and states, its popups, strings, deletion by command or position, and
 * its copies. Popups are copied when appended, and copying a whole menu is deep. A failed load
 * still empties the menu.
 */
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
    // A separator has id 0, and position 3 is past the three items, so it gives UINT(-1).
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_EQ(menu.GetMenuItemID(3), UINT(-1));
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
    // EnableMenuItem and CheckMenuItem return the previous state of what they change; item 11
    // stays checked after being enabled.
    EXPECT_EQ(menu.EnableMenuItem(11, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(10, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(10, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), MF_CHECKED);
    // An unknown command, or id 0 of the separator, gives UINT(-1).
    EXPECT_EQ(menu.EnableMenuItem(12, MF_GRAYED), UINT(-1));
    EXPECT_EQ(menu.GetMenuState(0, MF_BYCOMMAND), UINT(-1));
}

TEST(CMenuTest, PopupsByPositionCopiesAndDeletion)
{
    CMenu file;
    file.AppendMenu(MF_STRING, 20, L"Open");
    CMenu menu;
    // The popup takes a copy of file as it is now, so the item added to file afterwards is not in
    // it.
    menu.AppendMenu(MF_POPUP, file, L"File");
    menu.AppendMenu(MF_STRING, 30, L"Thirty");
    file.AppendMenu(MF_STRING, 21, L"Later");

    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 1u) << "the menu keeps a copy";
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    // A popup item has no command id.
    EXPECT_EQ(menu.GetMenuItemID(0), UINT(-1));
    CString text;
    // Gives the string length, here 4 for File; a position out of range gives 0 and empties the
    // text.
    EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION), 4);
    EXPECT_EQ(text, L"File");
    EXPECT_EQ(menu.GetMenuString(5, text, MF_BYPOSITION), 0);
    EXPECT_EQ(text, L"");

    // The copy is deep: the deletions below leave both its items and its popup's item.
    const CMenu copy = menu;
    EXPECT_TRUE(menu.DeleteMenu(30, MF_BYCOMMAND));
    EXPECT_FALSE(menu.DeleteMenu(30, MF_BYCOMMAND));
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(copy.GetMenuItemCount(), 2u);
    EXPECT_EQ(copy.GetSubMenu(0)->GetMenuItemID(0), 20u);
}

TEST(CMenuTest, LoadWithoutTheResourceLeavesItEmpty)
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, 10, L"ten");
    // The failed load has still removed the item appended before it.
    EXPECT_FALSE(menu.LoadMenu(9201));
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
    menu.AppendMenu(MF_STRING, 10, L"ten");
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
}
