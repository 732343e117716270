/*
 * Keeps a splice table's type and its owned, ordered items, and hands link remapping and dumping
 * to each item in turn.
 */
#include "CAxoHollinSpliceTable.h"

#include "CAxoDump.h"

void CAxoHollinSpliceTable::SetType(int type)
{
    m_type = type;
}

int CAxoHollinSpliceTable::GetType() const
{
    return m_type;
}

int CAxoHollinSpliceTable::Add(CAxoHollinSpliceTableItem* item)
{
    return m_items.Add(item);
}

int CAxoHollinSpliceTable::GetCount() const
{
    return m_items.GetCount();
}

CAxoHollinSpliceTableItem* CAxoHollinSpliceTable::GetAt(int index) const
{
    return m_items.GetAt(index);
}

void CAxoHollinSpliceTable::RemoveAll()
{
    m_items.RemoveAll();
}

void CAxoHollinSpliceTable::RemapLinks(const CAxoHollinLinkMap& map)
{
    // Each item rewrites its own setup and plane links; the table itself holds none.
    for (CAxoHollinSpliceTableItem* item : m_items)
        item->RemapLinks(map);
}

void CAxoHollinSpliceTable::Dump(CAxoDump& dump) const
{
    dump.Integer(L"type", m_type);
    for (const CAxoHollinSpliceTableItem* item : m_items)
        dump.Object(*item);
}
