#pragma once

#include "WindowsTypes.h"

#include <cstddef>
#include <vector>

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// A popup menu without a screen: its items with their command ids and
// states, as the host builds it and its update handlers set them.
class CMenu
{
public:
    // A separator (MF_SEPARATOR) has id 0. The text is the screen's: the
    // stand-in keeps none. TRUE.
    BOOL AppendMenu(UINT flags, UINT id = 0, const wchar_t* text = nullptr);
    UINT GetMenuItemCount() const;
    // The command id of the item at that position; 0 for a separator, -1
    // (as UINT) outside the menu.
    UINT GetMenuItemID(int position) const;
    // MF_GRAYED and MF_CHECKED of the item of that command id; -1 (as UINT)
    // for none.
    UINT GetMenuState(UINT id, UINT flags) const;
    // Each answers the item's previous state of that kind, -1 (as UINT) for
    // no such item.
    UINT EnableMenuItem(UINT id, UINT enable);
    UINT CheckMenuItem(UINT id, UINT check);

private:
    struct Item
    {
        UINT id;
        UINT state;
    };
    // The position of the item of that command id; the item count for none.
    std::size_t Find(UINT id) const;
    UINT SetState(UINT id, UINT mask, UINT state);

    std::vector<Item> m_items;
};
