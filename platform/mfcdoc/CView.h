#pragma once

#include "CWnd.h"

class CDocument;

// A window that shows a document (CDocument::AddView). A command the view
// does not handle goes on to its document.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    CView();
    // Leaves its frame without an active view when it was that, and leaves
    // its document.
    ~CView() override;

    CDocument* GetDocument() const;

    // After the view was added to its document and before it is shown;
    // the base calls OnUpdate(null, 0, null).
    virtual void OnInitialUpdate();
    // The document changed (CDocument::UpdateAllViews); the base does nothing.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // The frame made the view active or took that away; the base does nothing.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactivateView);

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
