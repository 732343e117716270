/*
 * Ties a view to its frame and document: the destructor unhooks it from both, and a command the
 * window does not handle goes on to the document.
 */
#include "CView.h"

#include "CDocument.h"
#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    // A frame must not route to, or deactivate, a view that is gone.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    // Without this the document would keep a pointer to the destroyed view.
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
    // A view without a document answers FALSE here.
    return m_pDocument && m_pDocument->OnCmdMsg(id, ui);
}
