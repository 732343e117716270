#pragma once

#include "CKeyEvent.h"

#include <cstddef>
#include <span>

// Where a key of the instrument sits on the housing picture: the marker's
// place, the picture of the pressed key and that picture's place.
struct KeyPlace
{
    std::uint32_t code;
    int markerX;
    int markerY;
    unsigned bitmap;
    int imageX;
    int imageY;
};

// The key table of one device kind. Positions are relative to the LCD origin;
// a table whose places are relative to the key-table origin adds it. A code
// the table does not hold has its places at 0 and the table's fallback
// picture. The base holds no keys. Used on the user-interface thread.
class CKeyboardLayout
{
public:
    CKeyboardLayout() = default;
    virtual ~CKeyboardLayout() = default;

    virtual int MarkerX(std::uint32_t code) const;
    virtual int MarkerY(std::uint32_t code) const;
    virtual unsigned KeyBitmap(std::uint32_t code) const;
    virtual int KeyImageX(std::uint32_t code) const;
    virtual int KeyImageY(std::uint32_t code) const;
    // The marker's place for a bar value, in the kinds that show a bar.
    virtual int BarX(int value) const;
    virtual int BarY(int value) const;

    int OriginX() const { return m_originX; }
    int OriginY() const { return m_originY; }
    void SetOrigin(int x, int y)
    {
        m_originX = x;
        m_originY = y;
    }
    // Code 0: the marker has not appeared yet.
    CKeyEvent GetCurrentKey() const { return m_currentKey; }
    void SetCurrentKey(const CKeyEvent& key) { m_currentKey = key; }
    // The key whose picture is shown; code 255 at first.
    CKeyEvent GetImageKey() const { return m_imageKey; }
    void SetImageKey(const CKeyEvent& key) { m_imageKey = key; }

protected:
    CKeyboardLayout(std::span<const KeyPlace> table, bool fromOrigin, unsigned fallbackBitmap);

private:
    const KeyPlace* Find(std::uint32_t code) const;
    int PlaceX(std::uint32_t code, int KeyPlace::*x) const;
    int PlaceY(std::uint32_t code, int KeyPlace::*y) const;

    std::span<const KeyPlace> m_table;
    bool m_fromOrigin = false;
    unsigned m_fallbackBitmap = 0;
    int m_originX = 0;
    int m_originY = 0;
    CKeyEvent m_currentKey;
    CKeyEvent m_imageKey{NoKeyCode, 0};
};
