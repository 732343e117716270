/*
 * Builds a report of the frame's active document through a report object created by name, and
 * keeps the page it writes for HasPage and GetPage.
 */
#include "CHostReportFrame.h"

#include "CMVReport.h"
#include "CreateByName.h"

BOOL CHostReportFrame::PrintPreview(DWORD flags, int page)
{
    std::unique_ptr<CMVReport> report = CreateByName<CMVReport>("CScrivantReport");
    if (!report)
        return FALSE;
    CMVString html;
    if (report->WriteReport(GetActiveDocument(), html, flags) != S_OK)
        return FALSE;
    m_page = html;
    m_hasPage = true;
    return TRUE;
}

bool CHostReportFrame::HasPage() const
{
    return m_hasPage;
}

const CMVString& CHostReportFrame::GetPage() const
{
    return m_page;
}
