// The report module's English string table, as the host finds it through
// the module's MVGetStringTable export.
#include "AfxStringResource.h"
#include "ScrivantStringIds.h"

#include <iterator>

namespace
{
// Eleven id and text pairs; they need not follow id order, since only distinct ids are checked.
constexpr AFX_STRING_RESOURCE strings[] = {
    {ScrivantString::ReportFilesFilter, L"Measurement files with a report"},
    {ScrivantString::ToolbarTitle, L"Report"},
    {ScrivantString::WelcomeFile, L"Your report"},
    {ScrivantString::WelcomeReportTitle, L"Report of %s"},
    {ScrivantString::WelcomeReportHint, L"Print or preview the report of %s from the File menu."},
    {ScrivantString::ToolbarBackupTip, L"Back up the instrument's files"},
    {ScrivantString::WelcomeOffline,
     L"You are working offline: news of the alignment suite are not shown."},
    {ScrivantString::WelcomeOnline, L"News of the alignment suite appear here."},
    {ScrivantString::ToolbarOpenTip, L"Open a measurement file for its report"},
    {ScrivantString::ReportFileNotOpened, L"The file \"%s\" could not be opened for its report."},
    {ScrivantString::ToolbarCreatedTitle, L"Report"},
};
// A repeated id stops the build.
static_assert(AfxStringIdsUnique(strings), "two texts share an id");
} // namespace

// Answers the same table on every call.
const AFX_STRING_TABLE* MVGetStringTable()
{
    // Built once, on the first call; it points at the constant array and takes its count, 11, from
    // std::size, so adding an entry needs no other change.
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
