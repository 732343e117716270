#pragma once

#include "WinGdiTypes.h"

#include <QImage>

#include <string>

class CDC;

// The size of a bitmap, as GetBitmap answers it.
struct BITMAP
{
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmBitsPixel;
};

// A device-independent 32-bit bitmap (blue, green, red and an unused byte per
// pixel, rows top to bottom). Null until one of the create or load calls.
class CBitmap
{
public:
    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A picture of the program's table (AfxRegisterBitmapResources).
    BOOL LoadBitmap(UINT id);
    // A picture file (.bmp and what else the system reads) in 32 bits per pixel.
    BOOL LoadFromFile(const std::wstring& path);
    // Only 32 bits per pixel; `bits` may be null (the bitmap is then black).
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL DeleteObject();

    // Copies at most as many bytes as the bitmap holds; the unused byte of
    // each pixel is ignored. Answers the bytes copied.
    LONG SetBitmapBits(DWORD count, const void* bits);
    int GetBitmap(BITMAP* info) const;
    bool IsNull() const { return m_image.isNull(); }

    // The pixels, for the device contexts that draw with them.
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
