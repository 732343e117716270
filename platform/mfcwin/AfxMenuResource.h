#pragma once

#include "WindowsTypes.h"

#include <cstddef>

// The program's menus and toolbars as tables of command ids, registered once
// at start as its pictures are.

// Item flags.
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;     // begins a menu of the bar; text is its title
inline constexpr UINT MF_SEPARATOR = 0x0800;

// One line of a menu: a command (id and label, "&" before the mnemonic, a
// tab before the shortcut that runs it), a separator or the start of a menu.
struct AFX_MENU_ITEM
{
    UINT nID;
    const wchar_t* text;
    UINT flags;
};

struct AFX_MENU_RESOURCE
{
    UINT nID;
    const AFX_MENU_ITEM* items;
    std::size_t count;
};

// A toolbar's buttons by command id; 0 is a separator.
struct AFX_TOOLBAR_RESOURCE
{
    UINT nID;
    const UINT* buttons;
    std::size_t count;
};

// Replace the process's tables, which must outlive their use.
void AfxRegisterMenuResources(const AFX_MENU_RESOURCE* table, std::size_t count);
void AfxRegisterToolBarResources(const AFX_TOOLBAR_RESOURCE* table, std::size_t count);

// The table of that id, or null.
const AFX_MENU_RESOURCE* AfxFindMenuResource(UINT id);
const AFX_TOOLBAR_RESOURCE* AfxFindToolBarResource(UINT id);
