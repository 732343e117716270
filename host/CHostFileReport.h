#pragma once

#include "CMVReport.h"

// The report of the host's editors: a page with the file (its device file
// name) and the editor as heading, the file's properties as a table (as
// CHostPropertyText shows them) and the text "show" prints of it, every
// text HTML-escaped. The host creates
// it by name for an editor's document that holds an opened local copy.
class CHostFileReport : public CMVReport
{
    DECLARE_SERIAL(CHostFileReport)

public:
    // S_OK with the page appended; E_FAIL, with the reason kept by the
    // host's report services, when the file cannot be read into one.
    HRESULT WriteReport(CDocument* document, CMVString& html, DWORD flags) override;
    // One page; the host prints nothing.
    HRESULT GetPageCount(LONG* pages) override;
    HRESULT DrawPage(LPVOID context, LONG page, LONG width, LONG height) override;
    HRESULT BeginPrinting(LPVOID context, LONG firstPage, LONG lastPage) override;
    HRESULT EndPrinting(LPVOID context, DWORD flags) override;
    HRESULT CanPrintPage(LONG page, DWORD flags) override;
};
