#include "CFrameWnd.h"

#include "AfxStringResource.h"
#include "CView.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CFrameWnd::CFrameWnd() = default;

void CFrameWnd::SetActiveView(CView* view)
{
    CView* previous = m_pActiveView;
    if (previous == view)
        return;
    m_pActiveView = view;
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view)
    {
        view->SetParent(this);
        view->OnActivateView(TRUE, view, previous);
    }
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pActiveView;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui)
{
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, ui))
        return TRUE;
    return CWnd::OnCmdMsg(id, ui);
}

BOOL CFrameWnd::Print(DWORD flags, int page)
{
    return FALSE;
}

BOOL CFrameWnd::PrintPreview(DWORD flags, int page)
{
    return FALSE;
}

void CFrameWnd::GetMessageString(UINT id, CString& text) const
{
    const wchar_t* found = AfxFindString(id);
    const std::wstring whole = found ? found : L"";
    text = whole.substr(0, whole.find(L'\n'));
}

void CFrameWnd::SetMessageText(const wchar_t* text)
{
    m_messageText = text ? text : L"";
}

const std::wstring& CFrameWnd::GetMessageText() const
{
    return m_messageText;
}
