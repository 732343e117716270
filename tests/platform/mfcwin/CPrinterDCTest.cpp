/*
 * Exercises CPrinterDC over a QImage, a PDF QPrinter and a null device. Drawing must be framed as
 * StartDoc, StartPage, the drawing calls, EndPage and EndDoc. SP_ERROR is returned for each of
 * these cases: a call out of order, a second StartDoc, a document the printer refuses, or a null
 * device. Contents reads a whole file and gives an empty array when the file cannot be opened.
 */
#include "CPrinterDC.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CPrinterDCTest, AnImagePageShowsWhatWasDrawnInsideTheDocument)
{
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    CPrinterDC dc(&page);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 40);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 30);
    EXPECT_EQ(dc.GetDeviceCaps(12), 0) << "only the printable area is known";
    EXPECT_EQ(dc.SetTextAlign(0), 0u);

    EXPECT_EQ(dc.StartPage(), SP_ERROR) << "no document yet";
    ASSERT_GT(dc.StartDoc(L"Picture"), 0);
    EXPECT_EQ(dc.StartDoc(L"Again"), SP_ERROR) << "one document at a time";
    EXPECT_GT(dc.StartPage(), 0);
    // FillSolidRect takes x, y, width and height, so the 4 by 5 rect at (2,3) covers pixels (2,3)
    // through (5,7). The checks below test both corners and (6,8), which lies just outside and
    // stays white.
    dc.FillSolidRect(2, 3, 4, 5, RGB(0, 0, 255));
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    // Once the document has ended, a second EndDoc has nothing to close.
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);

    EXPECT_EQ(page.pixelColor(2, 3), QColor(0, 0, 255));
    EXPECT_EQ(page.pixelColor(5, 7), QColor(0, 0, 255));
    EXPECT_EQ(page.pixelColor(6, 8), QColor(Qt::white));
}

TEST(CPrinterDCTest, APdfPrinterWritesItsFileWithEveryPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("out.pdf"));
    CPrinterDC dc(&printer);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), printer.width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), printer.height());

    ASSERT_GT(dc.StartDoc(L"Two pages"), 0);
    for (int page = 0; page < 2; ++page) {
        EXPECT_GT(dc.StartPage(), 0);
        dc.FillSolidRect(0, 0, 100, 100, RGB(255, 0, 0));
        EXPECT_GT(dc.EndPage(), 0);
    }
    // The name given to StartDoc has reached the printer before EndDoc is called.
    EXPECT_EQ(printer.docName(), "Two pages");
    EXPECT_GT(dc.EndDoc(), 0);

    const QByteArray pdf = Contents(folder.filePath("out.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The PDF's page tree must count both pages; on failure the start of the file is printed to
    // help find out why.
    EXPECT_TRUE(pdf.contains("/Count 2")) << pdf.left(2000).toStdString();
}

TEST(CPrinterDCTest, ARefusedDocumentPrintsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The missing subfolder means the PDF cannot be created, so StartDoc fails, every later call
    // is refused, and no file is left behind.
    const QString path = folder.filePath("missing/out.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    CPrinterDC dc(&printer);
    EXPECT_EQ(dc.StartDoc(L"Nowhere"), SP_ERROR);
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    EXPECT_FALSE(QFile::exists(path));

    // A null device reports zero sizes and refuses to start a document.
    CPrinterDC none(nullptr);
    EXPECT_EQ(none.GetDeviceCaps(HORZRES), 0);
    EXPECT_EQ(none.StartDoc(L"None"), SP_ERROR);
}
} // namespace
