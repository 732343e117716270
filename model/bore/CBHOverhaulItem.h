#pragma once

#include <QObject>
#include <QString>

// An item with a place on the bore axis: groups, elements and the measuring
// units of a laser setup. The sorted lists and the walk along the axis see
// them through this part; each class answers its kind, position, name and
// type, and its rank among items at the same position.
class CBHOverhaulItem
{
public:
    // What GetItemKind answers.
    enum EItemKind
    {
        KindGroup = 0,
        KindElement = 1,
        KindMeasuringUnit = 2
    };
    // The rank of an item that does not choose its own.
    static constexpr int DEFAULT_SORT_RANK = 2;

    CBHOverhaulItem() = default;
    virtual ~CBHOverhaulItem() = default;

    virtual int GetItemKind() const = 0;
    // Axial position in mm; -999.666 while undefined.
    virtual double GetPosition() const = 0;
    virtual QString GetName() const = 0;
    // The position in the length unit of the settings' unit system (inch
    // outside the metric one); undefined without a position or without a
    // settings singleton.
    virtual double GetDisplayPosition() const;
    // The display position with the length decimals of the unit system;
    // "---" while it is undefined.
    virtual QString GetPositionText() const;
    virtual QString GetTypeName() const = 0;
    // Negative when this item comes before other along the axis, positive
    // after, 0 for the same place. At one position the higher rank comes
    // first; an undefined position comes after a defined one unless its rank
    // is higher. A null other compares equal.
    virtual int Compare(const CBHOverhaulItem* other) const;
    // The same signature as the model object's, so that an item that is one
    // answers one class id for both.
    virtual int GetClassId();
    // Laser unit 5, upper and job groups 4, lower groups 3, elements 2,
    // sensor units 1.
    virtual int GetSortRank() const;

protected:
    CBHOverhaulItem(const CBHOverhaulItem&) = default;
    CBHOverhaulItem& operator=(const CBHOverhaulItem&) = default;
};

Q_DECLARE_INTERFACE(CBHOverhaulItem, "CBHOverhaulItem")
