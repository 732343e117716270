#pragma once

#include "CMVUIExtension.h"

class CToolbarCtl;

namespace Diagnostics
{
class CSwitch;
}

// The user-interface extension of the report module's frames, which the
// host creates by name: it merges the module's menu and accelerators into
// the frame's and gives the frame a dockable toolbar of the report
// document's commands and the host's options command.
class CScrivantWelcomeViewToolbar : public CMVUIExtension
{
    DECLARE_SERIAL(CScrivantWelcomeViewToolbar)

public:
    // Locks the module while it lives.
    CScrivantWelcomeViewToolbar();
    ~CScrivantWelcomeViewToolbar() override;

    HRESULT Init(CFrameWnd* frame, LPARAM reserved) override;
    HRESULT Release() override;
    HRESULT MergeMenu(CMenu* menu) override;
    // ToolbarCreate and ToolbarRebuild answer 0, any other event 1; without
    // a frame nothing is done.
    HRESULT OnEvent(int event) override;
    HRESULT SetFlag(UINT flag) override;
    HRESULT Activate() override;
    HRESULT CanClose() override;

    // Virtual, so that code outside the module reaches them through the
    // object the module created by name.
    // Merges menu 9201 into the frame's menu, drops its entry at position 1
    // and gives the frame accelerator table 9201.
    virtual void MergeModuleMenu(CMenu* menu);
    // Creates, loads, fills and docks the toolbar with the module's
    // resources current; a control that fails to create or load is
    // unregistered and deleted again, the frame stays without a toolbar.
    virtual void CreateToolbar();
    // Sets the control's title and adds the buttons and separators.
    virtual void RebuildButtons(CToolbarCtl* control);

private:
    static Diagnostics::CSwitch& GetTraceSwitch();
    // The frame's toolbar control, or null.
    CToolbarCtl* FindToolbar() const;

    CFrameWnd* m_pFrame = nullptr;
};
