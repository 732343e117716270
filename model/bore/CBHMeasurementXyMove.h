#pragma once

#include "CBHMeasurementXySensor.h"
#include "CBHResultXy.h"
#include "CBMeasuredPoint.h"

#include <QList>
#include <QPointer>
#include <QString>

class CBArchive;
class CBHElement;
class CBHGroup;
class CBHMeasurementPlane;

// The bore centre after a move of the component (kind 2): the centre is the
// move entered for the plane plus the shift that two readings, taken before
// and after the move, show. In move mode 1 the move is also carried over to
// the measurements of other planes, using the slope between the sensor's two
// measuring planes: the first reading adds a linked Move to every measured
// plane of the linked group or element (the job's group: every plane), the
// second gives each its reading at its distance from the origin plane.
// Linked measurements and links that go away leave the measurement alone.
//
// In a file: frame 800024 around the sensor frame 800009, then move mode,
// direction, the first and second reading (333000), the move values
// (800014), the sensor distance and the auto-update flag. The linked
// measurements and the group, element and origin-plane links are not stored.
class CBHMeasurementXyMove : public CBHMeasurementXySensor
{
    Q_OBJECT

public:
    enum EMoveMode
    {
        MoveThisPlane = 0,
        MoveCarriedOver = 1 // to the measurements of other planes
    };

    enum EDirection
    {
        DirectionX = 0,
        DirectionY = 1,
        DirectionBoth = 2
    };

    // Both readings are four zeros at angle 0, so that the first reading
    // counts as taken and the first AddPoint fills the second.
    explicit CBHMeasurementXyMove(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor parts of other and, when it is a move measurement, its
    // readings, modes, move values, sensor distance, linked list and auto
    // update; the group, element and origin-plane links stay null.
    CBHMeasurementXyMove(const CBHMeasurementXy* other, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    bool Serialize(CBArchive& ar) override;
    // The move values' error part follows the measurement's own.
    void ClearError(bool deep) override;
    int GetLastError(bool clear) override;
    int GetKind() override;
    int GetMeasurementMode() override;
    void Reset() override;
    // 1 while complete, else 0, whatever the criterion.
    int GetQualityLevel(int criterion) override;
    // Neither the drift correction nor the laser direction's sign apply
    // beyond the shift's own.
    void Calculate() override;
    // Null when any value is undefined. Fills the first reading unless it
    // is taken (with its angle), else the second; the enabled flag stays.
    CBMeasuredPoint* AddPoint(double value1, double value2, double value3, double value4,
                              double angle) override;

    // Readings, modes, move values, sensor distance, linked list, links and
    // auto update, then the sensor parts.
    CBHMeasurementXyMove& operator=(const CBHMeasurementXyMove& other);

    int GetMoveMode() const;
    void SetMoveMode(int mode);
    int GetDirection() const;
    void SetDirection(int direction);
    CBHResultXy& GetMoveValues();
    void SetMoveValues(const CBHResultXy& values);
    double GetSensorDistance() const;
    // Stores and signals even the same distance.
    void SetSensorDistance(double distance);
    // At most one of group and element is linked: each clears the other.
    void SetLinkGroup(CBHGroup* group);
    void SetLinkElement(CBHElement* element);
    void SetOriginPlane(CBHMeasurementPlane* plane);

    // Both readings taken with their angles, the move values defined and,
    // in move mode 1, a sensor distance to divide by.
    bool IsComplete() const;
    // The change of the shift between the sensor's two measuring planes per
    // mm of their distance: vertical or horizontal. Undefined without both
    // readings or without a distance other than 0.
    double GetSlope(bool vertical) const;
    // The reading before the move for index 0, the one after for any other.
    const CBMeasuredPoint& GetReading(int index) const;
    // Both readings undefined.
    void ClearReadings();
    void ClearSecondReading();
    // Deletes the linked measurements that their planes give up; the list is
    // empty afterwards.
    void DeleteLinkedMeasurements();
    // The measurements the move is carried over to, in the order they were
    // made; those deleted since are null.
    const QList<QPointer<CBHMeasurementXy>>& GetLinkedMeasurements() const;

    // The name of a direction: true its short label, false its description.
    static QString GetMoveText(bool variant, int direction);

private:
    struct Shift
    {
        double x;
        double y;
    };

    void CopyInputs(const CBHMeasurementXyMove& other);
    // The shift between the readings on the sensor's first (0) or second
    // (1) measuring plane, in the laser setup's direction.
    Shift ComputeShift(int plane) const;
    bool HasSensorDistance() const;
    void ClearReading(CBMeasuredPoint& reading);
    // The own plane, else the origin-plane link.
    CBHMeasurementPlane* GetOriginPlane() const;
    // A linked Move, with a zero first reading and the plane's result as its
    // move values, in each candidate plane of the linked group or element.
    void RebuildLinkedMeasurements();
    // The second reading's move at each linked measurement's plane.
    void CarryOver();

    int m_moveMode = MoveThisPlane;
    int m_direction = DirectionBoth;
    CBMeasuredPoint m_first;
    CBMeasuredPoint m_second;
    CBHResultXy m_moveValues;
    double m_sensorDistance;
    bool m_autoUpdate = true;
    // Not owned: each belongs to its plane.
    QList<QPointer<CBHMeasurementXy>> m_linked;
    QPointer<CBHGroup> m_linkGroup;
    QPointer<CBHElement> m_linkElement;
    QPointer<CBHMeasurementPlane> m_originPlane;
};
