#pragma once

#include "WindowsTypes.h"

#include <cstddef>

// The string table of a library, its stand-in for a Windows string-table
// resource: a library (module, language library or host program) that has
// texts exports MVGetStringTable, which answers its table. A function rather
// than the table itself: every library exports the same name, and only a
// function keeps the host program's export from standing in for a library's.
struct AFX_STRING_RESOURCE
{
    UINT nID;
    const wchar_t* lpszText;
};

struct AFX_STRING_TABLE
{
    const AFX_STRING_RESOURCE* strings;
    std::size_t count;
};

// Whether no id stands twice in a table: a lookup answers the first text of an
// id, so a second one would be shadowed without a word.
template <std::size_t N>
constexpr bool AfxStringIdsUnique(const AFX_STRING_RESOURCE (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].nID == table[j].nID)
                return false;
    return true;
}

inline constexpr char AFX_STRING_TABLE_SYMBOL[] = "MVGetStringTable";

extern "C" __attribute__((visibility("default"))) const AFX_STRING_TABLE* MVGetStringTable();

// The text of that id in the library's own string table, or null.
const wchar_t* AfxFindStringInLibrary(HINSTANCE library, UINT id);

// The text of that id in the process's resource chain: the host's own
// resources first, then every extension library in the chain, newest first.
// Null when no table has the id.
const wchar_t* AfxFindString(UINT id);
