#pragma once

#include "CMVFrameWnd.h"
#include "CMVString.h"

// The host's frame of a report document. Its preview creates the report
// module's report ("CScrivantReport") by name and keeps the page the
// report's first operation writes for the active document, when it
// answers S_OK. Control bars dock in it.
class CHostReportFrame : public CMVFrameWnd
{
public:
    BOOL PrintPreview(DWORD flags, int page) override;

    bool HasPage() const;
    const CMVString& GetPage() const;

private:
    bool m_hasPage = false;
    CMVString m_page;
};
