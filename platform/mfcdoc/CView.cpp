#include "CView.h"

#include "CDocument.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CDocument* CView::GetDocument() const
{
    return m_pDocument;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {}

void CView::OnActivateView(BOOL activate, CView* activateView, CView* deactivateView) {}

BOOL CView::OnCmdMsg(UINT id, CCmdUI* ui)
{
    if (CWnd::OnCmdMsg(id, ui))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, ui);
}
