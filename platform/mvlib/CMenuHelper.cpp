#include "CMenuHelper.h"

#include "CCmdTarget.h"
#include "CCmdUI.h"
#include "CMenu.h"

void CMenuHelper::InitPopupMenu(CCmdTarget* target, CMenu* menu, BOOL autoMenuEnable)
{
    if (!target || !menu)
        return;
    for (int position = 0; position < int(menu->GetMenuItemCount()); ++position)
    {
        const UINT id = menu->GetMenuItemID(position);
        if (id == 0)
            continue;
        const UINT state = menu->GetMenuState(id, MF_BYCOMMAND);
        CCmdUI ui(id, !(state & MF_GRAYED), state & MF_CHECKED);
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
