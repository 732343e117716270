/*
 * Keeps a menu as a vector of items, each with a command id, state bits, text and an owned copy of
 * a popup, so copying a menu copies its whole tree. Lookups by command id go through Find, which
 * skips popups and never matches id 0, so separators and popup titles cannot be found or changed
 * by command. Lookups by position index the vector directly and answer -1 or null outside it.
 * LoadMenu reads a text resource line by line through ReadMenu, which recurses for each POPUP and
 * appends the nested menu once its END is read.
 */
#include "CMenu.h"

#include "AfxResource.h"

#include <QString>
#include <QStringList>

namespace
{
// The id every popup carries and the answer for "no such item"; as UINT it is 0xFFFFFFFF.
constexpr UINT noItem = static_cast<UINT>(-1);

// Reads the lines of a menu resource into the menu, up to the END of the
// popup it fills (or the end of the text at the top); false for a line that
// is none of the resource's forms.
bool ReadMenu(const QStringList& lines, qsizetype& next, CMenu& menu, bool popup)
{
    while (next < lines.size())
    {
        const QString line = lines[next++].trimmed();
        if (line.isEmpty())
            continue;
        // END closes the popup being read; at the top level there is no popup to close, so a stray
        // END answers false and LoadMenu fails.
        if (line == QLatin1String("END"))
            return popup;
        if (line == QLatin1String("SEPARATOR"))
        {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        // The first word decides the form and the rest of the line, inner spaces included, is the
        // text: "100 Save As" gives word "100" and text "Save As".
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const std::wstring rest = line.section(QLatin1Char(' '), 1).toStdWString();
        if (word == QLatin1String("POPUP"))
        {
            CMenu inner;
            // The inner menu is filled completely before it is appended, because AppendMenu stores
            // a copy; a failure anywhere inside the popup fails the whole read.
            if (!ReadMenu(lines, next, inner, true))
                return false;
            menu.AppendMenu(MF_POPUP, inner, rest.c_str());
            continue;
        }
        bool number = false;
        const UINT id = word.toUInt(&number);
        // Id 0 is refused because Find never matches 0, so such an item could never be enabled or
        // checked; a word that is no number, such as a misspelt keyword, fails too.
        if (!number || id == 0)
            return false;
        menu.AppendMenu(MF_STRING, id, rest.c_str());
    }
    // Running out of lines is accepted only at the top; inside a popup it means its END is absent.
    return !popup;
}
} // namespace

CMenu::CMenu() = default;

CMenu::~CMenu() = default;

CMenu::CMenu(const CMenu& other)
{
    *this = other;
}

CMenu& CMenu::operator=(const CMenu& other)
{
    if (this == &other)
        return *this;
    // The copies are built in a fresh vector and moved in at the end, so the other menu's items
    // are read while this menu is still unchanged.
    std::vector<Item> items;
    for (const Item& item : other.m_items)
        items.push_back(Copy(item));
    m_items = std::move(items);
    return *this;
}

CMenu::Item CMenu::Copy(const Item& item)
{
    // The popup is copied through the copy constructor, which recurses, so nested popups at any
    // depth are copied and the two menus share nothing.
    return {item.id, item.state, item.text,
            item.popup ? std::make_unique<CMenu>(*item.popup) : nullptr};
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const wchar_t* text)
{
    const bool separator = flags & MF_SEPARATOR;
    // Only the grayed, disabled and checked bits are kept as state, and MF_POPUP is dropped, so
    // this overload makes a plain item or a separator. A separator's id is forced to 0 and a null
    // text becomes empty.
    m_items.push_back({separator ? 0 : id, flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED),
                       text ? text : L"", nullptr});
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, const CMenu& popup, const wchar_t* title)
{
    // Appending is inserting at the item count; the flags are not looked at.
    return InsertMenu(GetMenuItemCount(), popup, title);
}

BOOL CMenu::InsertMenu(UINT position, const CMenu& popup, const wchar_t* title)
{
    // A position past the end clamps to it: with 3 items, position 10 inserts at 3.
    const std::size_t at = std::min<std::size_t>(position, m_items.size());
    m_items.insert(m_items.begin() + at,
                   {noItem, 0, title ? title : L"", std::make_unique<CMenu>(popup)});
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

CMenu* CMenu::GetSubMenu(int position) const
{
    return position < 0 || position >= int(m_items.size()) ? nullptr
                                                          : m_items[position].popup.get();
}

int CMenu::GetMenuString(UINT position, CString& text, UINT) const
{
    // Only positions are understood here; the flags argument is ignored.
    text = position < m_items.size() ? m_items[position].text : std::wstring();
    return int(text.size());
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

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    // With MF_BYPOSITION the number is a position, otherwise a command id for Find; an id that is
    // not there gives the item count and so FALSE.
    const std::size_t at = flags & MF_BYPOSITION ? position : Find(position);
    if (at >= m_items.size())
        return FALSE;
    m_items.erase(m_items.begin() + at);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // Cleared first, so a missing resource leaves the menu empty instead of holding its previous
    // items.
    m_items.clear();
    const std::wstring name = AfxResourceName(id);
    const AFX_RESOURCE* resource =
        AfxFindResource(AfxFindResourceHandle(name, RT_MENU), name, RT_MENU);
    if (!resource)
        return FALSE;
    // The resource is read as UTF-8 text; a '\r' left at a line's end goes with trimmed in
    // ReadMenu.
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(resource->pData), resource->nSize)
            .split(QLatin1Char('\n'));
    qsizetype next = 0;
    if (ReadMenu(lines, next, *this, false))
        return TRUE;
    // A partial read is thrown away: the items appended before the bad line are cleared.
    m_items.clear();
    return FALSE;
}

BOOL CMenu::DestroyMenu()
{
    m_items.clear();
    return TRUE;
}

std::size_t CMenu::Find(UINT id) const
{
    std::size_t position = 0;
    // Popups are skipped and id 0 matches nothing, so only command items are found; with duplicate
    // ids the first wins.
    while (position < m_items.size() &&
           (id == 0 || m_items[position].popup || m_items[position].id != id))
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
    // Only the bits in mask change. Example: state 0x9 (grayed, checked) with mask 0x3 and state 0
    // becomes 0x8, and the answer is 0x1.
    current = (current & ~mask) | (state & mask);
    return previous;
}
