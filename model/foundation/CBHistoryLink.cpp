/*
 * Holds the label ids a measurement is linked to, kept free of duplicates when filled through Add.
 * Serialize writes the count and then the ids, and reads them back as they stand.
 */
#include "CBHistoryLink.h"

#include "CBArchive.h"
#include "ClassIds.h"

#include <algorithm>

namespace
{
// An id is an int field.
constexpr qint64 idBytes = 4;
}

void CBHistoryLink::Add(int id)
{
    if (!Contains(id))
        m_ids.append(id);
}

void CBHistoryLink::Remove(int id)
{
    // Removes every copy, so duplicates that came from a file go as well.
    m_ids.removeAll(id);
}

bool CBHistoryLink::Contains(int id) const
{
    return m_ids.contains(id);
}

const QList<int>& CBHistoryLink::GetIds() const
{
    return m_ids;
}

bool CBHistoryLink::HasLinks() const
{
    // Negative ids are marks and do not count, e.g. a list holding only -2 has no links.
    return std::ranges::any_of(m_ids, [](int id) { return id >= 0; });
}

int CBHistoryLink::GetClassId() const
{
    return ClassId::CBHistoryLink;
}

bool CBHistoryLink::Serialize(CBArchive& ar)
{
    if (!ar.OpenObject(GetClassId()))
        return false;
    if (ar.IsReading())
    {
        int count = 0;
        ar >> count;
        m_ids.clear();
        // Each id needs idBytes, so a count the remaining data cannot hold leaves the list empty.
        if (ar.CheckCount(count, idBytes, "CBHistoryLink::Serialize()"))
        {
            for (int i = 0; i < count; ++i)
            {
                int id = 0;
                ar >> id;
                m_ids.append(id);
            }
        }
    }
    else
    {
        ar << static_cast<int>(m_ids.size());
        for (const int id : m_ids)
            ar << id;
    }
    ar.EndOfObject(GetClassId());
    return ar.IsOk();
}
