/*
 * Writes the report of one device file to a file. The report services learn the local copy, device
 * file name and kind. The report document, created by class name inside a temporary main frame and
 * view, is made new and put into print preview, and the frame keeps the page. That page goes to
 * out as UTF-8; without a page, the services' reason for no report is thrown.
 */
#include "CHostReport.h"

#include "CDocument.h"
#include "CHostError.h"
#include "CHostMainFrameScope.h"
#include "CHostReportFrame.h"
#include "CHostText.h"
#include "CLocalFile.h"
#include "CMVHostApp.h"
#include "COpenDocument.h"
#include "CView.h"
#include "HostStringIds.h"

namespace
{
constexpr UINT printPreviewCommand = 33964;
const wchar_t reportFileSetting[] = L"f";
} // namespace

void CHostReport::Write(CMVHostApp& app, const std::wstring& deviceFileName,
                        const QString& localCopy, const SHostFileKind* kind,
                        const QString& out)
{
    CHostReportServices& services = app.GetReportServices();
    // Registers what CHostFileReport::WriteReport looks up, and clears the failure left by an
    // earlier report.
    services.SetDeviceFile(localCopy, deviceFileName, kind);
    services.SetFailure({});
    services.GetSettings().SetStringProperty(reportFileSetting, localCopy.toStdWString());

    CHostReportFrame frame;
    const CHostMainFrameScope mainFrame(app, frame);
    CView view;
    frame.SetActiveView(&view);
    {
        // The document lives only in this scope, which ends before the frame's active view is
        // cleared.
        COpenDocument report(app, "CScrivantDoc");
        report.GetDocument().AddView(&view);
        if (!report.GetDocument().OnNewDocument())
            throw CHostError(CHostText::Format(HostString::NewFailed, L"CScrivantDoc"));
        frame.SendMessage(WM_COMMAND, printPreviewCommand);
        // Posted messages are pumped so the preview's work finishes before the frame is asked for
        // its page.
        CWnd::PumpPostedMessages();
    }
    frame.SetActiveView(nullptr);
    // No page means no report; the services give the reason, using the device file name.
    if (!frame.HasPage())
        throw CHostError(services.GetNoReportReason(deviceFileName));
    CLocalFile::Write(out, QString::fromStdWString(frame.GetPage()).toUtf8());
}
