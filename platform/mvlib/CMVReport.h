#pragma once

#include "CMVString.h"
#include "CObject.h"

class CDocument;

// The host's report interface: a class the host creates by name for an
// editor prints its documents. The order of the six operations is the
// interface's.
class CMVReport : public CObject
{
    DECLARE_DYNAMIC(CMVReport)

public:
    // 1: appends the document's report as an HTML page to `html`; S_OK when
    // it wrote one. `flags` are the host's.
    virtual HRESULT WriteReport(CDocument* document, CMVString& html, DWORD flags) = 0;
    // 2: the number of pages of the report written last.
    virtual HRESULT GetPageCount(LONG* pages) = 0;
    // 3: draws one page on the device context in an area of that size.
    virtual HRESULT DrawPage(LPVOID context, LONG page, LONG width, LONG height) = 0;
    // 4: a print run of the pages from first to last begins on the context.
    virtual HRESULT BeginPrinting(LPVOID context, LONG firstPage, LONG lastPage) = 0;
    // 5: the print run on the context ends; `flags` are the host's.
    virtual HRESULT EndPrinting(LPVOID context, DWORD flags) = 0;
    // 6: whether the page can be printed (non-zero) with those flags.
    virtual HRESULT CanPrintPage(LONG page, DWORD flags) = 0;
};
