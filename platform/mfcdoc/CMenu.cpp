#include "CMenu.h"

namespace
{
constexpr UINT noItem = static_cast<UINT>(-1);
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const wchar_t* text)
{
    const bool separator = flags & MF_SEPARATOR;
    m_items.push_back({separator ? 0 : id, flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED)});
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(m_items.size());
}

UINT CMenu::GetMenuItemID(int position) const
{
    return position < 0 || position >= int(m_items.size()) ? noItem : m_items[position].id;
}

UINT CMenu::GetMenuState(UINT id, UINT) const
{
    const std::size_t position = Find(id);
    return position < m_items.size() ? m_items[position].state : noItem;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable)
{
    return SetState(id, MF_GRAYED | MF_DISABLED, enable);
}

UINT CMenu::CheckMenuItem(UINT id, UINT check)
{
    return SetState(id, MF_CHECKED, check);
}

std::size_t CMenu::Find(UINT id) const
{
    std::size_t position = 0;
    while (position < m_items.size() && (id == 0 || m_items[position].id != id))
        ++position;
    return position;
}

UINT CMenu::SetState(UINT id, UINT mask, UINT state)
{
    const std::size_t position = Find(id);
    if (position == m_items.size())
        return noItem;
    UINT& current = m_items[position].state;
    const UINT previous = current & mask;
    current = (current & ~mask) | (state & mask);
    return previous;
}
