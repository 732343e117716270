/*
 * Builds one list of every viewer picture's id with its width and height and hands it to the
 * window library. Housings, their paused forms and the background are 1024 x 768, the two zoom
 * pairs share that height at narrower widths, and the key pictures are squares of keyPictureSize.
 */
#include "ViewerPictures.h"

#include "AfxBitmapResource.h"

#include <vector>

namespace {

using namespace ViewerPicture;

constexpr int housingWidth = 1024;
constexpr int housingHeight = 768;

std::vector<AFX_BITMAP_RESOURCE> MakeTable()
{
    std::vector<AFX_BITMAP_RESOURCE> table;
    for (UINT id : {Housing1, Housing2, Housing3, PausedHousing1, PausedHousing2, PausedHousing3,
                    Background})
        table.push_back({id, housingWidth, housingHeight});
    for (UINT id : {Zoom1, PausedZoom1})
        table.push_back({id, 330, housingHeight});
    for (UINT id : {Zoom3, PausedZoom3})
        table.push_back({id, 466, housingHeight});
    table.push_back({Marker, markerSize, markerSize});
    table.push_back({AppIcon, markerSize, markerSize});
    table.push_back({Splash, 520, 317});
    table.push_back({AboutPicture, 480, 200});
    // The key pictures of the three key tables: 203 to 227 (kind 1), 232 to
    // 247 (kind 2), 250 to 273 (kind 3), housing 261 aside.
    for (UINT id = 203; id <= 273; ++id) {
        // Kind 1 skips 207 and 226, so 203 to 227 give 23 pictures; ids 228 to 231 fall between
        // the kinds and get no key entry.
        const bool kind1 = id <= 227 && id != 207 && id != 226;
        const bool kind2 = id >= 232 && id <= 247;
        // Kind 3 is every id from 250 to the loop's end at 273 except 261, which already has its
        // 1024 x 768 entry as Housing3; 248 and 249 belong to no kind.
        const bool kind3 = id >= 250 && id != Housing3;
        if (kind1 || kind2 || kind3)
            table.push_back({id, keyPictureSize, keyPictureSize});
    }
    return table;
}

}

void RegisterViewerPictures()
{
    // The list is built on the first call only and lives until the program ends, so a later call
    // registers the same array again.
    static const std::vector<AFX_BITMAP_RESOURCE> table = MakeTable();
    AfxRegisterBitmapResources(table.data(), table.size());
}
