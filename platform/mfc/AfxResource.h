#pragma once

#include "WindowsTypes.h"

#include <cstddef>
#include <string>

// A library's resources other than its texts (pages, style sheets, pictures,
// text files), its stand-in for Windows resources of a type and a name: a
// library that has any exports MVGetResourceTable, which answers its table,
// as MVGetStringTable answers its string table.
struct AFX_RESOURCE
{
    const wchar_t* lpszType;
    const wchar_t* lpszName; // upper case, as the resource compiler stores it
    const BYTE* pData;
    std::size_t nSize;
};

struct AFX_RESOURCE_TABLE
{
    const AFX_RESOURCE* resources;
    std::size_t count;
};

// The type of the resources that a "res://" address names.
inline constexpr wchar_t RT_HTML[] = L"HTML";
// Menus, accelerator tables and bitmaps, named by their ids ("#9201"). A
// menu or accelerator table is UTF-8 text, one line an entry (CMenu::LoadMenu,
// CFrameWnd::LoadAccelTable).
inline constexpr wchar_t RT_MENU[] = L"MENU";
inline constexpr wchar_t RT_ACCELERATOR[] = L"ACCELERATOR";
inline constexpr wchar_t RT_BITMAP[] = L"BITMAP";

inline constexpr char AFX_RESOURCE_TABLE_SYMBOL[] = "MVGetResourceTable";

extern "C" __attribute__((visibility("default"))) const AFX_RESOURCE_TABLE* MVGetResourceTable();

// The resource of that type and name in the library's own table, or null.
// Names and types compare ignoring case, as Windows compares them.
const AFX_RESOURCE* AfxFindResource(HINSTANCE library, const std::wstring& name,
                                    const std::wstring& type);

// The name of the resource of that id, as Windows writes an integer name.
std::wstring AfxResourceName(UINT id);

// The library whose table holds the resource: the current resource handle
// first, then every extension library in the chain, newest first; null when
// none has it.
HINSTANCE AfxFindResourceHandle(const std::wstring& name, const std::wstring& type);
