#pragma once

#include <QList>

class CBArchive;

// The history labels a measurement belongs to: label ids, each at most once,
// in the order they were added.
class CBHistoryLink
{
public:
    CBHistoryLink() = default;
    CBHistoryLink(const CBHistoryLink& other) = default;
    CBHistoryLink& operator=(const CBHistoryLink& other) = default;
    virtual ~CBHistoryLink() = default;

    // Appends the id unless it is there already.
    void Add(int id);
    void Remove(int id);
    bool Contains(int id) const;
    // Some id is a real label id (0 or greater), not a mark.
    bool HasLinks() const;
    // The ids in the order they were added.
    const QList<int>& GetIds() const;
    int GetClassId() const;

    // Frame 346000: count, ids. Reading keeps the ids as stored, duplicates
    // included.
    bool Serialize(CBArchive& ar);

private:
    QList<int> m_ids;
};
