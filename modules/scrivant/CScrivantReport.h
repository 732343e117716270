#pragma once

#include "CMVReport.h"

#include <memory>

// The report of a report document: it has none of its own but hands every
// report operation to the first report class of the editor whose document
// holds the file, with that inner document in place of the report document.
class CScrivantReport : public CMVReport
{
    DECLARE_SERIAL(CScrivantReport)

public:
    CScrivantReport();
    ~CScrivantReport() override;

    // Creates the editor's report anew (the previous one goes first) for a
    // report document that shows a file; E_NOTIMPL for anything else.
    HRESULT WriteReport(CDocument* document, CMVString& html, DWORD flags) override;
    HRESULT GetPageCount(LONG* pages) override;
    HRESULT DrawPage(LPVOID context, LONG page, LONG width, LONG height) override;
    HRESULT BeginPrinting(LPVOID context, LONG firstPage, LONG lastPage) override;
    HRESULT EndPrinting(LPVOID context, DWORD flags) override;
    HRESULT CanPrintPage(LONG page, DWORD flags) override;

private:
    std::unique_ptr<CMVReport> m_innerReport;
};
