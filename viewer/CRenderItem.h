#pragma once

#include "CRect.h"
#include "WinGdiTypes.h"

class CBitmap;

// One thing a renderer's paint draws, in drawing order: what, which picture
// id (0 for none) and where.
struct CRenderItem
{
    enum Kind
    {
        Picture,    // a housing, zoom or background picture, unscaled
        Lcd,        // the live LCD, scaled into the rectangle
        CustomLcd,  // the custom-LCD bitmap, scaled smoothly into the rectangle
        Leds,       // the LEDs of device kind 1
        KeyPicture, // the pressed key's picture
        Marker,     // the key marker's icon
    };

    Kind kind;
    UINT id;
    CRect rect;
    const CBitmap* bitmap; // for Picture, Lcd and CustomLcd
};
