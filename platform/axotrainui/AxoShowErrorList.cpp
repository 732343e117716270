/*
 * Copies the code, severity and text of each error into a record, passes it to the error list log
 * and returns its answer. The parent window is ignored.
 */
#include "AxoShowErrorList.h"

#include "CAxoErrorListLog.h"

int AxoShowErrorList(const std::wstring& title, const CAxoListT<CAxoError, 1>& list, int mode,
                     HWND)
{
    CAxoErrorListLog::SList shown{title, mode, {}};
    for (const CAxoError* error : list)
    {
        // Null entries in the list are skipped.
        if (error)
            shown.entries.push_back(
                {error->ExGetResultCode(), error->ExGetSeverity(), error->GetText()});
    }
    return CAxoErrorListLog::GetInstance().Show(std::move(shown));
}
