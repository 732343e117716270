#pragma once

#include "CString.h"
#include "WindowsTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// A menu without a screen: its items with their command ids, texts and
// states, and its popups with their titles, as the host builds it, a menu
// resource gives it and its update handlers set it.
class CMenu
{
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu& other);
    CMenu& operator=(const CMenu& other);

    // A separator (MF_SEPARATOR) has id 0. TRUE.
    BOOL AppendMenu(UINT flags, UINT id = 0, const wchar_t* text = nullptr);
    // Appends a popup (MF_POPUP) with that title, a copy of the menu.
    BOOL AppendMenu(UINT flags, const CMenu& popup, const wchar_t* title);
    // Inserts a copy of the popup before the item at that position (at the
    // end for a position past it).
    BOOL InsertMenu(UINT position, const CMenu& popup, const wchar_t* title);
    UINT GetMenuItemCount() const;
    // The command id of the item at that position; 0 for a separator, -1
    // (as UINT) for a popup and outside the menu.
    UINT GetMenuItemID(int position) const;
    // The popup at that position, or null.
    CMenu* GetSubMenu(int position) const;
    // The text (a popup's title) of the item at that position
    // (MF_BYPOSITION); 0 and empty outside the menu.
    int GetMenuString(UINT position, CString& text, UINT flags) const;
    // MF_GRAYED and MF_CHECKED of the item of that command id; -1 (as UINT)
    // for none.
    UINT GetMenuState(UINT id, UINT flags) const;
    // Each answers the item's previous state of that kind, -1 (as UINT) for
    // no such item.
    UINT EnableMenuItem(UINT id, UINT enable);
    UINT CheckMenuItem(UINT id, UINT check);
    // Removes the item at that position (MF_BYPOSITION) or of that command
    // id, a popup with its items; FALSE for none.
    BOOL DeleteMenu(UINT position, UINT flags);

    // The menu resource of that id from the resource chain
    // (AfxFindResourceHandle); FALSE, the menu empty, when there is none or
    // it does not read. Its lines: "POPUP <title>" ... "END", "SEPARATOR",
    // "<id> <text>".
    BOOL LoadMenu(UINT id);
    // Empties the menu. TRUE.
    BOOL DestroyMenu();

private:
    struct Item
    {
        UINT id;
        UINT state;
        std::wstring text;
        std::unique_ptr<CMenu> popup;
    };
    static Item Copy(const Item& item);
    // The position of the item of that command id; the item count for none.
    std::size_t Find(UINT id) const;
    UINT SetState(UINT id, UINT mask, UINT state);

    std::vector<Item> m_items;
};
