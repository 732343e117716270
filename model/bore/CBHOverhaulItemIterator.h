#pragma once

#include <QObject>

class CBHOverhaulItem;
class CBHOverhaulStructure;

// Walks the positioned items of a bore job in axis order as one sequence:
// the job's own group first, then the upper groups, lower groups, elements
// and the units (laser and control sensor) of the job's last laser setup,
// merged by position. Nothing is copied or sorted: the iterator keeps the
// last used index of each sorted source and picks the nearest candidate at
// each step. At one position an upper group comes before a lower group, a
// lower group before an element, an element before a unit; an undefined
// position comes after every defined one, as in the sorted lists.
//
// Without a structure, or while the structure has no job, the sequence is
// empty. Walking past either end leaves no current item; the structure going
// resets the iterator. Changes of the lists while the iterator stands on
// them are not followed.
class CBHOverhaulItemIterator : public QObject
{
    Q_OBJECT

public:
    explicit CBHOverhaulItemIterator(QObject* structure);
    CBHOverhaulItemIterator(const CBHOverhaulItemIterator& other);
    CBHOverhaulItemIterator& operator=(const CBHOverhaulItemIterator& other);

    // Follows structure (or none for anything else) from its first item.
    CBHOverhaulItem* SetStructure(QObject* structure);
    // No structure, no current item.
    void Reset();

    int Count() const;
    bool IsEmpty() const;
    bool IsFirst() const;
    bool IsLast() const;

    CBHOverhaulItem* Current() const;
    CBHOverhaulItem* operator*() const;
    CBHOverhaulItem* operator()() const;
    // -1 without a current item.
    int Index() const;

    // Each answers the new current item, null past either end.
    CBHOverhaulItem* First();
    CBHOverhaulItem* Last();
    CBHOverhaulItem* Next();
    CBHOverhaulItem* Prev();
    // n single steps while there is a current place.
    CBHOverhaulItem* Next(int n);
    CBHOverhaulItem* Prev(int n);
    CBHOverhaulItem* MoveTo(int index);

    // Without moving: the item at index; the index of item, -1 when absent.
    CBHOverhaulItem* At(int index);
    int IndexOf(const CBHOverhaulItem* item);
    // Moves to item; -1, without a current item, when absent.
    int Find(const CBHOverhaulItem* item);

    // The one nearer the start (a on a tie) or the end (b on a tie); with
    // one of them null the other.
    static CBHOverhaulItem* Earlier(CBHOverhaulItem* a, CBHOverhaulItem* b);
    static CBHOverhaulItem* Later(CBHOverhaulItem* a, CBHOverhaulItem* b);

private slots:
    void slotStructureDestroyed(QObject* a_pObject);

private:
    // Where the walk stands: the place in the sequence and the last used
    // index of each source.
    struct SPlace
    {
        int index = -1;
        CBHOverhaulItem* current = nullptr;
        int upper = -1;
        int lower = -1;
        int element = -1;
        int unit = -1;
    };

    // The candidates of the four sources at one set of indexes.
    struct SCandidates
    {
        CBHOverhaulItem* upper;
        CBHOverhaulItem* lower;
        CBHOverhaulItem* element;
        CBHOverhaulItem* unit;
    };

    bool HasJob() const;
    // The units of the job's last laser setup that exist: the earlier one
    // first.
    int UnitCount() const;
    CBHOverhaulItem* Unit(int index) const;
    SCandidates CandidatesAt(int upper, int lower, int element, int unit) const;
    static CBHOverhaulItem* EarliestOf(const SCandidates& c);
    static CBHOverhaulItem* LatestOf(const SCandidates& c);
    // Moves the source index of the candidate that is item by step.
    void StepSource(const SCandidates& c, CBHOverhaulItem* item, int step);
    // No current item; the structure stays.
    CBHOverhaulItem* ResetPlace();
    // From the end when index lies in the second half, else from the front;
    // the item at index, or null when the walk ends before.
    CBHOverhaulItem* WalkTo(int index);

    CBHOverhaulStructure* m_structure = nullptr;
    SPlace m_place;
};
