/*
 * Checks the clipboard functions over the Qt clipboard. Data is accepted only between
 * OpenClipboard and CloseClipboard. A CF_BITMAP handed over while the clipboard is open is taken
 * from its CBitmap, which becomes null, and is the clipboard image once the clipboard is closed.
 * SetUp builds a 3 by 2, 32-bit bitmap with one colored pixel, keeps a copy of its image, and
 * clears the clipboard. TearDown closes the clipboard in case a test left it open.
 */
#include "CBitmap.h"
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace
{
class ClipboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bitmap.CreateBitmap(3, 2, 1, 32, nullptr));
        m_bitmap.Image().setPixelColor(2, 1, QColor(10, 20, 30));
        m_picture = m_bitmap.Image();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { CloseClipboard(); }

    QImage Held() const { return QGuiApplication::clipboard()->image(); }

    CBitmap m_bitmap;
    QImage m_picture;
    int m_owner = 0;
};

TEST_F(ClipboardTest, AnOpenClipboardTakesTheBitmapOver)
{
    ASSERT_TRUE(OpenClipboard(&m_owner));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardData(CF_BITMAP, &m_bitmap));
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(m_bitmap.IsNull()) << "the clipboard owns the picture now";
    // The clipboard may return a different pixel format, so the image is converted before it is
    // compared with the copy.
    EXPECT_EQ(Held().convertToFormat(QImage::Format_RGB32), m_picture);
}

TEST_F(ClipboardTest, OnlyAnOpenClipboardTakesData)
{
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardData(CF_BITMAP, &m_bitmap));
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(&m_owner));
    EXPECT_FALSE(OpenClipboard(&m_owner)) << "open for one window at a time";
    CBitmap none;
    EXPECT_FALSE(SetClipboardData(CF_BITMAP, &none));
    EXPECT_FALSE(SetClipboardData(CF_BITMAP, nullptr));
    EXPECT_FALSE(SetClipboardData(1, &m_bitmap)) << "text is not a bitmap";
    EXPECT_TRUE(CloseClipboard());

    // None of the refused calls took the bitmap, so it still holds its picture and the clipboard
    // stays empty.
    EXPECT_FALSE(m_bitmap.IsNull());
    EXPECT_TRUE(Held().isNull());
}
} // namespace
