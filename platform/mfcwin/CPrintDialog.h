#pragma once

#include "CPrinterDC.h"
#include "WindowsTypes.h"

#include <functional>
#include <memory>

class CWnd;
class QPaintDevice;
class QPrinter;

// The standard print dialog over Qt's: the user picks a printer and its
// page; the dialog then hands out a context that prints on it.
class CPrintDialog
{
public:
    // Answers the dialog in the user's place (IDOK or IDCANCEL); it may set
    // up GetPrinter() (a PDF file, say) or send the pages to an image.
    using Responder = std::function<int(CPrintDialog&)>;

    explicit CPrintDialog(BOOL printSetupOnly, DWORD flags = 0, CWnd* parent = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // Modal over the parent window; while a responder is set, the responder
    // answers and no window shows.
    int DoModal();
    // A context on the chosen printer after IDOK, null before. It draws on
    // this dialog's printer and must not outlive the dialog.
    std::unique_ptr<CPrinterDC> GetPrinterDC();

    CWnd* GetParent() const { return m_parent; }
    QPrinter& GetPrinter() { return *m_printer; }
    // Pages go to `page` (not owned) in place of the printer.
    void SetPageDevice(QPaintDevice* page) { m_page = page; }

    // An empty responder shows the real dialog again.
    static void SetResponder(Responder responder);

private:
    CWnd* m_parent;
    std::unique_ptr<QPrinter> m_printer;
    QPaintDevice* m_page;
    bool m_accepted = false;
};
