/*
 * Updates and merges menus. InitPopupMenu asks a command target for each command item's enabled
 * and checked state. MergeMenu copies another menu's popups into a menu, either inserting them as
 * new popups or appending their items to a popup whose shown title matches, so "&File" and "File"
 * match.
 */
#include "CMenuHelper.h"

#include "CCmdTarget.h"
#include "CCmdUI.h"
#include "CMenu.h"

#include <algorithm>
#include <string>

void CMenuHelper::InitPopupMenu(CCmdTarget* target, CMenu* menu, BOOL autoMenuEnable)
{
    if (!target || !menu)
        return;
    for (int position = 0; position < int(menu->GetMenuItemCount()); ++position)
    {
        const UINT id = menu->GetMenuItemID(position);
        // Separators (id 0) and submenu entries have no command state to update.
        if (id == 0 || menu->GetSubMenu(position))
            continue;
        const UINT state = menu->GetMenuState(id, MF_BYCOMMAND);
        // The CCmdUI starts from the item's current enabled and checked state.
        CCmdUI ui(id, !(state & MF_GRAYED), state & MF_CHECKED);
        // Only a handled command changes the item; an unhandled one is grayed when autoMenuEnable
        // is set and otherwise left as it is.
        if (target->OnCmdMsg(id, &ui))
        {
            menu->EnableMenuItem(id, ui.IsEnabled() ? MF_ENABLED : MF_GRAYED);
            menu->CheckMenuItem(id, ui.IsChecked() ? MF_CHECKED : MF_UNCHECKED);
        }
        else if (autoMenuEnable)
        {
            menu->EnableMenuItem(id, MF_GRAYED);
        }
    }
}

namespace
{
// The title as the menu bar shows it: a single "&" only marks the next
// character as the mnemonic, "&&" is an ampersand.
std::wstring ShownTitle(const CString& title)
{
    std::wstring shown;
    for (std::size_t i = 0; i < title.size(); ++i)
    {
        // A "&" skips to the next character, which is kept: "A&&B" shows "A&B", and a trailing "&"
        // shows nothing.
        if (title[i] == L'&')
            ++i;
        if (i < title.size())
            shown += title[i];
    }
    return shown;
}

// The position of the popup whose title shows the same, or -1.
int FindPopup(const CMenu& menu, const CString& title)
{
    const std::wstring shown = ShownTitle(title);
    for (int position = 0; position < int(menu.GetMenuItemCount()); ++position)
    {
        CString text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        // Only popups are matched; a command item with the same title is passed over.
        if (menu.GetSubMenu(position) && ShownTitle(text) == shown)
            return position;
    }
    return -1;
}

void AppendItems(CMenu& menu, const CMenu& items)
{
    for (int position = 0; position < int(items.GetMenuItemCount()); ++position)
    {
        CString text;
        items.GetMenuString(position, text, MF_BYPOSITION);
        if (const CMenu* popup = items.GetSubMenu(position))
        {
            // A nested popup is appended whole under its title, not merged further.
            menu.AppendMenu(MF_POPUP, *popup, text.c_str());
            continue;
        }
        const UINT id = items.GetMenuItemID(position);
        // Separators carry no state; other items carry the state flags they have in the source
        // menu.
        const UINT state = id == 0 ? 0 : items.GetMenuState(id, MF_BYCOMMAND);
        menu.AppendMenu((id == 0 ? MF_SEPARATOR : MF_STRING) | state, id, text.c_str());
    }
}
} // namespace

BOOL CMenuHelper::MergeMenu(CMenu* menu, const CMenu* other, BOOL mergeSameTitle)
{
    if (!menu)
        return FALSE;
    // With nothing to merge, the merge succeeds.
    if (!other)
        return TRUE;
    for (int position = 0; position < int(other->GetMenuItemCount()); ++position)
    {
        const CMenu* popup = other->GetSubMenu(position);
        // Only the other menu's popups are merged; its plain items are skipped.
        if (!popup)
            continue;
        CString title;
        other->GetMenuString(position, title, MF_BYPOSITION);
        const int same = mergeSameTitle ? FindPopup(*menu, title) : -1;
        // New popups go before the menu's last item, or at 0 in an empty menu. With three items,
        // the first goes to position 2 and the next lands right after it, so merged popups keep
        // their order ahead of the last item.
        if (same >= 0)
            AppendItems(*menu->GetSubMenu(same), *popup);
        else
            menu->InsertMenu(std::max(0, int(menu->GetMenuItemCount()) - 1), *popup,
                             title.c_str());
    }
    return TRUE;
}
