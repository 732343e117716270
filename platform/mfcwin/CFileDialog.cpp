/*
 * Answers file dialogs through a responder kept in one static slot or, when none is set, through
 * Qt's open and save dialogs. DoModal takes the path from whichever of them is used, checks
 * OFN_FILEMUSTEXIST against it and keeps it. AfxQtFileFilter rewrites the pipe-separated filter
 * into Qt's form.
 */
#include "CFileDialog.h"

#include "CWnd.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

AfxFileDialogResponder& Responder()
{
    // A function-local static, so the slot exists at its first use from any file.
    static AfxFileDialogResponder responder;
    return responder;
}

std::wstring Show(const OPENFILENAME& info, const std::wstring& fileName)
{
    auto* owner = static_cast<QWidget*>(info.hwndOwner);
    const QString filter = QString::fromStdWString(AfxQtFileFilter(info.lpstrFilter));
    const QString start = QString::fromStdWString(fileName);
    const QString path = info.openDialog
                             ? QFileDialog::getOpenFileName(owner, QString(), start, filter)
                             : QFileDialog::getSaveFileName(owner, QString(), start, filter);
    // Qt gives an empty path on cancel; cleanPath unifies the separators and removes "." and ".."
    // parts.
    return path.isEmpty() ? std::wstring() : QDir::cleanPath(path).toStdWString();
}

}

// Null texts become empty strings, so the filter and the start name are never read from null.
CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t*, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, CWnd* parent)
    : m_ofn{parent ? parent->GetSafeHwnd() : nullptr, filter ? filter : L"", flags,
            openFileDialog != FALSE},
      m_fileName(fileName ? fileName : L"")
{
}

int CFileDialog::DoModal()
{
    const AfxFileDialogResponder& responder = Responder();
    const std::wstring path = responder ? responder(m_ofn) : Show(m_ofn, m_fileName);
    // The real dialog lets no missing file through; a responder is held to it too.
    const bool missing = (m_ofn.Flags & OFN_FILEMUSTEXIST) &&
                         !QFileInfo(QString::fromStdWString(path)).isFile();
    if (path.empty() || missing)
        return IDCANCEL;
    m_path = path;
    return IDOK;
}

void AfxSetFileDialogResponder(AfxFileDialogResponder responder)
{
    Responder() = std::move(responder);
}

std::wstring AfxQtFileFilter(const std::wstring& filter)
{
    const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
    QStringList lines;
    // Pairs are read until one side is empty or missing, so the closing "||" ends the loop. "Text
    // files|*.txt;*.log||" gives "Text files (*.txt *.log)", and "Bitmaps (*.bmp)|*.bmp||" stays
    // as it is.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty() && !parts[i + 1].isEmpty();
         i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        // Qt reads the patterns from the description's last parentheses.
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        lines.append(parts[i].endsWith(tail) ? parts[i]
                                             : QStringLiteral("%1 %2").arg(parts[i], tail));
    }
    return lines.join(QStringLiteral(";;")).toStdWString();
}
