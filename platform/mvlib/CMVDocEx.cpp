/*
 * Finds the frame that a document of the host library belongs to.
 */
#include "CMVDocEx.h"

#include "AFX_MODULE_STATE.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CMVDocEx, CDocument)

CFrameWnd* CMVDocEx::GetParentFrame() const
{
    // Only the first view counts; its frame is taken even when other views lie in other frames.
    if (!GetViews().empty())
        return GetViews().front()->GetParentFrame();
    const CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
}
