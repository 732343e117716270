#pragma once

#include "WinGdiTypes.h"

#include <QImage>

#include <cstddef>

// The program's pictures (bitmaps and icons): the program registers their ids
// and sizes once at start. A picture is drawn in code as a flat colour of its
// own with a darker border; it carries no text, whose look would depend on
// the fonts at hand.
struct AFX_BITMAP_RESOURCE
{
    UINT nID;
    int width;
    int height;
};

// Replaces the process's picture table, which must outlive its use; icons
// loaded from the previous table become invalid.
void AfxRegisterBitmapResources(const AFX_BITMAP_RESOURCE* table, std::size_t count);

// The picture of that id, or a null image when the table has none.
QImage AfxLoadBitmapResource(UINT id);

// The icon of that id, or null. Icons live as long as the process.
HICON AfxLoadIcon(UINT id);
