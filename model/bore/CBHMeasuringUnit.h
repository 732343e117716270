#pragma once

#include "CBHLaserFixation.h"
#include "CBMeasuringUnit.h"
#include "CBValue.h"

#include <QString>

class CBArchive;

// A laser or sensor unit of a bore laser setup: the measuring unit with the
// laser's fixation and the unit's axial position along the bore (mm).
// A change of either shows as the unit's own change.
//
// Along the bore axis the unit is an item of kind 2 beside groups and
// elements; GetItemKind, GetName, GetTypeName and GetSortRank answer for
// that role.
//
// In a file: frame 800004 holding the measuring unit's frame 355000, the
// fixation's frame 800035 and the position's value frame.
class CBHMeasuringUnit : public CBMeasuringUnit
{
    Q_OBJECT

public:
    // The item kind of a measuring unit along the bore axis.
    static constexpr int ITEM_KIND = 2;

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

    CBValue& GetPosition();
    const CBValue& GetPosition() const;

    // 2 while the laser is not in use.
    int GetLaserFixation() const;
    // Only while the laser is in use.
    void SetLaserFixation(int fixation);
    bool IsLaserFixation1() const;
    QString GetLaserFixationName() const;

    // The default distance (mm) of a kind of distance: 0, 1 or 2; undefined
    // for another kind. Outside the metric system the next whole inch above.
    static double GetDefaultDistance(int kind);

    int GetItemKind() const;
    // The object name.
    QString GetName() const;
    // Names what the unit holds: sensor and laser, sensor, laser or nothing.
    QString GetTypeName() const;
    // Ahead of every other item at the same position while the laser is in
    // use, after them otherwise.
    int GetSortRank() const;

private:
    void Init();

    CBHLaserFixation m_fixation;
    CBValue m_position;
};
