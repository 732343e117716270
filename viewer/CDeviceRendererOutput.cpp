// The renderer's screenshots, clipboard copies and prints.
#include "CDeviceRenderer.h"

#include "AfxMessageBox.h"
#include "AfxScreenDepth.h"
#include "CDC.h"
#include "CPrintDialog.h"
#include "CViewerSettings.h"
#include "CWnd.h"
#include "Clipboard.h"
#include "DeviceTypes.h"
#include "SHBrowseForFolder.h"
#include "VistrelStrings.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// The device canvas is the size of every housing picture.
constexpr int canvasWidth = 1024;
constexpr int canvasHeight = 768;

// The .bmp file header that goes before the packed bitmap: "BM", the file size, two reserved words
// and the pixel offset, 2 + 4 + 2 + 2 + 4 = 14 bytes.
constexpr int fileHeaderSize = 14;
// The header that BuildPackedBitmap writes, and the least a packed bitmap must hold before
// WriteBitmapFile reads its fields.
constexpr int infoHeaderSize = 40;

constexpr wchar_t cannotOpenClipboard[] = L"Cannot open the Clipboard";
constexpr wchar_t cannotEmptyClipboard[] = L"Cannot empty the Clipboard";
constexpr wchar_t cannotSetClipboard[] = L"Unable to set Clipboard data";

// Little-endian, low byte first: 0x1234 appends 0x34 and then 0x12.
void Put16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

void Put32(QByteArray& bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// Reads four bytes from offset as little-endian. It starts from the highest byte, so each shift
// moves the earlier bytes up. The caller keeps offset + 3 inside bytes.
quint32 Get32(const QByteArray& bytes, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

std::wstring Text(UINT id)
{
    return LoadVistrelString(id).toStdWString();
}

// Replaces whatever the canvas held with a white 32-bit bitmap, so any part that the scene leaves
// uncovered comes out white.
void ClearToWhite(CBitmap& canvas, int width, int height)
{
    canvas.CreateBitmap(width, height, 1, 32, nullptr);
    canvas.Image().fill(Qt::white);
}

}

QString CDeviceRenderer::BrowseScreenshotFolder(const QString& startFolder)
{
    const QString folder = QString::fromStdWString(SHBrowseForFolder(BROWSEINFO{
        nullptr, Text(VistrelString::ChooseScreenshotFolder), startFolder.toStdWString()}));
    // A cancelled dialog stays empty so callers can test for it, and a path that already ends in /
    // gets no second one.
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QByteArray CDeviceRenderer::BuildPackedBitmap(const CBitmap& bitmap)
{
    if (bitmap.IsNull())
        return QByteArray();
    // Palette displays are not emulated: every other depth gets 32 bits.
    const int bits = AfxGetScreenDepth() == 24 ? 24 : 32;
    // Converting to 32 bits lets every scan line be read as QRgb, whatever format the bitmap has.
    const QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Rows are padded to a multiple of 4 bytes. For example, width 10 at 24 bits gives (240 + 31)
    // / 32 * 4 = 32 bytes: 30 of pixels and 2 of padding.
    const qsizetype rowBytes = (qsizetype(bits) * width + 31) / 32 * 4;
    const qsizetype imageSize = rowBytes * height;

    QByteArray packed;
    packed.reserve(infoHeaderSize + imageSize);
    Put32(packed, infoHeaderSize);
    Put32(packed, quint32(width));
    Put32(packed, quint32(height)); // positive: the bottom row comes first
    Put16(packed, 1);               // planes
    Put16(packed, quint16(bits));
    Put32(packed, 0); // BI_RGB
    Put32(packed, quint32(imageSize));
    for (int unused = 0; unused < 4; ++unused)
        Put32(packed, 0); // resolution, colours used and important

    // One row buffer serves every row. Bytes past the pixels stay zero as padding, and at 32 bits
    // the fourth byte of each pixel is never written, so it stays 0.
    QByteArray row(rowBytes, '\0');
    const int pixelBytes = bits / 8;
    // Goes from the last scan line up, to match the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            char* pixel = row.data() + qsizetype(x) * pixelBytes;
            pixel[0] = char(qBlue(source[x]));
            pixel[1] = char(qGreen(source[x]));
            pixel[2] = char(qRed(source[x]));
        }
        packed.append(row);
    }
    return packed;
}

bool CDeviceRenderer::WriteBitmapFile(const QString& path, const QByteArray& packed)
{
    // Too short to hold the header fields read below, so no file is written.
    if (packed.size() < infoHeaderSize)
        return false;
    // Declining the overwrite returns true, so the caller shows no failure message even though
    // nothing was written.
    if (QFileInfo::exists(path) &&
        AfxMessageBox(Text(VistrelString::OverwriteFile), MB_YESNO) != IDYES)
        return true;

    const quint32 headerSize = Get32(packed, 0);
    // The bit count sits at offset 14 of the packed header, after size, width, height and planes.
    const int bits = static_cast<quint8>(packed[14]) | static_cast<quint8>(packed[15]) << 8;
    // A colour table exists only at 8 bits or fewer, with 4 bytes per entry; 8 bits gives 256
    // entries. The bitmaps built here use 24 or 32 bits, so the count is 0.
    const quint32 colours = bits <= 8 ? 1u << bits : 0u;
    QByteArray header;
    header.append("BM");
    Put32(header, quint32(fileHeaderSize + packed.size()));
    Put16(header, 0);
    Put16(header, 0);
    // Where the pixels start: 14 + 40 + 0 = 54 for the bitmaps built here.
    Put32(header, fileHeaderSize + headerSize + 4 * colours);

    // Written in full or not at all: a full disk must not cost the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write of either part cancels, which discards the temporary file. Otherwise commit's
    // result is what the caller gets.
    if (file.write(header) != header.size() || file.write(packed) != packed.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

CRect CDeviceRenderer::FitToPage(int printableWidth, int printableHeight)
{
    // Tries the full printable width first. For example, 2400 wide gives 2400 / 1024 * 768 = 1800
    // high. On a page only 1500 high the height decides instead, and the width becomes 1500 / 768
    // * 1024 = 2000.
    const int height = static_cast<int>(double(printableWidth) / canvasWidth * canvasHeight);
    if (printableHeight < height)
        return CRect(0, 0, static_cast<int>(double(printableHeight) / canvasHeight * canvasWidth),
                     printableHeight);
    return CRect(0, 0, printableWidth, height);
}

void CDeviceRenderer::ComposeDeviceCanvas(CBitmap& canvas)
{
    ClearToWhite(canvas, canvasWidth, canvasHeight);
    // Without a device the background stands in for the housing.
    const bool device = m_deviceType != DeviceNone;
    std::vector<CRenderItem> scene{
        {CRenderItem::Picture, device ? m_housingId : m_backgroundId,
         CRect(0, 0, canvasWidth, canvasHeight), device ? &m_housing : &m_background}};
    // The LCD is centred on the canvas and then moved by the device's offsets. This top-left
    // corner is also where the LED offsets are measured from.
    const int x = (canvasWidth - m_lcdWidth) / 2 + m_offsetX;
    const int y = (canvasHeight - m_lcdHeight) / 2 + m_offsetY;
    scene.push_back({CRenderItem::Lcd, 0, CRect(x, y, x + m_lcdWidth, y + m_lcdHeight), &m_lcd});
    if (m_deviceType == DeviceBrevik) {
        // Every composition steps the blink once before the LEDs are placed.
        AdvanceBlink();
        scene.push_back(
            {CRenderItem::Leds, 0, LedArea(x + ledOffsetX, y + ledOffsetY), nullptr});
    }
    // A memory DC with the canvas selected, so that DrawScene paints into the bitmap.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    DrawScene(dc, scene);
}

void CDeviceRenderer::ComposeLcdCanvas(CBitmap& canvas)
{
    // The canvas has exactly the LCD's size, so the LCD fills it without any border.
    ClearToWhite(canvas, m_lcdWidth, m_lcdHeight);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    DrawScene(dc, {{CRenderItem::Lcd, 0, CRect(0, 0, m_lcdWidth, m_lcdHeight), &m_lcd}});
}

void CDeviceRenderer::Compose(bool device, CBitmap& canvas)
{
    if (device)
        ComposeDeviceCanvas(canvas);
    else
        ComposeLcdCanvas(canvas);
}

void CDeviceRenderer::Copy(bool device)
{
    if (!m_owner)
        return;
    CBitmap canvas;
    Compose(device, canvas);
    if (!OpenClipboard(m_owner->GetSafeHwnd())) {
        AfxMessageBox(cannotOpenClipboard);
        return;
    }
    // When emptying fails, SetClipboardData is skipped. Once the clipboard has been opened, it is
    // closed on every path.
    if (!EmptyClipboard())
        AfxMessageBox(cannotEmptyClipboard);
    else if (!SetClipboardData(CF_BITMAP, &canvas))
        AfxMessageBox(cannotSetClipboard);
    CloseClipboard();
}

void CDeviceRenderer::CopyLcd()
{
    Copy(false);
}

void CDeviceRenderer::CopyDevice()
{
    Copy(true);
}

void CDeviceRenderer::Save(bool device)
{
    if (!m_owner)
        return;
    CViewerSettings* settings = CViewerSettings::GetInstance();
    // A cancelled dialog leaves the folder empty: the file goes to the
    // current directory.
    if (settings->GetScreenshotFolder().isEmpty())
        settings->SetScreenshotFolder(BrowseScreenshotFolder());
    CBitmap canvas;
    Compose(device, canvas);
    const QByteArray packed = BuildPackedBitmap(canvas);
    // A declined overwrite counts as success here, so only a failed write shows the message.
    if (!WriteBitmapFile(settings->MakeScreenshotName(), packed))
        AfxMessageBox(Text(VistrelString::SaveFailed));
}

void CDeviceRenderer::SaveLcd()
{
    Save(false);
}

void CDeviceRenderer::SaveDevice()
{
    Save(true);
}

void CDeviceRenderer::PrintDevice()
{
    if (!m_owner)
        return;
    CPrintDialog dialog(FALSE, 0, m_owner);
    if (dialog.DoModal() != IDOK)
        return;
    const std::unique_ptr<CPrinterDC> printer = dialog.GetPrinterDC();
    // A null printer DC ends the job before anything starts.
    if (!printer)
        return;
    printer->SetTextAlign(0);
    // The page rectangle is computed from the printable size in device pixels.
    const CRect page = FitToPage(printer->GetDeviceCaps(HORZRES), printer->GetDeviceCaps(VERTRES));
    // A non-positive result means no job started, so nothing is printed and no EndDoc follows.
    if (printer->StartDoc(L"VistrelPrint") <= 0)
        return;
    if (printer->StartPage() > 0) {
        CBitmap canvas;
        ComposeDeviceCanvas(canvas);
        CDC source;
        source.CreateCompatibleDC(printer.get());
        source.SelectObject(&canvas);
        // Stretches the whole 1024 x 768 canvas into the page rectangle from its top-left corner.
        printer->StretchBlt(page.left, page.top, page.Width(), page.Height(), &source, 0, 0,
                            canvasWidth, canvasHeight, SRCCOPY);
        printer->EndPage();
    }
    // Runs even when the page failed to start, closing the job that StartDoc opened.
    printer->EndDoc();
}
