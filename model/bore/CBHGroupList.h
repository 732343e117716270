#pragma once

#include "CBHGroup.h"
#include "SortedList.h"

#include <QPointer>

class CBArchive;

// The upper or the lower groups of a bore structure, kept in axis order.
// The list owns its groups: what leaves it is deleted. Groups it creates
// are its children and belong to its structure, the list's parent.
//
// In a file: frame 800017 holding the group count and each group's frame.
class CBHGroupList : public SortedList<CBHGroup>
{
    Q_OBJECT

public:
    explicit CBHGroupList(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of other's groups, for the structure given as parent.
    CBHGroupList(const CBHGroupList* other, QObject* parent = nullptr, const char* name = nullptr);
    ~CBHGroupList() override;

    // CopyListOfGroups.
    CBHGroupList& operator=(const CBHGroupList& other);

    int GetClassId() override;
    // Reading appends the stored groups and sorts the list without a signal.
    bool Serialize(CBArchive& ar) override;
    // The own error, else the first group's.
    int GetLastError(bool clear) override;

    // A new group of type at the end; null when it cannot be created.
    CBHGroup* AddGroup(int type);
    // A copy of other at the end; null when it cannot be created.
    CBHGroup* AddCopyOfGroup(const CBHGroup& other);
    // Takes group over, as Append does, and puts it before the group at
    // index, after a signal; false for null or an index outside the list.
    bool InsertAt(int index, CBHGroup* group);
    // Deletes the group at index; false outside the list. No signal.
    bool RemoveAt(int index);
    // Deletes every group; no signal.
    void Clear();
    // Copies of other's groups replace the own ones; nothing for a list of
    // the same groups in the same order. False, with the list empty, when a
    // copy cannot be made.
    bool CopyListOfGroups(const CBHGroupList& other);

public slots:
    // Sorts unless sorting is off or the list is empty; then signalSorted.
    void slotSort();

signals:
    void signalSorted();

private:
    // A new group at the end, for this list's structure.
    CBHGroup* Adopt(CBHGroup* group);

    QPointer<QObject> m_structure;
};
