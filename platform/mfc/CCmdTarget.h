#pragma once

#include "CObject.h"
#include "WindowsTypes.h"

#include <functional>
#include <map>

class CCmdUI;

// An object that handles commands (menu, toolbar and accelerator ids) and
// keeps their items up to date. A class names its handlers in its
// constructor, as a table of ids.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Without ui: runs the command's handler. With ui: runs its update
    // handler, or, for a command with a handler but no update handler,
    // enables it. FALSE when this target knows nothing of the id.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui);

protected:
    void OnCommand(UINT id, std::function<void()> handler);
    void OnUpdateCommand(UINT id, std::function<void(CCmdUI*)> handler);

private:
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};
