#pragma once

#include "CBHistoryLabelItem.h"
#include "Undefined.h"

#include <QList>
#include <QString>

class CBArchive;

// The history of a train: its named states in creation order, the id the
// next label gets, and which label is current (-1 for none). A new list
// holds the fixed first label, which cannot be deleted.
class CBHistoryLabel
{
public:
    // Runs Init.
    CBHistoryLabel();
    // The labels and the next id; no label is current.
    CBHistoryLabel(const CBHistoryLabel& other);
    // The labels and the next id; the current index stays.
    CBHistoryLabel& operator=(const CBHistoryLabel& other);
    virtual ~CBHistoryLabel();

    virtual int GetClassId() const;

    // Back to the fixed first label alone, current, next id 0.
    void Init();
    void Reset();
    // Answers the id the new label got; -1 when the ids are used up.
    int AddLabel(const QString& text);
    // Adds a label made elsewhere as it is (name, time, link id), for a
    // history that returns from another program; the next id goes past its
    // id. False, and nothing added, for a link id below 0 or one the list
    // already holds.
    bool AddLabel(const CBHistoryLabelItem& item);
    // Answers the link id of the removed label and leaves no label current;
    // -1, and nothing removed, outside the list and for the fixed label.
    int DeleteLabel(int index);
    int GetCount() const;
    // -1 outside the list.
    int GetLabelId(int index) const;
    // Null outside the list.
    CBHistoryLabelItem* GetItem(int index);
    // A null string outside the list.
    QString& GetLabelText(int index);
    // Ignored outside the list.
    void SetLabelText(int index, const QString& text);
    int GetCurrentIndex() const;
    // Not checked: callers pass an index of the list or -1.
    void SetCurrentIndex(int index);

    // Frame 345000: next id, current index, item count, item frames.
    bool Serialize(CBArchive& ar);

private:
    bool IsIndex(int index) const;
    void Read(CBArchive& ar);

    int m_nextLabelId = 0;
    int m_currentIndex = UNDEFINED_INT;
    QList<CBHistoryLabelItem> m_items;
    // What GetLabelText answers outside the list; reset to null each time,
    // so that a caller writing into it changes no label.
    QString m_noText;
};
