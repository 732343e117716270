/*
 * Checks the screenshot bitmap files. BuildPackedBitmap gives a 40-byte header and the pixel rows,
 * WriteBitmapFile adds the 14-byte file header, and the depth set with AfxSetScreenDepth picks 24
 * or 32 bits per pixel. Byte-exact tests on a 5 x 2 bitmap check row order, pixel byte order and
 * padding. Parameterised cases check the header fields of files saved through SaveDevice and
 * SaveLcd. Pixel probes check where the frame, the LEDs and the housing land in the saved device
 * canvas.
 */
#include "OutputFixture.h"

#include "AfxScreenDepth.h"
#include "CScreenDecoder.h"
#include "CViewerSettings.h"
#include "RecordGenerator.h"

#include <QColor>

#include <string>
#include <vector>

namespace
{
class ScreenshotFileTest : public OutputFixture
{
protected:
    // 5 x 2 pixels: the top row red 0x01, 0x04, ... 0x0D with green and blue
    // one and two above; the bottom row the same from 0x21.
    static void MakeSmallBitmap(CBitmap& bitmap)
    {
        ASSERT_TRUE(bitmap.CreateBitmap(5, 2, 1, 32, nullptr));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Example: x = 4, y = 0 gives red 13 (0x0D), green 0x0E and blue 0x0F. All 30
                // channel bytes differ, so any misplaced byte shows in the comparison.
                const int red = 0x20 * y + 3 * x + 1;
                bitmap.Image().setPixelColor(x, y, QColor(red, red + 1, red + 2));
            }
        }
    }

    // Writes the packed bitmap of `bitmap` at that depth and answers the file.
    QByteArray WriteAtDepth(const CBitmap& bitmap, int depth)
    {
        // The depth is global state read by BuildPackedBitmap, so it is set before building. The
        // file name carries the depth.
        AfxSetScreenDepth(depth);
        const QString path = m_folder.filePath(QStringLiteral("small%1.bmp").arg(depth));
        EXPECT_TRUE(CDeviceRenderer::WriteBitmapFile(path, CDeviceRenderer::BuildPackedBitmap(bitmap)));
        return ReadFile(path);
    }

    // Saves through the renderer as the user would and answers the file.
    QByteArray SaveFile(bool device)
    {
        CViewerSettings* settings = CViewerSettings::GetInstance();
        // With the folder ending in a slash and the number reset to 1, the renderer writes
        // Screenshot1.bmp. The old file is removed first, so a failed save can't pass on earlier
        // bytes.
        settings->SetScreenshotFolder(m_folder.path() + '/');
        settings->SetScreenshotNumber(1);
        const QString path = m_folder.filePath("Screenshot1.bmp");
        QFile::remove(path);
        if (device)
            m_renderer->SaveDevice();
        else
            m_renderer->SaveLcd();
        // The save must not have reported any message to the user.
        EXPECT_TRUE(m_messages.empty());
        return ReadFile(path);
    }
};

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

TEST_F(ScreenshotFileTest, SmallBitmapAt24BitsPadsEveryRow)
{
    CBitmap bitmap;
    MakeSmallBitmap(bitmap);
    // Each row is 5 pixels x 3 bytes = 15, padded to 16. The image size is 2 x 16 = 32 and the
    // file size is 54 + 32 = 86. Pixel bytes run blue, green, red.
    const QByteArray expected = Bytes({
        'B', 'M', 86, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,      // file header
        40, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,    // size, width, height, planes, bits
        0, 0, 0, 0, 32, 0, 0, 0,                             // BI_RGB, image size
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      // resolution, colours
        0x23, 0x22, 0x21, 0x26, 0x25, 0x24, 0x29, 0x28, 0x27, // the bottom row first
        0x2C, 0x2B, 0x2A, 0x2F, 0x2E, 0x2D, 0,               // 15 bytes and one to pad
        0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07,
        0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0,
    });
    EXPECT_EQ(WriteAtDepth(bitmap, 24).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(ScreenshotFileTest, SmallBitmapAt32BitsHasAZeroFourthByte)
{
    CBitmap bitmap;
    MakeSmallBitmap(bitmap);
    // Each row is 5 x 4 = 20 bytes and needs no padding. That gives 2 x 20 = 40 bytes of image and
    // 54 + 40 = 94 in all, with a zero fourth byte in every pixel.
    const QByteArray expected = Bytes({
        'B', 'M', 94, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0,
        0, 0, 0, 0, 40, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x23, 0x22, 0x21, 0, 0x26, 0x25, 0x24, 0, 0x29, 0x28, 0x27, 0,
        0x2C, 0x2B, 0x2A, 0, 0x2F, 0x2E, 0x2D, 0,
        0x03, 0x02, 0x01, 0, 0x06, 0x05, 0x04, 0, 0x09, 0x08, 0x07, 0,
        0x0C, 0x0B, 0x0A, 0, 0x0F, 0x0E, 0x0D, 0,
    });
    EXPECT_EQ(WriteAtDepth(bitmap, 32).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(ScreenshotFileTest, DepthsOtherThan24Give32Bits)
{
    CBitmap bitmap;
    MakeSmallBitmap(bitmap);
    for (int depth : {8, 16, 30}) {
        SCOPED_TRACE(depth);
        AfxSetScreenDepth(depth);
        const QByteArray packed = CDeviceRenderer::BuildPackedBitmap(bitmap);
        // A packed bitmap has no file header: 40 header bytes plus two rows of 20. Byte 14 is the
        // low byte of the bits-per-pixel field, so each of these depths yields 32.
        ASSERT_EQ(packed.size(), 40 + 40);
        EXPECT_EQ(packed[14], 32);
    }
    // An empty bitmap packs to nothing. WriteBitmapFile then refuses it and creates no file.
    EXPECT_TRUE(CDeviceRenderer::BuildPackedBitmap(CBitmap()).isEmpty());
    EXPECT_FALSE(CDeviceRenderer::WriteBitmapFile(m_folder.filePath("none.bmp"), QByteArray()));
    EXPECT_FALSE(QFile::exists(m_folder.filePath("none.bmp")));
}

// The expected header values of one saved screenshot. Here fileSize is always imageSize + 54.
struct HeaderCase
{
    const char* name;
    bool device;
    int deviceType;
    int depth;
    int fileSize;
    int width;
    int height;
    int imageSize;
};

class ScreenshotHeader : public ScreenshotFileTest, public testing::WithParamInterface<HeaderCase>
{
};

TEST_P(ScreenshotHeader, FieldsOfTheSavedFile)
{
    const HeaderCase& c = GetParam();
    // Start chooses the device type before the depth is set. SaveFile then saves either the whole
    // device canvas or only the LCD.
    Start(c.deviceType);
    AfxSetScreenDepth(c.depth);
    const QByteArray file = SaveFile(c.device);
    const QString expected = QStringLiteral("file type BM\n"
                                            "file size %1\n"
                                            "reserved 0\n"
                                            "reserved 0\n"
                                            "pixel offset 54\n"
                                            "header size 40\n"
                                            "width %2\n"
                                            "height %3\n"
                                            "planes 1\n"
                                            "bits per pixel %4\n"
                                            "compression 0\n"
                                            "image size %5\n"
                                            "x pixels per metre 0\n"
                                            "y pixels per metre 0\n"
                                            "colours used 0\n"
                                            "colours important 0")
                                 .arg(c.fileSize)
                                 .arg(c.width)
                                 .arg(c.height)
                                 .arg(c.depth)
                                 .arg(c.imageSize);
    EXPECT_EQ(HeaderListing(file).toStdString(), expected.toStdString());
    // The file holds the header and the pixel rows and nothing after them.
    EXPECT_EQ(file.size(), c.fileSize);
}

// Device32 is 1024 x 768 x 4 = 3145728 bytes, plus 54 gives 3145782. At 24 bits a 1024-pixel row
// is 3072 bytes, already a multiple of 4, so it needs no padding. The LCD cases use each type's
// LCD size at 32 bits.
const HeaderCase headerCases[] = {
    {"Device32", true, 1, 32, 3145782, 1024, 768, 3145728},
    {"Device24", true, 1, 24, 2359350, 1024, 768, 2359296},
    {"LcdType1", false, 1, 32, 614454, 480, 320, 614400},
    {"LcdType2", false, 2, 32, 1228854, 640, 480, 1228800},
    {"LcdType3", false, 3, 32, 307254, 320, 240, 307200},
};
INSTANTIATE_TEST_SUITE_P(ScreenshotFileTest, ScreenshotHeader, testing::ValuesIn(headerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The colour of canvas pixel (x, y) as the file holds it, the bottom row first.
QColor FilePixel(const QByteArray& file, int width, int height, int x, int y, int bytesPerPixel)
{
    // The row length is rounded up to a multiple of 4 bytes. For example, 5 pixels at 3 bytes give
    // (120 + 31) / 32 * 4 = 16.
    const qsizetype row = (qsizetype(bytesPerPixel) * 8 * width + 31) / 32 * 4;
    // Rows are stored bottom first, so canvas row y is file row height - 1 - y.
    const qsizetype at = 54 + row * (height - 1 - y) + qsizetype(x) * bytesPerPixel;
    // A position past the end answers an invalid QColor, so the comparison fails instead of
    // reading out of range.
    if (at + 3 > file.size())
        return QColor();
    // Bytes run blue, green, red. The cast to quint8 keeps bytes above 127 from turning negative.
    return QColor(quint8(file[at + 2]), quint8(file[at + 1]), quint8(file[at]));
}

TEST_F(ScreenshotFileTest, DeviceCanvasHoldsADecodedFrameAndTheLedsAtTheirPlaces)
{
    Start(1);
    CScreenDecoder decoder;
    decoder.SetScreenSize(1);
    decoder.SetPalette(RecordGenerator::RampPalette().data());
    decoder.AddObserver(m_renderer.get());
    const RecordGenerator::Bytes stream = RecordGenerator::Concat(
        {RecordGenerator::Leds({2, 0, 0, 0, 0}), RecordGenerator::Screen(1, 3)});
    // The records Append hands to the observer wait in the renderer's mailbox until Deliver
    // applies them.
    decoder.Append(stream.data(), stream.size());
    decoder.RemoveObserver(m_renderer.get());
    Deliver();
    // The ramp palette's colour of the screen's pixel (x, y).
    const RecordGenerator::Bytes screen = RecordGenerator::ScreenBytes(1, 3);
    const auto screenColour = [&screen](int x, int y) {
        const int index = screen.at(std::size_t(y) * 480 + x);
        // The ramp palette as this test reads it: red is the index, green is 255 minus it, and
        // blue is 7.
        return QColor(index, 255 - index, 7);
    };
    CBitmap canvas;
    m_renderer->ComposeDeviceCanvas(canvas);
    // The housing's bottom-left colour is read from the composed canvas, so the test doesn't
    // depend on the housing picture's contents.
    const QColor housingBorder = canvas.Image().pixelColor(0, 767);

    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        AfxSetScreenDepth(depth);
        const QByteArray file = SaveFile(true);
        struct Case
        {
            int x;
            int y;
            QColor colour;
        };
        // The type 1 LCD starts at (206, 199) on the 1024 x 768 canvas: (1024 - 480) / 2 - 66 and
        // (768 - 320) / 2 - 25. The Leds record lights LED 0 and leaves LED 1 off, and the LEDs
        // sit 27 pixels apart.
        const Case cases[] = {
            {206, 199, screenColour(0, 0)},
            {206 + 479, 199, screenColour(479, 0)},
            {206, 199 + 319, screenColour(0, 319)},
            {206 + 479, 199 + 319, screenColour(479, 319)},
            {206 + 100, 199 + 50, screenColour(100, 50)},
            {574 + 5, 540 + 5, QColor(255, 0, 0)},        // LED 0 on
            {574 + 27 + 5, 540 + 5, QColor(210, 210, 210)}, // LED 1 off
            {0, 767, housingBorder},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
            EXPECT_EQ(FilePixel(file, 1024, 768, c.x, c.y, depth / 8), c.colour);
        }
        // The first three pixel bytes, in blue, green, red order, are the canvas's bottom-left
        // pixel.
        EXPECT_EQ(file.mid(54, 3), Bytes({housingBorder.blue(), housingBorder.green(), housingBorder.red()}))
            << "the file's first row is the canvas's bottom row";
    }
}

TEST_F(ScreenshotFileTest, LcdFileHoldsTheFrame)
{
    Start(3);
    const std::vector<unsigned char> frame = MakeFrame(320, 240);
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();
    const QByteArray file = SaveFile(false);
    EXPECT_EQ(FilePixel(file, 320, 240, 0, 0, 4), ColourOf(0));
    EXPECT_EQ(FilePixel(file, 320, 240, 319, 239, 4), ColourOf(320 * 240 - 1));
    // At 4 bytes per pixel, the file's first pixel is frame index 239 * 320, the canvas's
    // bottom-left, followed by a zero fourth byte.
    EXPECT_EQ(file.mid(54, 4), Bytes({ColourOf(239 * 320).blue(), ColourOf(239 * 320).green(),
                                      ColourOf(239 * 320).red(), 0}));
}
} // namespace
