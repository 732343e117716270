/*
 * Drives one document onto a paint device. StartDoc begins painting on it, StartPage asks a paged
 * device for a new sheet before every page but the first, and EndDoc stops painting. Calls out of
 * that order answer SP_ERROR.
 */
#include "CPrinterDC.h"

#include <QPagedPaintDevice>
#include <QPrinter>

CPrinterDC::CPrinterDC(QPaintDevice* page) : m_page(page) {}

int CPrinterDC::GetDeviceCaps(int index) const
{
    if (!m_page)
        return 0;
    switch (index) {
    case HORZRES:
        return m_page->width();
    case VERTRES:
        return m_page->height();
    default:
        return 0;
    }
}

UINT CPrinterDC::SetTextAlign(UINT flags)
{
    const UINT previous = m_textAlign;
    m_textAlign = flags;
    return previous;
}

int CPrinterDC::StartDoc(const wchar_t* docName)
{
    if (!m_page || m_inDocument)
        return SP_ERROR;
    if (auto* printer = dynamic_cast<QPrinter*>(m_page))
        printer->setDocName(QString::fromWCharArray(docName ? docName : L""));
    BeginOn(m_page);
    if (!m_page->paintingActive())
        return SP_ERROR;
    m_inDocument = true;
    m_pages = 0;
    return 1;
}

int CPrinterDC::StartPage()
{
    if (!m_inDocument)
        return SP_ERROR;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_page);
    // m_pages counts started pages. The first call finds 0 and stays on the sheet that painting
    // began on; the second and later ones call newPage.
    if (m_pages++ > 0 && paged && !paged->newPage())
        return SP_ERROR;
    return 1;
}

int CPrinterDC::EndPage()
{
    return m_inDocument ? 1 : SP_ERROR;
}

int CPrinterDC::EndDoc()
{
    if (!m_inDocument)
        return SP_ERROR;
    BeginOn(nullptr);
    m_inDocument = false;
    return 1;
}
