/*
 * Stores a history label's name, time and link id, and writes all three to a dump, the time as an
 * integer entry.
 */
#include "CAxoHistoryEntry.h"

#include "CAxoDump.h"

void CAxoHistoryEntry::SetName(const std::wstring& name)
{
    m_name = name;
}

const std::wstring& CAxoHistoryEntry::GetName() const
{
    return m_name;
}

void CAxoHistoryEntry::SetTime(std::time_t time)
{
    m_time = time;
}

std::time_t CAxoHistoryEntry::GetTime() const
{
    return m_time;
}

// The link id is -1 until this is called, as the member's initializer gives.
void CAxoHistoryEntry::SetLinkID(int id)
{
    m_linkId = id;
}

int CAxoHistoryEntry::GetLinkID() const
{
    return m_linkId;
}

void CAxoHistoryEntry::Dump(CAxoDump& dump) const
{
    dump.Text(L"name", m_name);
    dump.Integer(L"time", m_time);
    dump.Integer(L"linkId", m_linkId);
}
