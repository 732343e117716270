#pragma once

#include "CDC.h"

class QPaintDevice;

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;  // printable width in device pixels
inline constexpr int VERTRES = 10; // printable height in device pixels

// StartDoc's and StartPage's answer on failure.
inline constexpr int SP_ERROR = -1;

// A printer's device context: draws the pages of one document onto the
// printer, or onto another paint device that stands in for one (an image
// page). Coordinates start at the top-left corner of the printable area.
class CPrinterDC : public CDC
{
public:
    // `page` is not owned and must outlive the context.
    explicit CPrinterDC(QPaintDevice* page);

    // HORZRES and VERTRES; 0 for any other index.
    int GetDeviceCaps(int index) const;
    // Text is not drawn on pages; the alignment is kept. Answers the previous one.
    UINT SetTextAlign(UINT flags);

    // Opens the document (a printer takes its name); answers a positive job
    // number, or SP_ERROR when the device refuses it.
    int StartDoc(const wchar_t* docName);
    // Every page after the first begins on a new sheet; SP_ERROR outside a document.
    int StartPage();
    int EndPage();
    // Finishes the document (a printer file is complete after it); SP_ERROR
    // without one.
    int EndDoc();

private:
    QPaintDevice* m_page;
    UINT m_textAlign = 0;
    bool m_inDocument = false;
    int m_pages = 0;
};
