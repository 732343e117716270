/*
 * Plays a toolbar without a window. Each call first goes through Step, which hands a text line to
 * a process-wide recorder and reports whether that kind of call is set to fail. Create must
 * succeed before Load can. Buttons and separators pile up in call order in a vector that
 * GetButtons exposes. The recorder and the failing step are static, so they apply to every
 * instance until they are reset.
 */
#include "CToolbarCtl.h"

#include "AFX_MODULE_STATE.h"
#include "AfxResource.h"

IMPLEMENT_DYNAMIC(CToolbarCtl, CWnd)

namespace
{
std::function<void(const std::wstring&)>& Recorder()
{
    static std::function<void(const std::wstring&)> recorder;
    return recorder;
}

std::optional<CToolbarCtl::EStep>& Failing()
{
    static std::optional<CToolbarCtl::EStep> step;
    return step;
}

bool HasBitmap(UINT id)
{
    return AfxFindResource(AfxGetResourceHandle(), AfxResourceName(id), RT_BITMAP) != nullptr;
}
} // namespace

CToolbarCtl::CToolbarCtl() = default;

CToolbarCtl::~CToolbarCtl()
{
    if (Recorder())
        Recorder()(L"~CToolbarCtl");
}

void CToolbarCtl::SetRecorder(std::function<void(const std::wstring&)> recorder)
{
    Recorder() = std::move(recorder);
}

void CToolbarCtl::SetFailing(std::optional<EStep> step)
{
    Failing() = step;
}

bool CToolbarCtl::Step(EStep step, const std::wstring& line)
{
    if (Recorder())
        Recorder()(line);
    // An empty optional never equals a step, so with no failing kind set, every call passes.
    return Failing() != step;
}

BOOL CToolbarCtl::Create(CWnd* parent, const RECT& rect, UINT id)
{
    // The line is recorded even for a null parent, which then fails without changing any state.
    if (!Step(EStep::Create, L"Create " + std::to_wstring(id)) || !parent)
        return FALSE;
    SetParent(parent);
    m_id = id;
    m_created = true;
    return TRUE;
}

BOOL CToolbarCtl::Load(UINT bitmap, int count, SIZE size, UINT secondBitmap)
{
    const std::wstring line = L"Load " + std::to_wstring(bitmap) + L" " + std::to_wstring(count) +
                              L" " + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy) +
                              L" " + std::to_wstring(secondBitmap);
    // The line is recorded before any check; && stops at the first false, so a failing step or a
    // control that was never created skips the bitmap lookups.
    return Step(EStep::Load, line) && m_created && HasBitmap(bitmap) && HasBitmap(secondBitmap);
}

void CToolbarCtl::SetWindowText(const wchar_t* text)
{
    const std::wstring value = text ? text : L"";
    if (Step(EStep::SetWindowText, L"SetWindowText " + value))
        m_text = value;
}

std::wstring CToolbarCtl::GetWindowText() const
{
    return m_text;
}

BOOL CToolbarCtl::AddButton(UINT command, int image, int tooltip)
{
    if (!Step(EStep::AddButton, L"AddButton " + std::to_wstring(command) + L" " +
                                    std::to_wstring(image) + L" " + std::to_wstring(tooltip)))
        return FALSE;
    m_buttons.push_back({command, image, tooltip});
    return TRUE;
}

BOOL CToolbarCtl::AddSeparator()
{
    if (!Step(EStep::AddSeparator, L"AddSeparator"))
        return FALSE;
    // A separator is stored as command 0 with image and tooltip -1.
    m_buttons.push_back({0, -1, -1});
    return TRUE;
}

bool CToolbarCtl::IsCreated() const
{
    return m_created;
}

UINT CToolbarCtl::GetDlgCtrlID() const
{
    return m_id;
}

const std::vector<CToolbarCtl::Button>& CToolbarCtl::GetButtons() const
{
    return m_buttons;
}
