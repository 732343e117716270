/*
 * Dispatches command ids to the handlers a derived class registers with OnCommand and
 * OnUpdateCommand, which are kept in two maps keyed by id.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui)
{
    const auto command = m_commands.find(id);
    if (!ui) {
        if (command == m_commands.end())
            return FALSE;
        // A copy: the handler may replace its own entry.
        const std::function<void()> handler = command->second;
        handler();
        return TRUE;
    }
    if (const auto update = m_updates.find(id); update != m_updates.end()) {
        update->second(ui);
        return TRUE;
    }
    // With no update handler, a command handler alone enables the item; with neither, ui is left
    // untouched and the answer is FALSE.
    if (command == m_commands.end())
        return FALSE;
    ui->Enable(TRUE);
    return TRUE;
}

void CCmdTarget::OnCommand(UINT id, std::function<void()> handler)
{
    // Registering an id again replaces its earlier handler.
    m_commands[id] = std::move(handler);
}

void CCmdTarget::OnUpdateCommand(UINT id, std::function<void(CCmdUI*)> handler)
{
    m_updates[id] = std::move(handler);
}
