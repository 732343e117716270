/*
 * Checks CMenuHelper against a CCmdTarget with registered command and update handlers.
 * InitPopupMenu sets each item's state from the target. An update handler decides enable and
 * check, and an item with only a command handler is enabled. An item the target does not know is
 * grayed only when autoMenuEnable is TRUE. MergeMenu copies a module menu's popups into a host
 * menu, joining popups whose shown titles match when asked, and inserting the others before the
 * host's last popup.
 */
#include "CCmdTarget.h"
#include "CCmdUI.h"
#include "CMenu.h"
#include "CMenuHelper.h"

#include <gtest/gtest.h>

namespace
{
// Knows command 1 (handler only), 2 (disabled and checked by its update
// handler) and 3 (enabled by its update handler).
class Target : public CCmdTarget
{
public:
    Target()
    {
        OnCommand(1, [] {});
        OnUpdateCommand(2, [](CCmdUI* ui) {
            ui->Enable(FALSE);
            ui->SetCheck(1);
        });
        OnUpdateCommand(3, [](CCmdUI* ui) { ui->Enable(TRUE); });
    }
};

// Looks items up by command id, so the separator, which has none, is not read.
std::vector<UINT> States(const CMenu& menu)
{
    std::vector<UINT> states;
    for (UINT id = 1; id <= 4; ++id)
        states.push_back(menu.GetMenuState(id, MF_BYCOMMAND));
    return states;
}
} // namespace

TEST(CMenuHelperTest, ItemsTakeTheirUpdateHandlersState)
{
    for (const BOOL autoMenuEnable : {TRUE, FALSE})
    {
        SCOPED_TRACE(autoMenuEnable);
        CMenu menu;
        menu.AppendMenu(MF_GRAYED, 1, L"handler");
        menu.AppendMenu(MF_STRING, 2, L"update");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_GRAYED, 3, L"enabled");
        menu.AppendMenu(MF_STRING, 4, L"unknown");
        Target target;
        CMenuHelper::InitPopupMenu(&target, &menu, autoMenuEnable);
        // Command 1 starts grayed but ends enabled because a command handler exists, and command 3
        // is enabled by its update handler. Command 4 is unknown to the target and is grayed only
        // under autoMenuEnable.
        EXPECT_EQ(States(menu), (std::vector<UINT>{MF_ENABLED, MF_GRAYED | MF_CHECKED, MF_ENABLED,
                                                   autoMenuEnable ? MF_GRAYED : MF_ENABLED}));
        // Calls with a null target or a null menu must return without touching anything.
        CMenuHelper::InitPopupMenu(nullptr, &menu, autoMenuEnable);
        CMenuHelper::InitPopupMenu(&target, nullptr, autoMenuEnable);
    }
}

namespace
{
// An id of 0 appends a separator instead of a command.
CMenu Popup(std::initializer_list<UINT> ids)
{
    CMenu popup;
    for (const UINT id : ids)
        popup.AppendMenu(id ? MF_STRING : MF_SEPARATOR, id);
    return popup;
}

// Titles with their command ids: "File 1 0 2|Help 9".
std::string Listing(const CMenu& menu)
{
    std::string listing;
    for (int position = 0; position < int(menu.GetMenuItemCount()); ++position)
    {
        CString title;
        menu.GetMenuString(position, title, MF_BYPOSITION);
        // A separator shows in the listing as id 0.
        listing += (position ? "|" : "") + std::string(title.begin(), title.end());
        if (const CMenu* popup = menu.GetSubMenu(position))
            for (int item = 0; item < int(popup->GetMenuItemCount()); ++item)
                listing += " " + std::to_string(popup->GetMenuItemID(item));
    }
    return listing;
}
} // namespace

TEST(CMenuHelperTest, MergeMenuJoinsSameTitlesAndPutsNewPopupsBeforeTheLast)
{
    // In the merged row the module's File items, separator included, are appended to the host's
    // File, and Tools goes before Help. In the empty row there is no last popup: File lands first,
    // and Tools is then placed before it.
    const struct
    {
        const char* name;
        BOOL mergeSameTitle;
        bool emptyMenu;
        std::string merged;
    } cases[] = {
        {"merged", TRUE, false, "File 1 2 5 0 6|Edit 3|Tools 7|Help 4"},
        {"apart", FALSE, false, "File 1 2|Edit 3|File 5 0 6|Tools 7|Help 4"},
        {"empty", TRUE, true, "Tools 7|File 5 0 6"},
    };
    CMenu module;
    module.AppendMenu(MF_POPUP, Popup({5, 0, 6}), L"File");
    module.AppendMenu(MF_POPUP, Popup({7}), L"Tools");
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        CMenu menu;
        if (!row.emptyMenu)
        {
            menu.AppendMenu(MF_POPUP, Popup({1, 2}), L"File");
            menu.AppendMenu(MF_POPUP, Popup({3}), L"Edit");
            menu.AppendMenu(MF_POPUP, Popup({4}), L"Help");
        }
        EXPECT_TRUE(CMenuHelper::MergeMenu(&menu, &module, row.mergeSameTitle));
        EXPECT_EQ(Listing(menu), row.merged);
    }
    // A null host menu makes MergeMenu report failure.
    EXPECT_FALSE(CMenuHelper::MergeMenu(nullptr, &module, TRUE));
}

// Titles match as the menu bar shows them: "&" marks a mnemonic, "&&" is an
// ampersand. A merged popup keeps the host's title.
TEST(CMenuHelperTest, MergeMenuMatchesTitlesAsShown)
{
    // Rows compare titles after "&&" becomes "&" and a lone or trailing "&" is dropped. So "Fit &&
    // &Finish" and "&Fit && Finish" both show as "Fit & Finish" and merge, while "Fit & Finish"
    // loses its ampersand and stays apart.
    const struct
    {
        const wchar_t* hostTitle;
        const wchar_t* moduleTitle;
        std::string merged;
    } cases[] = {
        {L"&File", L"File", "&File 1 2 5|Help 4"},
        {L"File", L"&File", "File 1 2 5|Help 4"},
        {L"Fi&le", L"&File", "Fi&le 1 2 5|Help 4"},
        {L"Fit && &Finish", L"&Fit && Finish", "Fit && &Finish 1 2 5|Help 4"},
        {L"Fit && Finish", L"Fit & Finish", "Fit && Finish 1 2|Fit & Finish 5|Help 4"},
        {L"&View", L"File", "&View 1 2|File 5|Help 4"},
        {L"File&", L"File", "File& 1 2 5|Help 4"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.merged);
        CMenu menu;
        menu.AppendMenu(MF_POPUP, Popup({1, 2}), row.hostTitle);
        menu.AppendMenu(MF_POPUP, Popup({4}), L"Help");
        CMenu module;
        module.AppendMenu(MF_POPUP, Popup({5}), row.moduleTitle);
        EXPECT_TRUE(CMenuHelper::MergeMenu(&menu, &module, TRUE));
        EXPECT_EQ(Listing(menu), row.merged);
    }
}
