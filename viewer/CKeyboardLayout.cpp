/*
 * Finds a code's entry in the key table by linear search and returns one of its places. When the
 * table is relative to the key-table origin, the origin is added. Unknown codes give 0 and the
 * fallback bitmap.
 */
#include "CKeyboardLayout.h"

CKeyboardLayout::CKeyboardLayout(std::span<const KeyPlace> table, bool fromOrigin,
                                 unsigned fallbackBitmap)
    : m_table(table), m_fromOrigin(fromOrigin), m_fallbackBitmap(fallbackBitmap)
{
}

const KeyPlace* CKeyboardLayout::Find(std::uint32_t code) const
{
    for (const KeyPlace& place : m_table) {
        // The first entry with the code is used.
        if (place.code == code)
            return &place;
    }
    return nullptr;
}

int CKeyboardLayout::PlaceX(std::uint32_t code, int KeyPlace::*x) const
{
    const KeyPlace* place = Find(code);
    // The member pointer picks the field, so one lookup serves both marker and picture places.
    // Example: markerX 10 in a table relative to an origin at x 200 gives 210.
    return place ? place->*x + (m_fromOrigin ? m_originX : 0) : 0;
}

int CKeyboardLayout::PlaceY(std::uint32_t code, int KeyPlace::*y) const
{
    const KeyPlace* place = Find(code);
    return place ? place->*y + (m_fromOrigin ? m_originY : 0) : 0;
}

int CKeyboardLayout::MarkerX(std::uint32_t code) const
{
    return PlaceX(code, &KeyPlace::markerX);
}

int CKeyboardLayout::MarkerY(std::uint32_t code) const
{
    return PlaceY(code, &KeyPlace::markerY);
}

unsigned CKeyboardLayout::KeyBitmap(std::uint32_t code) const
{
    const KeyPlace* place = Find(code);
    return place ? place->bitmap : m_fallbackBitmap;
}

int CKeyboardLayout::KeyImageX(std::uint32_t code) const
{
    return PlaceX(code, &KeyPlace::imageX);
}

int CKeyboardLayout::KeyImageY(std::uint32_t code) const
{
    return PlaceY(code, &KeyPlace::imageY);
}

// The base has no bar, so both bar places are 0.
int CKeyboardLayout::BarX(int) const
{
    return 0;
}

int CKeyboardLayout::BarY(int) const
{
    return 0;
}
