#pragma once

#include "CBHLaserFixation.h"
#include "CBHOverhaulItem.h"
#include "CBMeasuringUnit.h"
#include "CBValue.h"

#include <QString>

class CBArchive;

// A laser or sensor unit of a bore laser setup: the measuring unit with the
// laser's fixation and the unit's axial position along the bore (mm),
// checked as an element's position is. A change of either shows as the
// unit's own change.
//
// Along the bore axis the unit is an item beside groups and elements: its
// position there is the number of its position value.
//
// In a file: frame 800004 holding the measuring unit's frame 355000, the
// fixation's frame 800035 and the position's value frame.
class CBHMeasuringUnit : public CBMeasuringUnit, public CBHOverhaulItem
{
    Q_OBJECT
    Q_INTERFACES(CBHOverhaulItem)

public:
    // kinds: EEnable bits of the devices put into use.
    explicit CBHMeasuringUnit(int kinds, QObject* parent = nullptr, const char* name = nullptr);
    // Devices, fixation and position of other, without a signal; other may
    // be null.
    CBHMeasuringUnit(const CBHMeasuringUnit* other, QObject* parent = nullptr,
                     const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    // The devices, the fixation and the position, each signalling.
    CBHMeasuringUnit& operator=(const CBHMeasuringUnit& other);

    // The position value; a const unit answers its number (GetPosition of
    // the item part).
    CBValue& GetPosition();

    // 2 while the laser is not in use.
    int GetLaserFixation() const;
    // Only while the laser is in use.
    void SetLaserFixation(int fixation);
    bool IsLaserFixation1() const;
    QString GetLaserFixationName() const;

    // The default distance (mm) of a kind of distance: 0, 1 or 2; undefined
    // for another kind. Outside the metric system the next whole inch above.
    static double GetDefaultDistance(int kind);

    int GetItemKind() const override;
    double GetPosition() const override;
    // The object name.
    QString GetName() const override;
    // Names what the unit holds: sensor and laser, sensor, laser or nothing.
    QString GetTypeName() const override;
    // Ahead of every other item at the same position while the laser is in
    // use, after them otherwise.
    int GetSortRank() const override;

private:
    void Init();

    CBHLaserFixation m_fixation;
    CBValue m_position;
};
