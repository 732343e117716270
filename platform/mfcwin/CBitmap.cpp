/*
 * Holds a bitmap as a QImage that is filled from the resource table, from a picture file or from
 * raw bytes, and that device contexts draw into and copy from through Image(). A load replaces the
 * image and leaves it null on failure, and the other calls then answer 0 or FALSE.
 */
#include "CBitmap.h"

#include "AfxBitmapResource.h"

#include <QString>

#include <algorithm>
#include <cstring>

BOOL CBitmap::LoadBitmap(UINT id)
{
    m_image = AfxLoadBitmapResource(id);
    return m_image.isNull() ? FALSE : TRUE;
}

BOOL CBitmap::LoadFromFile(const std::wstring& path)
{
    QImage file(QString::fromStdWString(path));
    // Conversion to RGB32 gives every loaded file the four-byte pixel layout that SetBitmapBits
    // writes, whatever format the file had.
    m_image = file.isNull() ? QImage() : file.convertToFormat(QImage::Format_RGB32);
    return m_image.isNull() ? FALSE : TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 32)
        return FALSE;
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::black);
    if (bits)
        SetBitmapBits(static_cast<DWORD>(m_image.sizeInBytes()), bits);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    return CreateBitmap(width, height, 1, 32, nullptr);
}

BOOL CBitmap::DeleteObject()
{
    const bool had = !m_image.isNull();
    m_image = QImage();
    return had ? TRUE : FALSE;
}

LONG CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    if (m_image.isNull() || !bits)
        return 0;
    // The smaller size wins: 100 bytes into a 64-byte image copies 64, and 10 bytes copies 10, so
    // the third pixel gets only its blue and green bytes.
    const qsizetype copied = std::min<qsizetype>(count, m_image.sizeInBytes());
    uchar* pixels = m_image.bits();
    std::memcpy(pixels, bits, static_cast<std::size_t>(copied));
    // A 32-bit RGB image keeps 0xFF in its unused byte.
    for (qsizetype i = 3; i < copied; i += 4)
        pixels[i] = 0xFF;
    return static_cast<LONG>(copied);
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (m_image.isNull() || !info)
        return 0;
    info->bmWidth = m_image.width();
    info->bmHeight = m_image.height();
    info->bmWidthBytes = static_cast<LONG>(m_image.bytesPerLine());
    // Set to 32 without reading the image's format; the answer, the structure's size, stands for
    // success.
    info->bmBitsPixel = 32;
    return sizeof(BITMAP);
}
