/*
 * Runs the print dialog through Qt's QPrintDialog or through a process-wide responder, and records
 * whether the answer was IDOK. Only then does it hand out a printer context. That context draws on
 * the dialog's high-resolution QPrinter unless SetPageDevice replaced it.
 */
#include "CPrintDialog.h"

#include "CWnd.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

CPrintDialog::Responder& StoredResponder()
{
    // One responder shared by every dialog in the process, made on first use.
    static CPrintDialog::Responder responder;
    return responder;
}

}

CPrintDialog::CPrintDialog(BOOL, DWORD, CWnd* parent)
    : m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_page(m_printer.get())
{
}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal()
{
    int answer = IDCANCEL;
    if (const Responder& responder = StoredResponder()) {
        answer = responder(*this);
    } else {
        QPrintDialog dialog(m_printer.get(), m_parent ? m_parent->GetQWidget() : nullptr);
        answer = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    m_accepted = answer == IDOK;
    return answer;
}

std::unique_ptr<CPrinterDC> CPrintDialog::GetPrinterDC()
{
    return m_accepted ? std::make_unique<CPrinterDC>(m_page) : nullptr;
}

void CPrintDialog::SetResponder(Responder responder)
{
    StoredResponder() = std::move(responder);
}
