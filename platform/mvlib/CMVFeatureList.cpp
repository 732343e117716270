/*
 * Keeps function ids in the order added; duplicates are kept, and lookup scans the whole list.
 */
#include "CMVFeatureList.h"

#include <algorithm>

void CMVFeatureList::Add(int id)
{
    m_ids.push_back(id);
}

int CMVFeatureList::GetAt(int index) const
{
    // Returning 0 outside the list relies on no function having the id 0.
    if (index < 0 || index >= GetSize())
        return 0;
    return m_ids[static_cast<std::size_t>(index)];
}

int CMVFeatureList::GetSize() const
{
    return static_cast<int>(m_ids.size());
}

BOOL CMVFeatureList::IsFeatureAvailable(int id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end() ? TRUE : FALSE;
}

void CMVFeatureList::RemoveAll()
{
    m_ids.clear();
}
