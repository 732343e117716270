#pragma once

#include "CBHElement.h"
#include "SortedList.h"

class CBArchive;

// The elements of a bore structure, kept in axis order: a move of an
// element re-sorts the list, and a change of an element is a change of the
// list. The list owns its elements: what leaves it is deleted. Elements it
// creates are its children and belong to its structure, the list's parent.
//
// In a file: frame 800031 holding the element count and each element's
// frame.
class CBHElementList : public SortedList<CBHElement>
{
    Q_OBJECT

public:
    explicit CBHElementList(QObject* parent = nullptr);
    // Copies of other's elements, for the structure given as parent.
    CBHElementList(const CBHElementList* other, QObject* parent = nullptr);
    ~CBHElementList() override;

    // CopyListOfElements.
    CBHElementList& operator=(const CBHElementList& other);

    int GetClassId() override;
    // Reading appends the stored elements and sorts the list without a
    // signal.
    bool Serialize(CBArchive& ar) override;
    // The own error; the elements' errors only when clear is set.
    int GetLastError(bool clear) override;

    // A copy of model, or a new element without one, at the end; null when
    // it cannot be created.
    CBHElement* AddElement(const CBHElement* model);
    // Takes element over, as Append does, and puts it before the element at
    // index, after a signal; false for null or an index outside the list.
    bool InsertAt(int index, CBHElement* element);
    // Deletes the element at index, then signals; false outside the list.
    bool RemoveAt(int index);
    // Deletes every element; signals when there were any.
    void Clear();
    // Copies of other's elements replace the own ones; nothing for a list
    // of the same elements in the same order. False, with the list empty,
    // when a copy cannot be made.
    bool CopyListOfElements(const CBHElementList& other);

public slots:
    // Sorts unless sorting is off or the list is empty; then signalSorted.
    void slotSort();

signals:
    void signalSorted();
};
