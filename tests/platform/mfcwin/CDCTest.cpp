/*
 * Tests the drawing classes against a registered table that gives each picture id a width and
 * height. The fixture registers the table before each test and clears it after. MakeCanvas creates
 * a 32-bit bitmap, selects it into a memory context and fills it white, so later drawing is read
 * back pixel by pixel through At, which inspects the bitmap's image rather than the context.
 */
#include "AfxBitmapResource.h"
#include "CBitmap.h"
#include "CBrush.h"
#include "CDC.h"
#include "CPen.h"
#include "CRect.h"

#include <QColor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace
{
const AFX_BITMAP_RESOURCE pictures[] = {{130, 1024, 768}, {198, 32, 32}, {209, 80, 80}};

class CDCTest : public testing::Test
{
protected:
    void SetUp() override { AfxRegisterBitmapResources(pictures, std::size(pictures)); }
    void TearDown() override { AfxRegisterBitmapResources(nullptr, 0); }

    // A memory context drawing into a white canvas of that size.
    void MakeCanvas(int width, int height)
    {
        ASSERT_TRUE(m_canvas.CreateBitmap(width, height, 1, 32, nullptr));
        m_dc.CreateCompatibleDC(nullptr);
        // The canvas must be selected before filling, since drawing goes to the selected bitmap
        // and a context with none selected refuses to draw.
        m_dc.SelectObject(&m_canvas);
        m_dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    QColor At(int x, int y) const { return m_canvas.Image().pixelColor(x, y); }

    CBitmap m_canvas;
    CDC m_dc;
};

TEST_F(CDCTest, PicturesHaveTheirTableSizes)
{
    struct Case
    {
        UINT id;
        bool loads;
        int width;
        int height;
    };
    // Id 999 is not in the table, so loading fails and GetBitmap leaves info zeroed, matching the
    // 0, 0 expected.
    const Case cases[] = {{130, true, 1024, 768}, {209, true, 80, 80}, {999, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBitmap bitmap;
        EXPECT_EQ(bitmap.LoadBitmap(c.id) == TRUE, c.loads);
        BITMAP info{};
        EXPECT_EQ(bitmap.GetBitmap(&info) != 0, c.loads);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
    }
    EXPECT_NE(AfxLoadIcon(198), nullptr);
    EXPECT_EQ(AfxLoadIcon(198), AfxLoadIcon(198)) << "an icon is loaded once";
    // Id 5 is not in the table, so no icon is found.
    EXPECT_EQ(AfxLoadIcon(5), nullptr);
}

TEST_F(CDCTest, BitmapBitsAreBlueGreenRedWithOpaqueFourthByte)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 1, 1, 32, nullptr));
    const std::uint8_t bits[] = {10, 20, 30, 1, 40, 50, 60, 1, 99, 99, 99, 99};
    // A 2 by 1 bitmap at four bytes a pixel holds 8 bytes, so only the first 8 of the 12 given are
    // taken.
    EXPECT_EQ(bitmap.SetBitmapBits(sizeof bits, bits), 8) << "no more than the bitmap holds";
    const uchar* pixels = bitmap.Image().constBits();
    // Bytes stay in blue, green, red order and the fourth byte becomes 255 whatever was passed,
    // here 1; so the second pixel's bytes 40, 50, 60 read back as the colour (60, 50, 40).
    EXPECT_EQ(std::vector<int>(pixels, pixels + 8), (std::vector<int>{10, 20, 30, 255, 40, 50, 60, 255}));
    EXPECT_EQ(bitmap.Image().pixelColor(1, 0), QColor(60, 50, 40));
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);

    EXPECT_FALSE(bitmap.CreateBitmap(2, 2, 1, 8, nullptr)) << "32 bits per pixel only";
    EXPECT_FALSE(bitmap.CreateBitmap(0, 2, 1, 32, nullptr));
}

TEST_F(CDCTest, BitBltAndStretchBltCopyPixels)
{
    MakeCanvas(40, 20);
    CBitmap source;
    // As 32-bit values laid out 0xAARRGGBB, red and blue give a source with red, blue on the top
    // row and blue, red below.
    const std::uint32_t red = 0xFFFF0000;
    const std::uint32_t blue = 0xFF0000FF;
    const std::uint32_t bits[] = {red, blue, blue, red};
    ASSERT_TRUE(source.CreateBitmap(2, 2, 1, 32, bits));
    CDC sourceDc;
    sourceDc.CreateCompatibleDC(&m_dc);
    CBitmap* previous = sourceDc.SelectObject(&source);
    // A freshly created context has no bitmap selected, so the first selection returns nullptr,
    // which is put back at the end.
    EXPECT_EQ(previous, nullptr);

    EXPECT_TRUE(m_dc.BitBlt(3, 4, 2, 2, &sourceDc, 0, 0, SRCCOPY));
    EXPECT_EQ(At(3, 4), QColor(255, 0, 0));
    EXPECT_EQ(At(4, 4), QColor(0, 0, 255));
    EXPECT_EQ(At(5, 4), QColor(255, 255, 255));

    m_dc.SetStretchBltMode(COLORONCOLOR);
    // COLORONCOLOR picks nearest pixels: the 2 by 2 source is scaled by 10 onto x 10 to 29 and y 0
    // to 19, so (29, 0) is the top right blue, (29, 19) the bottom right red, and x 30 stays
    // white.
    EXPECT_TRUE(m_dc.StretchBlt(10, 0, 20, 20, &sourceDc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(At(10, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(29, 0), QColor(0, 0, 255));
    EXPECT_EQ(At(29, 19), QColor(255, 0, 0));
    EXPECT_EQ(At(30, 0), QColor(255, 255, 255));

    EXPECT_EQ(sourceDc.SelectObject(previous), &source);
    EXPECT_FALSE(m_dc.BitBlt(0, 0, 2, 2, &sourceDc, 0, 0, SRCCOPY)) << "nothing selected";
}

TEST_F(CDCTest, HalftoneStretchAveragesNeighbours)
{
    MakeCanvas(8, 1);
    CBitmap source;
    const std::uint32_t bits[] = {0xFF000000, 0xFFFFFFFF};
    ASSERT_TRUE(source.CreateBitmap(2, 1, 1, 32, bits));
    CDC sourceDc;
    sourceDc.CreateCompatibleDC(&m_dc);
    sourceDc.SelectObject(&source);
    m_dc.SetStretchBltMode(HALFTONE);
    // Stretching black then white over 8 pixels in HALFTONE mode blends them, so the pixel at x 4
    // is neither fully black nor fully white.
    EXPECT_TRUE(m_dc.StretchBlt(0, 0, 8, 1, &sourceDc, 0, 0, 2, 1, SRCCOPY));
    const int middle = At(4, 0).red();
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 255);
}

TEST_F(CDCTest, ShapesFillWithTheSelectedBrush)
{
    MakeCanvas(30, 30);
    CBrush red(RGB(255, 0, 0));
    CPen none(PS_NULL, 1, RGB(210, 210, 210));
    m_dc.SelectObject(&red);
    m_dc.SelectObject(&none);
    // The right and bottom edges are excluded, so 0 to 17 fills up to 16 and (17, 17) stays white;
    // with the PS_NULL pen no outline is drawn and the corner (0, 0) keeps the brush red.
    EXPECT_TRUE(m_dc.Rectangle(0, 0, 17, 17));
    EXPECT_TRUE(m_dc.Ellipse(20, 20, 30, 30));
    struct Case
    {
        int x;
        int y;
        QColor colour;
    };
    // (20, 20) and (29, 29) are corners of the ellipse's bounding box and lie outside the curve,
    // while its centre (25, 25) is inside.
    const Case cases[] = {{0, 0, Qt::red},      {16, 16, Qt::red},   {17, 17, Qt::white},
                          {25, 25, Qt::red},    {20, 20, Qt::white}, {29, 29, Qt::white}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(At(c.x, c.y), c.colour);
    }
}

TEST_F(CDCTest, PictureFilesLoadInThirtyTwoBits)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("lcd.bmp");
    // An 8-bit indexed BMP with a single palette colour checks that loading converts to RGB32 and
    // keeps that colour.
    QImage file(3, 2, QImage::Format_Indexed8);
    file.setColorTable({qRgb(1, 2, 3)});
    file.fill(0);
    ASSERT_TRUE(file.save(path, "BMP"));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(path.toStdWString()));
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.Image().size(), QSize(3, 2));
    EXPECT_EQ(bitmap.Image().pixelColor(2, 1), QColor(1, 2, 3));
    EXPECT_FALSE(bitmap.LoadFromFile(folder.filePath("missing.bmp").toStdWString()));
    // A failed load leaves the bitmap null, even after an earlier successful load.
    EXPECT_TRUE(bitmap.IsNull());
}
}
