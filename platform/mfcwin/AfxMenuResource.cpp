/*
 * Holds two process-wide tables, a pointer and a count each, one for menus and one for toolbars,
 * and looks entries up by id with a linear scan.
 */
#include "AfxMenuResource.h"

namespace {

template <class Resource> struct Table
{
    const Resource* items = nullptr;
    std::size_t count = 0;

    const Resource* Find(UINT id) const
    {
        // The first entry with a matching id wins; a table never registered has count 0 and finds
        // nothing.
        for (std::size_t i = 0; i < count; ++i) {
            if (items[i].nID == id)
                return &items[i];
        }
        return nullptr;
    }
};

Table<AFX_MENU_RESOURCE> menus;
Table<AFX_TOOLBAR_RESOURCE> toolBars;

}

void AfxRegisterMenuResources(const AFX_MENU_RESOURCE* table, std::size_t count)
{
    // Only the pointer and count are stored; the entries are not copied.
    menus = {table, count};
}

void AfxRegisterToolBarResources(const AFX_TOOLBAR_RESOURCE* table, std::size_t count)
{
    toolBars = {table, count};
}

const AFX_MENU_RESOURCE* AfxFindMenuResource(UINT id)
{
    return menus.Find(id);
}

const AFX_TOOLBAR_RESOURCE* AfxFindToolBarResource(UINT id)
{
    return toolBars.Find(id);
}
