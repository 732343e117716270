/*
 * Keeps a process-wide table of picture ids and sizes under a mutex and draws each picture on
 * demand as a flat fill with a darker one-pixel border. Bitmaps are drawn again on every call.
 * Icons are drawn once and cached by id, the handle being the address of the cached image, and
 * registering a new table empties that cache.
 */
#include "AfxBitmapResource.h"

#include <QColor>
#include <QPainter>

#include <map>
#include <memory>
#include <mutex>

namespace {

struct PictureTable
{
    std::mutex lock;
    const AFX_BITMAP_RESOURCE* entries = nullptr;
    std::size_t count = 0;
    std::map<UINT, std::unique_ptr<const QImage>> icons;
};

PictureTable& Table()
{
    static PictureTable table;
    return table;
}

const AFX_BITMAP_RESOURCE* Find(PictureTable& table, UINT id)
{
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.entries[i].nID == id)
            return &table.entries[i];
    }
    return nullptr;
}

QImage Placeholder(const AFX_BITMAP_RESOURCE& entry)
{
    QImage image(entry.width, entry.height, QImage::Format_RGB32);
    // Neighbouring ids get clearly different hues.
    const QColor fill = QColor::fromHsv(static_cast<int>(entry.nID * 67 % 360), 80, 230);
    // The whole image takes the darker colour first; the fill then covers all but the outermost
    // pixels, so a 16x16 picture gets a 14x14 inner rectangle at (1,1).
    image.fill(fill.darker(160));
    QPainter painter(&image);
    painter.fillRect(1, 1, entry.width - 2, entry.height - 2, fill);
    return image;
}

}

void AfxRegisterBitmapResources(const AFX_BITMAP_RESOURCE* table, std::size_t count)
{
    PictureTable& pictures = Table();
    const std::lock_guard guard(pictures.lock);
    pictures.entries = table;
    pictures.count = count;
    // The cached icon images of the old table are freed, so later lookups by id draw from the new
    // table.
    pictures.icons.clear();
}

QImage AfxLoadBitmapResource(UINT id)
{
    PictureTable& pictures = Table();
    const std::lock_guard guard(pictures.lock);
    const AFX_BITMAP_RESOURCE* entry = Find(pictures, id);
    // An entry with a zero or negative size gives a null image, just like an id that is not there.
    return entry && entry->width > 0 && entry->height > 0 ? Placeholder(*entry) : QImage();
}

HICON AfxLoadIcon(UINT id)
{
    PictureTable& pictures = Table();
    const std::lock_guard guard(pictures.lock);
    auto known = pictures.icons.find(id);
    // A cached icon gives the same handle on every call with that id.
    if (known != pictures.icons.end())
        return known->second.get();
    const AFX_BITMAP_RESOURCE* entry = Find(pictures, id);
    if (!entry || entry->width <= 0 || entry->height <= 0)
        return nullptr;
    auto icon = std::make_unique<const QImage>(Placeholder(*entry));
    // The raw pointer is taken before the move; the map keeps the image alive until the table is
    // replaced.
    HICON handle = icon.get();
    pictures.icons.emplace(id, std::move(icon));
    return handle;
}
