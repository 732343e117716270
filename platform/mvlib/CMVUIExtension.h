#pragma once

#include "CObject.h"
#include "WindowMessage.h"

class CFrameWnd;
class CMenu;

// The host's user-interface extension interface: an object the host creates
// by name to add menus, toolbars and commands to a frame. The order of the
// seven operations is the interface's.
class CMVUIExtension : public CObject
{
    DECLARE_DYNAMIC(CMVUIExtension)

public:
    // 1: serves the frame from now on; `reserved` is the host's.
    virtual HRESULT Init(CFrameWnd* frame, LPARAM reserved) = 0;
    // 2: lets go of everything it holds, before it is deleted.
    virtual HRESULT Release() = 0;
    // 3: adds its menu to the frame's.
    virtual HRESULT MergeMenu(CMenu* menu) = 0;
    // 4: runs a command or event of the host.
    virtual HRESULT OnEvent(int event) = 0;
    // 5: a flag of the host's.
    virtual HRESULT SetFlag(UINT flag) = 0;
    // 6: the frame became active.
    virtual HRESULT Activate() = 0;
    // 7: whether the frame may close now (non-zero).
    virtual HRESULT CanClose() = 0;
};
