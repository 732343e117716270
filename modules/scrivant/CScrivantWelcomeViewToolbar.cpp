/*
 * Acts as a frame's user-interface extension. Init keeps the frame, MergeMenu merges the module's
 * menu and replaces the frame's accelerators, and OnEvent builds the toolbar on ToolbarCreate or
 * refills the existing one on ToolbarRebuild. Creation runs with the module's resource handle
 * current, adds the control to the frame before creating it, fills it from the button table and
 * docks it when the frame supports docking. Init has to come before any event, because nothing is
 * done without a frame.
 */
#include "CScrivantWelcomeViewToolbar.h"

#include "AFX_MODULE_STATE.h"
#include "CMVApp.h"
#include "CMVFrameWnd.h"
#include "CMVModuleInstance.h"
#include "CMVUIService.h"
#include "CMenu.h"
#include "CMenuHelper.h"
#include "CSwitch.h"
#include "CToolbarCtl.h"
#include "CTraceLine.h"
#include "ScrivantCommandIds.h"
#include "ScrivantStringIds.h"

IMPLEMENT_SERIAL(CScrivantWelcomeViewToolbar, CMVUIExtension, 0x80000001)

namespace
{
using namespace ScrivantCommand;

struct ToolbarButton
{
    UINT command; // 0: a separator
    // Index into the strip of toolbarImageCount images loaded with the control.
    int image;
    int tooltip;
};

constexpr int noTooltip = -1;
// Buttons in display order; rows with command 0 become separators, and noTooltip rows get no tip
// text.
constexpr ToolbarButton buttons[] = {
    {FileOpen, 0, ScrivantString::ToolbarOpenTip},
    {FileBackup, 3, ScrivantString::ToolbarBackupTip},
    {0, 0, noTooltip},
    {FilePrint, 2, noTooltip},
    {FilePrintPreview, 1, noTooltip},
    {0, 0, noTooltip},
    {HostOptions, 4, noTooltip},
};
constexpr int toolbarImageCount = 5;
constexpr SIZE toolbarImageSize = {16, 16};
// Menu position removed from the frame's menu after the merge.
constexpr int mergedEntryDeleted = 1;
// What the host's user-interface service is told when the toolbar is made.
constexpr int uiServiceToolbar = 1;

CMVUIService* UIService(CFrameWnd* frame)
{
    CMVApp* app = dynamic_cast<CMVApp*>(AfxGetApp());
    return app ? app->GetUIService(frame) : nullptr;
}

CMVString LoadText(UINT id)
{
    CMVString text;
    text.LoadString(id);
    return text;
}

// Makes the module's own resources current while it lives.
class ModuleResources
{
public:
    // Keeps the current resource handle before switching to the module's own.
    ModuleResources() : m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(GetModuleInstance()->GetInstanceHandle());
    }
    // Restored on every exit from the scope, including the failure return in CreateToolbar.
    ~ModuleResources() { AfxSetResourceHandle(m_previous); }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

private:
    HINSTANCE m_previous;
};
} // namespace

CScrivantWelcomeViewToolbar::CScrivantWelcomeViewToolbar()
{
    GetModuleInstance()->Lock();
}

CScrivantWelcomeViewToolbar::~CScrivantWelcomeViewToolbar()
{
    GetModuleInstance()->Unlock();
}

HRESULT CScrivantWelcomeViewToolbar::Init(CFrameWnd* frame, LPARAM reserved)
{
    m_pFrame = frame;
    return S_OK;
}

HRESULT CScrivantWelcomeViewToolbar::Release()
{
    return S_OK;
}

HRESULT CScrivantWelcomeViewToolbar::MergeMenu(CMenu* menu)
{
    MergeModuleMenu(menu);
    return S_OK;
}

HRESULT CScrivantWelcomeViewToolbar::OnEvent(int event)
{
    // Any other event answers 1 and does nothing.
    if (event != ToolbarCreate && event != ToolbarRebuild)
        return 1;
    if (!m_pFrame)
        return S_OK;
    if (event == ToolbarCreate)
        CreateToolbar();
    else if (CToolbarCtl* control = FindToolbar())
        RebuildButtons(control);
    return S_OK;
}

HRESULT CScrivantWelcomeViewToolbar::SetFlag(UINT flag)
{
    // Any nonzero flag is answered 1, and zero gets E_INVALIDARG.
    return flag ? 1 : E_INVALIDARG;
}

HRESULT CScrivantWelcomeViewToolbar::Activate()
{
    return S_OK;
}

HRESULT CScrivantWelcomeViewToolbar::CanClose()
{
    return 1;
}

void CScrivantWelcomeViewToolbar::MergeModuleMenu(CMenu* menu)
{
    CMenu moduleMenu;
    moduleMenu.LoadMenu(Menu);
    CMenuHelper::MergeMenu(menu, &moduleMenu, TRUE);
    // A null menu skips the deletion, but the accelerators are still replaced.
    if (menu)
        menu->DeleteMenu(mergedEntryDeleted, MF_BYPOSITION);
    if (m_pFrame)
    {
        // The frame's accelerator table is destroyed before the module's one is loaded, so only
        // the module's stays.
        m_pFrame->DestroyAccelTable();
        m_pFrame->LoadAccelTable(Menu);
    }
    moduleMenu.DestroyMenu();
}

void CScrivantWelcomeViewToolbar::CreateToolbar()
{
    if (!m_pFrame)
        return;
    const ModuleResources resources;
    auto* control = new CToolbarCtl;
    // The control is added to the frame before it is created, which is why the failure path
    // removes it again.
    m_pFrame->AddControlBar(control);
    if (CMVUIService* service = UIService(m_pFrame))
        service->Update(uiServiceToolbar, CMVString());
    if (!control->Create(m_pFrame, RECT{}, Toolbar) ||
        !control->Load(ToolbarImages, toolbarImageCount, toolbarImageSize, ToolbarSecondImages))
    {
        // The frame stays without a toolbar: a later rebuild finds none.
        m_pFrame->RemoveControlBar(control);
        CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Error, L"%s: %s: %s: %s\n",
                                   L"Failed to create toolbar");
        return;
    }
    // RebuildButtons below replaces this title with the toolbar title.
    control->SetWindowText(LoadText(ScrivantString::ToolbarCreatedTitle).c_str());
    RebuildButtons(control);
    // Docking is done only for CMVFrameWnd frames; other frames keep the bar where it was added.
    if (auto* docking = dynamic_cast<CMVFrameWnd*>(m_pFrame))
    {
        docking->EnableDocking(CBRS_ALIGN_ANY);
        docking->DockControlBar(control, 0, nullptr);
    }
}

void CScrivantWelcomeViewToolbar::RebuildButtons(CToolbarCtl* control)
{
    // The host's service is looked up and told nothing: the host counts on
    // the lookup alone.
    UIService(m_pFrame);
    control->SetWindowText(LoadText(ScrivantString::ToolbarTitle).c_str());
    for (const ToolbarButton& button : buttons)
    {
        if (button.command == 0)
            control->AddSeparator();
        else
            control->AddButton(button.command, button.image, button.tooltip);
    }
}

Diagnostics::CSwitch& CScrivantWelcomeViewToolbar::GetTraceSwitch()
{
    // Created on the first call and shared by every instance.
    static Diagnostics::CSwitch traceSwitch(L"CScrivantWelcomeViewToolbar", L"", 0, 1);
    return traceSwitch;
}

CToolbarCtl* CScrivantWelcomeViewToolbar::FindToolbar() const
{
    // The first CToolbarCtl among the frame's control bars is taken.
    for (CWnd* bar : m_pFrame->GetControlBars())
    {
        if (auto* control = dynamic_cast<CToolbarCtl*>(bar))
            return control;
    }
    return nullptr;
}
