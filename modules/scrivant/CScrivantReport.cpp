/*
 * Forwards a report document's report to a report of the editor that holds its file. WriteReport
 * is the only place the inner report is made: it drops any previous one, checks that the document
 * is a CScrivantDoc with an editor index and an inner document, and creates the editor's first
 * report class. The page, drawing and printing calls then go to that inner report, so they follow
 * a successful WriteReport. Without one, GetPageCount answers zero pages, CanPrintPage 1 and the
 * rest E_NOTIMPL.
 */
#include "CScrivantReport.h"

#include "AFX_MODULE_STATE.h"
#include "CMVApp.h"
#include "CMVEditorList.h"
#include "CMVModuleInstance.h"
#include "CScrivantDoc.h"

IMPLEMENT_SERIAL(CScrivantReport, CMVReport, 0x80000001)

namespace
{
// A new report of the editor's first report class; null when there is none
// or the host cannot create it.
std::unique_ptr<CMVReport> CreateReport(const CMVEditor& editor)
{
    const CMVClass* reportClass = editor.GetReportClasses().GetAt(0);
    // A missing first report class gives no object, and an object of another class is deleted here
    // when the cast below fails.
    std::unique_ptr<CObject> created(reportClass ? reportClass->CreateInstance(false) : nullptr);
    auto* report = dynamic_cast<CMVReport*>(created.get());
    if (!report)
        return nullptr;
    // Ownership passes to the returned pointer only after the cast succeeded, so the object never
    // has two owners.
    created.release();
    return std::unique_ptr<CMVReport>(report);
}
} // namespace

CScrivantReport::CScrivantReport()
{
    GetModuleInstance()->Lock();
}

CScrivantReport::~CScrivantReport()
{
    // The inner report is freed while the module is still locked.
    m_innerReport.reset();
    GetModuleInstance()->Unlock();
}

HRESULT CScrivantReport::WriteReport(CDocument* document, CMVString& html, DWORD flags)
{
    // One inner report at most, and none left from an earlier document.
    m_innerReport.reset();
    const auto* reportDocument = dynamic_cast<CScrivantDoc*>(document);
    if (!reportDocument || reportDocument->GetEditorIndex() == -1 ||
        !reportDocument->GetInnerDocument())
        return E_NOTIMPL;
    auto* app = dynamic_cast<CMVApp*>(AfxGetApp());
    const CMVEditorList* editors = app ? app->GetEditorList() : nullptr;
    const CMVEditor* editor = editors ? editors->GetAt(reportDocument->GetEditorIndex()) : nullptr;
    if (!editor)
        return E_NOTIMPL;
    // A report is created only for editors that declare reports; otherwise m_innerReport stays
    // null after the reset above.
    if (editor->GetReportCount() > 0)
        m_innerReport = CreateReport(*editor);
    if (!m_innerReport)
        return E_NOTIMPL;
    return m_innerReport->WriteReport(reportDocument->GetInnerDocument(), html, flags);
}

HRESULT CScrivantReport::GetPageCount(LONG* pages)
{
    if (m_innerReport)
        return m_innerReport->GetPageCount(pages);
    // Without an inner report there are zero pages and a success code.
    if (pages)
        *pages = 0;
    return S_OK;
}

HRESULT CScrivantReport::DrawPage(LPVOID context, LONG page, LONG width, LONG height)
{
    return m_innerReport ? m_innerReport->DrawPage(context, page, width, height) : E_NOTIMPL;
}

HRESULT CScrivantReport::BeginPrinting(LPVOID context, LONG firstPage, LONG lastPage)
{
    return m_innerReport ? m_innerReport->BeginPrinting(context, firstPage, lastPage) : E_NOTIMPL;
}

HRESULT CScrivantReport::EndPrinting(LPVOID context, DWORD flags)
{
    return m_innerReport ? m_innerReport->EndPrinting(context, flags) : E_NOTIMPL;
}

HRESULT CScrivantReport::CanPrintPage(LONG page, DWORD flags)
{
    // Without an inner report every page is answered 1.
    return m_innerReport ? m_innerReport->CanPrintPage(page, flags) : 1;
}
