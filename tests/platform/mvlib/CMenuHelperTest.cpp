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
        EXPECT_EQ(States(menu), (std::vector<UINT>{MF_ENABLED, MF_GRAYED | MF_CHECKED, MF_ENABLED,
                                                   autoMenuEnable ? MF_GRAYED : MF_ENABLED}));
        CMenuHelper::InitPopupMenu(nullptr, &menu, autoMenuEnable);
        CMenuHelper::InitPopupMenu(&target, nullptr, autoMenuEnable);
    }
}
