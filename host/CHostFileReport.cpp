/*
 * Builds the HTML report page for a document opened from a local copy of an instrument file.
 * WriteReport asks the app's report services for the device file name and kind of the document's
 * path. It converts the local copy into a host document with CHostConversion and appends one page,
 * made by Page from the file name, the editor's name, the file's properties and the text
 * CHostFileText makes. A CHostError becomes the services' failure reason and is answered as
 * E_FAIL. The remaining members answer a single page and do no drawing of their own.
 */
#include "CHostFileReport.h"

#include "AFX_MODULE_STATE.h"
#include "CDocument.h"
#include "CHostConversion.h"
#include "CHostError.h"
#include "CHostFileText.h"
#include "CHostPropertyText.h"
#include "CHostReportServices.h"
#include "CHostText.h"
#include "CMVEditorList.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "HostStringIds.h"
#include "SHostFileKind.h"

// Registers the class with the framework's runtime class data, schema 1, so that it can be created
// from its class name.
IMPLEMENT_SERIAL(CHostFileReport, CMVReport, 1)

namespace
{
// toHtmlEscaped replaces &, <, > and the double quote, so a file name or key cannot open markup in
// the page.
QString Escaped(const std::wstring& text)
{
    return QString::fromStdWString(text).toHtmlEscaped();
}

// The name of the editor whose document class the document is of.
std::wstring EditorOf(const CMVEditorList& editors, const CDocument& document)
{
    // The document is matched by its runtime class name, read as UTF-8, against each editor's
    // class name.
    const QString className = QString::fromUtf8(document.GetRuntimeClass()->m_lpszClassName);
    for (int i = 0; i < editors.GetCount(); ++i)
    {
        // Only the first document class of each editor is compared, and a null entry is passed
        // over.
        const CMVClass* documentClass = editors.GetAt(i)->GetDocumentClasses().GetAt(0);
        if (documentClass && QString::fromStdWString(documentClass->GetClassName()) == className)
            return editors.GetAt(i)->GetName();
    }
    // No matching editor gives an empty name, and Page then shows an empty second heading.
    return {};
}

QString Page(const std::wstring& fileName, const std::wstring& editor,
             const CMVProperties& properties, const QString& text)
{
    // The file name is both the title and the first heading; the editor's name is the second
    // heading.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n") +
                   QStringLiteral("<title>") + Escaped(fileName) + QStringLiteral("</title>\n") +
                   QStringLiteral("</head>\n<body>\n<h1>") + Escaped(fileName) +
                   QStringLiteral("</h1>\n<h2>") + Escaped(editor) +
                   QStringLiteral("</h2>\n<table>\n");
    // One table row per key, in the order GetKeys answers; a key without a string value is shown
    // as the empty string.
    for (const std::wstring& key : properties.GetKeys())
        page += QStringLiteral("<tr><th>") + Escaped(key) + QStringLiteral("</th><td>") +
                CHostPropertyText::Of(key, properties.GetStringProperty(key, L"")).toHtmlEscaped() +
                QStringLiteral("</td></tr>\n");
    // The text goes inside pre, so its line breaks and two-space indents stay as CHostFileText
    // made them.
    return page + QStringLiteral("</table>\n<pre>") + text.toHtmlEscaped() +
           QStringLiteral("</pre>\n</body>\n</html>\n");
}
} // namespace

HRESULT CHostFileReport::WriteReport(CDocument* document, CMVString& html, DWORD flags)
{
    // Outside the host application, or with a null document, the call fails at once and sets no
    // reason in the services.
    auto* app = dynamic_cast<CMVHostApp*>(AfxGetApp());
    if (!app || !document)
        return E_FAIL;
    CHostReportServices& services = app->GetReportServices();
    // The document's path is the local copy; the services map it back to what CHostReport::Write
    // registered for it.
    const std::wstring& local = document->GetPathName();
    const std::wstring fileName = services.GetDeviceFileName(local);
    const SHostFileKind* kind = services.GetKind(local);
    if (!kind)
    {
        services.SetFailure(CHostText::Format(HostString::UnknownKind, fileName.c_str()));
        return E_FAIL;
    }
    // A failure must not leave the report's call as an exception.
    try
    {
        // Properties and text are both read from the conversion after ToHost has loaded the local
        // copy.
        CHostConversion conversion(*app, *kind, fileName);
        conversion.ToHost(QString::fromStdWString(local));
        // The page is appended, so whatever html already holds stays in front of it.
        html += Page(fileName, EditorOf(services.GetEditors(), *document),
                     conversion.GetHostFile().GetProperties(), CHostFileText::Of(conversion))
                    .toStdWString();
        return S_OK;
    }
    catch (const CHostError& error)
    {
        services.SetFailure(error.GetReason());
        return E_FAIL;
    }
}

HRESULT CHostFileReport::GetPageCount(LONG* pages)
{
    // A null pointer is accepted, and the answer is still S_OK.
    if (pages)
        *pages = 1;
    return S_OK;
}

HRESULT CHostFileReport::DrawPage(LPVOID context, LONG page, LONG width, LONG height)
{
    return E_NOTIMPL;
}

HRESULT CHostFileReport::BeginPrinting(LPVOID context, LONG firstPage, LONG lastPage)
{
    return E_NOTIMPL;
}

HRESULT CHostFileReport::EndPrinting(LPVOID context, DWORD flags)
{
    return E_NOTIMPL;
}

HRESULT CHostFileReport::CanPrintPage(LONG page, DWORD flags)
{
    return FALSE;
}
