#pragma once

#include "WindowsTypes.h"

// The ids of the viewer's pictures that the renderer chooses by device type
// and mode; the key pictures' ids are in the key tables.
namespace ViewerPicture
{
enum : UINT
{
    Housing1 = 130,       // 1024 x 768, as every housing
    Housing2 = 202,
    Housing3 = 261,
    PausedHousing1 = 228,
    PausedHousing2 = 231,
    PausedHousing3 = 249,
    Background = 229,     // without a device
    Zoom1 = 275,          // the keyboard part of housing 1, 330 x 768
    Zoom3 = 274,          // the keyboard part of housing 3, 466 x 768
    PausedZoom1 = 277,
    PausedZoom3 = 278,
    Marker = 198,         // the key marker's icon
    AppIcon = 128,        // the program's icon
    Splash = 106,         // the splash window, 520 x 317
    AboutPicture = 230,   // the about box, 480 x 200
};
} // namespace ViewerPicture

// The size of every key picture, and of the marker's icon.
inline constexpr int keyPictureSize = 80;
inline constexpr int markerSize = 32;

// Registers the viewer's pictures with the window library; the program and
// the tests call it once before the first renderer.
void RegisterViewerPictures();
